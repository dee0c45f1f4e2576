// norwelt-check's display of a run: the message lines to standard output,
// the progress (route n of N, activity or timetable n of N) to standard
// error on a terminal, and the prompts answered without asking.
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/Output.h"
#include "cli/Words.h"
#include "engine/run/CheckDisplay.h"

namespace norwelt::cli {

// One line: what the route's own files put in it (control characters, line
// ends) shows as visible signs and cannot break it or steer the terminal.
void WriteLine(Output& out, std::u16string_view line);

class ConsoleDisplay final : public CheckDisplay {
 public:
  // lines: the messages are written; rename: each prompt is answered Yes,
  // otherwise No; the progress is said in `words`.
  ConsoleDisplay(bool lines, bool rename, Output& out, Output& err, Words words = Words());

  // The route whose run comes next, among `count`; with one route alone
  // the progress names no route.
  void BeginRoute(std::size_t number, std::size_t count);

  // Each message is the view's newest line.
  void ShowStatus(const StatusView& view) override;
  void BeginActivity(std::size_t number, std::size_t count) override;
  void ShowField(Field field, std::u16string_view text) override;
  void BeginTimetable(std::size_t number, std::size_t count, std::u16string_view file) override;
  void Repaint() override {}
  void PumpEvents() override {}
  Answer AskYesNoCancel(std::u16string_view) override { return rename_ ? Answer::Yes : Answer::No; }

  // Rubs the progress line out.
  void EndProgress();

 private:
  // "Activité n sur N : name", or with several routes "Itinéraire r sur R,
  // activité n sur N : name" (or a timetable), over the line before.
  void ShowProgress(bool timetable, std::size_t number, std::size_t count, std::u16string_view name);

  Output& out_;
  Output& err_;
  const Words words_;
  const bool lines_;
  const bool rename_;
  const bool progress_;
  std::size_t routeNumber_ = 0;
  std::size_t routeCount_ = 0;
  std::size_t activityNumber_ = 0;
  std::size_t activityCount_ = 0;
  std::size_t progressWidth_ = 0;
};

}  // namespace norwelt::cli
