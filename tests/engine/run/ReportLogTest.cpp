// The run record's folders, the rolling status view and the report file.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/activities/Checks.h"
#include "engine/files/Names.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;
using Lines = std::vector<std::string>;

std::u16string Native(std::string_view path) {
  std::u16string text = U16(path);
  for (char16_t& c : text) {
    if (c == u'\\') c = NativeSeparator;
  }
  return text;
}

struct LayoutCase {
  const char* route;
  const char* routes;
  const char* root;
  const char* trains;
  const char* consists;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "[" << c.route << "]"; }

class SetRouteFolderTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(SetRouteFolderTable, DerivesTheSimulatorFolders) {
  const LayoutCase& c = GetParam();
  test::RunHarness harness;
  SetRouteFolder(harness.Run(), Native(c.route));
  const RouteLayout& layout = harness.Run().Layout;
  EXPECT_EQ(U8(layout.RouteFolder), U8(Native(c.route)));
  EXPECT_EQ(U8(layout.RoutesFolder), U8(Native(c.routes)));
  EXPECT_EQ(U8(layout.SimulatorRoot), U8(Native(c.root)));
  EXPECT_EQ(U8(layout.TrainsFolder), U8(Native(c.trains)));
  EXPECT_EQ(U8(layout.ConsistsFolder), U8(Native(c.consists)));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SetRouteFolderTable,
    testing::Values(LayoutCase{"D:\\Jeux\\Train Simulator\\ROUTES\\EUROPE1", "D:\\Jeux\\Train Simulator\\ROUTES",
                               "D:\\Jeux\\Train Simulator", "D:\\Jeux\\Train Simulator\\TRAINS",
                               "D:\\Jeux\\Train Simulator\\TRAINS\\CONSISTS"},
                    // Fewer than two parent levels: the missing ones are empty.
                    LayoutCase{"\\ROUTE", "", "", "", ""},
                    LayoutCase{"", "", "", "", ""}));

#ifdef _WIN32
TEST(OnWindows, SetRouteFolderTakesAForwardSlashAsASeparatorToo) {
  test::RunHarness harness;
  SetRouteFolder(harness.Run(), u"D:/Jeux/Train Simulator/ROUTES/EUROPE1");
  EXPECT_EQ(U8(harness.Run().Layout.SimulatorRoot), "D:/Jeux/Train Simulator");
  EXPECT_EQ(U8(harness.Run().Layout.TrainsFolder), "D:/Jeux/Train Simulator\\TRAINS");
}
#endif

TEST(StatusView, TwentyFiveMessagesFillItAndTheTwentySixthDropsTheFirst) {
  test::RunHarness harness;
  StartReport(harness.Run());
  std::u16string expected;
  for (int i = 1; i <= 25; ++i) {
    LogMessage(harness.Run(), U16("message " + std::to_string(i)));
    expected += U16("message " + std::to_string(i)) + u"\r\n";
  }
  EXPECT_EQ(harness.Run().Status.LineCount(), 25);
  EXPECT_EQ(U8(harness.Display.Status), U8(expected));

  LogMessage(harness.Run(), u"message 26");
  std::u16string rolled;
  for (int i = 2; i <= 26; ++i) rolled += U16("message " + std::to_string(i)) + u"\r\n";
  EXPECT_EQ(U8(harness.Display.Status), U8(rolled));
  EXPECT_EQ(harness.ReportLines().size(), 7u + 26u);
}

// Thousands of messages of many lengths, some far longer than the whole
// view, so that the dropped text is let go of many times over.
TEST(StatusView, ShowsTheLastTwentyFiveOfALongRunInOrder) {
  StatusView view;
  std::deque<std::u16string> model;
  for (int i = 0; i < 6000; ++i) {
    const std::size_t length = i % 997 == 0 ? 40000 : static_cast<std::size_t>(i % 90);
    std::u16string line = U16(std::to_string(i)) + std::u16string(length, static_cast<char16_t>(u'a' + i % 26));
    view.Push(line);
    model.push_back(std::move(line));
    if (model.size() > 25) model.pop_front();
    if (i % 97 != 0 && i % 997 > 2) continue;
    std::u16string expected;
    for (const std::u16string& kept : model) expected += kept + u"\r\n";
    ASSERT_EQ(view.Text(), expected) << i;
    ASSERT_EQ(view.LineCount(), static_cast<int>(model.size()));
    for (int slot = 0; slot < view.LineCount(); ++slot) {
      ASSERT_EQ(view.Line(slot), model[static_cast<std::size_t>(slot)]) << i << " " << slot;
    }
  }
}

