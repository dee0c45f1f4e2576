// Whole runs over small routes: the order of the lines, the counts, the
// activity files taken, renames and stops.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/activities/Checks.h"
#include "engine/files/Names.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

namespace fs = std::filesystem;
using test::Bar;
using test::U16;
using test::U8;

using Lines = std::vector<std::string>;

// Strings the parts together in the order given, so that an expected report can be written as
// opening, activity blocks and summary.
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The size is read from the disk, so the expected lines need not know how the fixture encodes its
// text. The file must still be under this name, since file_size throws when there is none.
std::string Size(const test::Installation& install, const std::string& relative) {
  return std::to_string(fs::file_size(install.At(relative)));
}

// googletest builds a new fixture for each test, so no installation, report or tally passes from
// one test to the next. A test that needs a second run over the same state calls RunOver again.
class ActivityScanTest : public testing::Test {
 protected:
  // The route is set before the check, which takes its folder from the run. Repeated calls use the
  // same harness, and so the same status view and display.
  void RunOver(const std::string& route = "DEMO") {
    SetRouteFolder(harness.Run(), install.RouteFolder(route));
    CheckActivities(harness.Run());
  }
  test::Installation install;
  test::RunHarness harness;
};

TEST_F(ActivityScanTest, WalksOneActivityFromItsPathDownToEveryWagon) {
  test::WriteMorningRoute(install);
  RunOver();
  // Shared by all the file lines below, which therefore hold only while the files of the morning
  // route carry this modification time.
  const std::string date = " - 26/10/2002 16:20:13 - ";
  // The order is depth first: a service is followed to its consist and on to the engine and wagon
  // before the next service begins. Two bars meet before the traffic service because a service
  // ends with one and a traffic service starts with one. The loose consist comes last.
  const Lines block = {
      Bar('='),
      "Nom du fichier de l'activité : Morning.act" + date + Size(install, "ROUTES/DEMO/ACTIVITIES/Morning.act") +
          " octets",
      "Nom complet de l'activité    :\"Morning run\"",
      "Nom du chemin                :Main",
      Bar('-'),
      "Nom du fichier du chemin : Main.pat" + date + Size(install, "ROUTES/DEMO/PATHS/Main.pat") + " octets",
      "Nom du chemin :\"Main\"",
      "Premiere gare : Gare du Nord",
      "Derniere gare : Gare de Lyon",
      Bar('-'),
      "Nom du service du joueur  :Morning",
      Bar('-'),
      "Nom du fichier du service : Morning.srv" + date + Size(install, "ROUTES/DEMO/SERVICES/Morning.srv") +
          " octets",
      "Nom complet du service    :\"Morning\"",
      "Nom de la rame            : Fret1",
      Bar('-'),
      "Nom du fichier de la rame : Fret1.con" + date + Size(install, "TRAINS/CONSISTS/Fret1.con") + " octets",
      "Nom complet de la rame : \"Fret 1\"",
      "Nom du dossier de la locomotive : GE_Dash9",
      "Nom du fichier de la locomotive : Dash9.eng",
      "Nom du dossier du wagon : US_Boxcars",
      "Nom du fichier du wagon : Boxcar1.wag",
      " ",
      Bar('-'),
      Bar('-'),
      "Nom d'un service traffic  : Local",
      Bar('-'),
      "Nom du fichier du service : Local.srv" + date + Size(install, "ROUTES/DEMO/SERVICES/Local.srv") + " octets",
      "Nom complet du service    :\"Local 1\"",
      "Nom de la rame            : Fret 1",
      Bar('-'),
      "Nom du fichier de la rame : Fret 1.con" + date + Size(install, "TRAINS/CONSISTS/Fret 1.con") + " octets",
      "Nom complet de la rame : \"Fret 1\"",
      "Nom du dossier de la locomotive : GE_Dash9",
      "Nom du fichier de la locomotive : Dash9.eng",
      "Nom du dossier du wagon : US_Boxcars",
      "Nom du fichier du wagon : Boxcar1.wag",
      " ",
      Bar('-'),
      "Rame(s) libre(s) :",
      "Rame libre :",
      "Nom du dossier de la locomotive : GE_Dash9",
      "Nom du fichier de la locomotive : Dash9.eng",
      "Nom du dossier du wagon : US_Boxcars",
      "Nom du fichier du wagon : Boxcar1.wag",
      " "};
  // The counts are of mentions, not of different files: Dash9.eng and Boxcar1.wag are each met in
  // two consists and once in the loose consist, which gives 3 and 3.
  const Lines expected =
      Join({test::OpeningLines(install.RouteFolder()), block, test::SummaryLines(1, 1, 2, 2, 3, 3)});
  // Compares the whole report as bytes, so that encoding and line ends are checked along with the
  // wording.
  EXPECT_EQ(harness.ReportBytes(), test::ReportText(expected));
  // Nothing is missing on this route, so there is nothing to ask about and the activity keeps its
  // name.
  EXPECT_TRUE(harness.Display.Prompts.empty());
  EXPECT_TRUE(fs::exists(install.At("ROUTES/DEMO/ACTIVITIES/Morning.act")));
  // The fields show the last file of each kind.
  EXPECT_EQ(U8(harness.Display.FieldText(Field::Activity)), "Morning.act");
  EXPECT_EQ(U8(harness.Display.FieldText(Field::Path)), "Main.pat");
  // The traffic service is walked after the player's, so its service and consist replace
  // Morning.srv and Fret1.con in the fields.
  EXPECT_EQ(U8(harness.Display.FieldText(Field::Service)), "Local.srv");
  EXPECT_EQ(U8(harness.Display.FieldText(Field::Consist)), "Fret 1.con");
  EXPECT_EQ(U8(harness.Display.FieldText(Field::Engine)), "Dash9.eng");
  EXPECT_EQ(U8(harness.Display.FieldText(Field::Wagon)), "Boxcar1.wag");
}

