// norwelt-check against what a new user's worst archive or a slip of the
// keyboard gives it: a report aimed into the route or the simulator's
// TRAINS folder, a report that cannot be written from the start or stops
// being written, consists and services that are there but cannot be read,
// renames that fail, route arguments that cannot be a route, and names that
// would steer the terminal. Every case compares the whole installation, and
// the report's folder, before and after.
#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "cli/CheckCommand.h"
#include "engine/files/ForwardingFileSystem.h"
#include "tests/support/Fixture.h"
#include "tests/support/TreeSnapshot.h"

namespace norwelt {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Builds a small installation for each test, runs the command over it in this process with one
// fault or one odd argument, and checks the status, the text and the files left behind. A test
// first prepares its files, then takes a snapshot of the tree, then runs, and compares the tree
// with that snapshot, so the preparation must come before the snapshot. Faults are set as members
// of the fixture and copied into a stack of file systems at each run. Most tables pass --rename,
// since an unplayable activity left with its name shows that the run stopped in time.
const std::string Activities = "ROUTES/DEMO/ACTIVITIES/";

class TextOutput final : public cli::Output {
 public:
  // The text stays in UTF-16 and piles up over all runs of a test. A test that runs the command
  // twice has to clear it before it reads the second output, above all before parsing it as JSON.
  void Write(std::u16string_view text) override { Text += text; }
  bool IsTerminal() const override { return false; }
  bool Flush() override { return true; }
  // A line counts only once its line break has been written; text after the last break is left
  // out. "a\nb" gives the one line "a". A check that the list has one entry therefore also
  // requires that line to be ended.
  Lines LinesOf() const {
    Lines lines;
    const std::string all = test::U8(Text);
    for (std::size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(all.substr(start, end - start));
    }
    return lines;
  }
  std::u16string Text;
};

// Compares whole lines, so an expected line must be given with its indentation and whatever stands
// after the name.
bool Has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

std::string Arg(const fs::path& path) { return test::U8(path.u16string()); }

// The native file system with faults made to order: renames that end with
// a status chosen by the test, files whose date and size cannot be read.
class RenameFaults final : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  // Matches on the end of the path, so a test can name a file without its folder: "Fret1.con" hits
  // TRAINS/CONSISTS/Fret1.con but not "Fret 1.con". The file is still there and readable through
  // the other calls; only its information is withheld.
  std::optional<FileInfo> Info(const std::u16string& p) override {
    for (const std::u16string& ending : NoInfoEndings) {
      if (p.ends_with(ending)) return std::nullopt;
    }
    return ForwardingFileSystem::Info(p);
  }
  // With a status set, the real rename is never called, so the files stay as they are and the test
  // sees only how the command reports the failure. Without one, the call goes on to the file
  // system below.
  RenameStatus RenameNoReplace(const std::u16string& a, const std::u16string& b) override {
    return Status ? *Status : ForwardingFileSystem::RenameNoReplace(a, b);
  }
  std::optional<RenameStatus> Status;
  std::vector<std::u16string> NoInfoEndings;
};

// An installation whose route DEMO holds a playable activity and an
// unplayable one, a folder for reports beside it, and the command run over
// them in this process with French formats and a fixed clock.
class HostileRun : public testing::Test {
 public:
  // Zulu.act asks for a wagon that the installation lacks, which makes it the unplayable activity
  // and so the one that --rename acts on. Morning.act, from the morning route, is playable until a
  // test spoils one of its files. The reports folder is inside the installation, so it is part of
  // every snapshot.
  HostileRun() {
    test::WriteMorningRoute(install);
    install.WriteSimFile(Activities + "Zulu.act", {"\tName ( \"Zulu\" )", "\tWagonData ( Gone Away )"});
    fs::create_directories(install.At("reports"));
  }
  fs::path Route() const { return install.At("ROUTES/DEMO"); }
  // The calls pass through RenameFaults first, then FaultyFileSystem, then the native file system.
  // All three are built anew for each run from the fixture's members, so a limit used up in one
  // run is full again in the next, and a test may change a fault between two runs.
  int Run(std::vector<std::string> args) {
    const auto native = MakeNativeFileSystem();
    test::FaultyFileSystem faulty(*native);
    faulty.UnreadableEndings = UnreadableEndings;
    faulty.ReportWritesLeft = ReportWritesLeft;
    faulty.ReportWritesBeforeRefusal = ReportWritesBeforeRefusal;
    RenameFaults files(faulty);
    files.Status = RenameFault;
    files.NoInfoEndings = NoInfoEndings;
    test::FixedClock clock({2002, 10, 26, 16, 20, 13});
    FrenchFormats formats;
    return cli::RunCheckCommand(args, {files, clock, formats}, out, err);
  }
  // Covers the whole installation and not just the route, so a file changed in TRAINS or in
  // reports is noticed as well.
  test::Tree Tree() const { return test::TreeOf(install.Root()); }
  // The tree as it is but for Zulu.act renamed.
  test::Tree WithZuluRenamed(test::Tree tree) const {
    // Works on a copy, so the caller's snapshot stays usable. The content moves to the new key
    // with the entry: a rename that altered the file would not match.
    const std::string from = Activities + "Zulu.act";
    tree[from + ".old"] = tree[from];
    tree.erase(from);
    return tree;
  }

  test::Installation install;
  TextOutput out;
  TextOutput err;
  std::vector<std::u16string> UnreadableEndings;
  // Minus one in these two counts means no limit, which is what the tests that leave them alone
  // rely on.
  int ReportWritesLeft = -1;
  // Unlike the count above, which makes writes fail, this one makes the report refused as not
  // being a file of its own once that many writes have gone through.
  int ReportWritesBeforeRefusal = -1;
  std::optional<RenameStatus> RenameFault;
  std::vector<std::u16string> NoInfoEndings;
};

// --- Where the report may go --------------------------------------------

struct ReportPlace {
  const char* name;
  // Prepares the installation; returns the --report argument.
  std::function<fs::path(test::Installation&)> place;
  // Doubles as the switch between the two halves of the tests below: an empty text means that the
  // run must go through and write the file.
  const char* refusal;  // the start of the one line on standard error; empty: accepted
  // The route argument, when it is not ROUTES/DEMO as it stands.
  std::function<std::string(test::Installation&)> route = nullptr;
};

