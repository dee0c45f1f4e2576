// The main window and its part in a run.
#include "win32/Form1.h"

#include <algorithm>

#include "app/WorkArea.h"
#include "engine/run/Texts.h"
#include "win32/Scaling.h"
#include "win32/WinText.h"

namespace norwelt::win32 {
namespace {

// Builds the main window from a table of controls and serves as the surface a run draws on. The
// constructor makes the window, its controls and fonts; Show then places it and sets the first
// focus. OnMessage turns clicks into a run or the route dialog, while the presenter calls back to
// draw, to ask and to process messages. As ProcessEvents dispatches messages in the middle of a
// run, clicks and WM_CLOSE can arrive then too, so buttons are tested for being enabled and
// closing goes through the presenter.
const app::WindowSpec& Table() { return app::MainWindow; }

// WS_CLIPCHILDREN keeps the window's background painting off the controls, which would flicker
// otherwise.
constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD ExStyle = WS_EX_CONTROLPARENT;

// The TrueType face of the same design as the status view's, where its raster
// font has no glyphs of the size asked for.
constexpr const wchar_t* StatusTrueTypeFace = L"Courier New";

app::ScreenRect ScreenRectOf(const RECT& rect) {
  return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
          static_cast<int>(rect.bottom - rect.top)};
}

HWND CreateControl(const wchar_t* windowClass, const std::u16string_view caption, DWORD style, DWORD exStyle, HWND parent,
                   int id, HINSTANCE instance) {
  // Controls start with no size; LayOut places them. For a child window the menu argument carries
  // the id by which GetDlgItem finds it.
  return CreateWindowExW(exStyle, windowClass, Wide(caption).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

// The table's look of one of the window's controls, if it has its own.
const app::TextLook* LookOf(const Form1& form, HWND control) {
  for (const app::TextLook& look : Table().Looks) {
    if (form.Control(look.Control) == control) return &look;
  }
  return nullptr;
}

}  // namespace

// Must run before a Form1 is constructed, because its window is created from the class registered
// here.
void Form1::RegisterClasses(HINSTANCE instance) {
  // The program's icon, from its version resource; the system's in the tests.
  HICON icon = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                              GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  HICON smallIcon = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  if (icon == nullptr) icon = LoadIconW(nullptr, IDI_APPLICATION);

  // A null small icon is allowed: the system then derives one from the large icon.
  DialogWindow::RegisterClass(instance, ClassName, icon, smallIcon);
  FormRep1::RegisterClass(instance, icon, smallIcon);
}

Form1::Form1(HINSTANCE instance, PlatformServices services, std::u16string reportPath)
    : instance_(instance),
      presenter_(*this, services, std::move(reportPath), [this] {
        // started_ is declared before presenter_ and so is set before the presenter can ask for
        // the time. The steady clock never runs backwards.
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_)
            .count();
      }) {
  banner_ = static_cast<HBITMAP>(LoadImageW(instance, L"BANNER", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  // OnMessage is already called during this call, while the control handles are still null.
  Create(instance, ClassName, Wide(Table().Title), Style, ExStyle, nullptr);
  // The object then exists without a window, and Handle stays null.
  if (window_ == nullptr) return;
  CreateControls();
  LayOut(WindowDpi(window_));
}

// The route dialog goes before its owner window. Destroying the window here still calls Destroyed
// if it is set. The fonts are deleted last, when no control uses them any more.
Form1::~Form1() {
  FormRep1_.reset();
  if (window_ != nullptr) DestroyWindow(window_);
  FreeFonts();
  if (banner_ != nullptr) DeleteObject(banner_);
}

HWND Form1::Control(std::string_view name) const {
  return window_ != nullptr ? GetDlgItem(window_, ControlId(Table(), name)) : nullptr;
}

FormRep1* Form1::RouteDialog() const {
  // FormRep1_ can still hold a dialog whose window has been destroyed, so the handle decides
  // whether there is one.
  return FormRep1_ && FormRep1_->Handle() != nullptr ? FormRep1_.get() : nullptr;
}

void Form1::CreateControls() {
  // The dialog manager moves through the controls in the order of their creation, so this order is
  // the Tab order.
  CreateInFocusOrder(Table(), [&](const app::ControlSpec& control) {
    const int id = ControlId(Table(), control.Name);
    HWND created = nullptr;
    switch (control.Kind) {
      case app::ControlKind::Picture:
        // SS_OWNERDRAW makes the control ask for its painting with WM_DRAWITEM, which DrawBanner
        // answers.
        created = CreateControl(L"STATIC", u"", SS_OWNERDRAW | SS_NOTIFY | WS_TABSTOP, 0, window_, id, instance_);
        break;
      case app::ControlKind::LinkLabel:
        // Without SS_NOTIFY a static control reports no clicks and lets the mouse through to the
        // window, so neither STN_CLICKED nor the hand cursor would work. SS_NOPREFIX shows an & as
        // it is.
        created = CreateControl(L"STATIC", control.Caption, SS_LEFTNOWORDWRAP | SS_NOTIFY | SS_NOPREFIX, 0, window_, id, instance_);
        break;
      case app::ControlKind::Label:
        created = CreateControl(L"STATIC", control.Caption, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, window_, id, instance_);
        break;
      case app::ControlKind::Button:
        created = CreateControl(L"BUTTON", control.Caption, BS_PUSHBUTTON | WS_TABSTOP, 0, window_, id, instance_);
        break;
      case app::ControlKind::ReadOnlyField:
        created = CreateControl(L"EDIT", u"", ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP, WS_EX_CLIENTEDGE, window_, id,
                         instance_);
        break;
      case app::ControlKind::TextField:
        created = CreateControl(L"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, window_, id, instance_);
        break;
      case app::ControlKind::StatusView:
        // No scroll bars and no horizontal scrolling: long lines wrap.
        created = CreateControl(L"EDIT", u"", ES_MULTILINE | ES_READONLY | WS_TABSTOP, WS_EX_CLIENTEDGE, window_, id,
                         instance_);
        break;
      default:
        break;
    }
    const std::string_view name = control.Name;
    if (name == "Picture1") Picture1 = created;
    if (name == "Label1") Label1 = created;
    if (name == "Label2") Label2 = created;
    if (name == "Label3") Label3 = created;
    if (name == "ButtRepMSTS") ButtRepMSTS = created;
    if (name == "TextRep1") TextRep1 = created;
    if (name == "Butt1") Butt1 = created;
    if (name == "TextEtat") TextEtat = created;
    // Text1 goes to index 0 and Text6 to index 5. The length test keeps out TextRep1 and TextEtat,
    // which begin with the same four letters.
    if (name.size() == 5 && name.substr(0, 4) == "Text" && name[4] >= '1' && name[4] <= '6') {
      TextFields[static_cast<std::size_t>(name[4] - '1')] = created;
    }
  });
}

// A control does not own the font it was given by WM_SETFONT, so the window has to delete it, and
// only after the control has another font or is gone.
void Form1::FreeFonts() {
  for (HFONT font : fonts_) DeleteObject(font);
  fonts_.clear();
}

// Gives the controls fonts and places for a dpi. The new fonts gather in a local list and replace
// fonts_ only after the loop, so no control is left with a deleted font. It can be called again
// for each new dpi.
void Form1::LayOut(UINT dpi) {
  dpi_ = dpi;
  std::vector<HFONT> fonts;
  // The handle is copied out of the vector, so it stays valid when later fonts make the vector
  // grow.
  HFONT standard = fonts.emplace_back(MakeStandardFont(dpi));
  // The table must hold a look for TextEtat, as the status font is made from its face and size.
  const app::TextLook& statusLook = *Table().LookOf("TextEtat");
  HFONT status =
      fonts.emplace_back(MakeFontOfSize(Wide(statusLook.Face).c_str(), StatusTrueTypeFace, statusLook.Points, dpi));
  for (const app::ControlSpec& control : Table().Controls) {
    HWND handle = Control(control.Name);
    HFONT font = handle == TextEtat ? status : standard;
    const int width = app::Scaled(control.At.Width, static_cast<int>(dpi));
    std::wstring caption = Wide(control.Caption);
    if (control.Kind == app::ControlKind::Button) {
      // The & marks the access key and takes no width on the button, so it is not measured.
      std::erase(caption, L'&');
      font = fonts.emplace_back(MakeFittingFont(StandardFace, StandardPoints, dpi, false, caption,
                                                width - app::Scaled(8, static_cast<int>(dpi))));
    } else if (control.Kind == app::ControlKind::LinkLabel || control.Kind == app::ControlKind::Label) {
      const app::TextLook* look = Table().LookOf(control.Name);
      // A look may give only a colour or an underline. With an empty face, the standard face and
      // size are used, and the underline still applies.
      const bool ownFace = look != nullptr && !look->Face.empty();
      const std::wstring face = ownFace ? Wide(look->Face) : StandardFace;
      font = fonts.emplace_back(MakeFittingFont(face.c_str(), ownFace ? look->Points : StandardPoints, dpi,
                                                look != nullptr && look->Underline, caption, width));
    }
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    PlaceControl(handle, control.At, dpi);
  }
  FreeFonts();
  fonts_ = std::move(fonts);
  // At least 1, because ScrollStatusToEnd divides by it.
  statusLineHeight_ = std::max(1, static_cast<int>(MetricsOf(status).tmHeight));
  InvalidateRect(window_, nullptr, TRUE);
  // A new font or width wraps the lines differently, so the old scroll position no longer shows
  // the end.
  ScrollStatusToEnd();
}

void Form1::Show(int showCommand) {
  PlaceInWorkArea();
  // Moved to another monitor, the window may have another dpi now.
  if (const UINT dpi = WindowDpi(window_); dpi != dpi_) {
    LayOut(dpi);
    PlaceInWorkArea();
  }
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  // Unlike SetFocus, WM_NEXTDLGCTL also lets the dialog manager update the default button. TRUE
  // says that the parameter is a window handle.
  SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(Table().FirstFocus)), TRUE);
}

void Form1::PlaceInWorkArea() {
  const int width = app::Scaled(Table().ClientWidth, static_cast<int>(dpi_));
  const int height = app::Scaled(Table().ClientHeight, static_cast<int>(dpi_));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const app::ScreenRect work = ScreenRectOf(monitor.rcWork);
  // The frame as the window has it now: the system's sizes of title bars
  // and borders may lag a dpi change, so a second pass takes the frame
  // that the first one left.
  for (int attempt = 0; attempt < 2; ++attempt) {
    RECT outerRect, clientRect;
    GetWindowRect(window_, &outerRect);
    GetClientRect(window_, &clientRect);
    // The client rectangle starts at 0,0 of the window itself; both its corners are moved to
    // screen coordinates to compare with the outer one.
    MapWindowPoints(window_, HWND_DESKTOP, reinterpret_cast<POINT*>(&clientRect), 2);
    const app::ScreenRect outer = ScreenRectOf(outerRect);
    const app::ScreenRect client = ScreenRectOf(clientRect);
    // With the outer frame at X 100 and 816 wide, and the client area at X 108 and 800 wide, left
    // is 8 and right is 916 - 108 - 800 = 8.
    const app::FrameMargins frame{client.X - outer.X, client.Y - outer.Y,
                                  outer.X + outer.Width - client.X - client.Width,
                                  outer.Y + outer.Height - client.Y - client.Height};
    const app::ScreenRect placed = app::PlaceInWorkArea(width, height, frame, work);
    // Ends the loop when the client area is where it should be, often on the second pass.
    if (placed == client) return;
    SetWindowPos(window_, nullptr, placed.X - frame.Left, placed.Y - frame.Top,
                 placed.Width + frame.Left + frame.Right, placed.Height + frame.Top + frame.Bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Form1::DrawField(Field field, std::u16string_view text) {
  const std::size_t i = FieldIndex(field);
  if (i < TextFields.size()) SetWindowTextW(TextFields[i], Shown(text).c_str());
}

// Takes the whole view each time, not just the new lines, and replaces the text with it. That puts
// the edit control back at its top, hence the scrolling afterwards.
void Form1::DrawStatus(const std::vector<std::u16string>& lines) {
  std::wstring text;
  for (const std::u16string& line : lines) {
    if (!text.empty()) text += L"\r\n";
    // One line a message: nothing in a message may break it.
    text += Wide(ShownLine(line));
  }
  SetWindowTextW(TextEtat, text.c_str());
  ScrollStatusToEnd();
}

void Form1::ScrollStatusToEnd() {
  // The view shows no scroll bar: when the lines do not fit, the newest
  // stay in sight.
  if (TextEtat == nullptr) return;
  RECT format{};
  SendMessageW(TextEtat, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const int lineHeight = statusLineHeight_;
  // With a height of 200 and lines of 16, 12 whole lines are visible. If there are 25 lines, the
  // first one wanted is 13. The count of lines includes those made by wrapping.
  const int visible = std::max(1, static_cast<int>(format.bottom - format.top) / lineHeight);
  const auto lines = static_cast<int>(SendMessageW(TextEtat, EM_GETLINECOUNT, 0, 0));
  const auto first = static_cast<int>(SendMessageW(TextEtat, EM_GETFIRSTVISIBLELINE, 0, 0));
  const int wanted = std::max(0, lines - visible);
  // EM_LINESCROLL moves by a distance, not to a position, so the current first line is subtracted.
  if (wanted != first) SendMessageW(TextEtat, EM_LINESCROLL, 0, wanted - first);
}

// Empties the message queue without waiting, so that the windows keep painting and answering
// during a run. The handlers run inside this call and can enter this class again.
void Form1::ProcessEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // For the program's own loop, once the run has unwound.
      PostQuitMessage(static_cast<int>(message.wParam));
      presenter_.RequestClose();
      // Going on would fetch the WM_QUIT just posted again and never end.
      return;
    }
    DispatchWindowMessage(message);
  }
}

Answer Form1::Prompt(std::u16string_view text) { return ShowPrompt(ShownLines(text)); }

Answer Form1::ShowPrompt(const std::wstring& text) {
  // No icon; Yes is the default; Escape and the close box answer Cancel.
  switch (MessageBoxW(window_, text.c_str(), Wide(app::ApplicationTitle).c_str(), MB_YESNOCANCEL | MB_DEFBUTTON1)) {
    case IDYES:
      return Answer::Yes;
    case IDNO:
      return Answer::No;
    // This is also the answer when the box cannot be shown, since MessageBoxW then returns 0.
    default:
      return Answer::Cancel;
  }
}

void Form1::StartCommand(const std::wstring& commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::wstring line = commandLine;
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    // Closing the handles does not end the program started; it only gives up this process's hold
    // on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

void Form1::SetChoiceEnabled(bool enabled) {
  // Disabling the focused button would leave the keyboard nowhere: the
  // focus waits in the status view and comes back after the run.
  if (!enabled) {
    focusBeforeRun_ = GetFocus();
    if (focusBeforeRun_ == Butt1 || focusBeforeRun_ == ButtRepMSTS) {
      SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(TextEtat), TRUE);
    }
  }
  // Comes after the focus has left the buttons and before it returns, because a disabled window
  // cannot take it.
  EnableWindow(Butt1, enabled ? TRUE : FALSE);
  EnableWindow(ButtRepMSTS, enabled ? TRUE : FALSE);
  if (FormRep1* dialog = RouteDialog()) dialog->SetChoiceEnabled(enabled);
  // The focus goes back only if it still waits in the status view; a user who has moved it
  // elsewhere keeps it there.
  if (enabled && (focusBeforeRun_ == Butt1 || focusBeforeRun_ == ButtRepMSTS) && GetFocus() == TextEtat) {
    SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focusBeforeRun_), TRUE);
  }
}

void Form1::StartRun() {
  // A close asked for during a run is carried out here, when the run's calls have returned, and
  // not under them. The handle is tested because the window may already have been destroyed
  // meanwhile.
  if (presenter_.StartRun() == app::RunPresenter::Outcome::Closed && window_ != nullptr) DestroyWindow(window_);
}

void Form1::ShowRouteDialog() {
  // There is one dialog at a time: an existing one is shown again, and one whose window is gone is
  // replaced.
  if (RouteDialog() == nullptr) {
    FormRep1_ = std::make_unique<FormRep1>(instance_, window_, [this](const std::wstring& folder) { TakeRouteFolder(folder); });
    // A new dialog has missed earlier calls of SetChoiceEnabled, so it is given the present state.
    FormRep1_->SetChoiceEnabled(!presenter_.IsRunning());
  }
  FormRep1_->Show();
}

// Receives the folder chosen in the route dialog. It brings this window to the front, restored if
// minimized, then passes the same folder to the text field and to the run.
void Form1::TakeRouteFolder(const std::wstring& folder) {
  if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetWindowTextW(TextRep1, folder.c_str());
  SetRouteFolder(presenter_.Run(), FromWide(folder));
}

void Form1::DrawBanner(const DRAWITEMSTRUCT& item) {
  // Filled first, as the bitmap may be smaller than the control or may not have loaded.
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  if (banner_ == nullptr) return;
  BITMAP bitmap{};
  GetObjectW(banner_, sizeof bitmap, &bitmap);
  HDC source = CreateCompatibleDC(item.hDC);
  HGDIOBJ old = SelectObject(source, banner_);
  const int dpi = static_cast<int>(dpi_);
  const int width = app::Scaled(bitmap.bmWidth, dpi);
  const int height = app::Scaled(bitmap.bmHeight, dpi);
  // At the bitmap's own size a plain copy keeps its pixels exact; otherwise it is stretched.
  if (width == bitmap.bmWidth && height == bitmap.bmHeight) {
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, source, 0, 0, SRCCOPY);
  } else {
    SetStretchBltMode(item.hDC, HALFTONE);
    // Windows asks for the brush origin to be set again after HALFTONE is chosen, or the pattern
    // may be misaligned.
    SetBrushOrgEx(item.hDC, 0, 0, nullptr);
    StretchBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, source, 0, 0, bitmap.bmWidth,
               bitmap.bmHeight, SRCCOPY);
  }
  // The bitmap must leave the device context before that is deleted, as the next painting selects
  // it again.
  SelectObject(source, old);
  DeleteDC(source);
}

