// The window procedure the two windows share.
#include "win32/DialogWindow.h"

namespace norwelt::win32 {

// Links a window to the C++ object that made it. Create hands the object's address to
// CreateWindowExW, Procedure stores it in the window's user data at WM_NCCREATE, and later
// messages find it there and go to OnMessage. RegisterClass must have run before Create uses the
// class name. At WM_NCDESTROY the link is cut in both directions.
void DialogWindow::RegisterClass(HINSTANCE instance, const wchar_t* className, HICON icon, HICON smallIcon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  // The room the dialog manager keeps its state in.
  windowClass.cbWndExtra = DLGWINDOWEXTRA;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

void DialogWindow::Create(HINSTANCE instance, const wchar_t* className, const std::wstring& title, DWORD style,
                          DWORD exStyle, HWND owner) {
  CreateWindowExW(exStyle, className, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  owner, nullptr, instance, this);
}

LRESULT DialogWindow::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK DialogWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<DialogWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // WM_GETMINMAXINFO can come before WM_NCCREATE, when no object is stored yet.
  if (self == nullptr) return DefDlgProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // Cleared before WindowGone runs, so that a destructor testing the handle does not destroy the
    // window a second time.
    self->window_ = nullptr;
    const LRESULT result = DefDlgProcW(window, message, wParam, lParam);
    // The object is not touched after this call; the result was taken beforehand.
    self->WindowGone();
    return result;
  }
  return self->OnMessage(message, wParam, lParam);
}

}  // namespace norwelt::win32