TEST(LogMessage, ShowsThenRepaintsThenPumpsForEveryMessage) {
  test::RunHarness harness;
  StartReport(harness.Run());
  LogMessage(harness.Run(), u"un");
  LogMessage(harness.Run(), u"deux");
  EXPECT_EQ(harness.Display.Calls,
            (std::vector<std::string>{"status", "repaint", "pump", "status", "repaint", "pump"}));
}

// What a front end relies on: the view it is handed is the run's own,
// which it may read again later, its newest line is the message, and the
// line is in the report by the time events run.
TEST(LogMessage, HandsTheDisplayTheRunsOwnViewWithTheMessageAsItsNewestLine) {
  test::RunHarness harness;
  CheckRun& run = harness.Run();
  StartReport(run);
  std::vector<std::string> reportAtPump;
  harness.Display.OnPump = [&](int) { reportAtPump.push_back(harness.ReportLines().back()); };
  LogMessage(run, u"Nom du chemin                :", u"Main");
  LogMessage(run, u"deux");
  ASSERT_EQ(harness.Display.Views.size(), 2u);
  for (const StatusView* view : harness.Display.Views) EXPECT_EQ(view, &run.Status);
  EXPECT_EQ(harness.Display.NewestLines, (std::vector<std::u16string>{u"Nom du chemin                :Main", u"deux"}));
  EXPECT_EQ(reportAtPump, (std::vector<std::string>{"Nom du chemin                :Main", "deux"}));
}

TEST(LogMessage, WritesEachLineAtOnceWithItsSpacesUnchanged) {
  test::RunHarness harness;
  StartReport(harness.Run());
  LogMessage(harness.Run(), u"Nom d'un service traffic  : ");
  // The file already ends with the line: nothing is held back between messages.
  const std::string bytes = harness.ReportBytes();
  EXPECT_TRUE(bytes.ends_with("Nom d'un service traffic  : \r\n"));
  LogMessage(harness.Run(), u" ");
  EXPECT_TRUE(harness.ReportBytes().ends_with("traffic  : \r\n \r\n"));
}

TEST(StartReport, WritesTheHeaderAndReplacesAnEarlierReport) {
  test::RunHarness harness;
  StartReport(harness.Run());
  LogMessage(harness.Run(), u"ancien");
  StartReport(harness.Run());
  EXPECT_EQ(harness.ReportBytes(), test::ReportText({"Norwelt.wri 26/10/2002 16:20:13", " ", "créé par Norwelt.exe",
                                                     "créé par Ambrevoix", "ambrevoix@example.org",
                                                     "http://www.example.org/norwelt/", " "}));
  // The view is the process's: it keeps the earlier message.
  EXPECT_EQ(U8(harness.Run().Status.Line(0)), "ancien");
}

TEST(StartReport, WritesTheHeaderAfterAnEarlierReportWhenItAppends) {
  test::RunHarness harness;
  StartReport(harness.Run());
  LogMessage(harness.Run(), u"ancien");
  harness.Run().ReportAppends = true;
  StartReport(harness.Run());
  const std::vector<std::string> header = {"Norwelt.wri 26/10/2002 16:20:13", " ", "créé par Norwelt.exe",
                                           "créé par Ambrevoix", "ambrevoix@example.org",
                                           "http://www.example.org/norwelt/", " "};
  std::vector<std::string> expected = header;
  expected.push_back("ancien");
  expected.insert(expected.end(), header.begin(), header.end());
  EXPECT_EQ(harness.ReportBytes(), test::ReportText(expected));
}

// The report removed during a run, by the user or another program, is
// created again at the next message, which it then starts with; the run
// goes on to its end.
class ReportRemovedTable : public testing::TestWithParam<int> {};

TEST_P(ReportRemovedTable, StartsAgainAtTheNextMessage) {
  test::Installation install;
  test::WriteMorningRoute(install);
  const auto runOver = [&](test::RunHarness& harness) {
    SetRouteFolder(harness.Run(), install.RouteFolder());
    CheckActivities(harness.Run());
    return harness.ReportLines();
  };
  test::RunHarness whole;
  const Lines all = runOver(whole);
  test::RunHarness harness;
  // Counted from the end when below zero: -2 is the message before the closing line.
  const int messages = static_cast<int>(all.size()) - 7;
  const int removedAt = GetParam() >= 0 ? GetParam() : messages + GetParam();
  const std::filesystem::path report = harness.ReportPath();
  harness.Display.OnPump = [&](int pumps) {
    if (pumps == removedAt) std::filesystem::remove(report);
  };
  const Lines after = runOver(harness);
  // The header's seven lines, then one line a message up to the removal.
  ASSERT_LT(removedAt, messages - 1);
  EXPECT_EQ(after, Lines(all.begin() + 7 + removedAt + 1, all.end()));
}

