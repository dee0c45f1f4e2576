// What the two windows have in common: a window class of the dialog manager
// (Tab, access keys, Return on the focused button, the focus kept when the
// window is activated again) whose messages go to the object that made it.
#pragma once

#include <windows.h>

#include <string>

namespace norwelt::win32 {

class DialogWindow {
 public:
  DialogWindow() = default;
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  // Null once the window has been destroyed.
  HWND Handle() const { return window_; }

 protected:
  ~DialogWindow() = default;
  static void RegisterClass(HINSTANCE instance, const wchar_t* className, HICON icon, HICON smallIcon);
  // Makes the window; its messages reach OnMessage from the first on.
  void Create(HINSTANCE instance, const wchar_t* className, const std::wstring& title, DWORD style, DWORD exStyle,
              HWND owner);
  // What the dialog manager does with a message the window leaves alone.
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The window is gone; Handle is null already.
  virtual void WindowGone() {}

  HWND window_ = nullptr;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace norwelt::win32
