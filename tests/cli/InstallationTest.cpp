// norwelt-check over several routes: each route's report part as its own
// run writes it, the summary's line per route, one list of what the
// installation misses, a route that cannot be checked among good ones, the
// JSON, the progress, and the demo installation's committed summary.
#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/activities/Checks.h"
#include "tests/cli/CommandHarness.h"
#include "tests/support/TimetableRoute.h"

namespace norwelt {
namespace {

using namespace clitest;
using nlohmann::json;

// Runs the command on installations built in temporary folders and compares its exit code, output,
// messages and report file with what is expected. The fixture writes the same three routes for its
// tests; its WindowReport checks one route through CheckRun directly, which gives the bytes that
// the command's part for that route must equal. The exit codes seen here are 0 when the activities
// can be played, 1 when some cannot, and 2 when a route could not be checked or the run was
// refused. Expected text uses Sep for places printed with the native separator; the JSON has "/".
std::string Sep() { return std::string(1, static_cast<char>(NativeSeparator)); }

// Three routes under one TRAINS folder, and a folder of ROUTES that is no
// route: an activity of ALPHA and BETA's one miss the same wagon, ALPHA's
// three miss an engine, each route misses a path of its own of the same
// name, gamma is playable.
class ThreeRoutes : public testing::Test {
 protected:
  // Four files are missing in all: Shared.wag for a.act and c.act, Own.eng for a.act, b.act and
  // d.act, and one Lost.pat in ALPHA and another in BETA. So four of the five activities are
  // unplayable. The counts and the order of packs expected below rest on this, and a change here
  // moves many of them.
  void SetUp() override {
    install_.WriteSimFile("ROUTES/ALPHA/ACTIVITIES/a.act", {"\tWagonData ( Shared Gone )", "\tEngineData ( Own Gone2 )"});
    install_.WriteSimFile("ROUTES/ALPHA/ACTIVITIES/b.act", {"\tPathID ( Lost )", "\tEngineData ( Own Gone2 )"});
    install_.WriteSimFile("ROUTES/ALPHA/ACTIVITIES/d.act", {"\tEngineData ( Own Gone2 )"});
    // "SHARED gone" differs from ALPHA's "Shared Gone" in letter case and has to count as the same
    // wagon. The service gives c.act something to read under SERVICES, where one test makes reads
    // throw.
    install_.WriteSimFile("ROUTES/BETA/ACTIVITIES/c.act",
                          {"\tPathID ( Lost )", "\tWagonData ( SHARED gone )", "\tService_Definition ( S 0"});
    install_.WriteSimFile("ROUTES/BETA/SERVICES/S.srv", {"\tName ( \"S\" )"}, "s");
    install_.WriteSimFile("ROUTES/gamma/ACTIVITIES/ok.act", {"\tEngineData ( Dash9 GE_Dash9 )"});
    install_.AddStock("GE_Dash9", "Dash9.eng");
    install_.MakeFolder("ROUTES/notes");
  }
  fs::path Root() const { return install_.Root(); }
  fs::path Route(const char* name) const { return install_.Root() / "ROUTES" / name; }
  fs::path Report(const char* name = "r.wri") const { return reports_.Path() / name; }
  // What standard error says of ROUTES/notes when the simulator's folder is given.
  std::string Skipped() const {
    return "norwelt-check : " + Arg(Route("notes")) + " n'a pas de dossier ACTIVITIES : ce n'est pas un itinéraire, il est "
           "laissé de côté";
  }

  // The report of one route's run as the window makes it.
  std::string WindowReport(const char* route) {
    const auto files = MakeNativeFileSystem();
    // A fixed time, so that the bytes of the report cannot depend on when the test runs.
    test::FixedClock clock({2002, 10, 26, 16, 20, 13});
    FrenchFormats formats;
    test::RecordingDisplay display;
    // A file named after the route: callers compare the result with r.wri, which must still hold
    // the command's report by then.
    const fs::path report = Report((std::string(route) + ".wri").c_str());
    CheckRun run(display, {*files, clock, formats}, report.u16string());
    SetRouteFolder(run, Route(route).u16string());
    CheckActivities(run);
    // Read while run still exists, so the whole report has to be on disk once CheckActivities
    // returns.
    return test::ReadBytes(report);
  }