// GoogleTest finds this by the type of its argument and prints the case's name in its messages;
// without it, the struct would be shown as raw bytes. The other tables have the same function for
// the same reason.
void PrintTo(const ReportPlace& c, std::ostream* os) { *os << c.name; }

class ReportPlaceTable : public HostileRun, public testing::WithParamInterface<ReportPlace> {};

TEST_P(ReportPlaceTable, IsRefusedInsideTheRouteOrTrainsBeforeAnythingIsReadOrRenamed) {
  const ReportPlace& c = GetParam();
  // Placing the report may move folders or make links, so it comes before the snapshot. The route
  // argument is worked out after it, in the call, and sees the installation as already changed.
  const fs::path report = c.place(install);
  const test::Tree before = Tree();
  const int status = Run({"--rename", c.route ? c.route(install) : Arg(Route()), "--report", Arg(report)});
  // In the refused half, the unchanged tree proves two things at once: the file named as the
  // report was not overwritten, and Zulu.act was not renamed although --rename was given.
  if (*c.refusal != '\0') {
    EXPECT_EQ(status, cli::NotChecked);
    ASSERT_EQ(err.LinesOf().size(), 1u) << test::U8(err.Text);
    EXPECT_TRUE(err.LinesOf()[0].starts_with(c.refusal)) << err.LinesOf()[0];
    EXPECT_EQ(out.Text, u"");
    EXPECT_EQ(Tree(), before);
    return;
  }
  EXPECT_EQ(status, cli::SomeUnplayable) << test::U8(err.Text);
  test::Tree expected = WithZuluRenamed(before);
  // The snapshot's keys are relative to the installation and use forward slashes, so the report's
  // path is brought to the same form before it is looked up.
  const std::string written = fs::relative(report, install.Root()).generic_string();
  const test::Tree after = Tree();
  ASSERT_EQ(after.count(written), 1u);
  // The report's own content is taken over from the tree after the run, so the last comparison is
  // about everything else: Zulu.act renamed and no other difference. Of the report itself only the
  // first line is checked, with the fixed clock's time in French form.
  expected[written] = after.at(written);
  EXPECT_TRUE(after.at(written).starts_with("file 1: Norwelt.wri 26/10/2002 16:20:13\r\n"));
  EXPECT_EQ(after, expected);
}

// Both texts are the start of the expected line. They are shared with the tests outside the table
// that give the route through a link or a drive letter.
const char* const InRoute = "norwelt-check : le rapport ne peut pas être écrit dans l'itinéraire contrôlé : ";
const char* const InTrains = "norwelt-check : le rapport ne peut pas être écrit dans le dossier TRAINS du simulateur : ";

