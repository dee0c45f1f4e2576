// What the report may be written to: a file of its own, created or
// replaced, or a character device the user names on purpose; never what a
// link points at, never a FIFO (whose open would block), a folder or a file
// with other names. Every case leaves everything around it as it was.
#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>

#include "engine/activities/Checks.h"
#include "tests/support/Fixture.h"
#include "tests/support/TreeSnapshot.h"

namespace norwelt {
namespace {

namespace fs = std::filesystem;

const std::string Precious = "précieux\r\n";

struct Target {
  const char* name;
  // Makes what lies at the report's path; gives the path to write to, or
  // why this system cannot make it (the case is then skipped).
  std::function<test::Made(const fs::path& folder)> make;
  bool accepted;
  // The report's own bytes after a create then an append, for a file.
  std::optional<std::string> written = std::nullopt;
};

void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

fs::path WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

class ReportTargetTable : public testing::TestWithParam<Target> {};

TEST_P(ReportTargetTable, TakesAFileOfItsOwnOrADeviceAndChangesNothingElse) {
  test::TempFolder folder;
  const test::Made made = GetParam().make(folder.Path());
  if (!made.Path) GTEST_SKIP() << made.Unmade;
  const fs::path& report = *made.Path;
  test::Tree expected = test::TreeOf(folder.Path());
  const std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
#ifndef _WIN32
  // An open that blocks ends the test rather than hanging it.
  ::alarm(20);
#endif
  EXPECT_EQ(static_cast<bool>(files->WriteReport(report.u16string(), "a\r\n", true)), GetParam().accepted);
  EXPECT_EQ(static_cast<bool>(files->WriteReport(report.u16string(), "b\r\n", false)), GetParam().accepted);
#ifndef _WIN32
  ::alarm(0);
#endif
  if (GetParam().written) {
    expected[fs::relative(report, folder.Path()).generic_string()] = "file 1: " + *GetParam().written;
  }
  EXPECT_EQ(test::TreeOf(folder.Path()), expected);
}

#ifdef _WIN32
const char* const NullDevice = "NUL";
#else
const char* const NullDevice = "/dev/null";
#endif

std::vector<Target> Targets() {
  std::vector<Target> targets{
      Target{"NewFile", [](const fs::path& f) { return f / "Norwelt.log.wri"; }, true, "a\r\nb\r\n"},
      Target{"EarlierReport",
             [](const fs::path& f) { return WriteFile(f / "Norwelt.log.wri", Precious); }, true,
             "a\r\nb\r\n"},
      Target{"LinkToAFile",
             [](const fs::path& f) { return test::SymbolicLink(f / "Norwelt.log.wri", WriteFile(f / "victim.txt", Precious)); },
             false},
      Target{"LinkToNothing", [](const fs::path& f) { return test::SymbolicLink(f / "Norwelt.log.wri", f / "created.txt"); },
             false},
      Target{"LinkToAFolder",
             [](const fs::path& f) {
               fs::create_directory(f / "inside");
               return test::SymbolicLink(f / "Norwelt.log.wri", f / "inside");
             },
             false},
      Target{"LinkToTheNullDevice", [](const fs::path& f) { return test::SymbolicLink(f / "Norwelt.log.wri", NullDevice); },
             false},
      Target{"HardLink",
             [](const fs::path& f) {
               return test::HardLink(f / "Norwelt.log.wri", WriteFile(f / "victim.txt", Precious));
             },
             false},
      Target{"Folder",
             [](const fs::path& f) {
               fs::create_directory(f / "Norwelt.log.wri");
               return f / "Norwelt.log.wri";
             },
             false},
      Target{"NullDevice", [](const fs::path&) { return fs::path(NullDevice); }, true},
  };
#ifndef _WIN32
  // Opened to write without a reader, a FIFO blocks until one comes.
  targets.push_back(Target{"FifoWithoutReader",
                           [](const fs::path& f) { return test::Fifo(f / "Norwelt.log.wri"); },
                           false});
  targets.push_back(Target{"FullDevice",
                           [](const fs::path&) { return test::Device("/dev/full"); },
                           false});
#endif
  return targets;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportTargetTable, testing::ValuesIn(Targets()),
                         [](const testing::TestParamInfo<Target>& p) { return std::string(p.param.name); });

#ifndef _WIN32
// With a reader, the FIFO would take the report: it is refused all the
// same, and the reader is given nothing.
TEST(ReportTarget, AFifoWithAReaderIsGivenNothing) {
  test::TempFolder folder;
  const fs::path fifo = folder.Path() / "Norwelt.log.wri";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  EXPECT_FALSE(files->WriteReport(fifo.u16string(), "a\r\n", true));
  EXPECT_FALSE(files->WriteReport(fifo.u16string(), "b\r\n", false));
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
}
#else
TEST(ReportTarget, APipeIsRefused) {
  const std::wstring name = L"\\\\.\\pipe\\norwelt-report-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 4096,
                                       4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  const std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  const std::u16string path(name.begin(), name.end());
  EXPECT_FALSE(files->WriteReport(path, "a\r\n", true));
  EXPECT_FALSE(files->WriteReport(path, "b\r\n", false));
  CloseHandle(pipe);
}
#endif

// A link swapped in for the report during a run is not followed either:
// the run goes on, and says that its report cannot be written.
TEST(ReportTarget, ALinkThatReplacesTheReportDuringARunIsNotFollowed) {
  test::Installation install;
  test::WriteMorningRoute(install);
  test::RunHarness harness;
  const fs::path victim = WriteFile(install.At("victim.txt"), Precious);
  const fs::path report = harness.ReportPath();
  test::Made linked = test::Made::Unable("the run ended before the link was made");
  harness.Display.OnPump = [&](int pumps) {
    if (pumps != 3) return;
    fs::remove(report);
    linked = test::SymbolicLink(report, victim);
  };
  SetRouteFolder(harness.Run(), install.RouteFolder());
  const test::Tree before = test::TreeOf(install.Root());
  CheckActivities(harness.Run());
  if (!linked.Path) GTEST_SKIP() << linked.Unmade;
  EXPECT_TRUE(harness.Run().ReportFailed);
  EXPECT_EQ(test::TreeOf(install.Root()), before);
  EXPECT_TRUE(fs::is_symlink(report));
}

}  // namespace
}  // namespace norwelt
