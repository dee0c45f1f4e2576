// Routes unzipped on Linux from archives made on Windows keep their names in
// the maker's code page: such names are checked, shown and renamed without
// losing a byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/activities/Checks.h"
#include "engine/run/Outcomes.h"
#include "tests/support/Fixture.h"

#ifndef _WIN32
namespace norwelt {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string Activities = "ROUTES/DEMO/ACTIVITIES/";
// "Vallée" in Windows-1252, and the same name with è: neither is UTF-8.
const std::string ValleeE9 = "Vall\xE9" "e";
const std::string ValleeE8 = "Vall\xE8" "e";

std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().native());
  return names;
}

bool Has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

class ArchiveNamesTest : public testing::Test {
 protected:
  void RunOver() {
    SetRouteFolder(harness.Run(), install.RouteFolder());
    CheckActivities(harness.Run());
  }
  test::Installation install;
  test::RunHarness harness;
};

TEST_F(ArchiveNamesTest, ARenameKeepsEveryByteOfTheName) {
  install.WriteSimFile(Activities + ValleeE9 + ".act", {"\tWagonData ( x Gone )"});
  const std::string bytes = test::ReadBytes(install.At(Activities + ValleeE9 + ".act"));
  harness.Display.Answers = {Answer::Yes};
  RunOver();
  EXPECT_EQ(NamesIn(install.At(Activities)), std::set<std::string>{ValleeE9 + ".act.old"});
  EXPECT_EQ(test::ReadBytes(install.At(Activities + ValleeE9 + ".act.old")), bytes);
  // The prompt names the file as listed (the window shows the byte as its
  // Windows-1252 letter); the report writes that letter's byte.
  ASSERT_FALSE(harness.Display.Prompts.empty());
  EXPECT_NE(harness.Display.Prompts[0].find(u"Nom du fichier de l'activité : Vall\xDCE9" u"e.act\r\n"), std::u16string::npos);
  EXPECT_TRUE(harness.ReportBytes().find("Nom du fichier de l'activit\xE9 : Vall\xE9" "e.act - ") != std::string::npos);
}

TEST_F(ArchiveNamesTest, NamesThatDifferOnlyInSuchBytesAreTwoActivities) {
  install.WriteSimFile(Activities + ValleeE9 + ".act", {"\tName ( \"With e acute\" )"});
  install.WriteSimFile(Activities + ValleeE8 + ".act", {"\tName ( \"With e grave\" )"});
  RunOver();
  const Lines report = harness.ReportLines();
  EXPECT_EQ(harness.Run().Tally.Activities, 2u);
  EXPECT_TRUE(Has(report, "Nom complet de l'activité    :\"With e acute\""));
  EXPECT_TRUE(Has(report, "Nom complet de l'activité    :\"With e grave\""));
}

// The simulator's own files are UTF-16: the name they give is the real é,
// which Windows shows for the byte of a folder unzipped in Windows-1252,
// and finds there.
TEST_F(ArchiveNamesTest, AReferenceToAFolderNamedInAnOldCodePageFindsIt) {
  install.AddStock(ValleeE9, "Loco.eng");
  install.WriteSimFile(Activities + "a.act", {"\tEngineData ( Loco Vallée )", "\tEngineData ( loco VALLÉE )"});
  RunOver();
  const Lines report = harness.ReportLines();
  EXPECT_TRUE(Has(report, "Nom du dossier de la locomotive : Vallée"));
  EXPECT_TRUE(harness.Display.Prompts.empty());
  EXPECT_TRUE(OutcomeOf(harness.Run().Findings.Activities.at(0)) == Outcome::Playable);
}

}  // namespace
}  // namespace norwelt
#endif
