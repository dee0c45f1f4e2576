// Names on Linux as Windows, where the simulator's files were made, takes
// them: a folder unzipped with its name in Windows-1252 bytes is the one a
// simulator file names in Unicode; a name asked for with dots or spaces at
// its end is the name without them; and a rename to "x.act.old" is refused
// when "X.ACT.OLD" is there. Every case leaves the installation as it was,
// but for the renames it asks for.
#include <gtest/gtest.h>

#include "engine/activities/Checks.h"
#include "engine/files/TextCodec.h"
#include "engine/run/Outcomes.h"
#include "tests/support/Fixture.h"
#include "tests/support/TreeSnapshot.h"

#ifndef _WIN32
namespace norwelt {
namespace {

using test::U16;
using test::U8;

const std::string Activities = "ROUTES/DEMO/ACTIVITIES/";

struct StockCase {
  const char* name;
  std::vector<std::string> folders;  // made under TRAINSET, each holding Loco.eng
  std::string reference;             // the EngineData value
  bool found;
};

void PrintTo(const StockCase& c, std::ostream* os) { *os << c.name; }

class FolderNameTable : public testing::TestWithParam<StockCase> {};

TEST_P(FolderNameTable, FindsTheFolderWindowsWouldOpen) {
  const StockCase& c = GetParam();
  test::Installation install;
  for (const std::string& folder : c.folders) install.AddStock(folder, "Loco.eng");
  install.WriteSimFile(Activities + "a.act", {"\tEngineData ( " + c.reference + " )"});
  const test::Tree before = test::TreeOf(install.Root());
  test::RunHarness harness;
  SetRouteFolder(harness.Run(), install.RouteFolder());
  CheckActivities(harness.Run());
  EXPECT_EQ(OutcomeOf(harness.Run().Findings.Activities.at(0)) == Outcome::Playable, c.found);
  EXPECT_EQ(harness.Display.Prompts.empty(), c.found);
  EXPECT_EQ(test::TreeOf(install.Root()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderNameTable,
    testing::Values(
        StockCase{"Windows1252Folder", {"Gar\xE9"}, "Loco \"Gar\xC3\xA9\"", true},
        StockCase{"Windows1252FolderInOtherLetters", {"GAR\xC9"}, "Loco gar\xC3\xA9", true},
        StockCase{"Windows1252EuroSign", {"Prix\x80"}, "Loco Prix\xE2\x82\xAC", true},
        StockCase{"Windows1252LongName", {"Locomotives de la r\xE9gion Ouest"},
                  "Loco \"Locomotives de la r\xC3\xA9gion Ouest\"", true},
        StockCase{"AnotherLetterIsAnotherName", {"Gar\xE8"}, "Loco Gar\xC3\xA9", false},
        // The five bytes without a character stand for no letter of a simulator file.
        StockCase{"ByteWithoutACharacter", {"Gar\x81"}, "Loco Gar?", false},
        StockCase{"TrailingDot", {"F"}, "Loco F.", true},
        StockCase{"TrailingSpace", {"F"}, "Loco \"F \"", true},
        StockCase{"TrailingDotsAndSpaces", {"F"}, "Loco \"F. . \"", true},
        StockCase{"TrailingDotOnAWindows1252Folder", {"Gar\xE9"}, "Loco Gar\xC3\xA9.", true},
        StockCase{"LeadingDotIsKept", {"F"}, "Loco .F", false},
        StockCase{"InnerSpaceIsKept", {"FF"}, "Loco \"F F\"", false}),
    [](const testing::TestParamInfo<StockCase>& p) { return std::string(p.param.name); });

struct OldCase {
  const char* name;
  std::string activity;  // the unplayable activity, as the system spells it
  std::string inTheWay;  // a file already there
};

void PrintTo(const OldCase& c, std::ostream* os) { *os << c.name; }

class OldNameTable : public testing::TestWithParam<OldCase> {};

TEST_P(OldNameTable, ARenameToANameThereInOtherLettersIsRefused) {
  const OldCase& c = GetParam();
  test::Installation install;
  install.WriteSimFile(Activities + c.activity, {"\tWagonData ( x Gone )"});
  install.WriteBytes(Activities + c.inTheWay, "earlier");
  const test::Tree before = test::TreeOf(install.Root());
  test::RunHarness harness;
  harness.Display.Answers = {Answer::Yes};
  SetRouteFolder(harness.Run(), install.RouteFolder());
  CheckActivities(harness.Run());
  EXPECT_EQ(test::TreeOf(install.Root()), before);
  const ActivityFindings& found = harness.Run().Findings.Activities.at(0);
  EXPECT_FALSE(found.Renamed);
  const std::vector<std::string> report = harness.ReportLines();
  EXPECT_NE(std::find(report.begin(), report.end(),
                      "ERREUR : Le fichier de l'activité n'a pas pu être renommé en : " + U8(ShownText(NameToText(c.activity))) + ".old"),
            report.end());
}

INSTANTIATE_TEST_SUITE_P(Cases, OldNameTable,
                         testing::Values(OldCase{"UpperCase", "x.act", "X.ACT.OLD"},
                                         OldCase{"OnlyTheSuffix", "x.act", "x.act.OLD"},
                                         OldCase{"OnlyTheStem", "Matin.act", "MATIN.act.old"},
                                         OldCase{"AccentedInOtherLetters", "\xC3\xA9t\xC3\xA9.act", "\xC3\x89T\xC3\x89.ACT.OLD"},
                                         // The name unzipped in Windows-1252 is the same name to Windows.
                                         OldCase{"Windows1252Activity", "Gar\xE9.act", "GAR\xC3\x89.ACT.OLD"}),
                         [](const testing::TestParamInfo<OldCase>& p) { return std::string(p.param.name); });

// Renamed in one run, every activity is found and renamed once, and the
// ones still to come are read, however many came before them.
TEST(OldNames, ARunRenamesEveryUnplayableActivityOfALargeFolder) {
  test::Installation install;
  test::Tree expected;
  for (int i = 0; i < 300; ++i) {
    const std::string name = "a" + std::to_string(i) + ".act";
    install.WriteSimFile(Activities + name, {"\tWagonData ( x Gone" + std::to_string(i) + " )"});
  }
  install.WriteSimFile(Activities + "good.act", {"\tName ( \"good\" )"});
  for (const auto& [path, seen] : test::TreeOf(install.Root())) {
    const bool unplayable = path.starts_with(Activities + "a");
    expected[unplayable && path.ends_with(".act") ? path + ".old" : path] = seen;
  }
  test::RunHarness harness;
  // Two prompts each: the folder, then the file.
  harness.Display.Answers.assign(600, Answer::Yes);
  SetRouteFolder(harness.Run(), install.RouteFolder());
  CheckActivities(harness.Run());
  EXPECT_EQ(test::TreeOf(install.Root()), expected);
  EXPECT_EQ(harness.Run().Tally.Activities, 301u);
}

}  // namespace
}  // namespace norwelt
#endif