// After the first message, after the activity's file line, and before the closing line.
INSTANTIATE_TEST_SUITE_P(Moments, ReportRemovedTable, testing::Values(0, 7, -2));

TEST(ReportFile, ThatCannotBeWrittenIsSaidOnceInTheViewAndTheRunGoesOn) {
  test::TempFolder folder;
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  test::FixedClock clock({2002, 10, 26, 16, 20, 13});
  FrenchFormats formats;
  test::RecordingDisplay display;
  // A report path inside a folder that does not exist cannot be created.
  CheckRun run(display, {*files, clock, formats}, (folder.Path() / "none" / "Norwelt.log.wri").u16string());
  StartReport(run);
  LogMessage(run, u"un");
  LogMessage(run, u"deux");
  const std::string error = "ERREUR : Le fichier ne peut pas être écrit : " + U8(run.ReportPath);
  EXPECT_EQ(U8(display.Status), error + "\r\nun\r\ndeux\r\n");
  StartReport(run);
  LogMessage(run, u"trois");
  EXPECT_EQ(run.Status.LineCount(), 5);
  EXPECT_EQ(U8(run.Status.Line(3)), error);
}

TEST(ReportFile, ThatFailsAtTheLastMessageIsSaidInTheViewAtOnce) {
  test::RunHarness harness;
  test::FaultyFileSystem& files = harness.WithFaults();
  StartReport(harness.Run());
  LogMessage(harness.Run(), u"écrit");
  files.ReportFails = true;
  LogMessage(harness.Run(), u"perdu");
  EXPECT_EQ(U8(harness.Display.Status),
            "écrit\r\nperdu\r\nERREUR : Le fichier ne peut pas être écrit : " + U8(harness.Run().ReportPath) + "\r\n");
  EXPECT_EQ(harness.ReportLines().back(), "écrit");
  LogMessage(harness.Run(), u"encore");
  EXPECT_EQ(harness.Run().Status.LineCount(), 4);  // said once
}

// A run whose report failed at any point must not end by sending the user
// to that report: the view says again, after the closing line, that it
// could not be written. The report itself cannot take that line.
struct ReportFault {
  const char* name;
  std::function<void(test::RunHarness&, test::FaultyFileSystem&)> setUp;
  bool failed;
};

void PrintTo(const ReportFault& c, std::ostream* os) { *os << c.name; }

class ReportFaultTable : public testing::TestWithParam<ReportFault> {};

TEST_P(ReportFaultTable, TheViewEndsSayingWhetherTheReportCouldBeWritten) {
  test::Installation install;
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act", {"\tName ( x )"});
  test::RunHarness harness;
  test::FaultyFileSystem& files = harness.WithFaults();
  GetParam().setUp(harness, files);
  SetRouteFolder(harness.Run(), install.RouteFolder());
  CheckActivities(harness.Run());
  const StatusView& view = harness.Run().Status;
  const std::string error = "ERREUR : Le fichier ne peut pas être écrit : " + U8(harness.Run().ReportPath);
  const std::string closing = "Tous ces messages sont visibles dans le fichier Norwelt.wri";
  if (GetParam().failed) {
    EXPECT_EQ(U8(view.Line(view.LineCount() - 2)), closing);
    EXPECT_EQ(U8(view.Line(view.LineCount() - 1)), error);
    // Said once at the end, and shown.
    EXPECT_NE(U8(view.Line(view.LineCount() - 3)), error);
    EXPECT_TRUE(U8(harness.Display.Status).ends_with(closing + "\r\n" + error + "\r\n"));
  } else {
    EXPECT_EQ(U8(view.Line(view.LineCount() - 1)), closing);
    EXPECT_EQ(harness.ReportLines().back(), closing);
  }
}

