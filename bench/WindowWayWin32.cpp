// The Win32 main window for the benchmark, under Wine on any display.
#include <windows.h>
#include <commctrl.h>

#include "bench/WindowWay.h"
#include "win32/Form1.h"

namespace norwelt::bench {

namespace {

class AnsweringNo final : public win32::Form1 {
 public:
  using win32::Form1::Form1;

 protected:
  Answer ShowPrompt(const std::wstring&) override { return Answer::No; }
};

}  // namespace

// Nothing to keep: what the constructor sets up belongs to the process, not to an object.
struct WindowToolkit::State {};

WindowToolkit::WindowToolkit(int&, char**) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // A window can only be created from a registered class, so this must come before any
  // TimedWindow.
  win32::Form1::RegisterClasses(GetModuleHandleW(nullptr));
}

WindowToolkit::~WindowToolkit() = default;

struct TimedWindow::State {
  State(PlatformServices services, const std::u16string& reportPath)
      : form(GetModuleHandleW(nullptr), services, reportPath) {}
  AnsweringNo form;
  HWND button = nullptr;
};

TimedWindow::TimedWindow(PlatformServices services, const std::u16string& reportPath,
                         const std::u16string& routeFolder)
    : state_(std::make_unique<State>(services, reportPath)) {
  SetRouteFolder(state_->form.Run(), routeFolder);
  state_->form.Show(SW_SHOWNOACTIVATE);
  // Handles what showing the window has queued, then goes on: PeekMessageW returns at once when
  // the queue is empty, where GetMessageW would wait.
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) win32::DispatchWindowMessage(message);
  state_->button = state_->form.Control("Butt1");
}

TimedWindow::~TimedWindow() = default;

// SendMessageW returns only once the click has been handled, whereas a posted message would return
// before the run began.
void TimedWindow::ClickRun() { SendMessageW(state_->button, BM_CLICK, 0, 0); }

}  // namespace norwelt::bench
