// Shared pieces of the Windows windows' tests: a main window over a
// temporary installation, the pumping of its messages, keys sent as the
// dialog manager gets them, and the answering of the message boxes it opens.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/Fixture.h"
#include "win32/Form1.h"
#include "win32/Scaling.h"
#include "win32/WinText.h"

namespace norwelt::test {

// A main window, or a window made from it, with French formats, a fixed
// clock and its report in a temporary folder.
template <typename Window = win32::Form1>
class BasicWin32Harness : public WindowServices {
 public:
  BasicWin32Harness() : window(GetModuleHandleW(nullptr), Services(), ReportPath().u16string()) {}
  // Shows the window with the installation's route chosen.
  void OpenOn(const Installation& install) {
    SetRouteFolder(window.Run(), install.RouteFolder());
    window.Show(SW_SHOWNORMAL);
  }
  HWND Control(std::string_view name) const { return window.Control(name); }

  Window window;
};

using Win32Harness = BasicWin32Harness<>;

// Runs every message waiting for this thread's windows.
inline void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) win32::DispatchWindowMessage(message);
}

// A key pressed and released on the focused control, as the program's
// message loop hands it over; with Alt, as a system key.
inline void PressKey(WPARAM key, bool alt = false) {
  HWND focus = GetFocus();
  const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
  const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
  const LPARAM altBit = alt ? (1 << 29) : 0;
  for (MSG message : {MSG{focus, down, key, 1 | altBit, 0, {}}, MSG{focus, up, key, static_cast<LPARAM>(0xC0000001) | altBit, 0, {}}}) {
    win32::DispatchWindowMessage(message);
    Pump();
  }
}

// Alt and a letter, as the dialog manager receives an access key.
inline void PressAccessKey(wchar_t letter) {
  MSG message{GetFocus(), WM_SYSCHAR, static_cast<WPARAM>(letter), 1 << 29, 0, {}};
  win32::DispatchWindowMessage(message);
  Pump();
}

inline std::u16string TextOf(HWND window) { return win32::FromWide(win32::TextOf(window)); }

// The control's place in its window's client area.
inline app::Place PlaceOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

inline SIZE ClientSize(HWND window) {
  RECT rect;
  GetClientRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// A message box of this thread, as it shows.
struct Box {
  HWND Window;
  std::u16string Title;
  std::u16string Text;
};

// Answers each message box this thread opens by clicking the given button
// (IDYES, IDNO, IDCANCEL, or IDOK) in turn, No once they are used up,
// recording each box and letting `seen` look at the program as it stands.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::vector<int> answers, std::function<void(const Box&)> seen = {});
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;
  std::vector<Box> Boxes;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Poll();
  std::vector<int> answers_;
  std::function<void(const Box&)> seen_;
  UINT_PTR timer_ = 0;
  bool answering_ = false;
};

// The visible message box of this thread, if one is open.
HWND OpenBox();

}  // namespace norwelt::test