void Form1::WindowGone() {
  if (Destroyed) Destroyed();
}

// Cases that return have dealt with the message completely; those that break leave it to the
// dialog manager at the end.
LRESULT Form1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == ControlId(Table(), "Butt1") && code == BN_CLICKED) {
        // A click can still arrive while the button is disabled, as when it is sent by code. The
        // test keeps a second run from starting inside the first.
        if (IsWindowEnabled(Butt1)) StartRun();
      } else if (id == ControlId(Table(), "ButtRepMSTS") && code == BN_CLICKED) {
        if (IsWindowEnabled(ButtRepMSTS)) ShowRouteDialog();
      } else if ((id == ControlId(Table(), "Label1") || id == ControlId(Table(), "Label2")) && code == STN_CLICKED) {
        // The e-mail label opens the web page too.
        StartCommand(L"explorer.exe " + Wide(texts::AuthorWebPage));
      } else if (id == IDOK) {
        // Return on a button that the dialog manager did not make the
        // default presses it all the same.
        HWND focus = GetFocus();
        // BM_CLICK comes back as a WM_COMMAND with BN_CLICKED, so Return and the mouse take the
        // same path.
        if ((focus == Butt1 || focus == ButtRepMSTS) && IsWindowEnabled(focus)) SendMessageW(focus, BM_CLICK, 0, 0);
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      const auto control = reinterpret_cast<HWND>(lParam);
      const app::TextLook* look = LookOf(*this, control);
      // Read-only edit controls send this message too. Controls without a colour in the table keep
      // the default look.
      if (look == nullptr || !look->Colour) break;
      const auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, RGB(look->Colour->Red, look->Colour->Green, look->Colour->Blue));
      // The colour behind the letters must match the brush returned for the rest of the control,
      // or the text would stand in a box.
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SETCURSOR: {
      const auto control = reinterpret_cast<HWND>(wParam);
      if (control == Label1 || control == Label2) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        // TRUE ends the handling here; otherwise the default would set the arrow again.
        return TRUE;
      }
      break;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->hwndItem == Picture1) DrawBanner(*item);
      return TRUE;
    }
    case WM_DPICHANGED: {
      // Comes first because it also sets dpi_, which SizeClientTo needs below.
      LayOut(HIWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      // The suggested rectangle gives the position, but its size is that of the whole frame; the
      // client area is then sized from the table.
      SizeClientTo(window_, Table().ClientWidth, Table().ClientHeight, dpi_);
      return 0;
    }
    case WM_CLOSE:
      // During a run, the run ends at its next message; see StartRun.
      if (presenter_.RequestClose()) DestroyWindow(window_);
      return 0;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

// Used by ProcessEvents during a run. The message may be for a control, so its top-level window is
// looked up and its class name compared, which leaves other windows, such as message boxes, to the
// plain dispatch.
void DispatchWindowMessage(MSG& message) {
  if (message.hwnd != nullptr) {
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    // A longer class name is cut to 31 characters and the null.
    wchar_t name[32] = {};
    if (root != nullptr && GetClassNameW(root, name, static_cast<int>(std::size(name))) > 0 &&
        (std::wstring_view(name) == Form1::ClassName || std::wstring_view(name) == FormRep1::ClassName) &&
        IsDialogMessageW(root, &message)) {
      // IsDialogMessageW has already dispatched the message; doing it again would handle it twice.
      return;
    }
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace norwelt::win32
