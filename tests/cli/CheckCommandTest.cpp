// norwelt-check over the demo installation and small routes: its output,
// its report, its summary in French and in JSON, its renames and its exit
// statuses; then the program itself, run as a route's CI job would run it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <winver.h>
#else
#include <sys/wait.h>
#endif

#include "cli/CheckCommand.h"
#include "cli/RouteFolders.h"
#include "engine/files/TextCodec.h"
#include "tests/cli/CommandHarness.h"
#include "tests/support/Fixture.h"
#include "tests/support/VersionResource.h"

namespace norwelt {
namespace {

using namespace clitest;

// Where a differing result is left for a maintainer to compare.
void KeepActual(const std::string& name, const std::string& bytes) {
  // Binary mode keeps the CR LF of a report as they are. Text mode on Windows would write an extra
  // CR, and the kept file would differ from the expected one for that alone.
  std::ofstream(fs::current_path() / name, std::ios::binary) << bytes;
}

TEST(CheckCommand, OverTheDemoWritesTheReportItsLinesAndTheSummary) {
  DemoCopy demo;
  Command command;
  // Status 1 means that the check was done and something is missing: two of the demo's three
  // activities cannot be played. A route with nothing missing gives 0, and a check that could not
  // be done or finished gives 2.
  EXPECT_EQ(command.Run({Arg(demo.Route()), "--report", Arg(demo.Report())}), 1);
  // The window's report, to its closing line, then the timetables' part, then the cars'.
  const std::string activities = test::ReadBytes(Samples / "expected-report.wri");
  const std::string report = demo.ReportAsCommitted();
  // The cuts below start at activities.size(), and substr throws when its start lies past the end.
  // This assertion proves that the report is at least that long before they are made.
  ASSERT_TRUE(report.starts_with(activities));
  const std::string expectedTimetables = test::ReadBytes(Samples / "expected-timetables.wri");
  const std::string expectedStock = test::ReadBytes(Samples / "expected-stock.wri");
  const std::string timetables = report.substr(activities.size(), expectedTimetables.size());
  // The cut above has the expected length, so a part that grew would be cut short in it. The kept
  // file therefore takes all that follows the activities, cars included.
  if (timetables != expectedTimetables) KeepActual("demo-timetables.actual.wri", report.substr(activities.size()));
  EXPECT_EQ(timetables, expectedTimetables) << "the timetables' part of this run is in demo-timetables.actual.wri";
  // A report that ends inside the timetables' part is shorter than this sum. Taking the smaller of
  // the two gives an empty cars' part, which fails as a comparison, where substr would throw.
  const std::string stock = report.substr(std::min(report.size(), activities.size() + expectedTimetables.size()));
  if (stock != expectedStock) KeepActual("demo-stock.actual.wri", stock);
  EXPECT_EQ(stock, expectedStock) << "the cars' part of this run is in demo-stock.actual.wri";

  // Standard output: every message line as the report has it, then the summary.
  const Lines out = command.out.LinesOf();
  Lines reportLines;
  // The report is in Windows-1252 and the captured output in UTF-16, so both are brought to UTF-8
  // before their lines are compared.
  const std::string reportText = test::U8(DecodeWindows1252(test::ReadBytes(demo.Report())));
  // Each turn takes the text up to the next CR LF and goes on two bytes after it. Text after the
  // last CR LF would not be collected, so the comparison counts on the report ending its last
  // line.
  for (std::size_t start = 0, end; (end = reportText.find("\r\n", start)) != std::string::npos; start = end + 2) {
    reportLines.push_back(reportText.substr(start, end - start));
  }
  const Lines messages(reportLines.begin() + 7, reportLines.end());  // after the header
  ASSERT_GT(out.size(), messages.size());
  EXPECT_EQ(Lines(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(messages.size())), messages);
  // The summary as committed, its places written with "/".
  std::string summary;
  for (auto line = out.begin() + static_cast<std::ptrdiff_t>(messages.size()); line != out.end(); ++line) {
    summary += *line + "\n";
  }
  std::replace(summary.begin(), summary.end(), static_cast<char>(NativeSeparator), '/');
  const std::string expectedSummary = test::ReadBytes(Samples / "expected-check-summary.txt");
  if (summary != expectedSummary) KeepActual("demo-summary.actual.txt", summary);
  EXPECT_EQ(summary, expectedSummary) << "the summary of this run is in demo-summary.actual.txt";
  // The path that an activity and a train both need is in its route's
  // pack, with both, and with where it may already be.
  EXPECT_NE(summary.find("  itinéraire NORDLAND, ses propres chemins et services : 2 fichiers\n"
                         "    manque, avec d'autres paquets, à 1 activité, 1 train : Fret de nuit.act, Fret 4711 "
                         "(Nordland semaine.timetable-or)\n"
                         "    chemin     : ROUTES/NORDLAND/PATHS/Sudby - Fjellvik.pat\n"
                         "      peut-être : ROUTES/NORDLAND/PATHS/Sudby-Fjelvik.pat (nom voisin)\n"),
            std::string::npos);
  EXPECT_TRUE(command.err.Text.empty());
  // Nothing was renamed.
  EXPECT_EQ(demo.Activities(), (std::set<std::string>{"Express du matin.act", "Fret de nuit.act", "Manoeuvres en gare.act"}));
}

// The packs that bring back most come first: a folder that an activity
// misses alone makes it playable; the activities that miss it with other
// packs are said apart.
TEST(CheckCommand, ThePackThatBringsBackMostComesFirstWithItsActivities) {
  // Gone is missing from all four activities but is the one thing d.act misses, so fetching it
  // makes one activity playable. Gone2 alone brings none back, as a.act, b.act and c.act also need
  // Gone. That is why Gone stands first, though three activities miss each of the two along with
  // another pack.
  test::Installation install;
  for (const char* name : {"a.act", "b.act", "c.act"}) {
    install.WriteSimFile(std::string("ROUTES/DEMO/ACTIVITIES/") + name, {"\tWagonData ( Common Gone )", "\tEngineData ( Own Gone2 )"});
  }
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/d.act", {"\tWagonData ( COMMON gone )"});
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--quiet"}), 1);
  const Lines out = command.out.LinesOf();
  const auto at = std::find(out.begin(), out.end(), "À télécharger, par paquet, ce qui rend le plus jouable d'abord : 2 paquets");
  ASSERT_NE(at, out.end()) << test::U8(command.out.Text);
  const std::string sep(1, static_cast<char>(NativeSeparator));
  const std::string trainset = "TRAINS" + sep + "TRAINSET" + sep;
  // The same file in other letters is the same file.
  EXPECT_EQ(Lines(at + 1, out.end()),
            (Lines{"  dossier de matériel " + trainset + "Gone (manquant) : 1 fichier",
                   "    rend jouable 1 activité : d.act",
                   "    manque, avec d'autres paquets, à 3 activités : a.act, b.act, c.act",
                   "    wagon      : " + trainset + "Gone" + sep + "Common.wag (dossier manquant), rame libre",
                   "  dossier de matériel " + trainset + "Gone2 (manquant) : 1 fichier",
                   "    manque, avec d'autres paquets, à 3 activités : a.act, b.act, c.act",
                   "    locomotive : " + trainset + "Gone2" + sep + "Own.eng (dossier manquant), rame libre"}));
  // Quiet: the summary alone.
  EXPECT_EQ(out.front(), std::string(70, '='));
}

// A missing engine or wagon names the consists that need it, gathered
// over the activities, a loose consist among them.
TEST(CheckCommand, AMissingWagonNamesTheConsistsThatNeedIt) {
  // Two services lead to two consists that miss the same wagon, written in different letters, and
  // b.act misses it without a consist. a.act names service A twice, as the player's and as
  // traffic, so a consist reached twice must still be listed once.
  test::Installation install;
  install.WriteSimFile("TRAINS/CONSISTS/Fret A.con", {"\tName ( A )", "\tWagonData ( Common Gone )"}, "D");
  install.WriteSimFile("TRAINS/CONSISTS/Fret_B.con", {"\tName ( B )", "\tWagonData ( COMMON GONE )"}, "D");
  install.WriteSimFile("ROUTES/DEMO/SERVICES/A.srv", {"\tTrain_Config ( \"Fret A\" )"}, "s");
  install.WriteSimFile("ROUTES/DEMO/SERVICES/B.srv", {"\tTrain_Config ( Fret_B )"}, "s");
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act",
                       {"\tPlayer_Service_Definition ( A", "\tService_Definition ( A 0", "\tService_Definition ( B 0"});
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/b.act", {"\tWagonData ( Common Gone )"});
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--quiet"}), 1);
  const Lines out = command.out.LinesOf();
  const std::string sep(1, static_cast<char>(NativeSeparator));
  const std::string wagon = "  wagon      : TRAINS" + sep + "TRAINSET" + sep + "Gone" + sep + "Common.wag (dossier manquant)";
  // The first two lines come from one activity each: a.act has the named consists, b.act the loose
  // one. The packs to fetch merge them, one step further in, hence the two spaces put before the
  // same text in the third check.
  EXPECT_TRUE(Has(out, wagon + ", rames Fret A.con, Fret_B.con")) << test::U8(command.out.Text);
  EXPECT_TRUE(Has(out, wagon + ", rame libre"));
  // Gathered from both activities in the packs to fetch.
  EXPECT_TRUE(Has(out, "  " + wagon + ", rames Fret A.con, Fret_B.con, rame libre"));