std::vector<ReportPlace> ReportPlaces() {
  std::vector<ReportPlace> places{
      ReportPlace{"AnActivityOfTheRoute", [](test::Installation& i) { return i.At(Activities + "Morning.act"); }, InRoute},
      ReportPlace{"ANewFileInTheRoute", [](test::Installation& i) { return i.At("ROUTES/DEMO/PATHS/r.wri"); }, InRoute},
      ReportPlace{"TheRouteFolderItself", [](test::Installation& i) { return i.At("ROUTES/DEMO"); }, InRoute},
      ReportPlace{"ThroughDotDot",
                  [](test::Installation& i) { return i.At("reports") / ".." / "ROUTES" / "DEMO" / "ACTIVITIES" / "Zulu.act"; },
                  InRoute},
      ReportPlace{"AConsist", [](test::Installation& i) { return i.At("TRAINS/CONSISTS/Fret1.con"); }, InTrains},
      ReportPlace{"ARollingStockFile",
                  [](test::Installation& i) { return i.At("TRAINS/TRAINSET/GE_Dash9/Dash9.eng"); }, InTrains},
      ReportPlace{"BesideTheRoute", [](test::Installation& i) { return i.At("ROUTES/report.wri"); }, ""},
      ReportPlace{"InARouteNamedAlike",
                  [](test::Installation& i) {
                    // The new folder's path begins with the letters of the checked route,
                    // ROUTES/DEMO, yet it is another folder. Comparing the two paths as plain
                    // text, without regard to where a folder name ends, would refuse it.
                    i.MakeFolder("ROUTES/DEMO2");
                    return i.At("ROUTES/DEMO2/r.wri");
                  },
                  ""},
      ReportPlace{"BesideTrains", [](test::Installation& i) { return i.At("TRAINS.wri"); }, ""},
      // Spellings of the route that name the same folder, as the lookups take them.
      ReportPlace{"TheRouteGivenWithADotAtItsEnd", [](test::Installation& i) { return i.At(Activities + "Morning.act"); },
                  InRoute, [](test::Installation& i) { return Arg(i.At("ROUTES/DEMO")) + "."; }},
      ReportPlace{"TheRouteGivenWithASpaceAtItsEnd", [](test::Installation& i) { return i.At(Activities + "Morning.act"); },
                  InRoute, [](test::Installation& i) { return Arg(i.At("ROUTES/DEMO")) + " "; }},
      ReportPlace{"TheSimulatorFolderGivenWithADotAtItsEnd",
                  [](test::Installation& i) { return i.At("TRAINS/CONSISTS/Fret1.con"); }, InTrains,
                  [](test::Installation& i) { return Arg(i.Root()) + "."; }},
      // What the user names elsewhere is theirs to overwrite.
      ReportPlace{"AnExistingFileElsewhere",
                  [](test::Installation& i) {
                    // The file has content beforehand, so finding the report's header at its start
                    // afterwards shows that it was replaced and not added to.
                    i.WriteBytes("reports/notes.txt", "anciennes notes");
                    return i.At("reports/notes.txt");
                  },
                  ""},
  };
#ifdef _WIN32
  // The same folder under the names Windows gives it.
  places.push_back(ReportPlace{"TheRouteGivenByItsShortName",
                               [](test::Installation& i) { return i.At(Activities + "Morning.act"); }, InRoute,
                               [](test::Installation& i) {
                                 const std::wstring route = i.At("ROUTES/DEMO").wstring();
                                 std::wstring shortName(MAX_PATH, L'\0');
                                 // The call returns the length without the closing null, and
                                 // cutting the buffer to it removes the unused characters that
                                 // would otherwise become part of the path. The check after it
                                 // makes sure that the short name is another spelling; with the
                                 // same one the case would show nothing.
                                 shortName.resize(GetShortPathNameW(route.c_str(), shortName.data(), MAX_PATH));
                                 EXPECT_NE(shortName, route);
                                 return Arg(fs::path(shortName));
                               }});
  // Windows takes a path with this prefix literally and does not turn forward slashes into
  // backslashes, so the separators are converted before the prefix goes on.
  places.push_back(ReportPlace{"TheRouteGivenWithTheLongPathPrefix",
                               [](test::Installation& i) { return i.At(Activities + "Morning.act"); }, InRoute,
                               [](test::Installation& i) { return "\\\\?\\" + Arg(i.At("ROUTES/DEMO").make_preferred()); }});
#endif
#ifndef _WIN32
  // Letter case aside, as the run itself takes the folders.
  places.push_back(ReportPlace{"TheRouteInOtherLetters",
                               [](test::Installation& i) { return i.At("routes/demo/activities/Morning.act"); }, InRoute});
  places.push_back(ReportPlace{"TrainsInOtherLetters",
                               [](test::Installation& i) {
                                 // The folder itself is renamed, so on a file system that tells
                                 // letter case apart no TRAINS in capitals is left. The run has to
                                 // find Trains as the simulator's folder and still refuse the
                                 // report in it.
                                 fs::rename(i.At("TRAINS"), i.At("Trains"));
                                 return i.At("Trains/CONSISTS/Fret1.con");
                               },
                               InTrains});
  places.push_back(ReportPlace{"ALinkToTheRoute",
                               [](test::Installation& i) {
                                 // Here the link lies outside the route and leads into it. Nothing
                                 // in the report's path as given names the route; it shows only
                                 // when the link is followed.
                                 fs::create_directory_symlink(i.At("ROUTES/DEMO/ACTIVITIES"), i.At("reports/acts"));
                                 return i.At("reports/acts/Morning.act");
                               },
                               InRoute});
  // A link there is in the route, wherever it points.
  places.push_back(ReportPlace{"ALinkInTheRouteToElsewhere",
                               [](test::Installation& i) {
                                 i.WriteBytes("reports/elsewhere.txt", "ailleurs");
                                 fs::create_symlink(i.At("reports/elsewhere.txt"), i.At(Activities + "r.wri"));
                                 return i.At(Activities + "r.wri");
                               },
                               InRoute});
  // A folder of the route or of TRAINS that is a link elsewhere: the report
  // named through the link's target.
  for (const auto& [name, folder, target, file, refusal] :
       {std::tuple{"ActivitiesThatIsALink", "ROUTES/DEMO/ACTIVITIES", "acts", "Morning.act", InRoute},
        std::tuple{"PathsThatIsALink", "ROUTES/DEMO/PATHS", "paths", "r.wri", InRoute},
        std::tuple{"ConsistsThatIsALink", "TRAINS/CONSISTS", "consists", "Fret1.con", InTrains},
        std::tuple{"TrainsetThatIsALink", "TRAINS/TRAINSET", "stock", "GE_Dash9/Dash9.eng", InTrains}}) {
    // The names are copied into strings owned by the function, which also makes the joins below
    // possible: two plain character pointers cannot be added.
    places.push_back(ReportPlace{name,
                                 [folder = std::string(folder), target = std::string(target),
                                  file = std::string(file)](test::Installation& i) {
                                   // The real folder moves out first, which frees its name for the
                                   // link. In the first case ROUTES/DEMO/ACTIVITIES becomes
                                   // reports/acts, and the report is named as
                                   // reports/acts/Morning.act: outside the route by its path, yet
                                   // the very file that the run reads as the route's activity.
                                   fs::rename(i.At(folder), i.At("reports/" + target));
                                   fs::create_directory_symlink(i.At("reports/" + target), i.At(folder));
                                   return i.At("reports/" + target + "/" + file);
                                 },
                                 refusal});
  }
  // The route through a link of ROUTES, given in other letters.
  places.push_back(ReportPlace{"ALinkedRouteGivenInOtherLetters",
                               [](test::Installation& i) {
                                 // Two steps are needed to see that the report is in the route:
                                 // ROUTES/demo has to be matched with the link DEMO whatever its
                                 // letters, and that link followed to reports/demo.
                                 fs::rename(i.At("ROUTES/DEMO"), i.At("reports/demo"));
                                 fs::create_directory_symlink(i.At("reports/demo"), i.At("ROUTES/DEMO"));
                                 return i.At("reports/demo/ACTIVITIES/Morning.act");
                               },
                               InRoute, [](test::Installation& i) { return Arg(i.At("ROUTES/demo")); }});
  // The same folder by another path, as a bind mount gives it.
  places.push_back(ReportPlace{"TheRouteByAnotherPath",
                               [](test::Installation& i) {
                                 fs::create_directory_symlink(i.At("ROUTES/DEMO"), i.At("reports/mirror"));
                                 return i.At("reports/mirror/ACTIVITIES/Zulu.act");
                               },
                               InRoute});
  // A file that the run reads through a link in the route.
  places.push_back(ReportPlace{"TheFileThatALinkOfTheRouteLeadsTo",
                               [](test::Installation& i) {
                                 // The activity is a real file in reports and only a link in the
                                 // route. The folder reports does not belong to the route, so the
                                 // refusal has to come from this one file and not from its folder.
                                 fs::copy_file(i.At(Activities + "Zulu.act"), i.At("reports/Extra.act"));
                                 fs::create_symlink(i.At("reports/Extra.act"), i.At(Activities + "Extra.act"));
                                 return i.At("reports/Extra.act");
                               },
                               InRoute});
  // A hard link to a file of the route is that file.
  places.push_back(ReportPlace{"AHardLinkToAnActivity",
                               [](test::Installation& i) {
                                 // No link can be followed from reports/m.wri to the route, and
                                 // its path does not name it. Both names are equal entries for one
                                 // file, so writing to one changes the other, and only the
                                 // identity of the file tells.
                                 fs::create_hard_link(i.At(Activities + "Morning.act"), i.At("reports/m.wri"));
                                 return i.At("reports/m.wri");
                               },
                               InRoute});
  places.push_back(ReportPlace{"TrainsThatIsALink",
                               [](test::Installation& i) {
                                 // As with the folders above, but for TRAINS as a whole: the
                                 // consist is named by where it really lies, under reports/stock.
                                 fs::rename(i.At("TRAINS"), i.At("reports/stock"));
                                 fs::create_directory_symlink(i.At("reports/stock"), i.At("TRAINS"));
                                 return i.At("reports/stock/CONSISTS/Fret1.con");
                               },
                               InTrains});
#endif
  // Which cases exist depends on the system: short names and the long path prefix on Windows,
  // links and letter case elsewhere. A name must be unique in the list, as it becomes part of the
  // test's name.
  return places;
}

