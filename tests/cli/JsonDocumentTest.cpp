// norwelt-check's JSON document: version 2, one shape for one route, many
// or none, its totals, roots and paths; version 1, kept byte for byte for
// the scripts that read it. Every document these tests produce is also
// checked against docs/norwelt-check-2.schema.json (validate-documents.py).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/CommandHarness.h"
#include "tests/support/TimetableRoute.h"

namespace norwelt {
namespace {

using namespace clitest;
using nlohmann::json;

// The text as a JSON string holds it, without its quotes.
std::string Escaped(const std::string& text) {
  const std::string quoted = json(text).dump();
  return quoted.substr(1, quoted.size() - 2);
}

// The demo installation: NORDLAND and SUDLAND, one root.
class Demo : public testing::Test {
 protected:
  fs::path Sudland() const { return demo.Route().parent_path() / "SUDLAND"; }
  fs::path Root() const { return demo.Route().parent_path().parent_path(); }
  json Run(std::vector<std::string> args, int status = 1) {
    args.insert(args.end(), {"--report", Arg(demo.Report()), "--json"});
    Command command;
    EXPECT_EQ(command.Run(args), status);
    text = test::U8(command.out.Text);
    return json::parse(text);
  }
  DemoCopy demo;
  std::string text;
};

TEST_F(Demo, OneRouteIsAListOfOneWithTheTotalsAndTheRootAtTheTop) {
  const json doc = Run({Arg(demo.Route())});
  EXPECT_EQ(doc["version"], 2);
  EXPECT_EQ(doc["status"], 1);
  EXPECT_EQ(doc["outcome"], "unplayable");
  EXPECT_EQ(doc["paths"], (json{{"relativeTo", "simulatorRoot"}, {"separator", "/"}}));
  EXPECT_EQ(doc["simulators"], (json{{{"root", Arg(Root())}}}));
  EXPECT_EQ(doc["report"], (json{{"path", Arg(demo.Report())}, {"written", true}}));
  ASSERT_EQ(doc["routes"].size(), 1u);
  const json& route = doc["routes"][0];
  EXPECT_EQ(route["name"], "NORDLAND");
  EXPECT_EQ(route["path"], "ROUTES/NORDLAND");
  EXPECT_EQ(route["simulator"], 0);
  EXPECT_EQ(route["checked"], true);
  EXPECT_EQ(route["error"], nullptr);
  EXPECT_EQ(route["outcome"], "unplayable");
  // Express du matin plays with a car without its shape: degraded, not among the playable.
  EXPECT_EQ(route["outcomes"]["activities"],
            (json{{"total", 3}, {"playable", 0}, {"degraded", 1}, {"unplayable", 2}, {"unverified", 0}}));
  EXPECT_EQ(route["activities"][0]["outcome"], "degraded");
  EXPECT_EQ(route["activities"][0]["playable"], true);
  EXPECT_EQ(doc["totals"]["activities"], route["outcomes"]["activities"]);
  EXPECT_EQ(doc["totals"]["trains"], route["outcomes"]["trains"]);
  EXPECT_EQ(doc["totals"]["routes"], 1);
  EXPECT_EQ(doc["totals"]["missing"], doc["missing"].size());
  const json& night = route["activities"][1];
  EXPECT_EQ(night["path"], "ROUTES/NORDLAND/ACTIVITIES/Fret de nuit.act");
  EXPECT_EQ(night["outcome"], "unplayable");
  // Every item has the same keys, whatever its kind.
  EXPECT_EQ(night["missing"][0], (json{{"kind", "path"}, {"path", "ROUTES/NORDLAND/PATHS/Sudby - Fjellvik.pat"},
                                       {"folder", "ROUTES/NORDLAND/PATHS"}, {"file", "Sudby - Fjellvik.pat"},
                                       {"folderMissing", false}, {"consists", json::array()},
                                       {"inLooseConsist", false}}));
  // The list of what to fetch names its routes by their place in "routes".
  const json& first = doc["missing"][0];
  EXPECT_EQ(first["path"], "ROUTES/NORDLAND/PATHS/Sudby - Fjellvik.pat");
  EXPECT_EQ(first["neededBy"], (json{{{"route", 0}, {"activities", {"Fret de nuit.act"}},
                                      {"trains", {{{"timetable", "Nordland semaine.timetable-or"}, {"train", "Fret 4711"}}}}}}));
  EXPECT_EQ(first["suggestions"][0]["path"], "ROUTES/NORDLAND/PATHS/Sudby-Fjelvik.pat");
  // No path is written with the system's separator, but the absolute ones.
  const std::string rest = Replace(Replace(text, Escaped(Arg(Root())), "@ROOT@"), Escaped(Arg(demo.Report())), "@REPORT@");
  if (NativeSeparator == u'\\') {
    EXPECT_EQ(rest.find("\\\\"), std::string::npos);
  }
  EXPECT_EQ(rest.find(Escaped(Arg(demo.Route()))), std::string::npos);
}

// One route alone or among others: the same keys, and the same route object.
TEST_F(Demo, ManyRoutesHaveTheShapeOfOne) {
  const json alone = Run({Arg(demo.Route())});
  const json both = Run({Arg(Root())});
  ASSERT_EQ(both["routes"].size(), 2u);
  const auto keys = [](const json& object) {
    std::vector<std::string> names;
    for (const auto& [key, value] : object.items()) names.push_back(key);
    return names;
  };
  EXPECT_EQ(keys(both), keys(alone));
  EXPECT_EQ(both["routes"][0], alone["routes"][0]);
  EXPECT_EQ(both["routes"][1]["name"], "SUDLAND");
  EXPECT_EQ(both["simulators"], alone["simulators"]);
  EXPECT_EQ(both["totals"]["routes"], 2);
  EXPECT_EQ(both["totals"]["activities"]["total"], 5);
  // What both routes need is listed once, naming both.
  const json& engine = both["missing"][0];
  EXPECT_EQ(engine["routeCount"], 2);
  EXPECT_EQ(engine["neededBy"][0]["route"], 0);
  EXPECT_EQ(engine["neededBy"][1]["route"], 1);
}

// A route that could not be checked among others is said in its place and
// among the errors, and the status is 2.
TEST_F(Demo, ARouteNotCheckedIsSaidInItsPlaceAndAmongTheErrors) {
  Command command;
  command.Unlistable = {(Sudland() / "ACTIVITIES").u16string()};
  EXPECT_EQ(command.Run({Arg(Root()), "--report", Arg(demo.Report()), "--json"}), 2);
  const json doc = json::parse(test::U8(command.out.Text));
  EXPECT_EQ(doc["status"], 2);
  EXPECT_EQ(doc["outcome"], "notChecked");
  const json& sud = doc["routes"][1];
  EXPECT_EQ(sud["checked"], false);
  EXPECT_EQ(sud["outcome"], "notChecked");
  EXPECT_EQ(sud["error"]["code"], "noActivitiesFolder");
  EXPECT_EQ(sud["activities"], json::array());
  ASSERT_EQ(doc["errors"].size(), 1u);
  EXPECT_EQ(doc["errors"][0]["code"], "routeNotChecked");
  EXPECT_EQ("norwelt-check : " + doc["errors"][0]["message"].get<std::string>(), command.err.LinesOf().at(0));
  EXPECT_EQ(doc["totals"]["routesChecked"], 1);
}

// Version 1 is today's document, byte for byte, for one route and for many.
TEST_F(Demo, VersionOneIsKeptByteForByte) {
  for (const bool installation : {false, true}) {
    std::vector<std::string> args = {installation ? Arg(Root()) : Arg(demo.Route()), "--report", Arg(demo.Report()),
                                     "--json", "--json-version", "1"};
    Command command;
    EXPECT_EQ(command.Run(args), 1);
    std::string expected =
        test::ReadBytes(fs::u8path(NORWELT_SOURCE_DIR) / "tests/cli/expected" /
                        (installation ? "demo-installation-v1.json" : "demo-route-v1.json"));
    expected = Replace(expected, "@NORDLAND@", Escaped(Arg(demo.Route())));
    expected = Replace(expected, "@SUDLAND@", Escaped(Arg(Sudland())));
    expected = Replace(expected, "@REPORT@", Escaped(Arg(demo.Report())));
    EXPECT_EQ(test::U8(command.out.Text), expected) << (installation ? "installation" : "route");
  }
  // And nothing on standard output for a bad folder, as before.
  Command bad;
  EXPECT_EQ(bad.Run({Arg(Root() / "nowhere"), "--json", "--json-version", "1"}), 2);
  EXPECT_EQ(bad.out.Text, u"");
}

TEST(JsonDocument, DroppedConsistsAreAList) {
  test::Installation install;
  test::WriteTimetableRoute(install);
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--json"}), 1);
  const json doc = json::parse(test::U8(command.out.Text));
  const json& timetables = doc["routes"][0]["timetables"];
  EXPECT_EQ(timetables["checked"], true);
  EXPECT_EQ(timetables["files"][4]["path"], "ROUTES/DEMO/ACTIVITIES/OpenRails/Week-end.timetable_or");
  EXPECT_EQ(timetables["files"][4]["trains"][1]["droppedConsists"], (json{"$Reverse", "Fantome"}));
  EXPECT_EQ(timetables["files"][4]["trains"][0]["droppedConsists"], json::array());
}

TEST(JsonDocument, EverythingPlayableGivesZeroAndSaysSo) {
  test::Installation install;
  test::WriteMorningRoute(install);
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--json",
                         "--no-timetables", "--no-suggestions"}),
            0);
  const json doc = json::parse(test::U8(command.out.Text));
  EXPECT_EQ(doc["status"], 0);
  EXPECT_EQ(doc["outcome"], "playable");
  EXPECT_EQ(doc["asked"], (json{{"timetables", false}, {"suggestions", false}, {"stock", true}, {"strict", false},
                                {"rename", false}, {"old", false}, {"restore", false}}));
  EXPECT_EQ(doc["routes"][0]["oldActivities"], (json{{"checked", false}, {"activities", json::array()}}));
  EXPECT_EQ(doc["routes"][0]["timetables"]["checked"], false);
  EXPECT_EQ(doc["missing"], json::array());
  EXPECT_EQ(doc["errors"], json::array());
}

}  // namespace
}  // namespace norwelt