// What stands at the report's name is no file of its own: a folder, or a
// link that an unpacked archive carried. It is left alone, the view says
// that the report cannot be written, and nothing is read or renamed.
TEST(ReportRefused, NothingIsReadWhenTheReportsNameHoldsNoFileOfItsOwn) {
  for (const bool link : {false, true}) {
    test::Installation install;
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act", {"\tWagonData ( w Gone )"});
    test::RunHarness harness;
    const std::filesystem::path target = install.Root() / "precious.txt";
    { std::ofstream(target, std::ios::binary) << "keep me"; }
    std::error_code made;
    if (link) {
      std::filesystem::create_symlink(target, harness.ReportPath(), made);
      if (made) continue;  // a system that makes no links
    } else {
      std::filesystem::create_directory(harness.ReportPath());
    }
    test::FaultyFileSystem& files = harness.WithFaults();
    harness.Display.Answers = {Answer::Yes};
    SetRouteFolder(harness.Run(), install.RouteFolder());
    CheckActivities(harness.Run());
    const StatusView& view = harness.Run().Status;
    ASSERT_EQ(view.LineCount(), 1) << link;
    EXPECT_EQ(U8(view.Line(0)), "ERREUR : Le fichier ne peut pas être écrit : " + U8(harness.Run().ReportPath));
    EXPECT_EQ(U8(harness.Display.Status), U8(view.Line(0)) + "\r\n");
    EXPECT_TRUE(files.Paths.empty());
    EXPECT_TRUE(harness.Display.Prompts.empty());
    EXPECT_TRUE(std::filesystem::exists(install.At("ROUTES/DEMO/ACTIVITIES/a.act")));
    EXPECT_EQ(test::ReadBytes(target), "keep me");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportFaultTable,
    testing::Values(
        ReportFault{"Written", [](test::RunHarness&, test::FaultyFileSystem&) {}, false},
        // As in a folder that cannot be written to: the run goes on in the view.
        ReportFault{"CannotBeCreated", [](test::RunHarness&, test::FaultyFileSystem& files) { files.ReportFails = true; },
                    true},
        ReportFault{"DiskFullInTheMiddle",
                    [](test::RunHarness& h, test::FaultyFileSystem& files) {
                      h.Display.OnPump = [&files](int pumps) { files.ReportFails = pumps >= 8 && pumps < 10; };
                    },
                    true},
        // The closing line is the first that cannot be written.
        ReportFault{"DiskFullAtTheEnd",
                    [](test::RunHarness& h, test::FaultyFileSystem& files) {
                      h.Display.OnPump = [&files](int pumps) { files.ReportFails = pumps >= 17; };
                    },
                    true}),
    [](const testing::TestParamInfo<ReportFault>& p) { return std::string(p.param.name); });

TEST(DateFormats, FrenchGeneralDateLeavesOutMidnight) {
  FrenchFormats formats;
  EXPECT_EQ(U8(formats.GeneralDate({2002, 10, 26, 16, 20, 13})), "26/10/2002 16:20:13");
  EXPECT_EQ(U8(formats.GeneralDate({2002, 1, 2, 0, 0, 0})), "02/01/2002");
  EXPECT_EQ(U8(formats.GeneralDate({2002, 1, 2, 0, 0, 1})), "02/01/2002 00:00:01");
}

TEST(DateFormats, UserFormatsGiveSomeTextForADate) {
  const std::unique_ptr<DateFormats> formats = MakeUserFormats();
  EXPECT_NE(U8(formats->ShortDate({2002, 10, 26, 16, 20, 13})).find("02"), std::string::npos);
  EXPECT_NE(U8(formats->Time({2002, 10, 26, 16, 20, 13})).find("20"), std::string::npos);
}

}  // namespace
}  // namespace norwelt

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace norwelt {
namespace {

// Dates and times come from the user's locale through the Windows API.
TEST(OnWindows, UserFormatsAreTheUsersLocaleFormats) {
  const DateTime t{2002, 10, 26, 16, 20, 13};
  SYSTEMTIME st{};
  st.wYear = 2002;
  st.wMonth = 10;
  st.wDay = 26;
  st.wHour = 16;
  st.wMinute = 20;
  st.wSecond = 13;
  wchar_t date[128];
  wchar_t time[128];
  ASSERT_GT(GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, 128, nullptr), 0);
  ASSERT_GT(GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, nullptr, time, 128), 0);
  const std::unique_ptr<DateFormats> formats = MakeUserFormats();
  EXPECT_EQ(formats->ShortDate(t), std::u16string(date, date + wcslen(date)));
  EXPECT_EQ(formats->Time(t), std::u16string(time, time + wcslen(time)));
  EXPECT_NE(U8(formats->ShortDate(t)).find("2002"), std::string::npos);
}

}  // namespace
}  // namespace norwelt
#endif
