// The route folder dialog.
#include "win32/FormRep1.h"

#include <shellapi.h>
#include <shlobj.h>
#include <windowsx.h>

#include <algorithm>
#include <thread>

#include "app/WindowTexts.h"
#include "win32/Folders.h"
#include "win32/Scaling.h"
#include "win32/WinText.h"

namespace norwelt::win32 {
namespace {

// Shows a small non-modal window in which the user walks the folder tree and hands one folder to a
// callback. The constructor creates the window, then its controls, lays them out for the monitor's
// dpi and fills both lists; from there OnMessage passes the user's actions on. OpenFolderAt alone
// rebuilds entries_, and the list box holds just indexes into it, so drawing, opening and choosing
// all look their folder up there. Whether OKButton is enabled also serves as state: Choose is
// reached only while it is, and Warn decides by it how to show a message.
const app::WindowSpec& Table() { return app::RouteDialog; }

// WS_VISIBLE is left out, so the dialog stays hidden until Show. OuterSize works out the frame
// from these same two values.
constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD ExStyle = WS_EX_CONTROLPARENT;

// Indentation of one level of the directory list, at 96 dpi.
constexpr int Indent = 12;
constexpr int IconSize = 16;

// The system's icon of a folder, closed or open, at `size` pixels.
HICON FolderIcon(bool open, int size) {
  SHFILEINFOW info{};
  // SHGFI_USEFILEATTRIBUTES makes the shell go by the attribute passed in, so no folder called
  // "folder" has to exist.
  const UINT flags = SHGFI_USEFILEATTRIBUTES | (open ? SHGFI_OPENICON : 0u);
  if (SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info, flags | SHGFI_ICONLOCATION) != 0 &&
      info.szDisplayName[0] != L'\0') {
    HICON icon = nullptr;
    // The low word of the size is for the large icon, the one asked for here. The call can succeed
    // and still give no icon (S_FALSE), hence the test of the handle as well.
    if (SUCCEEDED(SHDefExtractIconW(info.szDisplayName, info.iIcon, 0, &icon, nullptr,
                                    static_cast<UINT>(MAKELONG(size, size)))) &&
        icon != nullptr) {
      return icon;
    }
  }
  // Where the icon has no file of its own, the system's small one, scaled when drawn.
  if (SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info, flags | SHGFI_ICON | SHGFI_SMALLICON) != 0) {
    return info.hIcon;
  }
  return nullptr;
}

}  // namespace

// Has to run before the first dialog is made: the constructor creates its window by this class
// name.
void FormRep1::RegisterClass(HINSTANCE instance, HICON icon, HICON smallIcon) {
  DialogWindow::RegisterClass(instance, ClassName, icon, smallIcon);
}

FormRep1::FormRep1(HINSTANCE instance, HWND owner, std::function<void(const std::wstring&)> chosen)
    : instance_(instance), owner_(owner), chosen_(std::move(chosen)) {
  Create(instance, ClassName, Wide(Table().Title), Style, ExStyle, owner);
  // Without a window there is nothing to lay out: the lists stay empty and Control answers null.
  if (window_ == nullptr) return;
  // Set before the controls are made: creating the owner-drawn list sends WM_MEASUREITEM, whose
  // answer depends on dpi_.
  dpi_ = WindowDpi(window_);
  CreateControls();
  LayOut(dpi_);
  FillDrives();
  OpenFolderAt(CurrentFolder());
}

FormRep1::~FormRep1() {
  // Destroyed while this object is still a whole FormRep1: once the base class's destructor runs,
  // virtual calls no longer reach OnMessage and WindowGone here.
  if (window_ != nullptr) DestroyWindow(window_);
}

HWND FormRep1::Control(std::string_view name) const {
  return window_ != nullptr ? GetDlgItem(window_, ControlId(Table(), name)) : nullptr;
}

// Makes the controls without place or size, which LayOut gives them afterwards. The kind in the
// table, not the name, picks the member that keeps the handle: of two buttons, OKButton would hold
// the one created last.
void FormRep1::CreateControls() {
  CreateInFocusOrder(Table(), [&](const app::ControlSpec& control) {
    // For a child window the menu argument carries the control's id, by which WM_COMMAND and
    // Control find it again.
    const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(Table(), control.Name)));
    switch (control.Kind) {
      case app::ControlKind::Button:
        OKButton = CreateWindowExW(0, L"BUTTON", Wide(control.Caption).c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window_, id,
                                   instance_, nullptr);
        break;
      case app::ControlKind::DriveList:
        Drive1 = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                 0, 0, 0, 0, window_, id, instance_, nullptr);
        break;
      case app::ControlKind::DirectoryList:
        // LBS_NOTIFY makes the list report double clicks. Without LBS_HASSTRINGS an item keeps the
        // bare number it is given, and without LBS_SORT the rows stay in the order of entries_.
        Dir1 = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                                   LBS_NOINTEGRALHEIGHT,
                               0, 0, 0, 0, window_, id, instance_, nullptr);
        break;
      default:
        break;
    }
  });
}

