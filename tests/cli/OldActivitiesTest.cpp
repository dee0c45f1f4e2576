// --old and --restore: the activities renamed to .old checked in a part of
// their own, each said playable again or not with what it still misses,
// and with --restore those playable again given their name back, never
// over a file, never without a report; nothing else changes on disk.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/CommandHarness.h"
#include "tests/support/TreeSnapshot.h"

namespace norwelt {
namespace {

using namespace clitest;
using nlohmann::json;

// Route DEMO: Twice.act, playable; Morning.act.old, playable again;
// Gone.act.old, which misses a wagon; TWICE.act.old, playable again but
// its name is taken in other letters.
class OldActivities : public testing::Test {
 protected:
  void SetUp() override {
    test::WriteMorningRoute(install);
    const fs::path activities = install.At("ROUTES/DEMO/ACTIVITIES");
    fs::copy_file(activities / "Morning.act", activities / "Twice.act");
    fs::copy_file(activities / "Morning.act", activities / "TWICE.act.old");
    fs::rename(activities / "Morning.act", activities / "Morning.act.old");
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Gone.act.old", {"\tName ( \"Gone\" )", "\tWagonData ( Lost Away )"});
  }
  std::set<std::string> Activities() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(install.At("ROUTES/DEMO/ACTIVITIES"))) {
      names.insert(test::U8(entry.path().filename().u16string()));
    }
    return names;
  }
  int Run(Command& command, std::vector<std::string> more) {
    std::vector<std::string> args = {Arg(install.At("ROUTES/DEMO")), "--report", Arg(Report()), "--no-timetables"};
    args.insert(args.end(), more.begin(), more.end());
    return command.Run(args);
  }
  fs::path Report() const { return reports.Path() / "r.wri"; }
  std::string ReportText() const { return test::U8(DecodeWindows1252(test::ReadBytes(Report()))); }

  test::Installation install;
  test::TempFolder reports;
  const std::set<std::string> before{"Gone.act.old", "Morning.act.old", "TWICE.act.old", "Twice.act"};
};

TEST_F(OldActivities, OldSaysWhichWouldBePlayableAndChangesNothing) {
  ASSERT_EQ(Activities(), before);
  Command command;
  // The status is the listed activities': the .old ones count for none.
  EXPECT_EQ(Run(command, {"--old", "--quiet"}), 0);
  EXPECT_EQ(Activities(), before);
  const Lines out = command.out.LinesOf();
  const std::string sep(1, static_cast<char>(NativeSeparator));
  const Lines expected = {std::string(70, '='),
                          "Toutes les activités sont jouables : 1 sur 1",
                          std::string(70, '='),
                          "Activités renommées en .old : 3 ; de nouveau jouables : 2",
                          "Gone.act.old : Gone : toujours non jouable",
                          "  wagon      : TRAINS" + sep + "TRAINSET" + sep + "Away" + sep +
                              "Lost.wag (dossier manquant), rame libre",
                          "Morning.act.old : Morning run : de nouveau jouable",
                          "TWICE.act.old : Morning run : de nouveau jouable"};
  EXPECT_EQ(out, expected);
  // In the report, a part of its own after the activities' closing line.
  const std::string report = ReportText();
  const std::size_t closing = report.find("Tous ces messages sont visibles dans le fichier Norwelt.wri");
  const std::size_t part = report.find("Controle des activités renommées en .old du répertoire :");
  ASSERT_NE(part, std::string::npos);
  EXPECT_LT(closing, part);
  EXPECT_NE(report.find("Cette activité n'est toujours pas jouable.", part), std::string::npos);
  EXPECT_NE(report.find("Cette activité est de nouveau jouable.", part), std::string::npos);
  EXPECT_NE(report.find("Nombre d'Activités .old controlées : 3"), std::string::npos);
  EXPECT_EQ(report.find("renommé en : Morning.act"), std::string::npos);
  // The activities' counts stay theirs.
  EXPECT_NE(report.find("Nombre d'Activités controlées    :  1"), std::string::npos);

  Command asJson;
  EXPECT_EQ(Run(asJson, {"--old", "--json"}), 0);
  const json doc = json::parse(test::U8(asJson.out.Text));
  EXPECT_EQ(doc["asked"]["old"], true);
  EXPECT_EQ(doc["totals"]["oldActivities"], (json{{"total", 3}, {"playable", 2}, {"degraded", 0}, {"unplayable", 1}, {"unverified", 0}}));
  EXPECT_EQ(doc["totals"]["restored"], 0);
  const json& old = doc["routes"][0]["oldActivities"];
  EXPECT_EQ(old["checked"], true);
  ASSERT_EQ(old["activities"].size(), 3u);
  EXPECT_EQ(old["activities"][0]["file"], "Gone.act.old");
  EXPECT_EQ(old["activities"][0]["outcome"], "unplayable");
  EXPECT_EQ(old["activities"][0]["missing"][0]["path"], "TRAINS/TRAINSET/Away/Lost.wag");
  EXPECT_EQ(old["activities"][1]["outcome"], "playable");
  EXPECT_EQ(old["activities"][1]["restored"], false);
  EXPECT_EQ(old["activities"][1]["restoredFile"], "Morning.act");
  EXPECT_EQ(doc["routes"][0]["counts"]["activities"], 1);
}

