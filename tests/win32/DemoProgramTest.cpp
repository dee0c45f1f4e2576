// The real norwelt.exe, run on a copy of the demo installation as a user
// runs it: the route chosen in the dialog, the run started with its button,
// every prompt answered No, the window closed at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <thread>

#include "engine/files/TextCodec.h"
#include "tests/support/VersionResource.h"
#include "tests/win32/Win32TestSupport.h"

namespace norwelt {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program's windows, seen from this process.
class Program {
 public:
  Program(const std::wstring& program, const std::wstring& folder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring line = L"\"" + program + L"\"";
    started_ = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                              &process_) != FALSE;
    if (started_) WaitForInputIdle(process_.hProcess, 30000);
  }
  ~Program() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 3);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool Started() const { return started_; }

  // The first visible top-level window of the program of that class.
  HWND Window(const wchar_t* windowClass) const {
    struct Search {
      DWORD Process;
      const wchar_t* Class;
      HWND Found;
    } search{process_.dwProcessId, windowClass, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto& s = *reinterpret_cast<Search*>(data);
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          wchar_t name[32] = {};
          GetClassNameW(window, name, 32);
          if (process == s.Process && IsWindowVisible(window) && std::wstring_view(name) == s.Class) {
            s.Found = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
  }
  // Waits up to a minute for the window to show.
  HWND WaitFor(const wchar_t* windowClass) const {
    for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
      if (HWND found = Window(windowClass)) return found;
      std::this_thread::sleep_for(20ms);
    }
    return nullptr;
  }
  // True when the program ended by itself, within a minute, with status 0.
  bool EndsWell() const {
    DWORD status = 1;
    return WaitForSingleObject(process_.hProcess, 60000) == WAIT_OBJECT_0 &&
           GetExitCodeProcess(process_.hProcess, &status) && status == 0;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// The text of another process's control.
std::wstring TextOf(HWND control) {
  wchar_t text[4096] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(control, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 10000,
                      &length);
  return std::wstring(text, length);
}

HWND ControlOf(HWND window, const app::WindowSpec& table, std::string_view name) {
  return GetDlgItem(window, win32::ControlId(table, name));
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

// Dates and times as any locale writes them.
std::string WithoutDates(const std::string& report) {
  static const std::regex time(R"(\d{1,2}[:.]\d{2}([:.]\d{2})?( ?[AaPp]\.? ?[Mm]\.?)?)");
  static const std::regex date(R"(\d{1,4}[./-]\d{1,2}[./-]\d{1,4})");
  return std::regex_replace(std::regex_replace(report, time, "@TIME@"), date, "@DATE@");
}

TEST(Win32Program, ADemoRunThroughTheWindowReportsAsCommitted) {
  const fs::path samples = NORWELT_SAMPLES_DIR;
  test::TempFolder copy;
  fs::copy(samples / "MSTS", copy.Path() / "MSTS", fs::copy_options::recursive);
  const fs::path route = copy.Path() / "MSTS" / "ROUTES" / "NORDLAND";

  // Started in the route folder, which the dialog then offers first.
  Program program(fs::path(NORWELT_PROGRAM).wstring(), route.wstring());
  ASSERT_TRUE(program.Started());
  HWND form = program.WaitFor(win32::Form1::ClassName);
  ASSERT_NE(form, nullptr);
  PostMessageW(ControlOf(form, app::MainWindow, "ButtRepMSTS"), BM_CLICK, 0, 0);
  HWND dialog = program.WaitFor(win32::FormRep1::ClassName);
  ASSERT_NE(dialog, nullptr);
  PostMessageW(ControlOf(dialog, app::RouteDialog, "OKButton"), BM_CLICK, 0, 0);
  HWND routeField = ControlOf(form, app::MainWindow, "TextRep1");
  for (auto until = std::chrono::steady_clock::now() + 30s; TextOf(routeField).empty() && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(20ms);
  }
  const std::wstring chosen = TextOf(routeField);
  ASSERT_FALSE(chosen.empty());

  HWND runButton = ControlOf(form, app::MainWindow, "Butt1");
  PostMessageW(runButton, BM_CLICK, 0, 0);
  const fs::path reportPath = route / "Norwelt.log.wri";
  std::string prompts;
  bool ended = false;
  for (auto until = std::chrono::steady_clock::now() + 180s; !ended && std::chrono::steady_clock::now() < until;) {
    if (HWND box = program.Window(L"#32770")) {
      EXPECT_EQ(TextOf(box), L"Vindaro");
      prompts += test::U8(win32::FromWide(TextOf(GetDlgItem(box, 0xFFFF)))) + "----\r\n";
      PostMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
      while (IsWindow(box) && IsWindowVisible(box)) std::this_thread::sleep_for(5ms);
      continue;
    }
    std::this_thread::sleep_for(20ms);
    ended = fs::exists(reportPath) && test::ReadBytes(reportPath).ends_with("Norwelt.wri\r\n") && IsWindowEnabled(runButton);
  }
  ASSERT_TRUE(ended) << "the run did not end";
  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.EndsWell());

  // The route folder and the separator after it are this machine's.
  std::string report = Replace(test::ReadBytes(reportPath), EncodeWindows1252(win32::FromWide(chosen)), "@ROUTE@");
  report = Replace(report, "@ROUTE@\\", "@ROUTE@/");
  EXPECT_EQ(WithoutDates(report), WithoutDates(test::ReadBytes(samples / "expected-report.wri")));
  EXPECT_EQ(prompts, test::ReadBytes(samples / "expected-prompts.txt"));
  // Every answer was No: every activity file is still there (beside the timetables' folder).
  const auto files = std::count_if(fs::directory_iterator(route / "ACTIVITIES"), fs::directory_iterator(),
                                   [](const fs::directory_entry& entry) { return entry.is_regular_file(); });
  EXPECT_EQ(files, 3);
}

// The user's dpi for the programs started while it lives, as Wine reads it
// when a program starts; the one before comes back after.
class UserDpi {
 public:
  explicit UserDpi(DWORD dpi) {
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_) !=
        ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD size = sizeof before_;
    had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&before_), &size) ==
           ERROR_SUCCESS;
    set_ = RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
           ERROR_SUCCESS;
  }
  ~UserDpi() {
    if (key_ == nullptr) return;
    if (had_) {
      RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&before_), sizeof before_);
    } else {
      RegDeleteValueW(key_, L"LogPixels");
    }
    RegCloseKey(key_);
  }
  UserDpi(const UserDpi&) = delete;
  UserDpi& operator=(const UserDpi&) = delete;
  bool Set() const { return set_; }

 private:
  HKEY key_ = nullptr;
  DWORD before_ = 0;
  bool had_ = false;
  bool set_ = false;
};

