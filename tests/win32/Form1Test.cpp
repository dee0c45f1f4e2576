// The Windows main window, driven by window messages as a user's clicks
// and keys reach it.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/win32/Win32TestSupport.h"

namespace norwelt {
namespace {

using test::Pump;

// Checks the main window from outside: each test builds a harness with a real window, sends it
// messages and reads back texts, styles, fonts, focus and places from its controls. What is
// expected of the layout comes from the same table that names the controls, scaled to the dpi. The
// tests of a run first write an installation and open the harness on it, then click the run button
// and compare the window with the report file. Where a run stops at a prompt, a BoxAnswerer must
// exist before the click, since the click does not return until the box is answered.
const app::WindowSpec& Main = app::MainWindow;

// The sent message returns once the click has been handled, and Pump then deals with what was
// posted meanwhile, so a test can check the outcome on its next line.
void Click(HWND button) {
  SendMessageW(button, BM_CLICK, 0, 0);
  Pump();
}

// Goes from a window back to its name in the table by comparing control ids. A window that is not
// in the table, or no focus at all, gives "?", which then shows in the compared list.
std::string Name(HWND control) {
  for (const app::ControlSpec& c : Main.Controls) {
    if (GetDlgCtrlID(control) == win32::ControlId(Main, c.Name)) return std::string(c.Name);
  }
  return "?";
}

// Every control at its place from the table, at the window's dpi.
void ExpectPlaces(const test::Win32Harness& harness, int dpi) {
  for (const app::ControlSpec& control : Main.Controls) {
    EXPECT_EQ(test::PlaceOf(harness.Control(control.Name)), app::Scaled(control.At, dpi)) << control.Name << " at " << dpi;
  }
  // The table gives the size of the client area, so the frame, whose size depends on the system,
  // is left out.
  const SIZE client = test::ClientSize(harness.window.Handle());
  EXPECT_EQ(client.cx, app::Scaled(Main.ClientWidth, dpi));
  EXPECT_EQ(client.cy, app::Scaled(Main.ClientHeight, dpi));
}

TEST(Win32Form1, ControlsHaveTheirKindsTextsAndPlacesAt96Dpi) {
  test::Win32Harness harness;
  harness.window.Show(SW_SHOWNORMAL);
  Pump();
  // The places and the font heights below hold for 96 dpi only, so a display with another setting
  // ends the test here.
  ASSERT_EQ(harness.window.Dpi(), 96u);
  ExpectPlaces(harness, 96);
  EXPECT_EQ(test::TextOf(harness.window.Handle()), u"Norwelt - Controle des Activités d'un Itinéraire");
  EXPECT_EQ(test::TextOf(harness.Control("ButtRepMSTS")), u"&Itinéraire");
  EXPECT_EQ(test::TextOf(harness.Control("Butt1")), u"Controle &Activités");
  EXPECT_EQ(test::TextOf(harness.Control("Label1")), texts::AuthorWebPage);
  EXPECT_EQ(test::TextOf(harness.Control("Label2")), texts::AuthorMail);
  EXPECT_EQ(test::TextOf(harness.Control("Label3")), u"Ambrevoix");
  const struct {
    const char* Name;
    const wchar_t* Class;
  } kinds[] = {{"Picture1", L"Static"}, {"Label1", L"Static"},  {"ButtRepMSTS", L"Button"}, {"TextRep1", L"Edit"},
               {"Butt1", L"Button"},    {"Text1", L"Edit"},     {"Text6", L"Edit"},         {"TextEtat", L"Edit"}};
  for (const auto& kind : kinds) {
    wchar_t name[32] = {};
    GetClassNameW(harness.Control(kind.Name), name, 32);
    // Compared without regard to case, as the system may report a class name in other letter case
    // than the one used to create the control.
    EXPECT_EQ(_wcsicmp(name, kind.Class), 0) << kind.Name;
  }
  const auto style = [&](const char* name) { return GetWindowLongW(harness.Control(name), GWL_STYLE); };
  EXPECT_TRUE(style("TextRep1") & ES_READONLY);
  EXPECT_TRUE(style("TextEtat") & ES_READONLY);
  EXPECT_TRUE(style("TextEtat") & ES_MULTILINE);
  // Without scroll bars and ES_AUTOHSCROLL, a multiline edit control wraps a long message at its
  // right edge instead of running out of sight.
  EXPECT_FALSE(style("TextEtat") & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL));
  EXPECT_FALSE(style("Text1") & ES_READONLY);
  // Resizable, with minimize and maximize boxes.
  const LONG frame = GetWindowLongW(harness.window.Handle(), GWL_STYLE);
  // The mask is compared as a whole because a plain truth test would pass with just one of the
  // three bits set.
  EXPECT_EQ(frame & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
}

// The manifest asks for the visual styles of common controls 6 and for
// the dpi of each monitor.
TEST(Win32Form1, RunsWithVisualStylesAndPerMonitorDpi) {
  // Only the buttons of common controls 6 tell their ideal size.
  test::Win32Harness harness;
  SIZE ideal{};
  EXPECT_TRUE(SendMessageW(harness.Control("Butt1"), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
  EXPECT_GT(ideal.cx, 0);

  using ContextCall = DPI_AWARENESS_CONTEXT WINAPI();
  using AwarenessCall = int WINAPI(DPI_AWARENESS_CONTEXT);
  // Both functions are looked up by name, so the test program still loads on a system whose
  // user32.dll lacks them; the ASSERT then reports it.
  HMODULE user = GetModuleHandleW(L"user32.dll");
  auto* context = reinterpret_cast<ContextCall*>(reinterpret_cast<void*>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
  auto* awareness = reinterpret_cast<AwarenessCall*>(reinterpret_cast<void*>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  ASSERT_TRUE(context != nullptr && awareness != nullptr);
  EXPECT_EQ(awareness(context()), 2);  // DPI_AWARENESS_PER_MONITOR_AWARE
}

TEST(Win32Form1, FontsAreThoseOfTheWindow) {
  test::Win32Harness harness;
  harness.window.Show(SW_SHOWNORMAL);
  // Gives the font that was asked for, not the one drawn. The handle belongs to the window and
  // must not be deleted here.
  const auto font = [&](const char* name) {
    LOGFONTW logical{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(harness.Control(name), WM_GETFONT, 0, 0)), sizeof logical, &logical);
    return logical;
  };
  EXPECT_STREQ(font("TextEtat").lfFaceName, L"Courier");
  EXPECT_EQ(font("TextEtat").lfHeight, -13);  // 9.75 points at 96 dpi
  // MS Sans Serif, or its TrueType cousin where the raster face is too wide.
  EXPECT_NE(std::wstring(font("Label1").lfFaceName).find(L"Sans Serif"), std::wstring::npos);
  EXPECT_TRUE(font("Label1").lfUnderline);
  EXPECT_STREQ(font("Text1").lfFaceName, L"MS Shell Dlg 2");
  // The faces asked for are there (on Windows, and under Wine with its fonts).
  const auto face = [&](const char* name) {
    // GetTextFaceW tells which face the system really selected, which can differ from lfFaceName
    // when the face is not installed. The old font goes back into the device context before it is
    // released.
    HWND control = harness.Control(name);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    wchar_t chosen[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, chosen);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return std::wstring(chosen);
  };
  EXPECT_EQ(face("TextEtat"), L"Courier");
  // Every caption fits its control.
  for (const char* name : {"Label1", "Label2", "Label3", "ButtRepMSTS", "Butt1"}) {
    HWND control = harness.Control(name);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    std::wstring caption = win32::TextOf(control);
    // The "&" marks the access key and is not drawn: "&Itinéraire" is measured as ten characters,
    // not eleven.
    std::erase(caption, L'&');
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    EXPECT_LE(size.cx, test::PlaceOf(control).Width) << name;
  }
}

// Moved to a monitor of 192 dpi, the window lays itself out again.
TEST(Win32Form1, ControlsKeepTheirPlacesAt192Dpi) {
  test::Win32Harness harness;
  harness.window.Show(SW_SHOWNORMAL);
  Pump();
  // The size of the whole window, frame included, that leaves the table's client area at 192 dpi.
  // WM_DPICHANGED carries such a rectangle, and sending it by hand spares the test a second
  // monitor.
  const SIZE outer = win32::OuterSize(Main.ClientWidth, Main.ClientHeight, WS_OVERLAPPEDWINDOW, WS_EX_CONTROLPARENT, 192);
  RECT suggested{10, 10, 10 + outer.cx, 10 + outer.cy};
  SendMessageW(harness.window.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  EXPECT_EQ(harness.window.Dpi(), 192u);
  ExpectPlaces(harness, 192);
  const auto status = reinterpret_cast<HFONT>(SendMessageW(harness.Control("TextEtat"), WM_GETFONT, 0, 0));
  LOGFONTW font{};
  GetObjectW(status, sizeof font, &font);
  // 9.75 points * 192 / 72 = 26 pixels; the minus sign asks for character height, without the
  // internal leading.
  EXPECT_EQ(font.lfHeight, -26);
  // Not the raster Courier, whose glyphs are drawn for 96 dpi, but still
  // fixed pitch (the TMPF_FIXED_PITCH bit is set for variable pitch).
  EXPECT_FALSE(win32::IsRasterOffItsDpi(status, 9.75, 192));
  EXPECT_EQ(win32::MetricsOf(status).tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
}

TEST(Win32Form1, TabWalksTheControlsInTheirOrderFromTheRouteButton) {
  test::Win32Harness harness;
  harness.window.Show(SW_SHOWNORMAL);
  Pump();
  std::vector<std::string> order;
  // The focus is noted before each Tab, so the first entry is where the window itself put it. The
  // one extra step shows that Tab comes round again: eleven controls give twelve entries, the last
  // equal to the first.
  for (std::size_t i = 0; i < Main.FocusOrder().size() + 1; ++i) {
    order.push_back(Name(GetFocus()));
    test::PressKey(VK_TAB);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"ButtRepMSTS", "TextRep1", "Butt1", "TextEtat", "Picture1", "Text1",
                                             "Text2", "Text3", "Text4", "Text5", "Text6", "ButtRepMSTS"}));
}

TEST(Win32Form1, ARunShowsTheLastFilesAndTheLastMessages) {
  test::Installation install;
  test::WriteMorningRoute(install);
  test::Win32Harness harness;
  harness.OpenOn(install);
  Click(harness.Control("Butt1"));

  const char16_t* expected[] = {u"Morning.act", u"Main.pat", u"Local.srv", u"Fret 1.con", u"Dash9.eng", u"Boxcar1.wag"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(test::TextOf(harness.Control("Text" + std::to_string(i + 1))), expected[i]);
  const std::u16string report = DecodeWindows1252(test::ReadBytes(harness.ReportPath()));
  std::vector<std::u16string> lines;
  // Splits the report at its line ends and counts on the last line having one too. For
  // "a\r\nb\r\n", at goes 0, 3, 6 and stops at the size.
  for (std::size_t at = 0; at < report.size();) {
    const std::size_t end = report.find(u"\r\n", at);
    lines.push_back(report.substr(at, end - at));
    at = end + 2;
  }
  std::u16string last25;
  // Needs a report of at least 25 lines, as the subtraction is unsigned. With 30 lines it takes
  // indexes 5 to 29.
  for (std::size_t i = lines.size() - 25; i < lines.size(); ++i) last25 += (last25.empty() ? u"" : u"\r\n") + lines[i];
  EXPECT_EQ(test::TextOf(harness.Control("TextEtat")), last25);
  // The newest line is in sight: the view scrolled as far as it goes.
  HWND status = harness.Control("TextEtat");
  const auto lineCount = SendMessageW(status, EM_GETLINECOUNT, 0, 0);
  // Lines count from 0, so the last is lineCount - 1. EM_LINEINDEX gives its first character and
  // EM_POSFROMCHAR that character's place, with y in the high word.
  const LRESULT newest = SendMessageW(status, EM_POSFROMCHAR, static_cast<WPARAM>(SendMessageW(status, EM_LINEINDEX, lineCount - 1, 0)), 0);
  RECT client;
  GetClientRect(status, &client);
  // y is read as a signed number: a line scrolled out above the view has a negative one, which
  // would otherwise look like a large positive value.
  EXPECT_GE(static_cast<short>(HIWORD(newest)), 0);
  EXPECT_LT(static_cast<short>(HIWORD(newest)), client.bottom);
  EXPECT_TRUE(IsWindowEnabled(harness.Control("Butt1")));
}

TEST(Win32Form1, ButtonsAreOffDuringARunAndThePromptIsTheProgramsBox) {
  test::Installation install;
  test::WriteMorningRoute(install);
  // The consist still names a wagon in this folder, so the run finds it missing and has to ask.
  std::filesystem::remove_all(install.At("TRAINS/TRAINSET/US_Boxcars"));
  test::Win32Harness harness;
  harness.OpenOn(install);
  Click(harness.Control("ButtRepMSTS"));
  ASSERT_NE(harness.window.RouteDialog(), nullptr);
  // The route dialog is left open during the run so that its OK button can be checked along with
  // the main window's two.
  HWND ok = harness.window.RouteDialog()->Control("OKButton");
  std::vector<bool> enabled;
  // The button states must be read in this callback, while the run waits at its box; after Click
  // returns the run is over and the buttons are on again.
  test::BoxAnswerer answerer({IDNO, IDNO}, [&](const test::Box& box) {
    enabled = {IsWindowEnabled(harness.Control("Butt1")) != FALSE, IsWindowEnabled(harness.Control("ButtRepMSTS")) != FALSE,
               IsWindowEnabled(ok) != FALSE};
    for (int button : {IDYES, IDNO, IDCANCEL}) EXPECT_NE(GetDlgItem(box.Window, button), nullptr) << button;
    EXPECT_EQ(GetDlgItem(box.Window, IDOK), nullptr);
    // Yes is the default, and the box shows no icon.
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(box.Window, IDYES), GWL_STYLE) & BS_DEFPUSHBUTTON);
    HWND icon = GetDlgItem(box.Window, 0x0440);
    // Passes if the box has no icon control, if it is hidden, or if it holds no icon.
    EXPECT_TRUE(icon == nullptr || !IsWindowVisible(icon) || SendMessageW(icon, STM_GETICON, 0, 0) == 0);
    EXPECT_EQ(GetWindow(box.Window, GW_OWNER), harness.window.Handle());
  });
  Click(harness.Control("Butt1"));
  ASSERT_FALSE(answerer.Boxes.empty());
  EXPECT_EQ(answerer.Boxes[0].Title, u"Vindaro");
  EXPECT_NE(answerer.Boxes[0].Text.find(u"US_Boxcars"), std::u16string::npos);
  EXPECT_NE(answerer.Boxes[0].Text.find(u"\r\n"), std::u16string::npos);
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false}));
  for (HWND control : {harness.Control("Butt1"), harness.Control("ButtRepMSTS"), ok}) EXPECT_TRUE(IsWindowEnabled(control));
}

TEST(Win32Form1, AnswersYesNoAndCancelDoWhatTheySay) {
  // Each answer gets a fresh installation, because Yes renames the activity file and would change
  // what the next answer finds.
  for (const int answer : {IDYES, IDNO, IDCANCEL}) {
    test::Installation install;
    test::WriteMorningRoute(install);
    std::filesystem::remove_all(install.At("TRAINS/TRAINSET/US_Boxcars"));
    // A second activity, which comes after Morning.act: its name in the report shows whether the
    // run went on after the answer.
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Zulu.act", {"\tName ( zulu )"});
    test::Win32Harness harness;
    harness.OpenOn(install);
    test::BoxAnswerer answerer({answer, answer});
    Click(harness.Control("Butt1"));
    const bool renamed = std::filesystem::exists(install.At("ROUTES/DEMO/ACTIVITIES/Morning.act.old"));
    // Tests both ways at once: the renamed file must be there after Yes and must not be there
    // after No or Cancel.
    EXPECT_EQ(renamed, answer == IDYES) << answer;
    const std::string report = test::ReadBytes(harness.ReportPath());
    // Cancel stops the run before the next activity.
    EXPECT_EQ(report.find("Zulu.act") == std::string::npos, answer == IDCANCEL) << answer;
  }
}

TEST(Win32Form1, TheRunButtonKeepsTheFocusAfterARunStartedByItsAccessKey) {
  test::Installation install;
  test::WriteMorningRoute(install);
  test::Win32Harness harness;
  harness.OpenOn(install);
  Pump();
  SetFocus(harness.Control("Butt1"));
  // The letter comes from the caption "Controle &Activités", as "i" below comes from
  // "&Itinéraire".
  test::PressAccessKey(L'a');
  EXPECT_NE(test::ReadBytes(harness.ReportPath()).find("Tous ces messages"), std::string::npos);
  // The button is off while the run lasts, so the focus has to be on it again once the run is
  // over.
  EXPECT_EQ(GetFocus(), harness.Control("Butt1"));
  // Alt+I opens the route dialog.
  test::PressAccessKey(L'i');
  ASSERT_NE(harness.window.RouteDialog(), nullptr);
  EXPECT_TRUE(IsWindowVisible(harness.window.RouteDialog()->Handle()));
}

TEST(Win32Form1, ClosingDuringARunEndsItAtTheLastMessage) {
  test::Installation install;
  test::WriteMorningRoute(install);
  std::filesystem::remove_all(install.At("TRAINS/TRAINSET/US_Boxcars"));
  test::Win32Harness harness;
  bool destroyed = false;
  harness.window.Destroyed = [&] { destroyed = true; };
  harness.OpenOn(install);
  // Posted rather than sent, so the callback returns at once and the close is taken from the queue
  // while the run is still under way.
  test::BoxAnswerer answerer({IDNO}, [&](const test::Box&) { PostMessageW(harness.window.Handle(), WM_CLOSE, 0, 0); });
  Click(harness.Control("Butt1"));
  EXPECT_TRUE(destroyed);
  // The window is gone but the object lives on, which is why its status lines can still be read
  // below.
  EXPECT_EQ(harness.window.Handle(), nullptr);
  const std::string report = test::ReadBytes(harness.ReportPath());
  const StatusView& view = harness.window.Run().Status;
  // The report must end with the same line as the status view, so no message is lost between the
  // two when the run is cut short.
  EXPECT_TRUE(report.ends_with(EncodeWindows1252(view.Line(view.LineCount() - 1)) + "\r\n"));
  EXPECT_EQ(report.find("Tous ces messages"), std::string::npos);
}

// The main window whose labels' command is noted rather than started.
class CommandWatchingWindow : public win32::Form1 {
 public:
  using Form1::Form1;
  std::vector<std::wstring> Commands;

 protected:
  // Takes the place of the real start, so no Explorer opens during the test and the commands can
  // be compared in order.
  void StartCommand(const std::wstring& commandLine) override { Commands.push_back(commandLine); }
};

TEST(Win32Form1, BothLabelsOpenTheWebPageThroughExplorer) {
  test::BasicWin32Harness<CommandWatchingWindow> harness;
  harness.window.Show(SW_SHOWNORMAL);
  for (const char* label : {"Label1", "Label2", "Label3"}) {
    // Press and release go straight to the label, at a point just inside its corner, so the real
    // mouse plays no part.
    SendMessageW(harness.Control(label), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(harness.Control(label), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
  }
  // Three labels are clicked but exactly two commands are expected, so one of the clicks must
  // start nothing.
  EXPECT_EQ(harness.window.Commands, (std::vector<std::wstring>(2, L"explorer.exe http://www.example.org/norwelt/")));
}

}  // namespace
}  // namespace norwelt
