// Loose engines and wagons of an activity: their lines, fields, counts and
// prompts, and the rename and stop that the prompts ask for.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/activities/Checks.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

namespace fs = std::filesystem;
using test::U8;
using Lines = std::vector<std::string>;

// The lines an activity adds between its file line and its closing " ".
Lines ActivityBody(const test::RunHarness& harness) {
  // Cuts the report down to one activity's body. It needs a report with exactly one activity,
  // because the lines of a second one would stay in the result.
  Lines lines = harness.ReportLines();
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("Nom du fichier de l'activité : ");
  });
  // Drops everything up to and including the file line. That line must be present, since the
  // position after it is used without a check.
  lines.erase(lines.begin(), first + 1);
  // The last nine lines are the activity's closing " " and the end of the report. A change to the
  // closing lines of a report changes this number.
  lines.resize(lines.size() - 9);
  return lines;
}

// Writes activities that refer to stock directly, with no path, service or consist in between.
// Files and stock must be in place before RunOver, and the results are then read from harness.
class RollingStockTest : public testing::Test {
 protected:
  void Activity(const std::string& name, const Lines& lines) {
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/" + name, lines);
  }
  void RunOver() {
    SetRouteFolder(harness.Run(), install.RouteFolder());
    CheckActivities(harness.Run());
  }
  test::Installation install;
  test::RunHarness harness;
};

// One activity with the body and prompts it should give. The shared start of the prompts is
// checked in the test itself and left out of the expected tails.
struct LooseCase {
  const char* name;
  Lines activity;
  Lines expectedLines;
  Lines expectedPromptTails;  // each prompt from its folder line on
};

// GoogleTest uses this to print the parameter. Without it, a failure would show the raw bytes of
// the structure instead of the case name.
void PrintTo(const LooseCase& c, std::ostream* os) { *os << c.name; }

// RollingStockTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base.
class LooseConsistTable : public RollingStockTest, public testing::WithParamInterface<LooseCase> {};

TEST_P(LooseConsistTable, LogsAndPrompts) {
  install.AddStock("GE_Dash9", "Dash9.eng");
  install.AddStock("US_Boxcars", "Boxcar1.wag");
  // FolderPresentFileMissing needs a folder that exists but lacks Boxcar9.wag, so that it gets the
  // file prompt alone.
  install.AddStock("Empty", "");
  Activity("Morning.act", GetParam().activity);
  RunOver();
  EXPECT_EQ(ActivityBody(harness), GetParam().expectedLines);
  Lines tails;
  for (const std::u16string& prompt : harness.Display.Prompts) {
    const std::string text = U8(prompt);
    // "Rame libre : " has no value here, yet its line stays in the prompt. Each prompt must start
    // with these two lines before the rest is compared.
    const std::string head = "Nom du fichier de l'activité : Morning.act\r\nRame libre : \r\n";
    EXPECT_TRUE(text.starts_with(head)) << text;
    tails.push_back(text.substr(head.size()));
  }
  EXPECT_EQ(tails, GetParam().expectedPromptTails);
}

// The shared end of the expected prompts. It names Morning.act, the file that the test above
// writes for each case.
const std::string Ask = "L'activité n'est pas jouable.\r\nVoulez vous renommer le fichier de l'activité en : Morning.act.old\r\n";

// "Rame(s) libre(s) :" opens the list once, while "Rame libre :" comes before each engine and
// never before a wagon, so a wagon listed first has none. In the data the file name comes before
// the folder, but the report gives the folder first. Missing stock still gets its two report
// lines: the error is in the prompts alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LooseConsistTable,
    testing::Values(
        LooseCase{"FirstItemAWagon",
                  {"\tWagonData ( Boxcar1 US_Boxcars )"},
                  {"Rame(s) libre(s) :", "Nom du dossier du wagon : US_Boxcars", "Nom du fichier du wagon : Boxcar1.wag"},
                  {}},
        LooseCase{"SecondEngineLogsRameLibreAgain",
                  {"\tEngineData ( Dash9 GE_Dash9 )", "\tWagonData ( Boxcar1 US_Boxcars )",
                   "\tEngineData ( Dash9 GE_Dash9 )"},
                  {"Rame(s) libre(s) :", "Rame libre :", "Nom du dossier de la locomotive : GE_Dash9",
                   "Nom du fichier de la locomotive : Dash9.eng", "Nom du dossier du wagon : US_Boxcars",
                   "Nom du fichier du wagon : Boxcar1.wag", "Rame libre :",
                   "Nom du dossier de la locomotive : GE_Dash9", "Nom du fichier de la locomotive : Dash9.eng"},
                  {}},
        LooseCase{"FolderPresentFileMissing",
                  {"\tWagonData ( Boxcar9 Empty )"},
                  {"Rame(s) libre(s) :", "Nom du dossier du wagon : Empty", "Nom du fichier du wagon : Boxcar9.wag"},
                  {"Nom du dossier du wagon   : Empty\r\nNom du fichier du wagon   : Boxcar9.wag\r\n"
                   "ERREUR : Le fichier du wagon n'existe pas.\r\n" + Ask}},
        LooseCase{"FolderMissingGivesTwoPrompts",
                  {"\tEngineData ( Dash9 GE_Gone )"},
                  {"Rame(s) libre(s) :", "Rame libre :", "Nom du dossier de la locomotive : GE_Gone",
                   "Nom du fichier de la locomotive : Dash9.eng"},
                  {"Nom du dossier de la locomotive : GE_Gone\r\nERREUR : Le dossier de la locomotive n'existe pas.\r\n" +
                       Ask,
                   "Nom du dossier de la locomotive : GE_Gone\r\nNom du fichier de la locomotive : Dash9.eng\r\n"
                   "ERREUR : Le fichier de la locomotive n'existe pas.\r\n" + Ask}},
        LooseCase{"QuotedNamesWithSpaces",
                  {"\tEngineData ( \"Dash 9\" \"GE Dash9\" )"},
                  {"Rame(s) libre(s) :", "Rame libre :", "Nom du dossier de la locomotive : GE Dash9",
                   "Nom du fichier de la locomotive : Dash 9.eng"},
                  {"Nom du dossier de la locomotive : GE Dash9\r\nERREUR : Le dossier de la locomotive n'existe pas.\r\n" +
                       Ask,
                   "Nom du dossier de la locomotive : GE Dash9\r\nNom du fichier de la locomotive : Dash 9.eng\r\n"
                   "ERREUR : Le fichier de la locomotive n'existe pas.\r\n" + Ask}},
        LooseCase{"NoLooseItems", {"\tName ( x )"}, {"Nom complet de l'activité    :x", "Pas de Rames libres dans cette activité."}, {}}));