// At 192 dpi the main window as the table gives it is larger than the
// 1600x1200 work area of the tests' display: it starts inside the work area
// of its monitor, as large as fits, its controls in their places.
TEST(Win32Program, StartsInsideItsMonitorsWorkAreaAt192Dpi) {
  test::TempFolder folder;
  const UserDpi dpi(192);
  ASSERT_TRUE(dpi.Set());
  Program program(fs::path(NORWELT_PROGRAM).wstring(), folder.Path().wstring());
  ASSERT_TRUE(program.Started());
  HWND form = program.WaitFor(win32::Form1::ClassName);
  ASSERT_NE(form, nullptr);
  // Laid out at 192 dpi.
  const app::Place run = test::PlaceOf(ControlOf(form, app::MainWindow, "Butt1"));
  ASSERT_EQ(run, app::Scaled(app::MainWindow.Control("Butt1").At, 192));

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(form, MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& work = monitor.rcWork;
  RECT outer;
  GetWindowRect(form, &outer);
  EXPECT_GE(outer.left, work.left);
  EXPECT_GE(outer.top, work.top);
  EXPECT_LE(outer.right, work.right);
  EXPECT_LE(outer.bottom, work.bottom);
  // As large as the table asks, or as large as fits.
  const SIZE client = test::ClientSize(form);
  const LONG frameWidth = outer.right - outer.left - client.cx;
  const LONG frameHeight = outer.bottom - outer.top - client.cy;
  EXPECT_EQ(client.cx, std::min<LONG>(app::Scaled(app::MainWindow.ClientWidth, 192), work.right - work.left - frameWidth));
  EXPECT_EQ(client.cy, std::min<LONG>(app::Scaled(app::MainWindow.ClientHeight, 192), work.bottom - work.top - frameHeight));
  for (const app::ControlSpec& control : app::MainWindow.Controls) {
    EXPECT_EQ(test::PlaceOf(ControlOf(form, app::MainWindow, control.Name)), app::Scaled(control.At, 192)) << control.Name;
  }
  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.EndsWell());
}

// Explorer shows the program's name, version and description, and its icon.
TEST(Win32Program, CarriesItsVersionAndIcon) {
  test::ExpectVersionAndIcon(fs::path(NORWELT_PROGRAM).wstring(), L"contr\u00F4le des activit\u00E9s");
}

}  // namespace
}  // namespace norwelt