  test::Installation install_;
  // Apart from install_, because a report placed inside a checked route is refused.
  test::TempFolder reports_;
};

TEST_F(ThreeRoutes, EachRoutesPartOfTheReportIsWhatTheWindowWritesForIt) {
  Command command;
  // The runs of this fixture whose report is compared with WindowReport are given --no-stock, as
  // here.
  EXPECT_EQ(command.Run({Arg(Root()), "--report", Arg(Report()), "--no-stock"}), 1);
  const std::string alpha = WindowReport("ALPHA"), beta = WindowReport("BETA"), gamma = WindowReport("gamma");
  // Plain concatenation: nothing may stand before, between or after the routes' parts, and each
  // keeps its own header.
  EXPECT_EQ(test::ReadBytes(Report()), alpha + beta + gamma);
  // Standard output: the routes' messages in the same order, then the summary.
  Lines messages;
  for (const std::string& part : {alpha, beta, gamma}) {
    const std::string text = test::U8(DecodeWindows1252(part));
    Lines lines;
    // Cuts at each CR LF: "a\r\nb\r\n" gives end 1, start 3, end 4, start 6, then no more, so two
    // lines. Text after the last CR LF would not be collected.
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(text.substr(start, end - start));
    }
    // The header takes seven lines and is in the report but not on standard output. The sum needs
    // a part of at least seven lines.
    messages.insert(messages.end(), lines.begin() + 7, lines.end());  // after the header
  }
  const Lines out = command.out.LinesOf();
  // Stops the test here if the output is too short, since the lines below build an iterator and an
  // index from messages.size().
  ASSERT_GT(out.size(), messages.size());
  EXPECT_EQ(Lines(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(messages.size())), messages);
  EXPECT_EQ(out[messages.size()], std::string(70, '='));
  EXPECT_EQ(command.err.LinesOf(), Lines{Skipped()});
}

TEST_F(ThreeRoutes, TheSummaryHasALinePerRouteAndListsWhatTwoRoutesNeedOnce) {
  Command command;
  EXPECT_EQ(command.Run({Arg(Root()), "--report", Arg(Report()), "--quiet"}), 1);
  const std::string sep = Sep();
  // The folder Gone2 does not exist at all, hence "dossier manquant" beside the file's name.
  const std::string own = "TRAINS" + sep + "TRAINSET" + sep + "Gone2" + sep + "Own.eng (dossier manquant), rame libre";
  // Gone2 comes first because d.act needs nothing else, so that pack alone makes one activity
  // playable. The other three make none playable alone: a.act needs Gone and Gone2, b.act its path
  // and Gone2, c.act its path and Gone. Among them Gone is needed by two activities and comes
  // before the two routes' own packs, needed by one each. The route names are padded to the
  // longest, ALPHA.
  const Lines expected = {
      std::string(70, '='),
      "Itinéraires : 3",
      "  ALPHA : 3 activités contrôlées, 3 non jouables",
      "  BETA  : 1 activité contrôlée, 1 non jouable",
      "  gamma : 1 activité contrôlée, jouable",
      std::string(70, '='),
      "Activités non jouables : 4 sur 5",
      // Nothing but missing files: the packs tell it all.
      std::string(70, '='),
      "À télécharger, par paquet, ce qui rend le plus jouable d'abord : 4 paquets",
      // More brought back first, then more needed.
      "  dossier de matériel TRAINS" + sep + "TRAINSET" + sep + "Gone2 (manquant) : 1 fichier",
      "    rend jouable 1 itinéraire, 1 activité : ALPHA (d.act)",
      "    manque, avec d'autres paquets, à 1 itinéraire, 2 activités : ALPHA (a.act, b.act)",
      "    locomotive : " + own,
      "  dossier de matériel TRAINS" + sep + "TRAINSET" + sep + "Gone (manquant) : 1 fichier",
      "    manque, avec d'autres paquets, à 2 itinéraires, 2 activités : ALPHA (a.act), BETA (c.act)",
      "    wagon      : TRAINS" + sep + "TRAINSET" + sep + "Gone" + sep + "Shared.wag (dossier manquant), rame libre",
      "  itinéraire ALPHA, ses propres chemins et services : 1 fichier",
      "    manque, avec d'autres paquets, à 1 itinéraire, 1 activité : ALPHA (b.act)",
      "    chemin     : ROUTES" + sep + "ALPHA" + sep + "PATHS" + sep + "Lost.pat",
      "  itinéraire BETA, ses propres chemins et services : 1 fichier",
      "    manque, avec d'autres paquets, à 1 itinéraire, 1 activité : BETA (c.act)",
      "    chemin     : ROUTES" + sep + "BETA" + sep + "PATHS" + sep + "Lost.pat",
      std::string(70, '='),
      "Ce qui manque à chaque activité et à chaque train : --html FICHIER ou --json",
  };
  EXPECT_EQ(command.out.LinesOf(), expected);
}

TEST_F(ThreeRoutes, ARouteThatCannotBeCheckedLeavesTheOthersCheckedAndGivesTwo) {
  Command command;
  // Has to be set before Run. The folder exists, so BETA still counts as a route, but its
  // activities cannot be listed.
  command.Unlistable = {(Route("BETA") / "ACTIVITIES").u16string()};
  // Two wins over one: ALPHA has unplayable activities as well, but a route left unchecked decides
  // the exit code.
  EXPECT_EQ(command.Run({Arg(Root()), "--report", Arg(Report()), "--quiet", "--no-stock"}), 2);
  EXPECT_EQ(command.err.LinesOf(),
            (Lines{Skipped(), "norwelt-check : l'itinéraire " + Arg(Route("BETA")) + " n'a pas pu être contrôlé : pas de "
                   "dossier ACTIVITIES lisible dans " + Arg(Route("BETA"))}));
  const Lines out = command.out.LinesOf();
  ASSERT_GE(out.size(), 5u);
  EXPECT_EQ(out[2], "  ALPHA : 3 activités contrôlées, 3 non jouables");
  EXPECT_EQ(out[3], "  BETA  : non contrôlé : pas de dossier ACTIVITIES lisible dans " + Arg(Route("BETA")));
  EXPECT_EQ(out[4], "  gamma : 1 activité contrôlée, jouable");
  // With BETA checked, this pack is needed by two routes and two activities. Here c.act was not
  // read, so a.act alone remains.
  EXPECT_TRUE(Has(out, "    manque, avec d'autres paquets, à 1 itinéraire, 1 activité : ALPHA (a.act)"));
  // The others' parts are in the report, and so is what the window writes for BETA.
  const std::string report = test::ReadBytes(Report());
  EXPECT_TRUE(report.starts_with(WindowReport("ALPHA")));
  EXPECT_TRUE(report.ends_with(WindowReport("gamma")));
}

// What a run that stopped on an error of the program had found so far is no answer for its route.
TEST_F(ThreeRoutes, ARouteWhoseRunStopsOnAnErrorIsNotSummarised) {
  Command command;
  // After c.act has noted what it misses.
  command.ReadsThrowUnder = (Route("BETA") / "SERVICES").u16string();
  EXPECT_EQ(command.Run({Arg(Root()), "--report", Arg(Report()), "--quiet"}), 2);
  EXPECT_EQ(command.err.LinesOf(), (Lines{Skipped(), "norwelt-check : l'itinéraire " + Arg(Route("BETA")) +
                                                              " n'a pas pu être contrôlé : le contrôle s'est arrêté sur "
                                                              "une erreur interne : plus de mémoire"}));
  const Lines out = command.out.LinesOf();
  EXPECT_EQ(out[3], "  BETA  : non contrôlé : le contrôle s'est arrêté sur une erreur interne : plus de mémoire");
  EXPECT_EQ(std::find(out.begin(), out.end(), "BETA"), out.end());
  // c.act had already noted the shared wagon when the read threw, yet the pack names ALPHA alone:
  // what BETA had found is dropped whole, not added in part.
  EXPECT_TRUE(Has(out, "    manque, avec d'autres paquets, à 1 itinéraire, 1 activité : ALPHA (a.act)"));
  // The report is in Windows-1252, where "ô" is one byte, while this source's literal is UTF-8
  // with two. Without decoding, the search would not match.
  EXPECT_NE(test::U8(DecodeWindows1252(test::ReadBytes(Report())))
                .find("ERREUR : Le contrôle s'est arrêté sur une erreur interne : plus de mémoire"),
            std::string::npos);
}

TEST_F(ThreeRoutes, RoutesComeInTheOrderGivenEachOnce) {
  Command command;
  // gamma is named first and keeps that place. The simulator's folder then adds ALPHA and BETA,
  // and its gamma is already there; "alpha" is ALPHA in another letter case and adds nothing. That
  // leaves gamma, ALPHA, BETA, in the summary and in the report.
  EXPECT_EQ(command.Run({Arg(Route("gamma")), Arg(Root()), Arg(Route("alpha")), "--report", Arg(Report()), "--quiet",
                         "--no-stock"}),
            1);
  const Lines out = command.out.LinesOf();
  ASSERT_GE(out.size(), 5u);
  EXPECT_EQ(Lines(out.begin() + 1, out.begin() + 5),
            (Lines{"Itinéraires : 3", "  gamma : 1 activité contrôlée, jouable",
                   "  ALPHA : 3 activités contrôlées, 3 non jouables", "  BETA  : 1 activité contrôlée, 1 non jouable"}));
  EXPECT_EQ(test::ReadBytes(Report()), WindowReport("gamma") + WindowReport("ALPHA") + WindowReport("BETA"));

  // Only playable routes: zero.
  Command playable;
  // The same folder twice gives one route with its one activity, hence "1 sur 1" and not "2 sur
  // 2".
  EXPECT_EQ(playable.Run({Arg(Route("gamma")), Arg(Route("gamma")), "--report", Arg(Report()), "--quiet"}), 0);
  EXPECT_EQ(playable.out.LinesOf().back(), "Toutes les activités sont jouables : 1 sur 1");
}

// A folder given again under another spelling is the same route: checked
// once, and said so; the summary and the report hold it once.
TEST_F(ThreeRoutes, TheSameRouteUnderAnotherSpellingIsCheckedOnceAndSaidSo) {
  Command command;
#ifdef _WIN32
  // Windows drops the dot when it makes a path whole: its short name, then.
  std::wstring shortName(MAX_PATH, L'\0');
  // The call returns the length without the closing null, so the resize cuts the buffer to the
  // path itself.
  shortName.resize(GetShortPathNameW(Route("gamma").wstring().c_str(), shortName.data(), MAX_PATH));
  const std::string again = Arg(fs::path(shortName));
  // If the short name were the same as the long one, the run would see no second spelling and the
  // test would show nothing.
  ASSERT_NE(again, Arg(Route("gamma")));
#else
  // To the file system "gamma." is another name, which no folder here has; the program still has
  // to take it for gamma.
  const std::string again = Arg(Route("gamma")) + ".";
#endif
  EXPECT_EQ(command.Run({Arg(Route("gamma")), again, "--report", Arg(Report()), "--quiet", "--no-stock"}), 0);
  EXPECT_EQ(command.err.LinesOf(), Lines{"norwelt-check : " + again + " est le même itinéraire que " + Arg(Route("gamma")) +
                                         " : il n'est contrôlé qu'une fois"});
  // One route left means no count of routes and no line per route: the summary is the rule and the
  // result.
  EXPECT_EQ(command.out.LinesOf(), (Lines{std::string(70, '='), "Toutes les activités sont jouables : 1 sur 1"}));
  EXPECT_EQ(test::ReadBytes(Report()), WindowReport("gamma"));
#ifndef _WIN32
  // A link in ROUTES to one of its routes.
  fs::create_directory_symlink(Route("gamma"), Route("linked"));
  Command linked;
  EXPECT_EQ(linked.Run({Arg(Root()), "--report", Arg(Report()), "--quiet"}), 1);
  EXPECT_EQ(linked.err.LinesOf(), (Lines{Skipped(), "norwelt-check : " + Arg(Route("linked")) +
                                                         " est le même itinéraire que " + Arg(Route("gamma")) +
                                                         " : il n'est contrôlé qu'une fois"}));
  const Lines out = linked.out.LinesOf();
  ASSERT_GE(out.size(), 7u);
  // ALPHA, BETA, gamma and the link make four folders with ACTIVITIES, but three routes. The total
  // stays at five activities, since ok.act is not counted again through the link.
  EXPECT_EQ(out[1], "Itinéraires : 3");
  EXPECT_EQ(out[6], "Activités non jouables : 4 sur 5");
#endif
}

#ifndef _WIN32
// Off Windows two folders may differ only in letter case: each is a route
// of its own, checked, and the user is told that Windows holds one only.
TEST_F(ThreeRoutes, TwoRoutesWhoseNamesDifferOnlyInLetterCaseAreBothChecked) {
  install_.WriteSimFile("ROUTES/GAMMA/ACTIVITIES/x.act", {"\tPathID ( Lost )"});
  // Added to the gamma that SetUp wrote, which then has ok.act and y.act: two checked, one
  // unplayable. GAMMA has x.act alone.
  install_.WriteSimFile("ROUTES/gamma/ACTIVITIES/y.act", {"\tPathID ( Lost )"});
  Command command;
  EXPECT_EQ(command.Run({Arg(Root()), "--report", Arg(Report()), "--quiet"}), 1);
  EXPECT_EQ(command.err.LinesOf(),
            (Lines{Skipped(), "norwelt-check : " + Arg(Route("GAMMA")) + " et " + Arg(Route("gamma")) +
                   " ne diffèrent que par la casse : les deux sont contrôlés, mais Windows ne pourrait en garder qu'un"}));
  const Lines out = command.out.LinesOf();
  ASSERT_GE(out.size(), 6u);
  EXPECT_EQ(Lines(out.begin() + 1, out.begin() + 6),
            (Lines{"Itinéraires : 4", "  ALPHA : 3 activités contrôlées, 3 non jouables",
                   "  BETA  : 1 activité contrôlée, 1 non jouable", "  GAMMA : 1 activité contrôlée, 1 non jouable",
                   "  gamma : 2 activités contrôlées, 1 non jouable"}));
  // Each misses a path of its own folder, in a pack of its own.
  for (const char* route : {"GAMMA", "gamma"}) {
    const auto at = std::find(out.begin(), out.end(),
                              "  itinéraire " + std::string(route) + ", ses propres chemins et services : 1 fichier");
    ASSERT_NE(at, out.end()) << route;
    // The two lines after the pack's title are read below, so the title and two more must be
    // there.
    ASSERT_GE(out.end() - at, 3);
    // The second letter tells the two names apart: "A" in GAMMA, "a" in gamma. Unlike ALPHA's
    // b.act, these activities miss nothing but the path, so the route's own pack makes them
    // playable by itself.
    EXPECT_EQ(*(at + 1), "    rend jouable 1 itinéraire, 1 activité : " + std::string(route) +
                             (route[1] == 'A' ? " (x.act)" : " (y.act)"));
    EXPECT_EQ(*(at + 2), "    chemin     : ROUTES/" + std::string(route) + "/PATHS/Lost.pat");
  }
}
#endif

TEST_F(ThreeRoutes, TheJsonHoldsEachRoutesOwnDocumentAndTheInstallationsList) {
  Command command;
  EXPECT_EQ(command.Run({Arg(Root()), "--report", Arg(Report()), "--json", "--json-version", "1"}), 1);
  const json doc = json::parse(test::U8(command.out.Text));
  ASSERT_EQ(doc["routes"].size(), 3u);
  const char* names[] = {"ALPHA", "BETA", "gamma"};
  for (std::size_t i = 0; i < 3; ++i) {
    Command alone;
    // The same report path as the run over the installation, because a route's document holds that
    // path and would differ with another. The exit code is not looked at: it is not the same for
    // gamma as for the other two.
    alone.Run({Arg(Route(names[i])), "--report", Arg(Report()), "--json", "--json-version", "1"});
    EXPECT_EQ(doc["routes"][i], json::parse(test::U8(alone.out.Text))) << names[i];
  }
  EXPECT_EQ(doc["report"], Arg(Report()));
  // The two Lost.pat stay two entries, since their paths lie in different route folders; the
  // shared wagon is one.
  ASSERT_EQ(doc["missing"].size(), 4u);
  const json& shared = doc["missing"][0];
  // Spelled as ALPHA's a.act has it, not as BETA's "SHARED gone".
  EXPECT_EQ(shared["path"], "TRAINS/TRAINSET/Gone/Shared.wag");
  EXPECT_EQ(shared["routeCount"], 2);
  EXPECT_EQ(shared["activityCount"], 2);
  // Both routes appear under the one file, with the activity of each that needs it. The empty
  // lists are written json::array(), because empty braces do not make an empty array.
  EXPECT_EQ(shared["routes"],
            (json{{{"route", Arg(Route("ALPHA"))}, {"activities", {"a.act"}}, {"trains", json::array()}},
                  {{"route", Arg(Route("BETA"))}, {"activities", {"c.act"}}, {"trains", json::array()}}}));
  EXPECT_EQ(shared["trainCount"], 0);
  EXPECT_EQ(shared["suggestions"], json::array());
  // Three activities can only be Own.eng, needed by a.act, b.act and d.act. It stands after the
  // wagon, which two activities miss, but in two routes.
  EXPECT_EQ(doc["missing"][1]["activityCount"], 3);
  EXPECT_EQ(doc["missing"][2]["path"], "ROUTES/ALPHA/PATHS/Lost.pat");
  EXPECT_EQ(doc["missing"][3]["path"], "ROUTES/BETA/PATHS/Lost.pat");
}

TEST_F(ThreeRoutes, OneRouteAloneGivesTheOneRouteDocument) {
  // The missing wagon's file, in a folder whose name differs from the missing one by its last
  // character. Gone itself is still missing, so the file stays in the list and gains a candidate.
  install_.WriteSimFile("TRAINS/TRAINSET/Gone_/Shared.wag", {"Wagon ( x )"}, "w");
  for (const bool suggestions : {true, false}) {
    Command command;
    std::vector<std::string> args = {Arg(Route("ALPHA")), "--report", Arg(Report()), "--json", "--json-version", "1"};
    if (!suggestions) args.push_back("--no-suggestions");
    EXPECT_EQ(command.Run(args), 1);
    // Keys in the order written.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(test::U8(command.out.Text));
    // ordered_json keeps the order of the text. With plain json, which sorts its keys, the
    // comparisons below could not see that order.
    const auto keys = [](const nlohmann::ordered_json& object) {
      std::vector<std::string> names;
      for (const auto& [key, value] : object.items()) names.push_back(key);
      return names;
    };
    EXPECT_EQ(keys(doc), (std::vector<std::string>{"version", "route", "report", "counts", "activities", "outcomes",
                                                   "timetables", "timetableGroups", "poolFiles", "timetableCounts",
                                                   "missing"}));
    ASSERT_EQ(doc["missing"].size(), 3u);
    const nlohmann::ordered_json& wagon = doc["missing"][2];
    std::vector<std::string> itemKeys = {"kind", "path", "folder", "file", "folderMissing", "consists", "inLooseConsist",
                                         "activities", "trains"};
    // With --no-suggestions the key is absent, whereas a file for which nothing was found has the
    // key with an empty list.
    if (suggestions) itemKeys.push_back("suggestions");
    EXPECT_EQ(keys(wagon), itemKeys);
    EXPECT_EQ(wagon["path"], "TRAINS/TRAINSET/Gone/Shared.wag");
    if (suggestions) {
      // Turned into plain json, so the order of keys inside a suggestion does not count here.
      EXPECT_EQ(json(wagon["suggestions"]), (json{{{"path", "TRAINS/TRAINSET/Gone_/Shared.wag"},
                                                   {"reason", "sameFileElsewhere"},
                                                   {"strength", "same"},
                                                   {"why", "même fichier, autre dossier"}}}));
    } else {
      EXPECT_FALSE(wagon.contains("suggestions"));
    }
  }
}

TEST_F(ThreeRoutes, ProgressNamesTheRouteAndTheActivity) {
  Command command(false, true);
  EXPECT_EQ(command.Run({Arg(Root()), "--report", Arg(Report()), "--quiet"}), 1);
  // The first number is the route's place among the three, the second the activity's place within
  // its route: c.act is 1 of 1 though it is the fourth checked. The carriage return in front
  // writes each step over the one before.
  for (const char* step : {"\rItinéraire 1 sur 3, activité 1 sur 3 : a.act", "\rItinéraire 1 sur 3, activité 2 sur 3 : b.act",
                           "\rItinéraire 2 sur 3, activité 1 sur 1 : c.act", "\rItinéraire 3 sur 3, activité 1 sur 1 : ok.act"}) {
    EXPECT_NE(test::U8(command.err.Text).find(step), std::string::npos) << step;
  }
  // The last thing written returns to the start of the line, so whatever follows begins there and
  // not after the progress.
  EXPECT_TRUE(command.err.Text.ends_with(u"\r")) << test::U8(command.err.Text);
}

// Not in any of the routes checked, not only the first.
TEST_F(ThreeRoutes, AReportInsideARouteOfTheInstallationIsRefusedBeforeAnything) {
  Command command;
  const fs::path report = Route("gamma") / "r.wri";
  // gamma is the last of the three routes, so the refusal has to look past the first one and come
  // before any route is checked. Nothing on standard output and no report file show that it did.
  EXPECT_EQ(command.Run({Arg(Root()), "--report", Arg(report)}), 2);
  EXPECT_EQ(command.err.LinesOf(),
            Lines{"norwelt-check : le rapport ne peut pas être écrit dans l'itinéraire contrôlé : " + Arg(report)});
  EXPECT_FALSE(fs::exists(report));
  EXPECT_EQ(command.out.Text, u"");
}

// Each route's trains counted, and the installation's: what cannot be
// played, apart from what could not be checked.
TEST(Installation, CountsEachRoutesUnplayableTrainsAndAllOfThem) {
  test::Installation install;
  test::WriteTimetableRoute(install);
  // One train more, whose consist is there but cannot be read.
  install.WriteBytes("TRAINS/CONSISTS/Packed.con", "SIMISA@F\x01\x02compressed");
  // A timetable with one train, Z, whose consist is Packed. The consist's file exists, so the
  // train must not count as missing something, but its contents stay unknown.
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/Openrails/Zip.timetable-or", ";Z\n#path;Main\n#consist;Packed\n#start;10:00\n");
  install.WriteSimFile("ROUTES/AUTRE/ACTIVITIES/a.act", {"\tPathID ( Lost )"});
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.Root()), "--report", Arg(reports.Path() / "r.wri"), "--quiet"}), 1);
  const Lines out = command.out.LinesOf();
  ASSERT_GE(out.size(), 6u) << test::U8(command.out.Text);
  // Of DEMO's eight trains, three are unplayable and Z is the one not verified; the two counts do
  // not overlap, which leaves four. The last line adds up both routes: a.act is the one unplayable
  // activity of two, and the trains are DEMO's alone.
  EXPECT_EQ(Lines(out.begin() + 1, out.begin() + 6),
            (Lines{"Itinéraires : 2", "  AUTRE : 1 activité contrôlée, 1 non jouable",
                   "  DEMO  : 1 activité contrôlée, jouable ; 8 trains d'horaires contrôlés, 3 non jouables, 1 non vérifié",
                   std::string(70, '='),
                   "Activités non jouables : 1 sur 2 ; trains non jouables : 3 sur 8 ; non vérifiés : 1 sur 8"}));
}

