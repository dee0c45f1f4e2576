// The service check: the service file's block, its consist looked up while
// the file is still being read, and services or consists that are missing.
#include "tests/engine/activities/ChainTest.h"

namespace norwelt {
namespace {

using test::Bar;
using test::Lines;

// Checks how an activity's services are reported and how each leads on to its consist. A test
// writes an activity with player or traffic services, the service files and often a consist, then
// compares the report, tallies, fields or prompts. The cases cover the order of the lines,
// repeated services, and services or consists that do not exist. A missing consist makes the
// program ask the user, a missing service does not.
class ServiceTest : public test::ChainTest {
 protected:
  // A consist that exists but holds no name, engine or wagon, so it can be counted without stock
  // files or prompts.
  void EmptyConsist(const std::string& name) { Consist(name, {"Train (", "\tTrainCfg ( x", ")"}); }
};

// The consist is checked as soon as Train_Config is read, so its whole block stands before the
// service's own full name, which comes one line later in the file. The second Train_Config is
// ignored: Other has no file, yet the consist tally stays at 1.
TEST_F(ServiceTest, ANameAfterTrainConfigComesAfterTheWholeConsist) {
  Activity({"\tPlayer_Service_Definition ( \"Morning\""});
  Service("Morning", {"\tTrain_Config ( \"Fret 1\" )", "\tName ( \"Morning\" )", "\tTrain_Config ( Other )"});
  Consist("Fret 1", {"\tTrainCfg ( \"Fret 1\"", "\t\tName ( \"Fret 1\" )"});
  RunOver();
  EXPECT_EQ(Body(), (Lines{Bar('-'), "Nom du service du joueur  :\"Morning\"", Bar('-'),
                           "Nom du fichier du service : Morning.srv" + Dated("ROUTES/DEMO/SERVICES/Morning.srv"),
                           "Nom de la rame            : Fret 1", Bar('-'),
                           "Nom du fichier de la rame : Fret 1.con" + Dated("TRAINS/CONSISTS/Fret 1.con"),
                           "Nom complet de la rame : \"Fret 1\"", " ", "Nom complet du service    :\"Morning\"",
                           Bar('-'), "Pas de Rames libres dans cette activité."}));
  EXPECT_EQ(harness.Run().Tally.Consists, 1u);
}

// Second names no consist, so nothing replaces C1.con in the consist field, although the service
// field has moved on to Second.srv. The field can therefore show a consist of an earlier service.
TEST_F(ServiceTest, AServiceWithoutTrainConfigCountsNoConsistAndKeepsTheLastOne) {
  Activity({"\tService_Definition ( First 1", "\tService_Definition ( Second 2"});
  Service("First", {"\tTrain_Config ( C1 )"});
  Service("Second", {"\tName ( \"Second\" )"});
  EmptyConsist("C1");
  RunOver();
  EXPECT_EQ(harness.Run().Tally.Services, 2u);
  EXPECT_EQ(harness.Run().Tally.Consists, 1u);
  EXPECT_EQ(test::U8(harness.Display.FieldText(Field::Consist)), "C1.con");
  EXPECT_EQ(test::U8(harness.Display.FieldText(Field::Service)), "Second.srv");
}

// No result is kept from the first use: the service and its consist are read, reported and counted
// again, giving 2 of each.
TEST_F(ServiceTest, TheSameServiceTwiceIsCheckedAndCountedTwice) {
  Activity({"\tService_Definition ( Local 1", "\tService_Definition ( Local 2"});
  Service("Local", {"\tTrain_Config ( C1 )"});
  EmptyConsist("C1");
  RunOver();
  EXPECT_EQ(harness.Run().Tally.Services, 2u);
  EXPECT_EQ(harness.Run().Tally.Consists, 2u);
  const Lines report = Report();
  EXPECT_EQ(std::count(report.begin(), report.end(),
                       "Nom du fichier du service : Local.srv" + Dated("ROUTES/DEMO/SERVICES/Local.srv")),
            2);
}

// The tally goes up although the file is not there. The error is shown in the prompt and does not
// appear in the report, where the consist's name is followed directly by the closing bar.
TEST_F(ServiceTest, AMissingConsistPromptsAndIsCountedButNotReported) {
  Activity({"\tPlayer_Service_Definition ( Morning"}, "Morning.act");
  Service("Morning", {"\tName ( \"Morning\" )", "\tTrain_Config ( \"Gone\" )"});
  RunOver();
  EXPECT_EQ(PromptTexts(), (std::vector<std::string>{
                                              "Nom du fichier de l'activité : Morning.act\r\n"
                                              "Nom du fichier de service : Morning.srv\r\n"
                                              "Nom du fichier de la rame : Gone.con\r\n"
                                              "ERREUR : Le fichier de la rame n'existe pas.\r\n"
                                              "L'activité n'est pas jouable.\r\n"
                                              "Voulez vous renommer le fichier de l'activité en : Morning.act.old\r\n"}));
  // Both fields must be set before the question is asked, so that the user sees which service and
  // consist it is about.
  EXPECT_EQ(harness.Display.FieldsAtPrompt[0], std::make_pair(std::u16string(u"Morning.srv"), std::u16string(u"Gone.con")));
  EXPECT_EQ(harness.Run().Tally.Consists, 1u);
  const Lines body = Body();
  // Skips the bar, the service's name, the second bar and the dated file line.
  EXPECT_EQ(Lines(body.begin() + 4, body.end()),
            (Lines{"Nom complet du service    :\"Morning\"", "Nom de la rame            : Gone", Bar('-'),
                   "Pas de Rames libres dans cette activité."}));
}

// The number after the name is not part of it, so the file looked for is Gone.srv. The error goes
// to the report, and the service is still counted.
TEST_F(ServiceTest, AMissingServiceIsSaidWithoutAPrompt) {
  Activity({"\tService_Definition ( Gone 3600"});
  RunOver();
  EXPECT_EQ(Body(), (Lines{Bar('-'), "Nom d'un service traffic  : Gone", Bar('-'),
                           "ERREUR : Le fichier du service n'existe pas : Gone.srv", Bar('-'),
                           "Pas de Rames libres dans cette activité."}));
  EXPECT_TRUE(harness.Display.Prompts.empty());
  EXPECT_EQ(harness.Run().Tally.Services, 1u);
}

TEST_F(ServiceTest, ATrafficServiceNameIsUnquotedOnceMore) {
  // Unquoted by the activity scan to "Local", then once more to Local.
  Activity({"\tService_Definition ( \"\"Local\"\" 3600"});
  Service("Local", {"\tTrain_Config ( C1 )"});
  EmptyConsist("C1");
  RunOver();
  // The report shows the name as the scan left it, with one pair of quotes, while the file is
  // looked up without any.
  EXPECT_TRUE(Has("Nom d'un service traffic  : \"Local\""));
  EXPECT_TRUE(Has("Nom du fichier du service : Local.srv" + Dated("ROUTES/DEMO/SERVICES/Local.srv")));
  EXPECT_TRUE(harness.Display.Prompts.empty());
}

}  // namespace
}  // namespace norwelt