  // Version 1 of the JSON has one flat "missing" list at the top, which the checks below read. The
  // default is version 2, where the data sits under "routes".
  Command json;
  EXPECT_EQ(json.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--json", "--json-version", "1"}), 1);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(json.out.Text));
  // Common.wag and COMMON.wag are one item, so three needs from two activities end as a single
  // entry. The named consists go in a list; the loose one has no name to list and is told by a
  // flag.
  ASSERT_EQ(doc["missing"].size(), 1u);
  EXPECT_EQ(doc["missing"][0]["consists"], (nlohmann::json{"Fret A.con", "Fret_B.con"}));
  EXPECT_EQ(doc["missing"][0]["inLooseConsist"], true);
}

// Each candidate says how sure it is, in the summary's words and in the
// JSON; and it is written as its own name on disk, decomposed accents and all.
TEST(CheckCommand, EachCandidateSaysHowSureItIsAndIsWrittenAsStored) {
  test::Installation install;
  // The activity asks for the folder "TGV 763 OUIGO". OUIGO_763_v2 has its words in another order
  // with a version added, and must be offered. "TGV 764 OUIGO" differs by one digit, and must not
  // be.
  install.AddStock("OUIGO_763_v2", "TGV_29821-FR.eng");
  install.AddStock("TGV 764 OUIGO", "TGV_29821-FR.eng");
  install.AddStock("RTGV2N Inoui", "RTGV2N_24001.eng");
  install.AddStock("Deltic", "DELTIC-BASIC_v2.eng");
  // The name is stored with an e followed by a combining accent (U+0301), while the service below
  // asks for the single letter U+00E9, and for an underscore where the disk has a space. The
  // literals are split because f is a hexadecimal digit and would be read into the escape before
  // it.
  install.WriteBytes("TRAINS/CONSISTS/Re\xCC\x81" "forme Octet.con", "");
  install.WriteSimFile("ROUTES/DEMO/SERVICES/A.srv", {"\tTrain_Config ( \"R\xC3\xA9" "forme_Octet\" )"}, "s");
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act",
                       {"\tService_Definition ( A 0", "\tEngineData ( TGV_29821-FR \"TGV 763 OUIGO\" )",
                        "\tEngineData ( RTGV2N_24001 \"RTGV2N Inoui 2\" )", "\tEngineData ( DELTIC-BASIC Deltic )"});
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--quiet"}), 1);
  const Lines out = command.out.LinesOf();
  const std::string sep(1, static_cast<char>(NativeSeparator));
  const std::string trainset = "TRAINS" + sep + "TRAINSET" + sep;
  EXPECT_TRUE(Has(out, "      sans doute : " + trainset + "OUIGO_763_v2" + sep + "TGV_29821-FR.eng (même fichier, autre dossier)"))
      << test::U8(command.out.Text);
  EXPECT_TRUE(Has(out, "      peut-être : " + trainset + "Deltic" + sep + "DELTIC-BASIC_v2.eng (autre version)"));
  EXPECT_TRUE(Has(out, "      à défaut : " + trainset + "RTGV2N Inoui" + sep + "RTGV2N_24001.eng (même fichier, autre livrée)"));
  EXPECT_FALSE(Has(out, "      sans doute : " + trainset + "TGV 764 OUIGO" + sep + "TGV_29821-FR.eng (même fichier, autre dossier)"));

