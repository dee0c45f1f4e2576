// What the check engine needs of the window that shows a run.
#pragma once

#include <string_view>

namespace norwelt {

enum class Answer { Yes, No, Cancel };

class CheckDisplay {
 public:
  virtual ~CheckDisplay() = default;
  // Replaces the whole text of the status view.
  virtual void ShowStatus(std::u16string_view text) = 0;
  // Sets file field n: 1 activity, 2 path, 3 service, 4 consist, 5 engine, 6 wagon.
  virtual void ShowField(int n, std::u16string_view text) = 0;
  // Repaints the status view, then the window.
  virtual void Repaint() = 0;
  // Lets pending user events run. May throw RunAborted when the user has
  // closed the window: the run then unwinds without its summary.
  virtual void PumpEvents() = 0;
  // A modal box titled with the application title.
  virtual Answer AskYesNoCancel(std::u16string_view text) = 0;
};

// Thrown from PumpEvents to end a run at once.
struct RunAborted {};

}  // namespace norwelt
