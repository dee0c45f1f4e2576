// The console's display of a run.
#include "cli/ConsoleDisplay.h"

#include "engine/files/TextPieces.h"
#include "engine/files/TextCodec.h"
#include "engine/run/StatusView.h"

namespace norwelt::cli {

void WriteLine(Output& out, std::u16string_view line) { out.Write(Concat(ShownLine(line), u"\n")); }

ConsoleDisplay::ConsoleDisplay(bool lines, bool rename, Output& out, Output& err)
    : out_(out),
      err_(err),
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
  if (field == Field::Activity) ShowProgress(u"Activité ", u"activité ", activityNumber_, activityCount_, text);
}

void ConsoleDisplay::BeginTimetable(std::size_t number, std::size_t count, std::u16string_view file) {
  ShowProgress(u"Horaire ", u"horaire ", number, count, file);
}

void ConsoleDisplay::ShowProgress(std::u16string_view first, std::u16string_view after, std::size_t number,
                                  std::size_t count, std::u16string_view name) {
  if (!progress_) return;
  std::u16string line = u"\r";
  if (routeCount_ > 1) {
    line += Concat(u"Itinéraire ", Decimal(routeNumber_));
    line += Concat(u" sur ", Decimal(routeCount_));
    line += Concat(u", ", after);
  } else {
    line += first;
  }
  line += Decimal(number);
  line += Concat(u" sur ", Decimal(count));
  line += Concat(u" : ", ShownLine(name));
  const std::size_t shown = line.size();
  if (line.size() < progressWidth_) line.append(progressWidth_ - line.size(), u' ');
  progressWidth_ = shown;
  err_.Write(line);
}

void ConsoleDisplay::EndProgress() {
  if (progressWidth_ == 0) return;
  err_.Write(Concat(u"\r", Concat(std::u16string(progressWidth_, u' '), u"\r")));
  progressWidth_ = 0;
}

}  // namespace norwelt::cli