  Command json;
  EXPECT_EQ(json.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--json", "--json-version", "1"}), 1);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(json.out.Text));
  std::map<std::string, nlohmann::json> byFile;
  for (const nlohmann::json& m : doc["missing"]) byFile[m["file"].get<std::string>()] = m["suggestions"];
  // The whole list is compared, so this also shows that the folder with 764 is not offered at all,
  // under any strength.
  EXPECT_EQ(byFile["TGV_29821-FR.eng"], (nlohmann::json{{{"path", "TRAINS/TRAINSET/OUIGO_763_v2/TGV_29821-FR.eng"},
                                                          {"reason", "sameFileElsewhere"},
                                                          {"strength", "same"},
                                                          {"why", "même fichier, autre dossier"}}}));
  EXPECT_EQ(byFile["RTGV2N_24001.eng"][0]["strength"], "standIn");
  EXPECT_EQ(byFile["RTGV2N_24001.eng"][0]["reason"], "otherLivery");
  EXPECT_EQ(byFile["DELTIC-BASIC.eng"][0]["strength"], "likely");
  EXPECT_EQ(byFile["DELTIC-BASIC.eng"][0]["reason"], "otherVersion");
  const nlohmann::json& consist = byFile["R\xC3\xA9" "forme_Octet.con"];
  ASSERT_EQ(consist.size(), 1u) << doc.dump();
  // The path keeps the decomposed accent and the space of the disk, not the spelling of the
  // service, so that it names the file that is really there.
  EXPECT_EQ(consist[0]["path"], "TRAINS/CONSISTS/Re\xCC\x81" "forme Octet.con");
  EXPECT_EQ(consist[0]["strength"], "same");
}

TEST(CheckCommand, JsonGivesTheSameSummaryAsData) {
  DemoCopy demo;
  Command command;
  EXPECT_EQ(command.Run({Arg(demo.Route()), "--report", Arg(demo.Report()), "--json", "--json-version", "1"}), 1);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(command.out.Text));
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["counts"], (nlohmann::json{{"activities", 3}, {"paths", 3}, {"services", 7}, {"consists", 6},
                                           {"engines", 10}, {"wagons", 13}}));
  // Version 1 knows no degraded activity: it is among the playable ones.
  EXPECT_EQ(doc["outcomes"], (nlohmann::json{{"playable", 1}, {"unplayable", 2}, {"unverified", 0}}));
  ASSERT_EQ(doc["activities"].size(), 3u);
  EXPECT_EQ(doc["activities"][0]["file"], "Express du matin.act");
  EXPECT_EQ(doc["activities"][0]["playable"], true);
  EXPECT_EQ(doc["activities"][1]["name"], "Fret de nuit");
  EXPECT_EQ(doc["activities"][1]["playable"], false);
  EXPECT_EQ(doc["activities"][1]["missing"].size(), 5u);
  EXPECT_EQ(doc["activities"][1]["missing"][1],
            (nlohmann::json{{"kind", "engine"}, {"path", "TRAINS/TRAINSET/DR_BR232/BR 232.eng"},
                            {"folder", "TRAINS/TRAINSET/DR_BR232"}, {"file", "BR 232.eng"}, {"folderMissing", true},
                            {"consists", {"Fret lourd (bois).con"}}, {"inLooseConsist", false}}));
  // Every missing item of every activity is in the list once, naming that activity.
  std::size_t mentions = 0;
  // Each item names the activities that miss it, so this sum counts pairs of item and activity. It
  // must equal the missing items of the two unplayable activities added up, while the list holds
  // 11 different items: one that both activities miss adds 2 to the sum and 1 to the list.
  for (const auto& item : doc["missing"]) mentions += item["activities"].size();
  EXPECT_EQ(doc["missing"].size(), 11u);
  EXPECT_EQ(mentions, doc["activities"][1]["missing"].size() + doc["activities"][2]["missing"].size());
  // This proves the other half: each missing thing of an activity has its entry, found by path,
  // and that entry names the activity. With the sums equal as well, no entry names an activity too
  // many.
  for (const auto& activity : doc["activities"]) {
    for (const auto& missing : activity["missing"]) {
      const auto item = std::find_if(doc["missing"].begin(), doc["missing"].end(),
                                     [&](const nlohmann::json& m) { return m["path"] == missing["path"]; });
      ASSERT_NE(item, doc["missing"].end()) << missing["path"];
      const auto& who = (*item)["activities"];
      EXPECT_NE(std::find(who.begin(), who.end(), activity["file"]), who.end());
    }
  }
  // The counts are the report's.
  const std::string report = test::U8(DecodeWindows1252(test::ReadBytes(demo.Report())));
  EXPECT_NE(report.find("Nombre de Wagons controlés       :  13"), std::string::npos);
}

