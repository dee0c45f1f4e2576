// The route folder dialog: a drive list, a directory list and OK. Not modal,
// kept out of the task bar by its owner, the main window; OK hides it, its
// close box destroys it.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "win32/DialogWindow.h"

namespace norwelt::win32 {

class FormRep1 final : public DialogWindow {
 public:
  static constexpr const wchar_t* ClassName = L"NorweltFormRep1";
  static void RegisterClass(HINSTANCE instance, HICON icon, HICON smallIcon);

  // A new dialog opens at the process's current folder. `chosen` gets the
  // highlighted folder when OK is pressed.
  FormRep1(HINSTANCE instance, HWND owner, std::function<void(const std::wstring&)> chosen);
  ~FormRep1();

  // Handle is null once the dialog has been closed with its close box.
  HWND Control(std::string_view name) const;
  // Shows it and brings it to the front; centred over the owner the first time.
  void Show();

  // The folder whose entry is highlighted.
  std::wstring HighlightedFolder() const;
  const std::wstring& OpenFolder() const { return openFolder_; }
  // Off while a run is in progress.
  void SetChoiceEnabled(bool enabled);

 private:
  struct Entry {
    std::wstring Path;
    std::wstring Name;
    int Level;
    bool Open;  // the root, the open folder and those between
  };

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void WindowGone() override;
  void CreateControls();
  void LayOut(UINT dpi);
  void FillDrives();
  void DriveSelected();
  // False, after telling the user, when the folder cannot be listed.
  bool OpenFolderAt(const std::wstring& folder);
  void OpenHighlighted();
  void Choose();
  void DrawEntry(const DRAWITEMSTRUCT& item);
  // A warning; during a run it holds nothing up.
  void Warn(const std::wstring& text);
  void LoadIcons();
  void FreeIcons();

  HINSTANCE instance_;
  HWND owner_;
  std::function<void(const std::wstring&)> chosen_;
  HWND Drive1 = nullptr;
  HWND Dir1 = nullptr;
  HWND OKButton = nullptr;
  UINT dpi_ = 96;
  HFONT font_ = nullptr;
  HICON closedIcon_ = nullptr;
  HICON openIcon_ = nullptr;
  bool placed_ = false;

  std::vector<std::wstring> driveRoots_;
  int driveIndex_ = -1;
  std::vector<Entry> entries_;
  std::wstring openFolder_;
  // The last folder opened on each drive.
  std::map<std::wstring, std::wstring> driveFolders_;
};

}  // namespace norwelt::win32