// The page follows the report's rules: where the report is refused, so is
// the page, before anything is read or renamed (the report, elsewhere,
// holds only its header); elsewhere it is written.
TEST_P(ReportPlaceTable, RefusesThePageThereToo) {
  const ReportPlace& c = GetParam();
  const fs::path page = c.place(install);
  // The report goes to a folder outside the installation, where it is allowed, so a refusal can
  // only be about the page. It also keeps the report out of the snapshot.
  const test::TempFolder reports;
  const test::Tree before = Tree();
  const int status = Run({"--rename", c.route ? c.route(install) : Arg(Route()), "--report", Arg(reports.Path() / "r.wri"),
                          "--html", Arg(page)});
  if (*c.refusal != '\0') {
    EXPECT_EQ(status, cli::NotChecked);
    ASSERT_EQ(err.LinesOf().size(), 1u) << test::U8(err.Text);
    std::string refusal = c.refusal;
    const std::string report = "le rapport ne peut pas être écrit";
    // The page's message differs from the report's only in these words, so the expected text is
    // derived from the same table. Every refusal in the table must contain the replaced words; if
    // one did not, the search would find nothing and replace would throw.
    refusal.replace(refusal.find(report), report.size(), "la page ne peut pas être écrite");
    EXPECT_TRUE(err.LinesOf()[0].starts_with(refusal)) << err.LinesOf()[0];
    EXPECT_EQ(out.Text, u"");
    EXPECT_EQ(Tree(), before);
    // The report's place was acceptable, yet no report may stay behind from a run that was refused
    // because of its page.
    EXPECT_FALSE(fs::exists(reports.Path() / "r.wri"));
    return;
  }
  EXPECT_EQ(status, 1) << test::U8(err.Text);
  EXPECT_TRUE(test::ReadBytes(page).starts_with("<!doctype html>"));
}

// The case's name becomes the end of the test's name, where GoogleTest takes only letters, digits
// and underscores. That is why the names in the tables are written as one word.
INSTANTIATE_TEST_SUITE_P(Cases, ReportPlaceTable, testing::ValuesIn(ReportPlaces()),
                         [](const testing::TestParamInfo<ReportPlace>& p) { return std::string(p.param.name); });

#ifdef _WIN32
// The route through another drive letter for its folder, as subst gives one.
TEST_F(HostileRun, TheRouteThroughASubstitutedDriveIsTheRouteItLeadsTo) {
  const std::wstring drive = L"Q:";
  const std::wstring root = fs::path(install.Root()).make_preferred().wstring();
  if (!DefineDosDeviceW(0, drive.c_str(), root.c_str())) GTEST_SKIP() << "no drive letter can be substituted here";
  // A successful call does not prove that the letter leads anywhere, so the route is looked up
  // through it before the test relies on it.
  if (GetFileAttributesW(L"Q:\\ROUTES\\DEMO\\ACTIVITIES") == INVALID_FILE_ATTRIBUTES) {
    // As under Wine, which takes the call but leads the letter nowhere.
    DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, drive.c_str(), root.c_str());
    GTEST_SKIP() << "the substituted drive leads nowhere here";
  }
  const test::Tree before = Tree();
  const int status = Run({"--rename", "Q:\\ROUTES\\DEMO", "--report", Arg(install.At(Activities + "Morning.act"))});
  // Removed before the checks, since a failing ASSERT leaves the function at once and the drive
  // letter would stay defined after the test.
  DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, drive.c_str(), root.c_str());
  EXPECT_EQ(status, cli::NotChecked);
  ASSERT_EQ(err.LinesOf().size(), 1u) << test::U8(err.Text);
  EXPECT_TRUE(err.LinesOf()[0].starts_with(InRoute)) << err.LinesOf()[0];
  EXPECT_EQ(Tree(), before);
}
#endif

#ifndef _WIN32
// The route given through a link is the route it leads to.
TEST_F(HostileRun, TheRouteGivenThroughALinkIsTheRouteItLeadsTo) {
  // The link is made before the snapshot and lies beside the real route. The report is named by
  // the real path and the route by the link, so the two share no folder below ROUTES until the
  // link is resolved.
  fs::create_directory_symlink(install.At("ROUTES/DEMO"), install.At("ROUTES/LINKED"));
  const test::Tree before = Tree();
  EXPECT_EQ(Run({"--rename", Arg(install.At("ROUTES/LINKED")), "--report", Arg(install.At(Activities + "Morning.act"))}),
            cli::NotChecked);
  ASSERT_EQ(err.LinesOf().size(), 1u);
  EXPECT_TRUE(err.LinesOf()[0].starts_with(InRoute)) << err.LinesOf()[0];
  EXPECT_EQ(Tree(), before);
}
#endif

// --- A report that cannot be written ----------------------------------------

struct UnwritableReport {
  const char* name;
  // The result holds either a path or the reason why there is none; with no path the test is
  // skipped and gives that reason, so a system without such files does not count as a failure.
  std::function<test::Made(test::Installation&)> place;  // or why this system cannot make it
};

void PrintTo(const UnwritableReport& c, std::ostream* os) { *os << c.name; }

class UnwritableReportTable : public HostileRun, public testing::WithParamInterface<UnwritableReport> {};