// What Open Rails makes of the demo's cars, in the JSON: per activity and
// train, per car, and what to fetch.
TEST(CheckCommand, JsonGivesWhatOpenRailsMakesOfEachCar) {
  DemoCopy demo;
  Command command;
  // Without --json-version the document is version 2: its data is gathered per route, and
  // "carFiles" stands beside the routes at the top.
  EXPECT_EQ(command.Run({Arg(demo.Route()), "--report", Arg(demo.Report()), "--json"}), 1);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(command.out.Text));
  const nlohmann::json& route = doc["routes"][0];
  const nlohmann::json& activities = route["activities"];
  const std::string coachB = "TRAINS/TRAINSET/Voitures_Nord/Voiture_B.wag";
  const std::string coachA = "TRAINS/TRAINSET/Voitures_Nord/Voiture_A.wag";
  // Degraded cars are grouped by consequence. Both coaches are loaded, but one lacks its shape and
  // is not seen, and the other lacks a sound. The activity can still start, hence the null
  // startFailure below.
  EXPECT_EQ(activities[0]["stock"]["degraded"],
            (nlohmann::json{{{"consequence", "invisible"}, {"cars", {coachB}}}, {{"consequence", "silent"}, {"cars", {coachA}}}}));
  EXPECT_TRUE(activities[0]["stock"]["startFailure"].is_null());
  EXPECT_EQ(activities[2]["stock"]["startFailure"], "noCarLeft");
  const nlohmann::json& train = route["timetables"]["files"][0]["trains"][0];
  EXPECT_EQ(train["stock"]["degraded"], activities[0]["stock"]["degraded"]);
  EXPECT_EQ(train["playable"], true);
  const nlohmann::json& cars = route["stock"]["cars"];
  ASSERT_EQ(cars.size(), 13u);
  // The result of find_if is used without a check, so the lambda may be asked only for files that
  // are in the list. It returns a copy of the entry.
  const auto car = [&](const std::string& file) {
    return *std::find_if(cars.begin(), cars.end(), [&](const nlohmann::json& c) { return c["file"] == file; });
  };
  EXPECT_EQ(car(coachB)["status"], "loaded");
  EXPECT_EQ(car(coachB)["files"][0], (nlohmann::json{{"kind", "shape"}, {"path", "TRAINS/TRAINSET/Voitures_Nord/Voiture_B.s"},
                                                    {"found", false}, {"read", true}, {"named", true},
                                                    {"consequence", "invisible"}}));
  EXPECT_EQ(car("TRAINS/TRAINSET/DR_BR232/BR 232.eng")["status"], "dropped");
  EXPECT_EQ(car("TRAINS/TRAINSET/DR_BR232/BR 232.eng")["why"], "carFileMissing");
  EXPECT_EQ(car("TRAINS/TRAINSET/DB BR218/BR 218.eng")["drivable"], true);
  const nlohmann::json& files = doc["carFiles"];
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1]["kind"], "sound");
  EXPECT_EQ(files[1]["path"], "TRAINS/TRAINSET/Voitures_Nord/SOUND/Voiture_A.sms");
  EXPECT_EQ(files[1]["cars"], nlohmann::json{coachA});
  ASSERT_EQ(files[1]["neededBy"].size(), 1u);
  EXPECT_EQ(files[1]["neededBy"][0]["activities"], nlohmann::json{"Express du matin.act"});
  EXPECT_EQ(files[1]["neededBy"][0]["trains"].size(), 2u);
}

TEST(CheckCommand, RenameDoesWhatYesDoesInTheWindow) {
  DemoCopy demo;
  Command command;
  // The status stays 1 after the renaming, as the activities are still unplayable. The two of them
  // get ".old" and the playable one keeps its name. Here --rename comes before the folder and
  // --quiet after it: options may stand on either side.
  EXPECT_EQ(command.Run({"--rename", Arg(demo.Route()), "--report", Arg(demo.Report()), "--quiet"}), 1);
  EXPECT_EQ(demo.Activities(),
            (std::set<std::string>{"Express du matin.act", "Fret de nuit.act.old", "Manoeuvres en gare.act.old"}));
  EXPECT_TRUE(Has(command.out.LinesOf(), "Fret de nuit.act : Fret de nuit (renommée en Fret de nuit.act.old)"));
}

TEST(CheckCommand, ACompleteRouteGivesZero) {
  test::Installation install;
  test::WriteMorningRoute(install);
  test::TempFolder reports;
  Command command;
  // The separator added at the end leaves an empty last part in the path. If the parent were taken
  // from that, it would be the route itself, and TRAINS would be looked for in the wrong place.
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")) + static_cast<char>(NativeSeparator), "--report",
                         Arg(reports.Path() / "r.wri")}),
            0);
  const Lines out = command.out.LinesOf();
  EXPECT_EQ(out.back(), "Toutes les activités sont jouables : 1 sur 1");
  // The route given with a separator at its end still has the simulator's folders above it.
  EXPECT_TRUE(Has(out, "Nom du fichier de la locomotive : Dash9.eng"));
  // The messages already hold this line, so one occurrence in the whole output shows that the
  // summary does not repeat it.
  EXPECT_EQ(std::count(out.begin(), out.end(), "Nombre de Wagons controlés       :  3"), 1);
}

struct NotChecked {
  const char* name;
  // Functions and not strings, because the cases are built when the test program starts, before
  // the temporary folder of a test exists. Each test calls them with its own folder.
  std::function<std::vector<std::string>(const fs::path& folder)> args;
  // The one line on standard error, or its start when it ends with "...".
  std::function<std::string(const fs::path& folder)> reason;
  // The error's code in the JSON document.
  const char* code;
};

void PrintTo(const NotChecked& c, std::ostream* os) { *os << c.name; }

class NotCheckedTable : public testing::TestWithParam<NotChecked> {};

