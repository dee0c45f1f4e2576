// --junit and --sarif: the reports CI reads, each file written whole as the
// report is, and each missing file located at the line that names it.
// validate-documents.py checks every one the tests write: the SARIF logs
// against the published 2.1.0 schema, the JUnit reports against the
// structure GitLab and Jenkins read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/CommandHarness.h"
#include "tests/support/TreeSnapshot.h"

namespace norwelt {
namespace {

using namespace clitest;
using nlohmann::json;

class CiDocuments : public testing::Test {
 protected:
  int Run(std::vector<std::string> more) {
    std::vector<std::string> args = {Arg(demo.Route()), "--report", Arg(demo.Report()), "--quiet", "--junit", Arg(Junit()),
                                     "--sarif", Arg(Sarif())};
    args.insert(args.end(), more.begin(), more.end());
    return command.Run(args);
  }
  fs::path Junit() const { return demo.Report().parent_path() / "norwelt.xml"; }
  fs::path Sarif() const { return demo.Report().parent_path() / "norwelt.sarif"; }
  // The results located in a file, by rule and line.
  std::vector<std::pair<std::string, int>> ResultsIn(const json& log, const std::string& file) const {
    std::vector<std::pair<std::string, int>> found;
    for (const json& result : log["runs"][0]["results"]) {
      const json& at = result["locations"][0]["physicalLocation"];
      if (at["artifactLocation"]["uri"].get<std::string>().ends_with(file)) {
        found.emplace_back(result["ruleId"], at["region"]["startLine"]);
      }
    }
    return found;
  }
  DemoCopy demo;
  Command command;
};

TEST_F(CiDocuments, JunitHasACasePerActivityAndTrainAndAFailureNamingWhatIsMissing) {
  EXPECT_EQ(Run({}), 1);
  const std::string xml = test::ReadBytes(Junit());
  EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"norwelt-check\" tests=\"7\" "
                              "failures=\"4\" errors=\"0\">\n"))
      << xml;
  EXPECT_NE(xml.find("<testsuite name=\"NORDLAND : activités\" tests=\"3\" failures=\"2\" errors=\"0\" skipped=\"0\">"),
            std::string::npos);
  // Degraded passes, saying what the player meets; --strict makes it fail.
  const std::string degraded =
      "<testcase classname=\"NORDLAND.activités\" name=\"Express du matin.act\" "
      "file=\"ROUTES/NORDLAND/ACTIVITIES/Express du matin.act\">\n      <system-out>jouable, mais dégradé\n";
  EXPECT_NE(xml.find(degraded), std::string::npos) << xml;
  EXPECT_NE(xml.find("<failure type=\"unplayable\" message=\"non jouable : chemin     : ROUTES/NORDLAND/PATHS/Sudby - "
                     "Fjellvik.pat\">"),
            std::string::npos);
  EXPECT_NE(xml.find("locomotive : TRAINS/TRAINSET/DR_BR232/BR 232.eng (dossier manquant), rame Fret lourd (bois).con\n"),
            std::string::npos);
  EXPECT_NE(xml.find("<testcase classname=\"NORDLAND.Nordland semaine.timetable-or\" name=\"Fret 4711\""), std::string::npos);
  // Names are escaped as XML text.
  EXPECT_EQ(xml.find("(bois)\" />"), std::string::npos);
}

TEST_F(CiDocuments, SarifLocatesEachMissingFileAtTheLineThatNamesIt) {
  EXPECT_EQ(Run({}), 1);
  const json log = json::parse(test::ReadBytes(Sarif()));
  EXPECT_EQ(log["version"], "2.1.0");
  EXPECT_EQ(log["runs"][0]["tool"]["driver"]["name"], "norwelt-check");
  // Fret de nuit.act names its path on line 12, its missing service on 28;
  // its consist's file names the engine on line 20 and the wagon on 16.
  EXPECT_EQ(ResultsIn(log, "ACTIVITIES/Fret%20de%20nuit.act"),
            (std::vector<std::pair<std::string, int>>{{"missing-path", 12}, {"missing-service", 28}}));
  EXPECT_EQ(ResultsIn(log, "CONSISTS/Fret%20lourd%20%28bois%29.con"),
            (std::vector<std::pair<std::string, int>>{{"missing-engine", 20}, {"missing-wagon", 16}}));
  // The consist that names them serves an activity and a train: one result each, naming both.
  for (const json& result : log["runs"][0]["results"]) {
    if (result["ruleId"] != "missing-engine" || result["locations"][0]["physicalLocation"]["region"]["startLine"] != 20) continue;
    const std::string text = result["message"]["text"];
    EXPECT_NE(text.find("NORDLAND : Fret de nuit.act"), std::string::npos) << text;
    EXPECT_NE(text.find("NORDLAND : train Fret 4711 (Nordland semaine.timetable-or)"), std::string::npos) << text;
  }
  // A timetable's train names its path on the #path row, and its consists on the #consist row.
  EXPECT_FALSE(ResultsIn(log, "OpenRails/Nordland%20semaine.timetable-or").empty());
  // The demo lies outside the working folder: absolute file URIs.
  for (const json& result : log["runs"][0]["results"]) {
    const json& artifact = result["locations"][0]["physicalLocation"]["artifactLocation"];
    EXPECT_TRUE(artifact["uri"].get<std::string>().starts_with("file:///")) << artifact;
    EXPECT_FALSE(artifact.contains("uriBaseId"));
  }
}