// The header is the test: nothing is read, nothing renamed.
TEST_P(UnwritableReportTable, StopsBeforeAnythingIsReadOrRenamed) {
  // The place is made before the snapshot, so the folder, link or pipe put there belongs to what
  // must be unchanged afterwards.
  const test::Made report = GetParam().place(install);
  if (!report.Path) GTEST_SKIP() << report.Unmade;
  const test::Tree before = Tree();
  EXPECT_EQ(Run({"--rename", Arg(Route()), "--report", Arg(*report.Path)}), cli::NotChecked);
  ASSERT_EQ(err.LinesOf().size(), 1u) << test::U8(err.Text);
  // Each says why (NotCheckedTable).
  EXPECT_TRUE(err.LinesOf()[0].starts_with("norwelt-check : le rapport ne peut pas être écrit")) << err.LinesOf()[0];
  // The message must end with the path just as it was given, so the user can recognise the
  // argument.
  EXPECT_TRUE(err.LinesOf()[0].ends_with(Arg(*report.Path))) << err.LinesOf()[0];
  EXPECT_EQ(out.Text, u"");
  EXPECT_EQ(Tree(), before);
}

// The same for the page: refused, nothing is read or renamed.
TEST_P(UnwritableReportTable, AsThePageStopsBeforeAnythingIsReadOrRenamed) {
  const test::Made made = GetParam().place(install);
  if (!made.Path) GTEST_SKIP() << made.Unmade;
  const fs::path page = *made.Path;
  const test::TempFolder reports;
  const test::Tree before = Tree();
  // The report is sent to an allowed place outside the installation, so the one line on standard
  // error has to be about the page.
  EXPECT_EQ(Run({"--rename", Arg(Route()), "--report", Arg(reports.Path() / "r.wri"), "--html", Arg(page)}),
            cli::NotChecked);
  ASSERT_EQ(err.LinesOf().size(), 1u) << test::U8(err.Text);
  EXPECT_TRUE(err.LinesOf()[0].starts_with("norwelt-check : la page ne peut pas être écrite")) << err.LinesOf()[0];
  EXPECT_EQ(out.Text, u"");
  EXPECT_EQ(Tree(), before);
}

std::vector<UnwritableReport> UnwritableReports() {
  std::vector<UnwritableReport> reports{
      UnwritableReport{"AFolder",
                       [](test::Installation& i) {
                         i.MakeFolder("reports/r.wri");
                         return i.At("reports/r.wri");
                       }},
      UnwritableReport{"ALinkToAFile",
                       [](test::Installation& i) {
                         // The link's target has content of its own and lies inside the
                         // installation. Had the run written through the link, the snapshot would
                         // differ at this file.
                         i.WriteBytes("reports/victim.txt", "à garder");
                         return test::SymbolicLink(i.At("reports/r.wri"), i.At("reports/victim.txt"));
                       }},
  };
#ifndef _WIN32
  // On this device opening succeeds and writing fails for lack of space, so a check that only
  // opens the file would let it pass.
  reports.push_back(UnwritableReport{"AFullDisk", [](test::Installation&) { return test::Device("/dev/full"); }});
  // Opening a pipe for writing normally waits until someone reads from it, and nobody does here.
  // The run has to recognise it and refuse, or the test would hang.
  reports.push_back(UnwritableReport{"AFifo", [](test::Installation& i) { return test::Fifo(i.At("reports/r.wri")); }});
#endif
  return reports;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableReportTable, testing::ValuesIn(UnwritableReports()),
                         [](const testing::TestParamInfo<UnwritableReport>& p) { return std::string(p.param.name); });

// A report that stops being written: the activities before are renamed as
// asked, none after; the summary says which, and why.
TEST_F(HostileRun, AReportThatFailsDuringTheRunStopsTheRenames) {
  // Alpha comes before Morning and Zulu in the run, so there is one unplayable activity on each
  // side of the point where the report fails.
  install.WriteSimFile(Activities + "Alpha.act", {"\tName ( \"Alpha\" )", "\tWagonData ( Gone Away )"});
  const test::Tree before = Tree();
  // A run without faults, renaming nothing, tells where Zulu's lines begin.
  ASSERT_EQ(Run({Arg(Route()), "--report", Arg(install.At("reports/r.wri")), "--quiet"}), cli::SomeUnplayable);
  const std::string report = test::ReadBytes(install.At("reports/r.wri"));
  // The report is searched as raw bytes in Windows-1252, where \xE9 is the accented e; the same
  // text in UTF-8 would not be found.
  const std::size_t zulu = report.find("Nom du fichier de l'activit\xE9 : Zulu.act");
  ASSERT_NE(zulu, std::string::npos);
  // Counts the line breaks before Zulu's file line, which gives the number of lines above it. If
  // that were 30, the limit set below would be 2 + (30 - 1 - 7) = 24 writes, and the 25th, for the
  // separator, would fail. A change in the header's length or in how it is written has to be
  // followed in that sum.
  const auto line = static_cast<int>(std::count(report.begin(), report.begin() + static_cast<long>(zulu), '\n'));
  // Two writes for the header (the test, then the run's own) and one a
  // message after it: Zulu's separator, the line before its file's, fails,
  // once Alpha has been renamed.
  ReportWritesLeft = 2 + (line - 1 - 7);
  // The first run's summary is still in the output and would make the JSON below impossible to
  // parse.
  out.Text.clear();
  EXPECT_EQ(Run({"--rename", "--json", "--json-version", "1", Arg(Route()), "--report", Arg(install.At("reports/r.wri"))}), cli::NotChecked);
  test::Tree expected = before;
  const std::string alpha = Activities + "Alpha.act";
  // Only Alpha moves in the expected tree. Zulu.act keeps its name, as its own lines could no
  // longer be written to the report.
  expected[alpha + ".old"] = expected[alpha];
  expected.erase(alpha);
  test::Tree after = Tree();
  // The snapshot is older than the first run, so it has no report; the entry is taken out before
  // the comparison.
  after.erase("reports/r.wri");
  EXPECT_EQ(after, expected);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(out.Text));
  // Version 1 of the document lists the activities at its top. They are in the order of the run:
  // Alpha at 0, Morning at 1, Zulu at 2.
  ASSERT_EQ(doc["activities"].size(), 3u);
  EXPECT_EQ(doc["activities"][0]["renamed"], true);
  EXPECT_EQ(doc["activities"][0]["renameFailure"], nullptr);
  EXPECT_EQ(doc["activities"][2]["file"], "Zulu.act");
  EXPECT_EQ(doc["activities"][2]["renamed"], false);
  EXPECT_EQ(doc["activities"][2]["renameFailure"], "reportNotWritable");
}

// --- Files that are there but cannot be read --------------------------------