TEST(Installation, ASimulatorFolderWithoutRoutesIsNotChecked) {
  test::TempFolder folder;
  // ROUTES is there and not empty, but its one folder has no ACTIVITIES, so no route is found and
  // the run ends before it makes a report.
  fs::create_directories(folder.Path() / "MSTS" / "ROUTES" / "notes");
  Command command;
  EXPECT_EQ(command.Run({Arg(folder.Path() / "MSTS"), "--report", Arg(folder.Path() / "r.wri")}), 2);
  EXPECT_EQ(command.err.LinesOf(), Lines{"norwelt-check : aucun itinéraire (un dossier avec un dossier ACTIVITIES) dans " +
                                         Arg(folder.Path() / "MSTS" / "ROUTES")});
  EXPECT_FALSE(fs::exists(folder.Path() / "r.wri"));
}

// The demo installation, given as the simulator's folder: both its routes
// and the summary committed beside it, with its suggestions.
TEST(Installation, TheDemoInstallationsSummaryIsTheCommittedOne) {
  test::TempFolder copy;
  // Works on a copy, with the reports beside MSTS, so that the run writes nothing among the
  // committed samples.
  fs::copy(Samples / "MSTS", copy.Path() / "MSTS", fs::copy_options::recursive);
  Command command;
  EXPECT_EQ(command.Run({Arg(copy.Path() / "MSTS"), "--report", Arg(copy.Path() / "r.wri"), "--quiet"}), 1);
  // As committed, its places written with "/".
  std::string summary = test::U8(command.out.Text);
  std::replace(summary.begin(), summary.end(), static_cast<char>(NativeSeparator), '/');
  const std::string expected = test::ReadBytes(Samples / "expected-installation-summary.txt");
  EXPECT_EQ(summary, expected);
  // Both kinds of candidate must be in the committed text; otherwise the comparison without
  // suggestions, further down, could pass with hardly anything to leave out.
  EXPECT_NE(expected.find("peut-être : "), std::string::npos);
  EXPECT_NE(expected.find("sans doute : "), std::string::npos);
  // The report: each route's own, timetables' part included, one after the other.
  std::string parts;
  for (const char* route : {"NORDLAND", "SUDLAND"}) {
    Command alone;
    // Both runs write the same alone.wri, so each report is read before the next run replaces it.
    // The routes are taken in the order in which the installation's run has them.
    alone.Run({Arg(copy.Path() / "MSTS" / "ROUTES" / route), "--report", Arg(copy.Path() / "alone.wri"), "--quiet"});
    parts += test::ReadBytes(copy.Path() / "alone.wri");
  }
  EXPECT_EQ(test::ReadBytes(copy.Path() / "r.wri"), parts);
  // The title is written without accents, so it can be searched in the raw bytes without decoding.
  EXPECT_NE(parts.find("Controle des horaires Open Rails"), std::string::npos);

  Command without;
  // Writes over r.wri, which is why that report was compared above first.
  EXPECT_EQ(without.Run({Arg(copy.Path() / "MSTS"), "--report", Arg(copy.Path() / "r.wri"), "--quiet", "--no-suggestions"}), 1);
  std::string bare;
  for (const std::string& line : without.out.LinesOf()) bare += line + "\n";
  std::replace(bare.begin(), bare.end(), static_cast<char>(NativeSeparator), '/');
  std::string expectedBare;
  // Rebuilds the committed summary without its candidate lines: "x\n      sans doute : y\nz\n"
  // becomes "x\nz\n". What remains must equal the second run's output, so --no-suggestions may
  // take lines away but not change or reorder the others.
  for (std::size_t start = 0, end; (end = expected.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = expected.substr(start, end - start);
    // rfind with position 0 can match at the start of the line alone, so a label further along, or
    // with another indent, does not drop the line.
    const bool candidate = line.rfind("      sans doute : ", 0) == 0 || line.rfind("      peut-être : ", 0) == 0 ||
                           line.rfind("      à défaut : ", 0) == 0;
    if (!candidate) expectedBare += line + "\n";
  }
  EXPECT_EQ(bare, expectedBare);
}

}  // namespace
}  // namespace norwelt
