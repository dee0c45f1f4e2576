// A run as a window of any toolkit presents it. The engine hands over its
// status view and file names for every message, far more often than a
// screen can show them: the presenter holds the latest, has the window
// draw them at most every 16 ms (less often where drawing is slow), before
// every prompt and at the end of a run, and lets the window's events run
// at most every 16 ms. It also
// guards the run (one at a time, the route and run controls off meanwhile)
// and ends it when the window is closed. Each toolkit's window supplies
// only the drawing, the events and the prompt.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run/CheckRun.h"

namespace norwelt::app {

// What a window does for its run.
class RunSurface {
 public:
  virtual ~RunSurface() = default;
  // The status view's lines as they stand, oldest first.
  virtual void DrawStatus(const std::vector<std::u16string>& lines) = 0;
  virtual void DrawField(Field field, std::u16string_view text) = 0;
  virtual void ProcessEvents() = 0;
  // The modal prompt, titled with the application title.
  virtual Answer Prompt(std::u16string_view text) = 0;
  // The controls that would start a run or change the route: off during a run.
  virtual void SetChoiceEnabled(bool enabled) = 0;
};

class RunPresenter final : public CheckDisplay {
 public:
  // milliseconds: a steady clock.
  RunPresenter(RunSurface& surface, PlatformServices services, std::u16string reportPath,
               std::function<std::int64_t()> milliseconds);
  RunPresenter(const RunPresenter&) = delete;
  RunPresenter& operator=(const RunPresenter&) = delete;

  CheckRun& Run() { return run_; }
  bool IsRunning() const { return running_; }

  enum class Outcome {
    Finished,  // to its end, or stopped by the user's Cancel
    Failed,    // on an error of the program, which the view shows
    Closed,    // the window was closed during the run: the program ends
    Busy,      // a run was in progress already
  };
  Outcome StartRun();

  // The window is being closed: true when the program may end now; during
  // a run false, and the run ends at its next message with Closed.
  bool RequestClose();

  void ShowStatus(const StatusView& view) override;
  void ShowField(Field field, std::u16string_view text) override;
  void Repaint() override;
  void PumpEvents() override;
  Answer AskYesNoCancel(std::u16string_view text) override;

  // Draws what is held now.
  void Draw();

 private:
  void SetRunning(bool running);
  std::int64_t Now();

  RunSurface& surface_;
  std::function<std::int64_t()> milliseconds_;

  // The view to draw, read only when it is drawn: a run hands it over for
  // every message, and most are never drawn.
  const StatusView* status_ = nullptr;
  bool statusPending_ = false;
  std::array<std::u16string, FieldCount> pendingFields_;
  std::array<bool, FieldCount> fieldPending_{};
  std::int64_t lastDraw_ = std::numeric_limits<std::int64_t>::min() / 2;
  // What a draw costs, smoothed, and the time between draws it leads to.
  double drawCost_ = 0;
  std::int64_t drawInterval_ = 16;
  std::int64_t spentOnEvents_ = 0;
  std::int64_t lastEvents_ = std::numeric_limits<std::int64_t>::min() / 2;
  // The time Repaint read for the message being logged; PumpEvents, which
  // the run calls next for the same message, uses it again.
  std::int64_t now_ = 0;
  bool nowIsFresh_ = false;

  bool running_ = false;
  bool closeRequested_ = false;
  CheckRun run_;
};

}  // namespace norwelt::app
