// The consist check: its three passes, the raw name in prompts, and the
// rolling stock of a service's consist.
#include "tests/engine/activities/ChainTest.h"

namespace norwelt {
namespace {

using test::Bar;
using test::Lines;

// The lines a consist adds after its file line, up to its closing " ".
Lines ConsistLines(const Lines& report) {
  // Collects what follows the first consist's file line. The closing " " is kept in the result,
  // and the loop ends there, so a second consist in the same report is not included. A report
  // without a consist file line gives an empty list.
  Lines lines;
  bool inside = false;
  for (const std::string& line : report) {
    if (line.starts_with("Nom du fichier de la rame : ")) {
      inside = true;
      // Leaves the file line itself out, since it carries a date and a size.
      continue;
    }
    if (inside) lines.push_back(line);
    if (inside && line == " ") break;
  }
  return lines;
}

// Prepares the chain that leads to the consist: Morning.act names the service Morning, whose
// Train_Config names Fret1. A test then has to write just Fret1.con and the stock it refers to.
// One that needs another activity or service writes the same file name again before RunOver.
class ConsistTest : public test::ChainTest {
 protected:
  void SetUp() override {
    Activity({"\tPlayer_Service_Definition ( Morning"}, "Morning.act");
    Service("Morning", {"\tTrain_Config ( Fret1 )"});
  }
};

// The file lists wagon, engine, wagon, yet the report has the engine first and then both wagons in
// file order. That order comes from separate passes for engines and wagons, so merging them into
// one would break this test.
TEST_F(ConsistTest, ReportsEnginesBeforeWagonsAndCountsEach) {
  Consist("Fret1", {"\tTrainCfg ( \"Fret 1\"", "\t\tName ( \"Fret 1\" )", "\t\t\tWagonData ( Boxcar1 US_Boxcars )",
                    "\t\t\tEngineData ( Dash9 GE_Dash9 )", "\t\t\tWagonData ( Boxcar2 US_Boxcars )"});
  install.AddStock("GE_Dash9", "Dash9.eng");
  install.AddStock("US_Boxcars", "Boxcar1.wag");
  // The folder is there from the AddStock call above, so the second wagon is written straight into
  // it.
  install.WriteSimFile("TRAINS/TRAINSET/US_Boxcars/Boxcar2.wag", {"x"}, "w");
  RunOver();
  EXPECT_EQ(ConsistLines(Report()),
            (Lines{"Nom complet de la rame : \"Fret 1\"", "Nom du dossier de la locomotive : GE_Dash9",
                   "Nom du fichier de la locomotive : Dash9.eng", "Nom du dossier du wagon : US_Boxcars",
                   "Nom du fichier du wagon : Boxcar1.wag", "Nom du dossier du wagon : US_Boxcars",
                   "Nom du fichier du wagon : Boxcar2.wag", " "}));
  EXPECT_EQ(harness.Run().Tally.Locomotives, 1u);
  EXPECT_EQ(harness.Run().Tally.Wagons, 2u);
  // Each field shows the last item of its kind: with two wagons, Boxcar2.wag has replaced
  // Boxcar1.wag.
  EXPECT_EQ(test::U8(harness.Display.FieldText(Field::Engine)), "Dash9.eng");
  EXPECT_EQ(test::U8(harness.Display.FieldText(Field::Wagon)), "Boxcar2.wag");
  EXPECT_TRUE(harness.Display.Prompts.empty());
}

// The filler lines push the entries apart: engine at index 2, name at 5, wagon at 10, engine at
// 20. The report must still give the name, E0, E2 and then W1, so an engine above the name line is
// not lost and one below the wagon still comes before it.
TEST_F(ConsistTest, EngineLinesAnywhereComeFirstAndLinesBeforeTheNameAreChecked) {
  Lines lines(25, "\t\tSerial ( 1 )");
  lines[2] = "\t\tEngineData ( E0 F )";
  lines[5] = "\t\tName ( \"Long\" )";
  lines[10] = "\t\tWagonData ( W1 F )";
  lines[20] = "\t\tEngineData ( E2 F )";
  Consist("Fret1", lines);
  install.AddStock("F", "E0.eng");
  install.WriteSimFile("TRAINS/TRAINSET/F/E2.eng", {"x"}, "e");
  install.WriteSimFile("TRAINS/TRAINSET/F/W1.wag", {"x"}, "w");
  RunOver();
  EXPECT_EQ(ConsistLines(Report()),
            (Lines{"Nom complet de la rame : \"Long\"", "Nom du dossier de la locomotive : F",
                   "Nom du fichier de la locomotive : E0.eng", "Nom du dossier de la locomotive : F",
                   "Nom du fichier de la locomotive : E2.eng", "Nom du dossier du wagon : F",
                   "Nom du fichier du wagon : W1.wag", " "}));
}

// The engine's folder is missing, which gives one prompt for the folder and one for the file. The
// wagon's folder exists without its file, which gives one more. Cancel answers the first prompt
// and the other two still appear, so the stop is noted but the consist is checked to its end.
TEST_F(ConsistTest, ThreePromptsCarryTheUntrimmedNameAndCancelStopsNothingInside) {
  Consist("Fret1", {"\tTrainCfg ( x", "\t\tMyName (  \"Fret 1\"  )", "\t\tName ( \"Later\" )",
                    "\t\tWagonData ( Boxcar1 US_Boxcars )", "\t\tEngineData ( Dash9 GE_Gone )"});
  // With the folder present, the wagon gives the file prompt alone.
  install.MakeFolder("TRAINS/TRAINSET/US_Boxcars");
  harness.Display.Answers = {Answer::Cancel, Answer::No, Answer::No};
  RunOver();
  // The label ends in one space and the raw value starts with two, hence three spaces before the
  // quote. The two spaces after the closing quote are kept as well.
  const std::string head =
      "Nom du fichier de l'activité : Morning.act\r\nNom du fichier de service : Morning.srv\r\n"
      "Nom du fichier de la rame : Fret1.con\r\nNom complet de la rame    :   \"Fret 1\"  \r\n";
  const std::string tail = "L'activité n'est pas jouable.\r\nVoulez vous renommer le fichier de l'activité en : Morning.act.old\r\n";
  EXPECT_EQ(PromptTexts(),
            (std::vector<std::string>{
                head + "Nom du dossier de la locomotive : GE_Gone\r\nERREUR : Le dossier de la locomotive n'existe pas.\r\n" + tail,
                head + "Nom du dossier de la locomotive : GE_Gone\r\nNom du fichier de la locomotive : Dash9.eng\r\n"
                       "ERREUR : Le fichier de la locomotive n'existe pas.\r\n" + tail,
                head + "Nom du dossier du wagon   : US_Boxcars\r\nNom du fichier du wagon   : Boxcar1.wag\r\n"
                       "ERREUR : Le fichier du wagon n'existe pas.\r\n" + tail}));
  // The logged name is trimmed and comes from the first line holding "Name".
  EXPECT_TRUE(Has("Nom complet de la rame : \"Fret 1\""));
  // "MyName" contains "Name" and comes first, so the later, exact Name line is passed over.
  EXPECT_FALSE(Has("Nom complet de la rame : \"Later\""));
  EXPECT_TRUE(harness.Run().StopRequested);
}

// With no name line the report leaves the full name out, while the prompt still shows its label
// followed by nothing. The two prompts are those for the missing folder and for the file in it.
TEST_F(ConsistTest, AConsistWithoutNameShowsAnEmptyNameInItsPrompts) {
  Consist("Fret1", {"\tTrainCfg ( x", "\t\tEngineData ( Dash9 Gone )"});
  RunOver();
  EXPECT_EQ(ConsistLines(Report()),
            (Lines{"Nom du dossier de la locomotive : Gone", "Nom du fichier de la locomotive : Dash9.eng", " "}));
  ASSERT_EQ(harness.Display.Prompts.size(), 2u);
  EXPECT_NE(test::U8(harness.Display.Prompts[0]).find("\r\nNom complet de la rame    : \r\n"), std::string::npos);
}

// The closing " " is written even when the consist has no name, engine or wagon.
TEST_F(ConsistTest, AConsistOfNothingAddsOneBlankLineAndAsksNothing) {
  Consist("Fret1", {"Train (", "\tTrainCfg ( x", "\t)", ")"});
  RunOver();
  EXPECT_EQ(ConsistLines(Report()), (Lines{" "}));
  EXPECT_TRUE(harness.Display.Prompts.empty());
}

// Both service entries name Morning, so Fret1 is read twice. Its one engine and one wagon are
// counted on each reading, which gives 2 consists, 2 engines and 2 wagons: the tallies count uses,
// not distinct files.
TEST_F(ConsistTest, TheSameConsistForTwoServicesCountsItsStockTwice) {
  Activity({"\tPlayer_Service_Definition ( Morning", "\tService_Definition ( Morning 1"}, "Morning.act");
  Consist("Fret1", {"\t\tName ( x )", "\t\tEngineData ( Dash9 GE_Dash9 )", "\t\tWagonData ( Boxcar1 US_Boxcars )"});
  install.AddStock("GE_Dash9", "Dash9.eng");
  install.AddStock("US_Boxcars", "Boxcar1.wag");
  RunOver();
  EXPECT_EQ(harness.Run().Tally.Consists, 2u);
  EXPECT_EQ(harness.Run().Tally.Locomotives, 2u);
  EXPECT_EQ(harness.Run().Tally.Wagons, 2u);
}

// The parenthesis inside the quotes must not end the value. The quotes are dropped for the file
// name and for the service's line about the consist, but stay in the logged full name.
TEST_F(ConsistTest, AQuotedNameWithAParenthesisNamesItsFile) {
  Service("Morning", {"\tTrain_Config ( \"Fret (lourd)\" )"});
  Consist("Fret (lourd)", {"\t\tName ( \"Fret (lourd)\" )"});
  RunOver();
  EXPECT_TRUE(Has("Nom de la rame            : Fret (lourd)"));
  EXPECT_TRUE(Has("Nom complet de la rame : \"Fret (lourd)\""));
  EXPECT_TRUE(harness.Display.Prompts.empty());
}

TEST_F(ConsistTest, ABinaryConsistIsReportedAsNotReadable) {
  install.WriteBytes("TRAINS/CONSISTS/Fret1.con", "SIMISA@@@@@@@@@@JINX0D1b______\x01\x00\x02");
  RunOver();
  EXPECT_TRUE(Has("ERREUR : Le fichier ne peut pas être lu : Fret1.con"));
  // The tallies are counts, so a sum of 0 means that neither an engine nor a wagon was taken from
  // the unreadable file.
  EXPECT_EQ(harness.Run().Tally.Locomotives + harness.Run().Tally.Wagons, 0u);
}

}  // namespace
}  // namespace norwelt