TEST_F(ActivityScanTest, AnActivityFolderWithoutActivitiesGivesZeroCounts) {
  install.MakeFolder("ROUTES/DEMO/ACTIVITIES");
  // The content has a Name line, but the ending of the file name decides: a .txt is neither
  // counted nor mentioned.
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/notes.txt", {"Name ( x )"});
  RunOver();
  EXPECT_EQ(harness.ReportBytes(),
            test::ReportText(Join({test::OpeningLines(install.RouteFolder()), test::SummaryLines(0, 0, 0, 0, 0, 0)})));
}

TEST_F(ActivityScanTest, AMissingActivityFolderIsSaidBeforeTheSummary) {
  // The route folder exists but has no ACTIVITIES in it. The error takes the place of the activity
  // blocks, and the summary still follows with zeros.
  install.MakeFolder("ROUTES/DEMO");
  RunOver();
  EXPECT_EQ(harness.ReportBytes(),
            test::ReportText(Join({test::OpeningLines(install.RouteFolder()),
                                   {"ERREUR : Le dossier des activités n'existe pas."},
                                   test::SummaryLines(0, 0, 0, 0, 0, 0)})));
}

TEST_F(ActivityScanTest, ARunWithoutARouteLooksNothingUp) {
  // SetRouteFolder is left out here, so the run has no folder to start from and must end as it
  // does for a missing activity folder.
  CheckActivities(harness.Run());
  const Lines lines = harness.ReportLines();
  // Guards the subtraction below, which would wrap round on a shorter report. The summary takes
  // eight lines, so the ninth from the end is the one just before it.
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[lines.size() - 9], "ERREUR : Le dossier des activités n'existe pas.");
  EXPECT_EQ(lines.back(), "Tous ces messages sont visibles dans le fichier Norwelt.wri");
}

// Name order ignores letter case, whatever order the system lists them in:
// byte order would put B.ACT first.
TEST_F(ActivityScanTest, TakesActivityFilesByNameIgnoringCaseInNameOrderAndSkipsTheRest) {
  // The three activities differ in the case of name and ending. The name d.act.old has the form a
  // renamed activity gets, so a later run passes it over.
  for (const char* name : {"c.Act", "a.act", "B.ACT", "readme.txt", "d.act.old"}) {
    install.WriteSimFile(std::string("ROUTES/DEMO/ACTIVITIES/") + name, {"Tr_Activity ("});
  }
  // A folder with the right ending is no activity: the count below stays at 3.
  install.MakeFolder("ROUTES/DEMO/ACTIVITIES/folder.act");
  // Turns the listing round, so that the expected order can come only from sorting, not from the
  // order in which the file system hands out the names.
  harness.WithFaults().ListsBackwards = true;
  RunOver();
  Lines names;
  for (const std::string& line : harness.ReportLines()) {
    // The prefix has 31 characters but takes 32 bytes, because é is two bytes in UTF-8. The names
    // looked for are all five characters long.
    if (line.starts_with("Nom du fichier de l'activité : ")) names.push_back(line.substr(32, 5));
  }
  EXPECT_EQ(names, (Lines{"a.act", "B.ACT", "c.Act"}));
  EXPECT_EQ(harness.Run().Tally.Activities, 3u);
}