void FormRep1::LayOut(UINT dpi) {
  dpi_ = dpi;
  HFONT font = MakeStandardFont(dpi);
  // The controls use the font without owning it, so they get the new one before the old one is
  // deleted.
  for (HWND control : {OKButton, Drive1, Dir1}) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;

  for (const app::ControlSpec& control : Table().Controls) PlaceControl(Control(control.Name), control.At, dpi);
  // The list that drops down holds a dozen drives.
  const app::Place drive = app::Scaled(Table().Control("Drive1").At, static_cast<int>(dpi));
  SetWindowPos(Drive1, nullptr, 0, 0, drive.Width, drive.Height + app::Scaled(12 * 16, static_cast<int>(dpi)),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A drop-down list is as high as its selection field, which its item
  // height sets. What the field makes of a height asked for differs
  // between systems: the asked height is corrected until the field has
  // the place's.
  auto asked = static_cast<int>(SendMessageW(Drive1, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  // With a place 21 pixels high, a field of 24 gives a difference of -3, and an asked height of 16
  // becomes 13. The limit of four rounds ends the loop even where the field never settles on the
  // wanted height.
  for (int attempt = 0; attempt < 4; ++attempt) {
    RECT rect;
    GetWindowRect(Drive1, &rect);
    const int difference = drive.Height - (rect.bottom - rect.top);
    if (difference == 0) break;
    asked = std::max(1, asked + difference);
    SendMessageW(Drive1, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), asked);
  }
  const TEXTMETRICW metrics = MetricsOf(font_);
  // The higher of text and icon, plus a little air: at 96 dpi a font 13 pixels high gives way to
  // the icon's 16, and the rows become 18 high.
  const int itemHeight = std::max(static_cast<int>(metrics.tmHeight), app::Scaled(IconSize, static_cast<int>(dpi))) +
                         app::Scaled(2, static_cast<int>(dpi));
  // A list with rows of fixed height sends WM_MEASUREITEM only when it is created, so the height
  // for another dpi has to be set by message.
  SendMessageW(Dir1, LB_SETITEMHEIGHT, 0, itemHeight);
  LoadIcons();
  InvalidateRect(window_, nullptr, TRUE);
}

void FormRep1::LoadIcons() {
  // The icons are made for one pixel size; the old pair goes first, or each change of dpi would
  // leak two handles.
  FreeIcons();
  const int size = app::Scaled(IconSize, static_cast<int>(dpi_));
  closedIcon_ = FolderIcon(false, size);
  openIcon_ = FolderIcon(true, size);
}

void FormRep1::FreeIcons() {
  // The handles from FolderIcon are the caller's to destroy. Nulling them lets this run again
  // without destroying one twice, and makes DrawEntry skip the icon.
  for (HICON* icon : {&closedIcon_, &openIcon_}) {
    if (*icon != nullptr) DestroyIcon(*icon);
    *icon = nullptr;
  }
}

void FormRep1::FillDrives() {
  driveRoots_ = DriveRoots();
  const std::wstring currentRoot = RootOf(CurrentFolder());
  auto found = std::find_if(driveRoots_.begin(), driveRoots_.end(), [&](const std::wstring& root) {
    return CompareStringOrdinal(root.c_str(), -1, currentRoot.c_str(), -1, TRUE) == CSTR_EQUAL;
  });
  // A folder on a network share: its share is a drive of its own here.
  if (found == driveRoots_.end()) found = driveRoots_.insert(driveRoots_.end(), currentRoot);
  SendMessageW(Drive1, CB_RESETCONTENT, 0, 0);
  // The combo box has no CBS_SORT, so a row's number is also its index in driveRoots_;
  // DriveSelected relies on that.
  for (const std::wstring& root : driveRoots_) {
    SendMessageW(Drive1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DriveLabel(root).c_str()));
  }
  driveIndex_ = static_cast<int>(found - driveRoots_.begin());
  // Selecting by message sends no CBN_SELCHANGE, so this does not set off DriveSelected.
  SendMessageW(Drive1, CB_SETCURSEL, static_cast<WPARAM>(driveIndex_), 0);
}

void FormRep1::DriveSelected() {
  const auto index = static_cast<int>(SendMessageW(Drive1, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL answers -1 when nothing is selected. Picking the current drive again leaves the
  // open folder alone.
  if (index < 0 || index >= static_cast<int>(driveRoots_.size()) || index == driveIndex_) return;
  const std::wstring& root = driveRoots_[static_cast<std::size_t>(index)];
  const bool ready = DriveIsReady(root);
  // After this warning the test below stops at !ready, so OpenFolderAt is not tried and cannot add
  // a second one.
  if (!ready) Warn(Wide(app::WithName(app::DriveNotReady, FromWide(DriveLabel(root)))));
  const auto remembered = driveFolders_.find(root);
  if (!ready || !OpenFolderAt(remembered != driveFolders_.end() ? remembered->second : CurrentFolderOn(root))) {
    // The combo box already shows the user's pick; it is put back to the drive still in use.
    SendMessageW(Drive1, CB_SETCURSEL, static_cast<WPARAM>(driveIndex_), 0);
    return;
  }
  driveIndex_ = index;
}

bool FormRep1::OpenFolderAt(const std::wstring& folder) {
  // A copy, and needed as one: OpenHighlighted passes a reference into entries_, which is cleared
  // below.
  const std::wstring path = FullPath(folder);
  // Read before anything changes, so a folder that cannot be listed leaves the list and the open
  // folder as they were.
  const auto subfolders = Subfolders(path);
  if (!subfolders) {
    Warn(Wide(app::WithName(app::FolderUnreadable, FromWide(path))));
    return false;
  }
  entries_.clear();
  const std::vector<std::wstring> chain = FoldersDownTo(path);
  // For C:\a\b the rows are "c:\" at level 0, "a" at 1 and "b" at 2, and the subfolders of b
  // follow at level 3. The root keeps its whole path as its name; the others show what follows the
  // last backslash.
  for (std::size_t i = 0; i < chain.size(); ++i) {
    std::wstring name = i == 0 ? chain[i] : chain[i].substr(chain[i].rfind(L'\\') + 1);
    // Only the name shown gets the small drive letter; Path keeps its own. A share's root has no
    // colon there and stays as it is.
    if (i == 0 && name.size() >= 2 && name[1] == L':') name[0] = static_cast<wchar_t>(towlower(name[0]));
    entries_.push_back({chain[i], name, static_cast<int>(i), true});
  }
  const int level = static_cast<int>(chain.size());
  for (const std::wstring& name : *subfolders) entries_.push_back({Joined(path, name), name, level, false});

  // Drawing is off while the rows are replaced, so the list does not flicker through each
  // addition.
  SendMessageW(Dir1, WM_SETREDRAW, FALSE, 0);
  SendMessageW(Dir1, LB_RESETCONTENT, 0, 0);
  // The number takes the place of the string and comes back as itemData in DrawEntry.
  for (std::size_t i = 0; i < entries_.size(); ++i) SendMessageW(Dir1, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
  const auto open = static_cast<WPARAM>(chain.size() - 1);
  SendMessageW(Dir1, LB_SETCURSEL, open, 0);
  SendMessageW(Dir1, WM_SETREDRAW, TRUE, 0);
  // Turning drawing on again does not repaint by itself.
  InvalidateRect(Dir1, nullptr, TRUE);

  openFolder_ = path;
  if (driveIndex_ >= 0) driveFolders_[driveRoots_[static_cast<std::size_t>(driveIndex_)]] = path;
  return true;
}

// The rows above the open folder are its parents, so opening one of them is the way up the tree.
void FormRep1::OpenHighlighted() {
  const auto index = SendMessageW(Dir1, LB_GETCURSEL, 0, 0);
  if (index >= 0 && static_cast<std::size_t>(index) < entries_.size()) {
    OpenFolderAt(entries_[static_cast<std::size_t>(index)].Path);
  }
}

std::wstring FormRep1::HighlightedFolder() const {
  const auto index = SendMessageW(Dir1, LB_GETCURSEL, 0, 0);
  if (index >= 0 && static_cast<std::size_t>(index) < entries_.size()) return entries_[static_cast<std::size_t>(index)].Path;
  // With no row highlighted, the open folder counts as the choice.
  return openFolder_;
}

void FormRep1::SetChoiceEnabled(bool enabled) {
  if (window_ == nullptr) return;
  // The focus moves on before the button is disabled; left on a disabled control, it would make
  // the keyboard dead in this dialog.
  if (!enabled && GetFocus() == OKButton) SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Dir1), TRUE);
  EnableWindow(OKButton, enabled ? TRUE : FALSE);
}

void FormRep1::Show() {
  // Kept aside because placed_ changes before the focus is set at the end.
  const bool first = !placed_;
  if (first) {
    // Centred over the main window.
    RECT ownerRect, rect;
    GetWindowRect(owner_, &ownerRect);
    GetWindowRect(window_, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // An owner from 100 to 900 and a width of 300 give a left edge of (100 + 900 - 300) / 2 = 350,
    // with 250 pixels free on either side.
    SetWindowPos(window_, nullptr, (ownerRect.left + ownerRect.right - width) / 2,
                 (ownerRect.top + ownerRect.bottom - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    placed_ = true;
  }
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  // Shown again, the dialog manager gives the focus back where it was.
  if (first) SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(Table().FirstFocus)), TRUE);
}

void FormRep1::Choose() {
  // Hidden, not destroyed, and before the callback runs: the highlight can still be read, and the
  // next Show finds the lists unchanged.
  ShowWindow(window_, SW_HIDE);
  chosen_(HighlightedFolder());
}

void FormRep1::Warn(const std::wstring& text) {
  // The thread below copies both strings, since it can outlive this call and the dialog.
  const std::wstring title = Wide(Table().Title);
  if (IsWindowEnabled(OKButton)) {
    MessageBoxW(window_, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  // During a run a box of this thread would hold the run up until it is
  // answered: the warning gets a thread of its own.
  std::thread([text, title] { MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING | MB_SETFOREGROUND); })
      .detach();
}

void FormRep1::DrawEntry(const DRAWITEMSTRUCT& item) {
  // The item number is -1 when the list is empty and just the focus is to be drawn.
  if (item.itemID == static_cast<UINT>(-1) || item.itemData >= entries_.size()) return;
  const Entry& entry = entries_[item.itemData];
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int dpi = static_cast<int>(dpi_);
  const int iconSize = app::Scaled(IconSize, dpi);
  // At 96 dpi a row of level 2 in a list starting at 0 has its icon at 2 + 2 * 12 = 26 and its
  // text at 26 + 16 + 4 = 46. Without an icon the text keeps that place.
  int x = item.rcItem.left + app::Scaled(2, dpi) + entry.Level * app::Scaled(Indent, dpi);
  const int height = item.rcItem.bottom - item.rcItem.top;
  if (HICON icon = entry.Open ? openIcon_ : closedIcon_) {
    DrawIconEx(dc, x, item.rcItem.top + (height - iconSize) / 2, icon, iconSize, iconSize, 0, nullptr, DI_NORMAL);
  }
  x += iconSize + app::Scaled(4, dpi);
  RECT text = item.rcItem;
  text.left = x;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // The device context is lent by the list, so its own font goes back in before returning.
  HGDIOBJ old = SelectObject(dc, font_);
  // DT_NOPREFIX shows an ampersand in a folder's name as it is, instead of underlining the next
  // letter.
  DrawTextW(dc, entry.Name.c_str(), static_cast<int>(entry.Name.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old);
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &item.rcItem);
}

void FormRep1::WindowGone() {
  FreeIcons();
  if (font_ != nullptr) DeleteObject(font_);
  // Nulled so that the handle cannot be deleted a second time.
  font_ = nullptr;
}

LRESULT FormRep1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // Sized by its client area at the monitor's dpi.
      const UINT dpi = WindowDpi(window_);
      const SIZE size = OuterSize(Table().ClientWidth, Table().ClientHeight, Style, ExStyle, dpi);
      SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      // OuterSize reckons the frame beforehand; this measures the real client area and corrects
      // what is left.
      SizeClientTo(window_, Table().ClientWidth, Table().ClientHeight, dpi);
      return 0;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == ControlId(Table(), "OKButton") && code == BN_CLICKED) {
        if (IsWindowEnabled(OKButton)) Choose();
      } else if (id == ControlId(Table(), "Drive1") && code == CBN_SELCHANGE) {
        DriveSelected();
      } else if (id == ControlId(Table(), "Dir1") && code == LBN_DBLCLK) {
        OpenHighlighted();
      } else if (id == IDOK && GetFocus() == Dir1) {
        // Return on the list opens the highlighted folder; the dialog has
        // no default button.
        OpenHighlighted();
      } else if (id == IDOK && GetFocus() == OKButton && IsWindowEnabled(OKButton)) {
        Choose();
      }
      // Escape arrives as IDCANCEL, matches none of the branches and ends here, so it does not
      // close the dialog.
      return 0;
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // A first height from the icon alone; LayOut replaces it once the font is known.
      measure->itemHeight = static_cast<UINT>(app::Scaled(IconSize + 2, static_cast<int>(dpi_)));
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->hwndItem == Dir1) DrawEntry(*item);
      return TRUE;
    }
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      // Comes first because it stores the new dpi in dpi_, which SizeClientTo needs below.
      LayOut(HIWORD(wParam));
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      SizeClientTo(window_, Table().ClientWidth, Table().ClientHeight, dpi_);
      return 0;
    }
    case WM_CLOSE:
      // The close box destroys the dialog: the next opening starts afresh.
      DestroyWindow(window_);
      return 0;
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace norwelt::win32