struct UnreadableFile {
  const char* name;
  // Gets the whole fixture and not only the installation, because some cases change a file and
  // others set a fault for the coming run.
  std::function<void(HostileRun&)> make;
  std::string listed;  // the summary's line for the file
  nlohmann::json unreadable;
};

void PrintTo(const UnreadableFile& c, std::ostream* os) { *os << c.name; }

class UnreadableFileTable : public HostileRun, public testing::WithParamInterface<UnreadableFile> {};

// The lengths are given by hand because the last piece contains null characters: without its 6,
// the string would end after the first two bytes.
const std::string Compressed = std::string("\xFF\xFE", 2) + test::Utf16Le(u"SIMISA@F") + std::string("\x10\x27\0\0\x78\x9C", 6);

TEST_P(UnreadableFileTable, MakesTheActivityUnverifiedAndTheStatusOne) {
  const UnreadableFile& c = GetParam();
  // Leaves Morning.act as the only activity, which is why the counts below read 1 of 1 and the
  // JSON has its result at index 0.
  fs::remove(install.At(Activities + "Zulu.act"));
  c.make(*this);
  const test::Tree before = Tree();
  EXPECT_EQ(Run({"--rename", "--quiet", Arg(Route()), "--report", Arg(install.At("reports/r.wri"))}),
            cli::SomeUnplayable);
  const Lines lines = out.LinesOf();
  EXPECT_TRUE(Has(lines, "Activités non vérifiées : 1 sur 1")) << test::U8(out.Text);
  EXPECT_TRUE(Has(lines, "Morning.act : Morning run")) << test::U8(out.Text);
  EXPECT_TRUE(Has(lines, c.listed)) << test::U8(out.Text);
  EXPECT_FALSE(Has(lines, "Toutes les activités sont jouables : 1 sur 1"));
  test::Tree after = Tree();
  after.erase("reports/r.wri");
  // The activity keeps its name in spite of --rename: one that could not be verified is not
  // treated as unplayable, although the exit status is the same.
  EXPECT_EQ(after, before);

  out.Text.clear();
  EXPECT_EQ(Run({"--json", "--json-version", "1", Arg(Route()), "--report", Arg(install.At("reports/r.wri"))}), cli::SomeUnplayable);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(out.Text));
  // The activity is counted under unverified alone. Further down "playable" is false for it too,
  // so a reader of the document needs "verified" to tell it from an unplayable one.
  EXPECT_EQ(doc["outcomes"], (nlohmann::json{{"playable", 0}, {"unplayable", 0}, {"unverified", 1}}));
  EXPECT_EQ(doc["activities"][0]["playable"], false);
  EXPECT_EQ(doc["activities"][0]["verified"], false);
  EXPECT_EQ(doc["activities"][0]["unreadable"], c.unreadable);
}

// Gives an array with one object in it. The paths use forward slashes on every system, while the
// summary's lines for the same files use the system's own separator.
nlohmann::json Item(const char* kind, const std::string& folder, const std::string& file) {
  return nlohmann::json::array({{{"kind", kind}, {"path", folder + "/" + file}, {"folder", folder}, {"file", file}}});
}

// Each case spoils one file that Morning.act needs, by its content, its size, or a fault set for
// the run. The size case takes the bound plus one byte, the first size that is too large. The
// expected lines start from a std::string so that adding the separator appends a character.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFileTable,
    testing::Values(
        UnreadableFile{"CompressedConsist",
                       [](HostileRun& r) { r.install.WriteBytes("TRAINS/CONSISTS/Fret1.con", Compressed); },
                       "  rame       : " + std::string("TRAINS") + static_cast<char>(NativeSeparator) + "CONSISTS" +
                           static_cast<char>(NativeSeparator) + "Fret1.con (ne peut pas être lu)",
                       Item("consist", "TRAINS/CONSISTS", "Fret1.con")},
        UnreadableFile{"ConsistOverTheSizeBound",
                       [](HostileRun& r) { test::SetFileSize(r.install.At("TRAINS/CONSISTS/Fret 1.con"), MaxTextFileBytes + 1); },
                       "  rame       : " + std::string("TRAINS") + static_cast<char>(NativeSeparator) + "CONSISTS" +
                           static_cast<char>(NativeSeparator) + "Fret 1.con (ne peut pas être lu)",
                       Item("consist", "TRAINS/CONSISTS", "Fret 1.con")},
        UnreadableFile{"ConsistWithoutTheRightToRead",
                       [](HostileRun& r) { r.UnreadableEndings = {u"Fret1.con"}; },
                       "  rame       : " + std::string("TRAINS") + static_cast<char>(NativeSeparator) + "CONSISTS" +
                           static_cast<char>(NativeSeparator) + "Fret1.con (ne peut pas être lu)",
                       Item("consist", "TRAINS/CONSISTS", "Fret1.con")},
        UnreadableFile{"ConsistWhoseDateCannotBeRead",
                       [](HostileRun& r) { r.NoInfoEndings = {u"Fret1.con"}; },
                       "  rame       : " + std::string("TRAINS") + static_cast<char>(NativeSeparator) + "CONSISTS" +
                           static_cast<char>(NativeSeparator) + "Fret1.con (ne peut pas être lu)",
                       Item("consist", "TRAINS/CONSISTS", "Fret1.con")},
        UnreadableFile{"CompressedService",
                       [](HostileRun& r) { r.install.WriteBytes("ROUTES/DEMO/SERVICES/Local.srv", Compressed); },
                       "  service    : ROUTES" + std::string(1, static_cast<char>(NativeSeparator)) + "DEMO" +
                           static_cast<char>(NativeSeparator) + "SERVICES" + static_cast<char>(NativeSeparator) +
                           "Local.srv (ne peut pas être lu)",
                       Item("service", "ROUTES/DEMO/SERVICES", "Local.srv")},
        UnreadableFile{"ServiceWithoutTheRightToRead",
                       [](HostileRun& r) { r.UnreadableEndings = {u"Morning.srv"}; },
                       "  service    : ROUTES" + std::string(1, static_cast<char>(NativeSeparator)) + "DEMO" +
                           static_cast<char>(NativeSeparator) + "SERVICES" + static_cast<char>(NativeSeparator) +
                           "Morning.srv (ne peut pas être lu)",
                       Item("service", "ROUTES/DEMO/SERVICES", "Morning.srv")}),
    [](const testing::TestParamInfo<UnreadableFile>& p) { return std::string(p.param.name); });

