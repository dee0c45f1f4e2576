// The Windows route folder dialog, opened from the main window's route button.
#include <gtest/gtest.h>

#include "tests/win32/Win32TestSupport.h"
#include "win32/Folders.h"

namespace norwelt {
namespace {

using test::Pump;

// The expected client size, control places and command ids are read from this specification, so
// the tests hold no copy of the layout.
const app::WindowSpec& Dialog = app::RouteDialog;

// A folder tree ROUTES/{DEMO/{ACTIVITIES,PATHS},OTHER} under a temporary
// folder, ROUTES/DEMO being the process's current folder while the test runs.
struct Scene {
  // The main window is a member and so is built before this body changes the current folder. The
  // dialog comes later, through Open, when ROUTES\DEMO is already current.
  Scene() : previous(std::filesystem::current_path()) {
    for (const char* sub : {"ROUTES/DEMO/ACTIVITIES", "ROUTES/DEMO/PATHS", "ROUTES/OTHER"}) {
      std::filesystem::create_directories(temp.Path() / sub);
    }
    // Expected folders are built by appending to this string and compared as text, so its exact
    // spelling matters.
    routes = win32::FullPath((temp.Path() / "ROUTES").wstring());
    std::filesystem::current_path(routes + L"\\DEMO");
    harness.window.Show(SW_SHOWNORMAL);
    Pump();
  }
  // This body runs before the members are destroyed, so the process has left the tree by the time
  // temp goes. Windows does not remove a folder that is a process's current one.
  ~Scene() { std::filesystem::current_path(previous); }
  // SendMessageW returns once the click has been handled; Pump then runs what was posted
  // meanwhile. The result is whatever dialog the main window holds, null if there is none.
  win32::FormRep1* Open() {
    SendMessageW(harness.Control("ButtRepMSTS"), BM_CLICK, 0, 0);
    Pump();
    return harness.window.RouteDialog();
  }
  void PressOk(win32::FormRep1* dialog) {
    SendMessageW(dialog->Control("OKButton"), BM_CLICK, 0, 0);
    Pump();
  }
  std::wstring Route() const { return win32::TextOf(harness.Control("TextRep1")); }