TEST_F(OldActivities, RestoreGivesTheirNameBackToThosePlayableAgainNeverOverAFile) {
  const test::Tree tree = test::TreeOf(install.Root());
  Command command;
  EXPECT_EQ(Run(command, {"--restore", "--quiet"}), 0);
  // Twice.act stands where TWICE.act.old would go, in other letters.
  EXPECT_EQ(Activities(), (std::set<std::string>{"Gone.act.old", "Morning.act", "TWICE.act.old", "Twice.act"}));
  const Lines out = command.out.LinesOf();
  EXPECT_TRUE(Has(out, "Activités renommées en .old : 3 ; de nouveau jouables : 2 ; renommées en .act : 1"));
  EXPECT_TRUE(Has(out, "Morning.act.old : Morning run : de nouveau jouable, renommée en Morning.act"));
  EXPECT_TRUE(Has(out, "TWICE.act.old : Morning run : de nouveau jouable, non renommée en TWICE.act : un fichier ou un "
                       "dossier de ce nom existe déjà"))
      << test::U8(command.out.Text);
  const std::string report = ReportText();
  EXPECT_NE(report.find("Le fichier de l'activité a été renommé en : Morning.act"), std::string::npos);
  EXPECT_NE(report.find("ERREUR : Le fichier de l'activité n'a pas pu être renommé en : TWICE.act"), std::string::npos);
  EXPECT_NE(report.find("Nombre d'Activités renommées en .act : 1"), std::string::npos);
  // Nothing else changed: the one rename, the same bytes.
  test::Tree after = test::TreeOf(install.Root());
  test::Tree expected = tree;
  const std::string activities = "ROUTES/DEMO/ACTIVITIES/";
  expected[activities + "Morning.act"] = expected[activities + "Morning.act.old"];
  expected.erase(activities + "Morning.act.old");
  EXPECT_EQ(after, expected);

  // Once restored, it is an activity of the route again.
  Command again;
  EXPECT_EQ(Run(again, {"--restore", "--json"}), 0);
  const json doc = json::parse(test::U8(again.out.Text));
  EXPECT_EQ(doc["routes"][0]["outcomes"]["activities"]["playable"], 2);
  EXPECT_EQ(doc["routes"][0]["oldActivities"]["activities"][1]["restoreFailure"], "targetExists");
  EXPECT_EQ(doc["totals"]["restored"], 0);
}

// Nothing must change on disk that no report tells.
TEST_F(OldActivities, NothingIsRestoredOnceTheReportFails) {
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(Report()), "--no-timetables", "--restore",
                         "--quiet"},
                        false, 60),
            2);
  EXPECT_EQ(Activities(), before);
  EXPECT_TRUE(Has(command.out.LinesOf(), "Morning.act.old : Morning run : de nouveau jouable, non renommée en "
                                         "Morning.act : le rapport ne pouvait plus être écrit"))
      << test::U8(command.out.Text);
}

}  // namespace
}  // namespace norwelt