// Progress that counts on it: each activity is announced with its number
// and the run's count before its field shows it.
TEST_F(ActivityScanTest, BeginsEachActivityWithItsNumberBeforeShowingIt) {
  for (const char* name : {"a.act", "b.act", "c.act"}) {
    install.WriteSimFile(std::string("ROUTES/DEMO/ACTIVITIES/") + name, {"Tr_Activity ("});
  }
  RunOver();
  // Numbers start at 1, and the total is known before the first activity begins, so the files are
  // counted ahead of the walk.
  const std::vector<std::pair<std::size_t, std::size_t>> begun{{1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(harness.Display.ActivitiesBegun, begun);
  // What the activity field held at the moment each activity began: nothing for the first, then
  // the name of the one before. Had the field been set first, the list would start with a.act.
  EXPECT_EQ(harness.Display.ActivityFieldAtBegin, (std::vector<std::u16string>{u"", u"a.act", u"b.act"}));
}

TEST_F(ActivityScanTest, FirstOnlyTagsAreTakenOnceAndPlayerLinesAreNoTrafficLines) {
  // Player_Service_Definition contains the text Service_Definition, so a plain search for the
  // traffic tag would take both player lines as traffic too. The number after a traffic name is
  // not part of it, while quotes keep the space in Local 2.
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act",
                       {"\tName ( \"First\" )", "\tName ( \"Second\" )", "\tPathID ( One )", "\tPathID ( Two )",
                        "\tPlayer_Service_Definition ( Morning", "\tPlayer_Service_Definition ( Evening",
                        "\tService_Definition ( Local 3600", "\tService_Definition ( \"Local 2\" 7200"});
  // Midnight exactly: the expected line then shows the date with no time after it.
  install.SetModified("ROUTES/DEMO/ACTIVITIES/a.act", {2002, 1, 2, 0, 0, 0});
  RunOver();
  Lines lines = harness.ReportLines();
  // Cuts the report down to the activity's block: thirteen opening lines go from the front and the
  // eight summary lines from the end.
  lines.erase(lines.begin(), lines.begin() + 13);
  lines.resize(lines.size() - 8);
  EXPECT_EQ(lines, (Lines{Bar('='),
                          "Nom du fichier de l'activité : a.act - 02/01/2002 - " +
                              Size(install, "ROUTES/DEMO/ACTIVITIES/a.act") + " octets",
                          "Nom complet de l'activité    :\"First\"",
                          "Nom du chemin                :One",
                          Bar('-'),
                          "ERREUR : Le fichier du chemin n'existe pas : One.pat",
                          Bar('-'),
                          "Nom du service du joueur  :Morning",
                          Bar('-'),
                          "ERREUR : Le fichier du service n'existe pas : Morning.srv",
                          Bar('-'),
                          Bar('-'),
                          "Nom d'un service traffic  : Local",
                          Bar('-'),
                          "ERREUR : Le fichier du service n'existe pas : Local.srv",
                          Bar('-'),
                          Bar('-'),
                          "Nom d'un service traffic  : Local 2",
                          Bar('-'),
                          "ERREUR : Le fichier du service n'existe pas : Local 2.srv",
                          Bar('-'),
                          "Pas de Rames libres dans cette activité.",
                          " "}));
  // None of the files named exists, yet they are counted: one path, as the second PathID is not
  // taken, and three services, the player's and two traffic ones.
  EXPECT_EQ(harness.Run().Tally.Paths, 1u);
  EXPECT_EQ(harness.Run().Tally.Services, 3u);
}

TEST_F(ActivityScanTest, ATrafficLineWithAnEmptyNameKeepsItsTrailingSpace) {
  // The line stops after the parenthesis, so the name is empty. The expected line ends in the
  // space that follows the colon, so it must not be trimmed.
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act", {"\tService_Definition ( "});
  RunOver();
  const Lines lines = harness.ReportLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Nom d'un service traffic  : "), lines.end());
}

TEST_F(ActivityScanTest, ASecondRunCountsAloneAndStartsAFreshReportButKeepsTheView) {
  test::WriteMorningRoute(install);
  RunOver();
  const std::string first = harness.ReportBytes();
  RunOver();
  // The same bytes again: the second run replaces the report instead of adding to it, and its
  // tally starts from zero.
  EXPECT_EQ(harness.ReportBytes(), first);
  EXPECT_EQ(harness.Run().Tally.Activities, 1u);
  EXPECT_EQ(harness.Run().Tally.Wagons, 3u);

  // A short third run leaves the second run's last lines at the top of the view.
  const StatusView before = harness.Run().Status;
  // Leaves an empty activity folder, so the next report has just its opening and its summary.
  fs::remove(install.At("ROUTES/DEMO/ACTIVITIES/Morning.act"));
  RunOver();
  // 13 opening lines and 8 summary lines, 21 in all.
  EXPECT_EQ(harness.ReportLines().size(), 7u + 6u + 8u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(harness.Run().Status.Line(i), before.Line(i + 14)) << i;
  EXPECT_EQ(U8(harness.Run().Status.Line(11)), Bar('='));
}

TEST_F(ActivityScanTest, FindsTheSimulatorFoldersWhateverTheirLetterCase) {
  // Takes away the upper-case folder, so that where case matters the lower-case trains below is
  // the only one to be found.
  fs::remove_all(install.At("TRAINS"));
  install.WriteSimFile("ROUTES/DEMO/Activities/Morning.act",
                       {"\tPathID ( Main )", "\tPlayer_Service_Definition ( Morning"});
  install.WriteSimFile("ROUTES/DEMO/Paths/MAIN.PAT", {"\tTrPathStart ( A )"}, "P");
  install.WriteSimFile("ROUTES/DEMO/services/morning.srv", {"\tTrain_Config ( FRET1 )"}, "s");
  // The case differs at each step: the service asks for FRET1 and finds fret1.con, which asks for
  // dash9 in ge_dash9 and finds DASH9.ENG in GE_Dash9.
  install.WriteSimFile("trains/consists/fret1.con", {"\tEngineData ( dash9 ge_dash9 )"}, "D");
  install.MakeFolder("trains/trainset/GE_Dash9");
  install.WriteSimFile("trains/trainset/GE_Dash9/DASH9.ENG", {"x"}, "e");
  RunOver();
  const Lines lines = harness.ReportLines();
  // Compares the beginning only, since date and size follow the name on the file lines.
  const auto has = [&](const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
  };
  EXPECT_TRUE(has("Controle des activités du répertoire :"));
  // The report shows names as the run asks for them, not as the disk spells them: ACTIVITIES here
  // and Main.pat below, though the disk has Activities and MAIN.PAT.
  EXPECT_TRUE(has(U8(JoinPath(install.RouteFolder(), u"ACTIVITIES"))));
  EXPECT_TRUE(has("Nom du fichier du chemin : Main.pat - "));
  // The station is in the content of MAIN.PAT, so this shows that the file was read and not merely
  // found.
  EXPECT_TRUE(has("Premiere gare : A"));
  EXPECT_TRUE(has("Nom du fichier du service : Morning.srv - "));
  EXPECT_TRUE(has("Nom du fichier de la rame : FRET1.con - "));
  EXPECT_TRUE(has("Nom du fichier de la locomotive : dash9.eng"));
  EXPECT_TRUE(harness.Display.Prompts.empty());
}

#ifndef _WIN32
// Windows cannot hold two names that differ in letter case only.
TEST_F(ActivityScanTest, OffWindowsAnExactNameWinsOverOneThatDiffersInCase) {
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act", {"\tPathID ( Main )"});
  // Three files whose names match when case is ignored, each with its own station name, so the
  // report tells which one was read. In byte order Main.pat lies between the others, so taking the
  // first or the last match would not find it.
  install.WriteSimFile("ROUTES/DEMO/PATHS/MAIN.pat", {"\tTrPathStart ( Upper )"}, "P");
  install.WriteSimFile("ROUTES/DEMO/PATHS/Main.pat", {"\tTrPathStart ( Exact )"}, "P");
  install.WriteSimFile("ROUTES/DEMO/PATHS/main.pat", {"\tTrPathStart ( Lower )"}, "P");
  RunOver();
  const Lines lines = harness.ReportLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Premiere gare : Exact"), lines.end());
}
#endif

}  // namespace
}  // namespace norwelt