// Each mistake is said for what it is, on standard error and, with --json,
// as the document of a command that checked nothing; nothing changes on disk.
TEST_P(NotCheckedTable, GivesTwoAndSaysWhyKeepingTheLastReport) {
  test::TempFolder folder;
  // Each folder serves a mistake: NONE has no ACTIVITIES, DEMO is a good route for the cases where
  // the report is at fault, and Jeux holds two simulators beside Images, which has no ROUTES and
  // must not be named with them.
  fs::create_directories(folder.Path() / "ROUTES" / "NONE");
  fs::create_directories(folder.Path() / "ROUTES" / "DEMO" / "ACTIVITIES");
  fs::create_directories(folder.Path() / "TRAINS" / "TRAINSET");
  fs::create_directories(folder.Path() / "Jeux" / "MSTS" / "ROUTES");
  fs::create_directories(folder.Path() / "Jeux" / "Open Rails" / "ROUTES");
  fs::create_directories(folder.Path() / "Jeux" / "Images");
  { std::ofstream(folder.Path() / "r.wri", std::ios::binary) << "le dernier rapport\r\n"; }
  // The listing holds paths alone, so it tells of entries added, removed or renamed. The text of
  // r.wri is compared on its own, which would show a report overwritten in place.
  const auto tree = [&] {
    std::set<std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(folder.Path())) entries.insert(e.path().string());
    return entries;
  };
  const std::set<std::string> before = tree();
  const std::string reason = GetParam().reason(folder.Path());
  // The same mistake is made twice in the same folder, without and with --json. The second run
  // would fail on the tree if the first had left something behind.
  for (const bool json : {false, true}) {
    std::vector<std::string> args = GetParam().args(folder.Path());
    if (json) args.push_back("--json");
    Command command;
    EXPECT_EQ(command.Run(args), 2);
    const Lines err = command.err.LinesOf();
    ASSERT_EQ(err.size(), 1u) << test::U8(command.err.Text);
    // A reason that ends in "..." is compared up to the dots, for messages whose end is not
    // spelled out in the case. When the message is the dots alone, just the program's prefix is
    // compared.
    if (reason.ends_with("...")) {
      EXPECT_TRUE(err[0].starts_with(reason.substr(0, reason.size() - 3))) << err[0];
    } else {
      EXPECT_EQ(err[0], reason);
    }
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(test::ReadBytes(folder.Path() / "r.wri"), "le dernier rapport\r\n");
    if (!json) {
      EXPECT_EQ(command.out.Text, u"");
      continue;
    }
    const nlohmann::json doc = nlohmann::json::parse(test::U8(command.out.Text));
    EXPECT_EQ(doc["version"], 2);
    EXPECT_EQ(doc["status"], 2);
    EXPECT_EQ(doc["outcome"], "notChecked");
    EXPECT_EQ(doc["routes"], nlohmann::json::array());
    ASSERT_EQ(doc["errors"].size(), 1u);
    EXPECT_EQ(doc["errors"][0]["code"], GetParam().code);
    EXPECT_EQ("norwelt-check : " + doc["errors"][0]["message"].get<std::string>(), err[0]);
  }
}

std::string Sep() { return std::string(1, static_cast<char>(NativeSeparator)); }

// A file that even root may not create.
#ifdef _WIN32
const char* const DeniedReport = "Z:\\sys\\norwelt.wri";
#else
const char* const DeniedReport = "/sys/norwelt.wri";
#endif

// The arguments: the route (or folder) given, then --report and the report.
std::function<std::vector<std::string>(const fs::path&)> Given(std::function<std::string(const fs::path&)> route,
                                                                std::string report = "r.wri") {
  // The lambda copies route and report, since it is called long after Given has returned. An empty
  // report is passed on as it is: joined to the folder, it would give the folder's own path and
  // test another mistake.
  return [=](const fs::path& f) {
    return std::vector<std::string>{route(f), "--report", report.empty() ? std::string() : Arg(f / report)};
  };
}

std::function<std::string(const fs::path&)> Line(std::function<std::string(const fs::path&)> text) {
  return [=](const fs::path& f) { return "norwelt-check : " + text(f); };
}