// Both lines name the same engine and it is counted twice, as the tally counts references and not
// files.
TEST_F(RollingStockTest, QuotedReferencesFindTheirFilesAndCount) {
  install.AddStock("GE Dash9", "Dash 9.eng");
  Activity("Morning.act", {"\tEngineData ( \"Dash 9\" \"GE Dash9\" )", "\tEngineData ( \"Dash 9\" \"GE Dash9\" )"});
  RunOver();
  EXPECT_TRUE(harness.Display.Prompts.empty());
  EXPECT_EQ(harness.Run().Tally.Locomotives, 2u);
  EXPECT_EQ(U8(harness.Display.FieldText(Field::Engine)), "Dash 9.eng");
}

// Each wagon's folder is missing, so each gives two prompts, four in all. Yes and No answer those
// for x, Cancel and No those for y. A.act is renamed in spite of the later Cancel, and B.act is
// not opened, which leaves the activity tally at 1.
TEST_F(RollingStockTest, YesThenCancelRenamesOnceAndStopsBeforeTheNextActivity) {
  Activity("A.act", {"\tWagonData ( x Gone )", "\tWagonData ( y Gone )"});
  Activity("B.act", {"\tName ( b )"});
  harness.Display.Answers = {Answer::Yes, Answer::No, Answer::Cancel, Answer::No};
  RunOver();
  EXPECT_EQ(harness.Display.Prompts.size(), 4u);
  EXPECT_FALSE(fs::exists(install.At("ROUTES/DEMO/ACTIVITIES/A.act")));
  EXPECT_TRUE(fs::exists(install.At("ROUTES/DEMO/ACTIVITIES/A.act.old")));
  EXPECT_TRUE(fs::exists(install.At("ROUTES/DEMO/ACTIVITIES/B.act")));
  EXPECT_EQ(harness.Run().Tally.Activities, 1u);
  // A stopped run still writes the end of its report.
  EXPECT_EQ(harness.ReportLines().back(), "Tous ces messages sont visibles dans le fichier Norwelt.wri");
}

// The Yes answers the second prompt, before the Name line has been read. That line must still be
// reported, so the rename has to wait until the reading of the file is done.
TEST_F(RollingStockTest, NoThenYesRenamesOnceTheFileHasBeenRead) {
  Activity("A.act", {"\tWagonData ( x Gone )", "\tName ( after the prompts )"});
  harness.Display.Answers = {Answer::No, Answer::Yes};
  RunOver();
  const Lines lines = harness.ReportLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Nom complet de l'activité    :after the prompts"), lines.end());
  EXPECT_TRUE(fs::exists(install.At("ROUTES/DEMO/ACTIVITIES/A.act.old")));
}

// The target name is already taken, so the rename must fail, leave both files as they were and say
// so in the report.
TEST_F(RollingStockTest, AnExistingOldFileIsNeverReplaced) {
  Activity("A.act", {"\tWagonData ( x Gone )"});
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/A.act.old", "earlier");
  // Read before the run, so that the comparison below shows the activity itself was left
  // unchanged.
  const std::string activity = test::ReadBytes(install.At("ROUTES/DEMO/ACTIVITIES/A.act"));
  harness.Display.Answers = {Answer::Yes};
  RunOver();
  EXPECT_EQ(test::ReadBytes(install.At("ROUTES/DEMO/ACTIVITIES/A.act.old")), "earlier");
  EXPECT_EQ(test::ReadBytes(install.At("ROUTES/DEMO/ACTIVITIES/A.act")), activity);
  const Lines lines = harness.ReportLines();
  const auto error = std::find(lines.begin(), lines.end(),
                               "ERREUR : Le fichier de l'activité n'a pas pu être renommé en : A.act.old");
  ASSERT_NE(error, lines.end());
  // The error belongs after the activity's closing " " and before the bar that follows it, so the
  // rename is tried once the activity's block is complete.
  EXPECT_EQ(*(error - 1), " ");
  EXPECT_EQ(*(error + 1), test::Bar('='));
}

}  // namespace
}  // namespace norwelt
