// A run over the bundled demo installation, compared byte for byte with the
// report and the prompts committed beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/activities/Checks.h"
#include "engine/files/TextCodec.h"
#include "engine/run/Outcomes.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

namespace fs = std::filesystem;

// Runs the activity check on a temporary copy of the sample installation and compares the outcome
// with committed expectations. The first test checks the report and prompt texts byte for byte,
// after fixing file times and masking the folder name, which would otherwise differ between runs.
// The second checks the same route's findings as data, activity by activity. Each test makes its
// own copy, so a run cannot change the samples or affect the other test.
const fs::path Samples = NORWELT_SAMPLES_DIR;

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again: "a/a" with "a" turned into "aa" gives "aa/aa". The searched text must not be
// empty, since it would be found at each position and the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Where a differing result is left for a maintainer to compare.
void KeepActual(const std::string& name, const std::string& bytes) {
  // Binary mode keeps the line ends as they were compared. The file goes to the directory the test
  // is run from.
  std::ofstream(fs::current_path() / name, std::ios::binary) << bytes;
}

TEST(DemoInstallation, ReportsEveryLineAndAsksEveryPromptAsCommitted) {
  test::TempFolder copy;
  fs::copy(Samples / "MSTS", copy.Path() / "MSTS", fs::copy_options::recursive);
  // The copied files carry the time of the copy. The report prints modification times, so they are
  // all set to the one that the committed report contains.
  for (const auto& entry : fs::recursive_directory_iterator(copy.Path())) {
    if (entry.is_regular_file()) {
      test::Installation::SetModifiedAt(entry.path(), {2002, 10, 26, 16, 20, 13});
    }
  }
  test::RunHarness harness;
  const fs::path route = copy.Path() / "MSTS" / "ROUTES" / "NORDLAND";
  SetRouteFolder(harness.Run(), route.u16string());
  CheckActivities(harness.Run());

  // The route folder and the separator after it are this machine's.
  std::string report = Replace(harness.ReportBytes(), EncodeWindows1252(route.u16string()), "@ROUTE@");
  // The separator after the folder depends on the platform, so a backslash becomes the slash used
  // in the committed report.
  report = Replace(report, "@ROUTE@\\", "@ROUTE@/");
  const std::string expectedReport = test::ReadBytes(Samples / "expected-report.wri");
  // Written before the check and just on a difference, so a passing run leaves no file behind. The
  // check does not end the test, and the prompts are compared even when the report differs.
  if (report != expectedReport) KeepActual("demo-report.actual.wri", report);
  EXPECT_EQ(report, expectedReport) << "the report of this run is in demo-report.actual.wri";

  std::string prompts;
  // The dashes mark where one prompt ends, and the last one has them too, so the committed file
  // must end with them.
  for (const std::u16string& prompt : harness.Display.Prompts) prompts += test::U8(prompt) + "----\r\n";
  const std::string expectedPrompts = test::ReadBytes(Samples / "expected-prompts.txt");
  if (prompts != expectedPrompts) KeepActual("demo-prompts.actual.txt", prompts);
  EXPECT_EQ(prompts, expectedPrompts) << "the prompts of this run are in demo-prompts.actual.txt";

  // No answer was Yes: every activity file is still there.
  std::set<fs::path> activities;
  for (const auto& entry : fs::directory_iterator(route / "ACTIVITIES")) {
    if (entry.is_regular_file()) activities.insert(entry.path().filename());
  }
  // Directory iteration has no fixed order, so the names are compared as a set.
  EXPECT_EQ(activities, (std::set<fs::path>{"Express du matin.act", "Fret de nuit.act", "Manoeuvres en gare.act"}));
}

}  // namespace
}  // namespace norwelt

namespace norwelt {
namespace {

// Turns an item into one comparable text, such as "engine DR_BR232|BR 232.eng (folder)". An item
// without a folder keeps the bar, as in "path |Sudby - Fjellvik.pat".
std::string Describe(const MissingItem& item) {
  return test::KindName(item.Kind) + " " + test::U8(item.Folder) + "|" + test::U8(item.File) +
         (item.FolderMissing ? " (folder)" : "");
}

// What the run found, as data for the programs that sum it up: the same
// as its prompts and error lines say.
TEST(DemoInstallation, FindingsNameEachActivityAndWhatItMisses) {
  test::TempFolder copy;
  fs::copy(Samples / "MSTS", copy.Path() / "MSTS", fs::copy_options::recursive);
  test::RunHarness harness;
  SetRouteFolder(harness.Run(), (copy.Path() / "MSTS" / "ROUTES" / "NORDLAND").u16string());
  CheckActivities(harness.Run());
  const RunFindings& findings = harness.Run().Findings;
  EXPECT_TRUE(findings.ActivitiesListed);
  EXPECT_EQ(findings.ActivityCount, 3u);
  // The loop below indexes the activities up to 3, so the test must end here if there are fewer.
  ASSERT_EQ(findings.Activities.size(), 3u);
  struct Expected {
    const char* file;
    const char* name;
    std::vector<std::string> missing;
  };
  // The missing items are compared in order. A missing stock folder gives a single item marked
  // "(folder)", although it leads to two prompts, and missing paths and services are listed
  // although they give none.
  const Expected expected[] = {
      {"Express du matin.act", "Express du matin", {}},
      {"Fret de nuit.act",
       "Fret de nuit",
       {"path |Sudby - Fjellvik.pat", "engine DR_BR232|BR 232.eng (folder)", "wagon Wagons_Fret|Rungenwagen.wag",
        "consist |Messagerie_perdue.con", "service |Navette disparue.srv"}},
      {"Manoeuvres en gare.act",
       "Manoeuvres en gare de Sudby",
       {"engine Locotracteurs|Koef_II.eng", "wagon Wagons_Service|Fourgon.wag (folder)",
        "wagon Citernes_Nord|Citerne_or.wag (folder)", "engine DB_V100|V200.eng", "engine SBB_Ae66|Ae_6_6.eng (folder)",
        "wagon Wagons_Fret|Gs_vert.wag"}},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const ActivityFindings& a = findings.Activities[i];
    EXPECT_EQ(test::U8(a.File), expected[i].file);
    EXPECT_EQ(test::U8(a.Name), expected[i].name);
    std::vector<std::string> missing;
    for (const MissingItem& m : a.Missing) missing.push_back(Describe(m));
    EXPECT_EQ(missing, expected[i].missing) << expected[i].file;
    // An activity must count as playable exactly when its list of missing items is empty.
    EXPECT_EQ(OutcomeOf(a) == Outcome::Playable, expected[i].missing.empty());
    EXPECT_FALSE(a.Renamed);
  }
}

}  // namespace
}  // namespace norwelt