// Each case holds its name, its arguments, the expected line and the JSON's error code. Several
// messages can share a code: "trainsFolder" covers TRAINS and a folder inside it, and
// "reportNotWritable" three different obstacles. The last argument gives each test the name of its
// case instead of a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotCheckedTable,
    testing::Values(
        NotChecked{"NotARoute", Given([](const fs::path& f) { return Arg(f / "ROUTES" / "NONE"); }),
                   Line([](const fs::path& f) {
                     return "pas de dossier ACTIVITIES lisible dans " + Arg(f / "ROUTES" / "NONE") +
                            " : ce n'est ni un itinéraire ni le dossier d'un simulateur (il n'a pas de dossier ROUTES)";
                   }),
                   "notARoute"},
        NotChecked{"NoSuchFolder", Given([](const fs::path& f) { return Arg(f / "nowhere"); }),
                   Line([](const fs::path& f) {
                     return "le dossier n'existe pas : " + Arg(f / "nowhere") + " (" + Arg(f) + " n'a pas de dossier nowhere)";
                   }),
                   "noSuchFolder"},
        // A typo deeper down: the first name that is not there.
        NotChecked{"TypoInTheRoutesName", Given([](const fs::path& f) { return Arg(f / "ROUTES" / "DMEO" / "ACTIVITIES"); }),
                   Line([](const fs::path& f) {
                     // The argument is ROUTES/DMEO/ACTIVITIES, but the message must stop at DMEO,
                     // the first name that fails, and give ROUTES as the folder that lacks it.
                     // Naming ACTIVITIES would send the user to the wrong part of the path.
                     return "le dossier n'existe pas : " + Arg(f / "ROUTES" / "DMEO" / "ACTIVITIES") + " (" +
                            Arg(f / "ROUTES") + " n'a pas de dossier DMEO)";
                   }),
                   "noSuchFolder"},
        NotChecked{"AFile", Given([](const fs::path& f) { return Arg(f / "r.wri"); }, "other.wri"),
                   Line([](const fs::path& f) {
                     // The last report serves as the route here, so this case sends its own report
                     // to other.wri. With one file for both, another mistake could be found first.
                     return Arg(f / "r.wri") + " est un fichier, pas un dossier : donnez le dossier d'un itinéraire (ROUTES" +
                            Sep() + "nom) ou celui du simulateur";
                   }),
                   "notAFolder"},
        NotChecked{"TheActivitiesFolder", Given([](const fs::path& f) { return Arg(f / "ROUTES" / "DEMO" / "ACTIVITIES"); }),
                   Line([](const fs::path& f) {
                     return Arg(f / "ROUTES" / "DEMO" / "ACTIVITIES") +
                            " est le dossier ACTIVITIES d'un itinéraire : donnez l'itinéraire lui-même, " +
                            Arg(f / "ROUTES" / "DEMO");
                   }),
                   "activitiesFolder"},
        NotChecked{"TheTrainsFolder", Given([](const fs::path& f) { return Arg(f / "TRAINS"); }),
                   Line([](const fs::path& f) {
                     return Arg(f / "TRAINS") + " est le dossier TRAINS du simulateur, qui ne contient pas d'itinéraire : "
                            "donnez le dossier du simulateur, " + Arg(f) + ", ou celui de l'un de ses itinéraires";
                   }),
                   "trainsFolder"},
        NotChecked{"TheTrainsetFolder", Given([](const fs::path& f) { return Arg(f / "TRAINS" / "TRAINSET"); }),
                   Line([](const fs::path& f) {
                     return Arg(f / "TRAINS" / "TRAINSET") + " est dans le dossier TRAINS du simulateur, qui ne contient "
                            "pas d'itinéraire : donnez le dossier du simulateur, " + Arg(f) +
                            ", ou celui de l'un de ses itinéraires";
                   }),
                   "trainsFolder"},
        NotChecked{"AboveTheSimulators", Given([](const fs::path& f) { return Arg(f / "Jeux"); }),
                   Line([](const fs::path& f) {
                     // Images is left out, as it has no ROUTES folder. The first simulator named,
                     // MSTS, also serves as the example.
                     return "pas de dossier ACTIVITIES lisible dans " + Arg(f / "Jeux") +
                            " : ce n'est pas le dossier d'un simulateur, mais il en contient, un niveau plus bas : MSTS, "
                            "Open Rails ; donnez l'un d'eux, par exemple " + Arg(f / "Jeux" / "MSTS");
                   }),
                   "aboveSimulator"},
        NotChecked{"RoutesFolder", Given([](const fs::path& f) { return Arg(f / "ROUTES"); }),
                   Line([](const fs::path& f) { return "pas de dossier ACTIVITIES lisible dans " + Arg(f / "ROUTES") + " : c'est un dossier des itinéraires..."; }),
                   "routesFolder"},
        // One folder that is neither a route nor a simulator folder, among good ones.
        NotChecked{"OneNotARoute",
                   [](const fs::path& f) {
                     // DEMO could be checked on its own, but one wrong folder stops the whole
                     // command, so that r.wri is not replaced by a report on some of the folders.
                     return std::vector<std::string>{Arg(f / "ROUTES" / "DEMO"), Arg(f / "nowhere"), "--report",
                                                     Arg(f / "r.wri")};
                   },
                   Line([](const fs::path& f) { return "le dossier n'existe pas : " + Arg(f / "nowhere") + "..."; }),
                   "noSuchFolder"},
        NotChecked{"EmptyRoute", Given([](const fs::path&) { return std::string(); }),
                   Line([](const fs::path&) {
                     return std::string("un argument vide (\"\") a été donné à la place du dossier d'un itinéraire");
                   }),
                   "emptyArgument"},
        NotChecked{"EmptyReport", Given([](const fs::path& f) { return Arg(f / "ROUTES" / "DEMO"); }, ""),
                   Line([](const fs::path&) {
                     return std::string("un argument vide (\"\") a été donné à --report à la place d'un fichier");
                   }),
                   "emptyArgument"},
        // A folder stands where the report goes.
        NotChecked{"ReportIsAFolder", Given([](const fs::path& f) { return Arg(f / "ROUTES" / "DEMO"); }, "Jeux"),
                   Line([](const fs::path& f) {
                     return "le rapport ne peut pas être écrit, ce n'est pas un fichier à lui seul (un lien, un dossier, "
                            "un tube...) : " + Arg(f / "Jeux");
                   }),
                   "reportNotWritable"},
        NotChecked{"ReportsFolderIsMissing",
                   Given([](const fs::path& f) { return Arg(f / "ROUTES" / "DEMO"); }, "rapports/r.wri"),
                   Line([](const fs::path& f) {
                     return "le rapport ne peut pas être écrit, son dossier n'existe pas : " + Arg(f / "rapports/r.wri");
                   }),
                   "reportNotWritable"},
        // Even root may not create a file there.
        NotChecked{"ReportDenied",
                   [](const fs::path& f) {
                     // This path lies outside the test's folder, so the case writes its arguments
                     // itself instead of using Given, which joins the report to that folder.
                     return std::vector<std::string>{Arg(f / "ROUTES" / "DEMO"), "--report", DeniedReport};
                   },
                   Line([](const fs::path&) {
                     return std::string("le rapport ne peut pas être écrit, le système le refuse (droits, support en "
                                        "lecture seule) : ...");
                   }),
                   "reportNotWritable"},
        NotChecked{"ReportInTheRoute",
                   Given([](const fs::path& f) { return Arg(f / "ROUTES" / "DEMO"); }, "ROUTES/DEMO/ACTIVITIES/r.wri"),
                   Line([](const fs::path&) { return std::string("le rapport ne peut pas être écrit dans l'itinéraire contrôlé : ..."); }),
                   "reportInRoute"},
        NotChecked{"BadOption", [](const fs::path&) { return std::vector<std::string>{"--frobnicate", "x"}; },
                   Line([](const fs::path&) { return std::string("..."); }), "badArguments"},
        NotChecked{"NoRoute", [](const fs::path&) { return std::vector<std::string>{"--quiet"}; },
                   Line([](const fs::path&) { return std::string("..."); }), "badArguments"}),
    [](const testing::TestParamInfo<NotChecked>& p) { return std::string(p.param.name); });

