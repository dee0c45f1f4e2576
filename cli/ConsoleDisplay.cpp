// The console's display of a run.
#include "cli/ConsoleDisplay.h"

#include "engine/files/TextPieces.h"
#include "engine/files/TextCodec.h"
#include "engine/run/StatusView.h"

#include <utility>

namespace norwelt::cli {

// Turns a run's callbacks into two streams: finished message lines on one, and on the other a
// single progress line that is redrawn in place. BeginRoute and BeginActivity only store numbers,
// so they must come before the Activity field, whose arrival draws the line; a timetable draws at
// once. EndProgress blanks what is left, and belongs before anything else is written to that
// stream.
void WriteLine(Output& out, std::u16string_view line) { out.Write(Concat(ShownLine(line), u"\n")); }

ConsoleDisplay::ConsoleDisplay(bool lines, bool rename, Output& out, Output& err, Words words)
    : out_(out),
      err_(err),
      words_(std::move(words)),
      lines_(lines),
      rename_(rename),
      // Progress only where it does not mix with the messages on one screen.
      progress_(err.IsTerminal() && !(lines && out.IsTerminal())) {}

void ConsoleDisplay::BeginRoute(std::size_t number, std::size_t count) {
  routeNumber_ = number;
  routeCount_ = count;
}

void ConsoleDisplay::ShowStatus(const StatusView& view) {
  if (lines_) WriteLine(out_, view.Newest());
}

void ConsoleDisplay::BeginActivity(std::size_t number, std::size_t count) {
  activityNumber_ = number;
  activityCount_ = count;
}

void ConsoleDisplay::ShowField(Field field, std::u16string_view text) {
  if (field == Field::Activity) ShowProgress(false, activityNumber_, activityCount_, text);
}

void ConsoleDisplay::BeginTimetable(std::size_t number, std::size_t count, std::u16string_view file) {
  ShowProgress(true, number, count, file);
}

void ConsoleDisplay::ShowProgress(bool timetable, std::size_t number, std::size_t count, std::u16string_view name) {
  if (!progress_) return;
  const std::u16string shownName = ShownLine(name);
  std::u16string line = u"\r";
  if (routeCount_ > 1) {
    line += timetable ? words_.Tr("Route {0} of {1}, timetable {2} of {3}: {4}", routeNumber_, routeCount_, number, count,
                                  shownName)
                      : words_.Tr("Route {0} of {1}, activity {2} of {3}: {4}", routeNumber_, routeCount_, number, count,
                                  shownName);
  } else {
    line += timetable ? words_.Tr("Timetable {0} of {1}: {2}", number, count, shownName)
                      : words_.Tr("Activity {0} of {1}: {2}", number, count, shownName);
  }
  // Measured before padding, so the next call knows how much real text to cover. After a line of
  // 30, one of 24 gets 6 spaces and 24 is kept; the cells beyond are already blank. The count
  // includes the leading carriage return.
  const std::size_t shown = line.size();
  if (line.size() < progressWidth_) line.append(progressWidth_ - line.size(), u' ');
  progressWidth_ = shown;
  err_.Write(line);
}

void ConsoleDisplay::EndProgress() {
  // Zero means that nothing is drawn or that it is already rubbed out, so a repeated call writes
  // nothing.
  if (progressWidth_ == 0) return;
  err_.Write(Concat(u"\r", Concat(std::u16string(progressWidth_, u' '), u"\r")));
  progressWidth_ = 0;
}

}  // namespace norwelt::cli