// An activity that misses a file is unplayable, and its unreadable files are listed with it.
TEST_F(HostileRun, AnUnplayableActivityListsItsUnreadableFilesToo) {
  install.WriteBytes("TRAINS/CONSISTS/Fret1.con", Compressed);
  EXPECT_EQ(Run({"--quiet", Arg(Route()), "--report", Arg(install.At("reports/r.wri"))}), cli::SomeUnplayable);
  const Lines lines = out.LinesOf();
  // Each activity is counted in one group only: Zulu, which lacks a wagon, among the unplayable,
  // and Morning, whose consist is there but cannot be read, among the unverified. Both are out of
  // the same two.
  EXPECT_TRUE(Has(lines, "Activités non jouables : 1 sur 2"));
  EXPECT_TRUE(Has(lines, "Activités non vérifiées : 1 sur 2"));
  EXPECT_TRUE(Has(lines, "Zulu.act : Zulu"));
  EXPECT_TRUE(Has(lines, "Morning.act : Morning run"));
}

// --- Renames that fail ---------------------------------------------------

struct FailedRename {
  const char* name;
  std::function<void(HostileRun&)> make;
  const char* why;  // in the summary
  const char* key;  // in the JSON document
};

void PrintTo(const FailedRename& c, std::ostream* os) { *os << c.name; }

class FailedRenameTable : public HostileRun, public testing::WithParamInterface<FailedRename> {};

TEST_P(FailedRenameTable, SaysThatItFailedAndWhyWithQuietAndJson) {
  const FailedRename& c = GetParam();
  // The fault is still in place for the second run, since it is either a file in the installation
  // or a member copied at each run. Both runs must fail to rename in the same way.
  c.make(*this);
  const test::Tree before = Tree();
  EXPECT_EQ(Run({"--rename", "-q", Arg(Route()), "--report", Arg(install.At("reports/r.wri"))}), cli::SomeUnplayable);
  // The reason must show even with -q, on the activity's own line and together with the name that
  // was tried.
  EXPECT_TRUE(Has(out.LinesOf(), std::string("Zulu.act : Zulu (non renommée en Zulu.act.old : ") + c.why + ")"))
      << test::U8(out.Text);
  out.Text.clear();
  EXPECT_EQ(Run({"--rename", "--json", "--json-version", "1", Arg(Route()), "--report", Arg(install.At("reports/r.wri"))}),
            cli::SomeUnplayable);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(out.Text));
  // Zulu is at index 1 here, after Morning; the key is a fixed word for programs, whatever the
  // language of the summary.
  EXPECT_EQ(doc["activities"][1]["renamed"], false);
  EXPECT_EQ(doc["activities"][1]["renameFailure"], c.key);
  test::Tree after = Tree();
  after.erase("reports/r.wri");
  // Also shows that a file already holding the new name was not overwritten: its old content is
  // part of the snapshot.
  EXPECT_EQ(after, before);
}

// The first two cases meet a real file in the way, the second in other letters, which must count
// as taken even where the file system would allow both names. The last two set the status
// directly, as such failures are hard to bring about on every system.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRenameTable,
    testing::Values(
        FailedRename{"TargetExists", [](HostileRun& r) { r.install.WriteBytes(Activities + "Zulu.act.old", "ancien"); },
                     "un fichier ou un dossier de ce nom existe déjà", "targetExists"},
        FailedRename{"TargetExistsInOtherLetters",
                     [](HostileRun& r) { r.install.WriteBytes(Activities + "ZULU.ACT.OLD", "ancien"); },
                     "un fichier ou un dossier de ce nom existe déjà", "targetExists"},
        FailedRename{"Denied", [](HostileRun& r) { r.RenameFault = RenameStatus::Denied; },
                     "le système le refuse (droits, support en lecture seule)", "denied"},
        FailedRename{"OtherError", [](HostileRun& r) { r.RenameFault = RenameStatus::Failed; }, "erreur du système",
                     "failed"}),
    [](const testing::TestParamInfo<FailedRename>& p) { return std::string(p.param.name); });

// The report's name taken by what is no file of its own after the trial
// of its header, before the route's run starts: the run reads nothing, and
// says why it checked nothing as it is.
TEST_F(HostileRun, AReportRefusedAtTheStartOfTheRoutesRunIsSaidSoAndNothingIsRead) {
  const test::Tree before = Tree();
  // One write goes through, the trial of the header, and the refusal meets the next one, the run's
  // own header. With 0 the trial itself would be refused, which is the case of the table further
  // up.
  ReportWritesBeforeRefusal = 1;
  const fs::path report = install.At("reports/r.wri");
  EXPECT_EQ(Run({"--rename", Arg(Route()), "--report", Arg(report)}), cli::NotChecked);
  EXPECT_EQ(err.LinesOf(), Lines{"norwelt-check : le rapport ne peut pas être écrit, ce n'est pas un fichier à lui "
                                 "seul (un lien, un dossier, un tube...) : " + Arg(report)});
  // The one line the run's view holds.
  EXPECT_EQ(out.LinesOf(), Lines{"ERREUR : Le fichier ne peut pas être écrit : " + Arg(report)});
  test::Tree after = Tree();
  // The trial may have left its header behind, so the report is not compared. Everything else,
  // Zulu.act's name included, must be as before.
  after.erase("reports/r.wri");
  EXPECT_EQ(after, before);
}

// --- Route arguments that cannot be a route ---------------------------------

struct BadRoute {
  const char* name;
  // Gives the whole argument list and not just the route, because one case needs a good route and
  // an empty value for --report.
  std::function<std::vector<std::string>(HostileRun&)> args;
  const char* said;
};

void PrintTo(const BadRoute& c, std::ostream* os) { *os << c.name; }

class BadRouteTable : public HostileRun, public testing::WithParamInterface<BadRoute> {};