// "C:\MSTS\ROUTES\DEMO\" --report r.wri reaches the program as one
// argument, C:\MSTS\ROUTES\DEMO" --report r.wri: the quote a backslash kept.
TEST(CheckCommand, AQuoteThatABackslashKeptIsToldFromThePath) {
  EXPECT_FALSE(cli::BentByAQuote(u"C:\\MSTS\\ROUTES\\DEMO"));
  // A quote at the very end costs that one character: the path is whole and Swallowed is empty, so
  // the program can go on with it.
  const std::optional<cli::QuotedPath> alone = cli::BentByAQuote(u"C:\\MSTS\\ROUTES\\DEMO\"");
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->Path, u"C:\\MSTS\\ROUTES\\DEMO");
  EXPECT_EQ(alone->Swallowed, u"");
  // The quote splits the argument: what stands before it is the path, and what follows, without
  // the space between them, is the rest of the command line.
  const std::optional<cli::QuotedPath> swallowing = cli::BentByAQuote(u"C:\\MSTS\\ROUTES\\DEMO\" --report r.wri");
  ASSERT_TRUE(swallowing);
  EXPECT_EQ(swallowing->Path, u"C:\\MSTS\\ROUTES\\DEMO");
  EXPECT_EQ(swallowing->Swallowed, u"--report r.wri");
#ifdef _WIN32
  // A Windows file name cannot hold a quote, so one found in a path here can be put down to the
  // command line. The arguments reach Run already split, so the test writes the quote itself.
  test::Installation install;
  test::WriteMorningRoute(install);
  test::TempFolder reports;
  const std::string route = Arg(install.At("ROUTES/DEMO"));
  // At the end of the command line, the path is taken without it.
  Command last;
  EXPECT_EQ(last.Run({"--report", Arg(reports.Path() / "r.wri"), route + "\""}), 0) << test::U8(last.err.Text);
  // Before other options, it swallowed them: said, and nothing checked.
  Command swallowed;
  // The options inside the argument are not obeyed: the message shows them back, and s.wri, the
  // report they name, must not appear.
  EXPECT_EQ(swallowed.Run({route + "\" --report " + Arg(reports.Path() / "s.wri")}), 2);
  EXPECT_EQ(swallowed.err.LinesOf(),
            Lines{"norwelt-check : le guillemet qui ferme \"" + route + "\\\" a été pris pour un caractère du chemin (une "
                  "barre oblique inverse avant un guillemet le garde), et le chemin a emporté la suite de la ligne de "
                  "commande : --report " + Arg(reports.Path() / "s.wri") + " ; donnez le chemin sans barre oblique "
                  "inverse à la fin : \"" + route + "\""});
  EXPECT_FALSE(fs::exists(reports.Path() / "s.wri"));
#endif
}

// Given the simulator's ROUTES folder by mistake, the error names the
// routes found there and what to give instead.
TEST(CheckCommand, GivenTheRoutesFolderNamesItsRoutes) {
  test::TempFolder folder;
  // Routes and Activities are written in other letters than ROUTES and ACTIVITIES, and must still
  // be known. The folder notes has no Activities, so it is not named as a route.
  for (const char* route : {"Sudland", "NORDLAND", "alpes"}) {
    fs::create_directories(folder.Path() / "MSTS" / "Routes" / route / "Activities");
  }
  fs::create_directories(folder.Path() / "MSTS" / "Routes" / "notes");
  const std::string sep(1, static_cast<char>(NativeSeparator));
  Command command;
  EXPECT_EQ(command.Run({Arg(folder.Path() / "MSTS" / "Routes"), "--report", Arg(folder.Path() / "r.wri")}), 2);
  const Lines err = command.err.LinesOf();
  ASSERT_EQ(err.size(), 1u);
  // The routes are listed without regard to case: by their character codes, NORDLAND and Sudland
  // would come before alpes. The first in this order is also the one given as the example.
  EXPECT_TRUE(err[0].ends_with(" : c'est un dossier des itinéraires, qui sont alpes, NORDLAND, Sudland ; donnez le "
                               "dossier du simulateur, " + Arg(folder.Path() / "MSTS") + ", ou celui de l'un d'eux, "
                               "par exemple " + Arg(folder.Path() / "MSTS" / "Routes") + sep + "alpes"))
      << err[0];
  EXPECT_FALSE(fs::exists(folder.Path() / "r.wri"));
}

// Activity n of N, rewritten on one line of a terminal and rubbed out at the
// end; not where it would mix with the messages on one screen.
TEST(CheckCommand, ShowsProgressOnATerminalOnly) {
  struct Case {
    bool outTerminal, errTerminal, quiet, progress;
  };
  // Progress needs standard error to be a terminal, and the messages not to appear on one too:
  // either standard output goes elsewhere or --quiet withholds them. The second and third cases
  // differ in --quiet alone and give opposite results.
  for (const Case c : {Case{false, true, false, true}, Case{true, true, true, true}, Case{true, true, false, false},
                       Case{false, false, false, false}}) {
    DemoCopy demo;
    Command command(c.outTerminal, c.errTerminal);
    std::vector<std::string> args = {Arg(demo.Route()), "--report", Arg(demo.Report())};
    if (c.quiet) args.push_back("--quiet");
    EXPECT_EQ(command.Run(args), 1);
    const std::string err = test::U8(command.err.Text);
    if (!c.progress) {
      EXPECT_EQ(err, "");
      continue;
    }
    // Each step begins with a carriage return, which takes the cursor back to the start of the
    // line, so the next step writes over the last one.
    for (const char* step : {"\rActivité 1 sur 3 : Express du matin.act", "\rActivité 2 sur 3 : Fret de nuit.act",
                             "\rActivité 3 sur 3 : Manoeuvres en gare.act"}) {
      EXPECT_NE(err.find(step), std::string::npos) << step;
    }
    EXPECT_NE(err.find("\rHoraire 1 sur 1 : Nordland semaine.timetable-or"), std::string::npos);
    // Rubbed out with as many spaces as the last line had characters.
    EXPECT_TRUE(std::regex_search(err, std::regex("Nordland semaine\\.timetable-or\r {48}\r$"))) << err;
  }
}