  std::filesystem::path previous;
  test::TempFolder temp;
  std::wstring routes;
  test::Win32Harness harness;
};

HWND List(win32::FormRep1* dialog) { return dialog->Control("Dir1"); }

std::vector<std::wstring> Entries(win32::FormRep1* dialog) {
  // The entries are drawn by the dialog; the list holds their numbers, and
  // the highlighted one's folder is what OK takes.
  std::vector<std::wstring> folders;
  const auto count = SendMessageW(List(dialog), LB_GETCOUNT, 0, 0);
  // Reading the entries moves the highlight through the list, so it is noted here and put back
  // after the loop. LB_SETCURSEL sends no LBN_SELCHANGE, so the dialog is not told of these moves.
  const auto highlighted = SendMessageW(List(dialog), LB_GETCURSEL, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    SendMessageW(List(dialog), LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    folders.push_back(dialog->HighlightedFolder());
  }
  // With nothing highlighted the saved value is -1, which clears the selection again.
  SendMessageW(List(dialog), LB_SETCURSEL, static_cast<WPARAM>(highlighted), 0);
  return folders;
}

// The index is zero-based and holds for the list as it stands: once another folder is opened it
// must be looked up again. A missing folder gives -1.
int IndexOf(win32::FormRep1* dialog, const std::wstring& folder) {
  const auto entries = Entries(dialog);
  const auto found = std::find(entries.begin(), entries.end(), folder);
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

// A click on an entry, as the list reports it to the dialog.
void Highlight(win32::FormRep1* dialog, int index) {
  SendMessageW(List(dialog), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // LB_SETCURSEL does not notify the parent, so the message is sent by hand: control id in the low
  // word, notification in the high word, list handle in lParam.
  SendMessageW(dialog->Handle(), WM_COMMAND, MAKEWPARAM(win32::ControlId(Dialog, "Dir1"), LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(List(dialog)));
}

// The entry is highlighted first, since a real double click also selects before LBN_DBLCLK
// arrives.
void DoubleClick(win32::FormRep1* dialog, int index) {
  Highlight(dialog, index);
  SendMessageW(dialog->Handle(), WM_COMMAND, MAKEWPARAM(win32::ControlId(Dialog, "Dir1"), LBN_DBLCLK),
               reinterpret_cast<LPARAM>(List(dialog)));
  Pump();
}

TEST(Win32FormRep1, IsAFixedDialogOutOfTheTaskBarWithItsControlsInPlace) {
  Scene scene;
  win32::FormRep1* dialog = scene.Open();
  ASSERT_NE(dialog, nullptr);
  HWND window = dialog->Handle();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(test::TextOf(window), u"Vindaro");
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  // The mask is tested as a whole, so a single one of these styles is enough to fail.
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  // Owned by the main window and no application window: no task bar button.
  EXPECT_EQ(GetWindow(window, GW_OWNER), scene.harness.window.Handle());
  EXPECT_FALSE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  const SIZE client = test::ClientSize(window);
  EXPECT_EQ(client.cx, Dialog.ClientWidth);
  EXPECT_EQ(client.cy, Dialog.ClientHeight);
  for (const app::ControlSpec& control : Dialog.Controls) {
    EXPECT_EQ(test::PlaceOf(dialog->Control(control.Name)), control.At) << control.Name;
  }
  EXPECT_EQ(test::TextOf(dialog->Control("OKButton")), u"OK");
  // The main window stays usable.
  EXPECT_TRUE(IsWindowEnabled(scene.harness.window.Handle()));
  EXPECT_EQ(GetFocus(), dialog->Control("OKButton"));
  std::vector<HWND> order;
  // The focus is read before each Tab. Three controls take part, so the fourth reading must be the
  // OK button again, which shows that the order wraps.
  for (int i = 0; i < 4; ++i) {
    order.push_back(GetFocus());
    test::PressKey(VK_TAB);
  }
  EXPECT_EQ(order, (std::vector<HWND>{dialog->Control("OKButton"), dialog->Control("Drive1"), dialog->Control("Dir1"),
                                      dialog->Control("OKButton")}));
}

TEST(Win32FormRep1, ControlsKeepTheirPlacesAt192Dpi) {
  Scene scene;
  win32::FormRep1* dialog = scene.Open();
  // WM_DPICHANGED carries a suggested window rectangle, but the expected size below comes from the
  // specification: 192 is twice the standard 96 dpi, hence the factor 2.
  RECT suggested{0, 0, 900, 800};
  SendMessageW(dialog->Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  for (const app::ControlSpec& control : Dialog.Controls) {
    EXPECT_EQ(test::PlaceOf(dialog->Control(control.Name)), app::Scaled(control.At, 192)) << control.Name;
  }
  const SIZE client = test::ClientSize(dialog->Handle());
  EXPECT_EQ(client.cx, 2 * Dialog.ClientWidth);
  EXPECT_EQ(client.cy, 2 * Dialog.ClientHeight);
}

TEST(Win32FormRep1, ListsTheChainDownToTheOpenFolderThenItsSubfolders) {
  Scene scene;
  win32::FormRep1* dialog = scene.Open();
  // With ROUTES at C:\T\ROUTES the chain would be C:\, C:\T, C:\T\ROUTES and C:\T\ROUTES\DEMO.
  // DEMO, at index 3, is highlighted; ACTIVITIES and PATHS follow at 4 and 5, and the sibling
  // OTHER is absent.
  const std::vector<std::wstring> chain = win32::FoldersDownTo(scene.routes + L"\\DEMO");
  std::vector<std::wstring> expected = chain;
  expected.push_back(scene.routes + L"\\DEMO\\ACTIVITIES");
  expected.push_back(scene.routes + L"\\DEMO\\PATHS");
  EXPECT_EQ(Entries(dialog), expected);
  EXPECT_EQ(SendMessageW(List(dialog), LB_GETCURSEL, 0, 0), static_cast<LRESULT>(chain.size() - 1));
  // The drive list shows the current drive.
  wchar_t drive[8] = {};
  // CB_GETLBTEXT is given no buffer size, so the entry and its terminator must fit in drive; a
  // label such as "c:" takes three characters.
  SendMessageW(dialog->Control("Drive1"), CB_GETLBTEXT,
               static_cast<WPARAM>(SendMessageW(dialog->Control("Drive1"), CB_GETCURSEL, 0, 0)),
               reinterpret_cast<LPARAM>(drive));
  EXPECT_EQ(std::wstring(drive), win32::DriveLabel(win32::RootOf(scene.routes)));
  EXPECT_GE(SendMessageW(dialog->Control("Drive1"), CB_GETCOUNT, 0, 0), 1);
}

TEST(Win32FormRep1, OkAtOnceTakesTheCurrentFolder) {
  Scene scene;
  win32::FormRep1* dialog = scene.Open();
  scene.PressOk(dialog);
  EXPECT_EQ(scene.Route(), scene.routes + L"\\DEMO");
  // The text box and the run's own layout are checked separately, as the run must receive the
  // folder that the window shows.
  EXPECT_EQ(scene.harness.window.Run().Layout.RouteFolder, win32::FromWide(scene.routes + L"\\DEMO"));
  EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
}

TEST(Win32FormRep1, ASingleClickedSubfolderIsTakenOverTheOpenFolder) {
  Scene scene;
  win32::FormRep1* dialog = scene.Open();
  Highlight(dialog, IndexOf(dialog, scene.routes + L"\\DEMO\\PATHS"));
  scene.PressOk(dialog);
  EXPECT_EQ(scene.Route(), scene.routes + L"\\DEMO\\PATHS");
  // Highlighting alone does not open a folder: OK took PATHS while DEMO stayed the open one.
  EXPECT_EQ(dialog->OpenFolder(), scene.routes + L"\\DEMO");
}

TEST(Win32FormRep1, ADoubleClickOrReturnOpensTheFolderAndHighlightsIt) {
  Scene scene;
  win32::FormRep1* dialog = scene.Open();
  // Opening ROUTES goes up one level. Its direct subfolders DEMO and OTHER are then listed, while
  // PATHS, two levels down, is gone.
  DoubleClick(dialog, IndexOf(dialog, scene.routes));
  EXPECT_EQ(dialog->OpenFolder(), scene.routes);
  EXPECT_EQ(dialog->HighlightedFolder(), scene.routes);
  EXPECT_NE(IndexOf(dialog, scene.routes + L"\\OTHER"), -1);
  EXPECT_EQ(IndexOf(dialog, scene.routes + L"\\DEMO\\PATHS"), -1);
  // Return on the list opens the highlighted folder.
  SetFocus(List(dialog));
  Highlight(dialog, IndexOf(dialog, scene.routes + L"\\OTHER"));
  // PressKey sends to the focused control, so the list must have the focus before this.
  test::PressKey(VK_RETURN);
  EXPECT_EQ(dialog->OpenFolder(), scene.routes + L"\\OTHER");
  scene.PressOk(dialog);
  EXPECT_EQ(scene.Route(), scene.routes + L"\\OTHER");
}

TEST(Win32FormRep1, ReturnOnOkPressesIt) {
  Scene scene;
  win32::FormRep1* dialog = scene.Open();
  // Without the focus on OK the key would go to another control, so the test stops here.
  ASSERT_EQ(GetFocus(), dialog->Control("OKButton"));
  test::PressKey(VK_RETURN);
  EXPECT_EQ(scene.Route(), scene.routes + L"\\DEMO");
  EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
}

TEST(Win32FormRep1, OkHidesAndReopeningKeepsTheLastState) {
  Scene scene;
  win32::FormRep1* dialog = scene.Open();
  DoubleClick(dialog, IndexOf(dialog, scene.routes));
  Highlight(dialog, IndexOf(dialog, scene.routes + L"\\OTHER"));
  scene.PressOk(dialog);
  // The same pointer shows that OK hid the dialog and did not replace it.
  EXPECT_EQ(scene.Open(), dialog);
  // The open folder and the highlighted one differ here, so each must have been kept by itself.
  EXPECT_EQ(dialog->OpenFolder(), scene.routes);
  EXPECT_EQ(dialog->HighlightedFolder(), scene.routes + L"\\OTHER");
  // The route button while the dialog is open shows that same dialog.
  EXPECT_EQ(scene.Open(), dialog);
  EXPECT_EQ(dialog->HighlightedFolder(), scene.routes + L"\\OTHER");
}

TEST(Win32FormRep1, ClosedAndReopenedItStartsAtTheCurrentFolderAgain) {
  Scene scene;
  win32::FormRep1* dialog = scene.Open();
  DoubleClick(dialog, IndexOf(dialog, scene.routes));
  scene.PressOk(dialog);
  EXPECT_EQ(scene.Route(), scene.routes);
  dialog = scene.Open();
  // Closing, unlike OK, makes the main window give up the dialog, so the old pointer is not used
  // from here on.
  SendMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(scene.harness.window.RouteDialog(), nullptr);
  EXPECT_EQ(scene.Route(), scene.routes);  // the route stays as it was
  dialog = scene.Open();
  ASSERT_NE(dialog, nullptr);
  // The chosen route is ROUTES and the process's current folder is still DEMO, so this tells which
  // of the two a new dialog starts from.
  EXPECT_EQ(dialog->OpenFolder(), scene.routes + L"\\DEMO");
  EXPECT_EQ(dialog->HighlightedFolder(), scene.routes + L"\\DEMO");
}

TEST(Win32FormRep1, AFolderThatCannotBeListedWarnsAndLeavesTheListAsItWas) {
  Scene scene;
  win32::FormRep1* dialog = scene.Open();
  const std::vector<std::wstring> before = Entries(dialog);
  // The index is taken while the folder still exists; remove then succeeds because PATHS is empty.
  const int other = IndexOf(dialog, scene.routes + L"\\DEMO\\PATHS");
  std::filesystem::remove(scene.routes + L"\\DEMO\\PATHS");
  // The answerer must exist before the double click: the warning is modal, and the call would not
  // return until someone answered it.
  test::BoxAnswerer answerer({IDOK});
  DoubleClick(dialog, other);
  ASSERT_EQ(answerer.Boxes.size(), 1u);
  EXPECT_EQ(answerer.Boxes[0].Title, u"Vindaro");
  EXPECT_NE(answerer.Boxes[0].Text.find(u"ne peut pas être lu"), std::u16string::npos);
  EXPECT_EQ(dialog->OpenFolder(), scene.routes + L"\\DEMO");
  // The deleted PATHS is still expected among the entries, because a failed opening must not
  // rebuild the list.
  EXPECT_EQ(Entries(dialog), before);
}

// A drive letter with no medium, or none at all, is not ready; the drive
// the tests run on is.
TEST(Win32Folders, TellDrivesThatAreReadyFromThoseThatAreNot) {
  const std::wstring current = win32::FullPath(L".");
  EXPECT_TRUE(win32::DriveIsReady(win32::RootOf(current)));
  const auto roots = win32::DriveRoots();
  std::wstring unused;
  for (wchar_t letter = L'Q'; letter <= L'Y' && unused.empty(); ++letter) {
    const std::wstring root = std::wstring(1, letter) + L":\\";
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) unused = root;
  }
  ASSERT_FALSE(unused.empty());
  EXPECT_FALSE(win32::DriveIsReady(unused));
  EXPECT_EQ(win32::DriveLabel(L"C:\\"), L"c:");
}

TEST(Win32Folders, SplitAPathIntoTheFoldersDownToIt) {
  // A drive root keeps its trailing backslash; the folders below it have none.
  EXPECT_EQ(win32::FoldersDownTo(L"C:\\Jeux\\Train Simulator\\ROUTES"),
            (std::vector<std::wstring>{L"C:\\", L"C:\\Jeux", L"C:\\Jeux\\Train Simulator",
                                       L"C:\\Jeux\\Train Simulator\\ROUTES"}));
  EXPECT_EQ(win32::FoldersDownTo(L"D:\\"), (std::vector<std::wstring>{L"D:\\"}));
  // For a network path, server and share together form the root, so the server is not listed as a
  // folder by itself.
  EXPECT_EQ(win32::RootOf(L"\\\\serveur\\jeux\\MSTS"), L"\\\\serveur\\jeux\\");
  EXPECT_EQ(win32::FoldersDownTo(L"\\\\serveur\\jeux\\MSTS"),
            (std::vector<std::wstring>{L"\\\\serveur\\jeux\\", L"\\\\serveur\\jeux\\MSTS"}));
  // A separator is added only where the first part does not already end in one.
  EXPECT_EQ(win32::Joined(L"C:\\", L"Jeux"), L"C:\\Jeux");
  EXPECT_EQ(win32::Joined(L"C:\\Jeux", L"MSTS"), L"C:\\Jeux\\MSTS");
}

}  // namespace
}  // namespace norwelt
