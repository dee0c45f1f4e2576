// The main window: banner, author, route folder, the file being checked at
// each level and the view of the last 25 messages. It is the engine's
// display during a run.
#pragma once

#include <windows.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunPresenter.h"
#include "engine/run/CheckRun.h"
#include "win32/DialogWindow.h"
#include "win32/FormRep1.h"

namespace norwelt::win32 {

class Form1 : public DialogWindow, public app::RunSurface {
 public:
  static constexpr const wchar_t* ClassName = L"NorweltForm1";
  // Both windows' classes, with the program's icon.
  static void RegisterClasses(HINSTANCE instance);

  Form1(HINSTANCE instance, PlatformServices services,
        std::u16string reportPath = std::u16string(texts::ReportFileName));
  ~Form1() override;

  // Centred in the work area of its monitor, and inside it.
  void Show(int showCommand);
  HWND Control(std::string_view name) const;
  UINT Dpi() const { return dpi_; }
  CheckRun& Run() { return presenter_.Run(); }
  bool IsRunning() const { return presenter_.IsRunning(); }
  // The route dialog while it exists.
  FormRep1* RouteDialog() const;

  // Called when the window has been destroyed: the program ends there.
  std::function<void()> Destroyed;

  void DrawStatus(const std::vector<std::u16string>& lines) override;
  void DrawField(Field field, std::u16string_view text) override;
  void ProcessEvents() override;
  Answer Prompt(std::u16string_view text) override;
  void SetChoiceEnabled(bool enabled) override;

 protected:
  // The modal box itself; the benchmark answers in its place.
  virtual Answer ShowPrompt(const std::wstring& text);
  // Starts a program, as the labels do with the web page.
  virtual void StartCommand(const std::wstring& commandLine);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void WindowGone() override;
  void CreateControls();
  void LayOut(UINT dpi);
  // Its client area as the table gives it, or as large as fits, with its
  // frame centred inside the work area of its monitor.
  void PlaceInWorkArea();
  void FreeFonts();
  void StartRun();
  void ShowRouteDialog();
  void TakeRouteFolder(const std::wstring& folder);
  void DrawBanner(const DRAWITEMSTRUCT& item);
  void ScrollStatusToEnd();

  HINSTANCE instance_;
  UINT dpi_ = 96;
  HBITMAP banner_ = nullptr;
  // The fonts the controls use now.
  std::vector<HFONT> fonts_;
  // The status view's line height in its font, for keeping the newest line in sight.
  int statusLineHeight_ = 1;

  HWND Picture1 = nullptr;
  HWND Label1 = nullptr;
  HWND Label2 = nullptr;
  HWND Label3 = nullptr;
  HWND ButtRepMSTS = nullptr;
  HWND TextRep1 = nullptr;
  HWND Butt1 = nullptr;
  std::array<HWND, FieldCount> TextFields{};  // Text1 to Text6
  HWND TextEtat = nullptr;
  std::unique_ptr<FormRep1> FormRep1_;
  HWND focusBeforeRun_ = nullptr;

  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  app::RunPresenter presenter_;
};

// Hands a message to the dialog manager of the program's window it is for
// (Tab, access keys, Return), or to its window.
void DispatchWindowMessage(MSG& message);

}  // namespace norwelt::win32
