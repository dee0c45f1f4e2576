// The window the benchmark times: the Qt main window offscreen, or on Windows
// the Win32 one. Each toolkit has its own file, chosen by CMake, so that the
// benchmark's measuring stays free of either.
#pragma once

#include <memory>
#include <string>

#include "engine/files/Platform.h"

namespace norwelt::bench {

// The toolkit's state for the whole process: made once, before any window.
class WindowToolkit {
 public:
  WindowToolkit(int& argc, char** argv);
  ~WindowToolkit();
  WindowToolkit(const WindowToolkit&) = delete;
  WindowToolkit& operator=(const WindowToolkit&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The real main window on a route, shown and with its events handled, its
// prompts answered No in place of the modal box.
class TimedWindow {
 public:
  TimedWindow(PlatformServices services, const std::u16string& reportPath, const std::u16string& routeFolder);
  ~TimedWindow();
  TimedWindow(const TimedWindow&) = delete;
  TimedWindow& operator=(const TimedWindow&) = delete;

  // Clicks the run button; returns when the run has ended.
  void ClickRun();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace norwelt::bench