TEST(CheckCommand, AnInternalErrorGivesTwoAndSaysSo) {
  DemoCopy demo;
  Command command;
  // The last argument makes the harness raise an error inside the run. It must come out as status
  // 2 and one line on standard error, not as an exception that reaches the test.
  EXPECT_EQ(command.Run({Arg(demo.Route()), "--report", Arg(demo.Report())}, true), 2);
  EXPECT_EQ(command.err.LinesOf(),
            Lines{"norwelt-check : le contrôle s'est arrêté sur une erreur interne : plus de mémoire"});
  const std::string report = test::U8(DecodeWindows1252(test::ReadBytes(demo.Report())));
  EXPECT_TRUE(report.ends_with("ERREUR : Le contrôle s'est arrêté sur une erreur interne : plus de mémoire\r\n"));
}

// A report that fails during the run: from then on nothing is renamed,
// the summary says so, and the route counts as not checked.
TEST(CheckCommand, AReportThatFailsDuringTheRunGivesTwoAfterTheSummary) {
  DemoCopy demo;
  Command command;
  // The last argument makes the report fail partway through the run. The status is 2, not the 1
  // that the demo gives otherwise: missing files were found, but the report does not hold all of
  // it.
  EXPECT_EQ(command.Run({"--rename", "--quiet", Arg(demo.Route()), "--report", Arg(demo.Report())}, false, 20), 2);
  // An activity that would have been renamed is listed with the reason it was not. Renaming it now
  // would leave a changed file name that the report does not explain.
  EXPECT_TRUE(Has(command.out.LinesOf(), "Fret de nuit.act : Fret de nuit (non renommée en Fret de nuit.act.old : le "
                                         "rapport ne pouvait plus être écrit)"));
  EXPECT_EQ(demo.Activities(),
            (std::set<std::string>{"Express du matin.act", "Fret de nuit.act", "Manoeuvres en gare.act"}));
  ASSERT_EQ(command.err.LinesOf().size(), 1u);
  EXPECT_TRUE(command.err.LinesOf()[0].starts_with("norwelt-check : le rapport n'a pas pu être écrit en entier : "));
}

TEST(CheckCommand, OutputThatCannotBeWrittenGivesTwo) {
  // The route is complete and would give 0, so the 2 expected below comes from the output alone.
  test::Installation install;
  test::WriteMorningRoute(install);
  test::TempFolder reports;
  Command command;
  command.out.Full = true;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--json"}), 2);
  EXPECT_EQ(command.err.LinesOf(), Lines{"norwelt-check : la sortie standard ne peut pas être écrite"});
}

// What a route's files hold cannot steer the terminal nor break a line.
TEST(CheckCommand, ControlCharactersInTheRoutesFilesShowAsSigns) {
  test::Installation install;
  // The characters from \x1B to m are the sequence that turns a terminal's text red. ESC must show
  // as U+241B, its visible sign, and the rest stays as plain characters.
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act", {"\tName ( \"Rouge\x1B[31m\" )"});
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri")}), 0);
  EXPECT_EQ(test::U8(command.out.Text).find('\x1B'), std::string::npos);
  EXPECT_TRUE(Has(command.out.LinesOf(), "Nom complet de l'activité    :\"Rouge\u241B[31m\""));
}

TEST(CheckCommand, HelpAndVersionGiveZero) {
  Command help;
  EXPECT_EQ(help.Run({"--help"}), 0);
  EXPECT_NE(test::U8(help.out.Text).find("--rename"), std::string::npos);
  EXPECT_NE(test::U8(help.out.Text).find("ITINERAIRE"), std::string::npos);
  Command version;
  EXPECT_EQ(version.Run({"--version"}), 0);
  EXPECT_TRUE(test::U8(version.out.Text).starts_with("norwelt-check 1."));
}

// --- The program itself -------------------------------------------------------

TEST(CheckProgram, ChecksTheDemoAsTheWindowDoes) {
  DemoCopy demo;
  const fs::path output = demo.Report().parent_path() / "output.txt";
  // The program runs as a process of its own with its output in a file. This covers what the tests
  // above pass over by calling the command directly: how arguments, output and exit status go
  // through the system.
  EXPECT_EQ(RunProgram({Arg(demo.Route()), "--report", Arg(demo.Report())}, output), 1);
  // Dates are taken out of both texts, since the report of a real run does not bear the dates of
  // the committed ones.
  EXPECT_EQ(WithoutDates(demo.ReportAsCommitted()), WithoutDates(test::ReadBytes(Samples / "expected-report.wri") +
                                                                 test::ReadBytes(Samples / "expected-timetables.wri") +
                                                                 test::ReadBytes(Samples / "expected-stock.wri")));
  // Lines end with CR LF on Windows, as text there does.
  std::string out = test::ReadBytes(output);
  std::erase(out, '\r');
  const std::string report = test::U8(DecodeWindows1252(test::ReadBytes(demo.Report())));
  // The report's lines after its header, in UTF-8, one after the other.
  std::string messages;
  std::size_t start = 0;
  // Each turn moves start past one CR LF. After seven turns it stands at the first message, behind
  // the seven header lines that the demo's first test skips too.
  for (int i = 0; i < 7; ++i) start = report.find("\r\n", start) + 2;
  for (std::size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2) {
    messages += report.substr(start, end - start) + "\n";
  }
  EXPECT_TRUE(out.starts_with(messages));
  EXPECT_NE(out.find("Activités non jouables : 2 sur 3\n"), std::string::npos);

  EXPECT_EQ(RunProgram({"--version"}, output), 0);
  EXPECT_TRUE(test::ReadBytes(output).starts_with("norwelt-check 1."));
  // With the 1 and the 0 above, this shows that each of the three statuses gets out of the
  // process. The route's own ACTIVITIES folder is one of the mistakes that give 2.
  EXPECT_EQ(RunProgram({Arg(demo.Route() / "ACTIVITIES"), "--report", Arg(demo.Report())}, output), 2);
}

#ifdef _WIN32
// Explorer shows the program's name, version and description, and its icon.
TEST(CheckProgram, CarriesItsVersionAndIcon) {
  test::ExpectVersionAndIcon(fs::path(NORWELT_CHECK_PROGRAM).wstring(), L"en ligne de commande");
}
#endif

}  // namespace
}  // namespace norwelt