// In a CI job the repository is the working folder: its files are named
// relative to it, so that the code host finds them.
TEST_F(CiDocuments, SarifNamesTheFilesBelowTheWorkingFolderRelativeToIt) {
  const fs::path before = fs::current_path();
  fs::current_path(demo.Report().parent_path());
  EXPECT_EQ(Run({}), 1);
  fs::current_path(before);
  const json log = json::parse(test::ReadBytes(Sarif()));
  const json& run = log["runs"][0];
  EXPECT_EQ(run["originalUriBaseIds"]["%SRCROOT%"]["uri"].get<std::string>().back(), '/');
  const json& first = run["results"][0]["locations"][0]["physicalLocation"]["artifactLocation"];
  EXPECT_EQ(first, (json{{"uri", "MSTS/ROUTES/NORDLAND/ACTIVITIES/Fret%20de%20nuit.act"}, {"uriBaseId", "%SRCROOT%"}}));
}

// A missing file that a consist names twice is annotated at both lines.
TEST(CiDocumentsLines, EachLineThatNamesAMissingFileHasItsResult) {
  test::Installation install;
  install.WriteSimFile("TRAINS/CONSISTS/C.con", {"\tName ( C )", "\tWagonData ( W Gone )", "\tWagonData ( W Gone )"}, "D");
  install.WriteSimFile("ROUTES/DEMO/SERVICES/S.srv", {"\tName ( S )", "", "\tTrain_Config ( C )"}, "s");
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act", {"\tService_Definition ( S 0", "\tService_Definition ( Lost 0"});
  test::TempFolder reports;
  Command command;
  const fs::path sarif = reports.Path() / "s.sarif";
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--quiet", "--sarif",
                         Arg(sarif)}),
            1);
  const json log = json::parse(test::ReadBytes(sarif));
  std::vector<std::tuple<std::string, std::string, int>> results;
  for (const json& result : log["runs"][0]["results"]) {
    const json& at = result["locations"][0]["physicalLocation"];
    const std::string uri = at["artifactLocation"]["uri"];
    results.emplace_back(result["ruleId"], uri.substr(uri.rfind('/') + 1), at["region"]["startLine"]);
  }
  // The files as the simulator writes them start with their SIMISA line and a blank one.
  EXPECT_EQ(results, (std::vector<std::tuple<std::string, std::string, int>>{
                         {"missing-wagon", "C.con", 4}, {"missing-wagon", "C.con", 5}, {"missing-service", "a.act", 4}}));
}

TEST_F(CiDocuments, AFileThatCannotBeWrittenGivesTwoAndOneInTheRouteIsRefused) {
  const test::Tree before = test::TreeOf(demo.Route());
  Command refused;
  EXPECT_EQ(refused.Run({Arg(demo.Route()), "--report", Arg(demo.Report()), "--junit",
                         Arg(demo.Route() / "ACTIVITIES" / "Express du matin.act")}),
            2);
  EXPECT_EQ(refused.err.LinesOf(), Lines{"norwelt-check : le fichier JUnit ne peut pas être écrit dans l'itinéraire "
                                         "contrôlé : " + Arg(demo.Route() / "ACTIVITIES" / "Express du matin.act")});
  EXPECT_EQ(test::TreeOf(demo.Route()), before);

  EXPECT_EQ(command.Run({Arg(demo.Route()), "--report", Arg(demo.Report()), "--quiet", "--json", "--sarif",
                         Arg(demo.Report().parent_path() / "none" / "s.sarif")}),
            2);
  const json doc = json::parse(test::U8(command.out.Text));
  ASSERT_EQ(doc["errors"].size(), 1u);
  EXPECT_EQ(doc["errors"][0]["code"], "outputFileNotWritable");
  EXPECT_EQ(command.err.LinesOf(), Lines{"norwelt-check : le fichier SARIF ne peut pas être écrit, son dossier n'existe "
                                         "pas : " + Arg(demo.Report().parent_path() / "none" / "s.sarif")});
}

}  // namespace
}  // namespace norwelt