TEST_P(BadRouteTable, SaysWhatIsWrong) {
  const std::vector<std::string> args = GetParam().args(*this);
  const test::Tree before = Tree();
  EXPECT_EQ(Run(args), cli::NotChecked);
  // One line is required, so a bad argument is reported once and not again by a later step of the
  // run.
  ASSERT_EQ(err.LinesOf().size(), 1u) << test::U8(err.Text);
  EXPECT_TRUE(err.LinesOf()[0].starts_with(GetParam().said)) << err.LinesOf()[0];
  EXPECT_EQ(Tree(), before);
}

// Ends with the opening bracket: what stands inside it is left open.
const char* const TooLong = "norwelt-check : le chemin de l'itinéraire est plus long que le système ne l'accepte (";

std::vector<BadRoute> BadRoutes() {
  std::vector<BadRoute> routes{
      BadRoute{"EmptyRoute",
               [](HostileRun& r) { return std::vector<std::string>{"", "--report", Arg(r.install.At("reports/r.wri"))}; },
               "norwelt-check : un argument vide (\"\") a été donné à la place du dossier d'un itinéraire"},
      BadRoute{"EmptyReport", [](HostileRun& r) { return std::vector<std::string>{Arg(r.Route()), "--report", ""}; },
               "norwelt-check : un argument vide (\"\") a été donné à --report à la place d'un fichier"},
      // A name longer than any the system takes.
      BadRoute{"RouteNameTooLong",
               [](HostileRun& r) {
                 // 300 characters in a single name, where common file systems stop at 255. The
                 // path as a whole stays short, so it is the name that is refused.
                 return std::vector<std::string>{Arg(r.install.At("ROUTES/" + std::string(300, 'x'))), "--report",
                                                 Arg(r.install.At("reports/r.wri"))};
               },
               TooLong},
  };
#ifndef _WIN32
  // Longer than Linux takes a path; Windows takes 32767 characters.
  routes.push_back(BadRoute{"RoutePathTooLong",
                            [](HostileRun& r) {
                              std::string deep;
                              // Forty folders of 200 letters and a slash make 8040 characters,
                              // beyond the 4096 that Linux takes for a path. Each name stays under
                              // 255, so the length of the whole is the only thing wrong. The
                              // letters start again at "a" after 26 folders.
                              for (int i = 0; i < 40; ++i) deep += std::string(200, static_cast<char>('a' + i % 26)) + "/";
                              return std::vector<std::string>{Arg(r.install.At("ROUTES/" + deep + "DEMO")), "--report",
                                                              Arg(r.install.At("reports/r.wri"))};
                            },
                            TooLong});
#endif
  return routes;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadRouteTable, testing::ValuesIn(BadRoutes()),
                         [](const testing::TestParamInfo<BadRoute>& p) { return std::string(p.param.name); });

// --- Names that would steer the terminal -----------------------------------

struct SteeringName {
  const char* name;
  std::string text;      // in the activity's name, as UTF-8
  // A single UTF-16 unit, which suffices for the characters in the table and is what the collected
  // output is searched for.
  char16_t control;      // the character that must not reach the output raw
  const char* shown;     // what the screen shows in its place, as UTF-8
};

void PrintTo(const SteeringName& c, std::ostream* os) { *os << c.name; }

class SteeringNameTable : public HostileRun, public testing::WithParamInterface<SteeringName> {};

TEST_P(SteeringNameTable, ReachesNoOutputRawAndJsonKeepsItEscaped) {
  const SteeringName& c = GetParam();
  // Replaces the fixture's Zulu.act with one whose name carries the character. It still lacks its
  // wagon, so it stays unplayable and its name is printed in the summary.
  install.WriteSimFile(Activities + "Zulu.act", {"\tName ( \"Zulu" + c.text + "\" )", "\tWagonData ( Gone Away )"});
  const test::Tree before = Tree();
  for (const std::string mode : {"", "-q", "--json"}) {
    // Without this, text from the mode before would still be there, and the JSON could not be
    // parsed.
    out.Text.clear();
    std::vector<std::string> args{Arg(Route()), "--report", Arg(install.At("reports/r.wri"))};
    if (!mode.empty()) args.push_back(mode);
    EXPECT_EQ(Run(args), cli::SomeUnplayable) << mode;
    // Applies to the JSON too: the character may appear there only as an escape, which the parser
    // below turns back into the name as it was.
    EXPECT_EQ(out.Text.find(c.control), std::u16string::npos) << mode;
    if (mode == "--json") {
      // Escaped, the document still gives the name as the file has it.
      const nlohmann::json doc = nlohmann::json::parse(test::U8(out.Text));
      // Without --json-version the activities are listed under their route, not at the top of the
      // document as in version 1.
      EXPECT_EQ(doc["routes"][0]["activities"][1]["name"], "Zulu" + c.text);
    } else {
      // Only the one character is replaced and the rest of the sequence stays as plain text: for
      // the first case the line ends in the replacement character followed by "31m".
      EXPECT_TRUE(Has(out.LinesOf(), std::string("Zulu.act : Zulu") + c.shown + "31m")) << mode << test::U8(out.Text);
    }
  }
  test::Tree after = Tree();
  after.erase("reports/r.wri");
  // No run here has --rename, so nothing but the report may differ after all three.
  EXPECT_EQ(after, before);
}

// The byte escapes and "31m" are separate literals on purpose: a hexadecimal escape takes every
// hexadecimal digit after it, so "\x9B31m" would be read as one number. Characters that change
// direction or start a sequence are shown as U+FFFD, while line ends and DEL get a visible sign of
// their own.
INSTANTIATE_TEST_SUITE_P(Cases, SteeringNameTable,
                         testing::Values(SteeringName{"ControlSequenceIntroducer", "\xC2\x9B" "31m", u'\u009B', "\uFFFD"},
                                         SteeringName{"RightToLeftOverride", "\xE2\x80\xAE" "31m", u'\u202E', "\uFFFD"},
                                         SteeringName{"RightToLeftIsolate", "\xE2\x81\xA7" "31m", u'\u2067', "\uFFFD"},
                                         // What a terminal takes for a line end, and DEL.
                                         SteeringName{"LineSeparator", "\xE2\x80\xA8" "31m", u'\u2028', "\u2424"},
                                         SteeringName{"ParagraphSeparator", "\xE2\x80\xA9" "31m", u'\u2029', "\u00B6"},
                                         SteeringName{"Delete", "\x7F" "31m", u'\u007F', "\u2421"}),
                         [](const testing::TestParamInfo<SteeringName>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace norwelt
