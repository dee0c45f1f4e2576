// norwelt-check and the cars as Open Rails loads them: the degraded
// activities and trains in the summary, the cars' files to fetch with
// where each may be, the JSON, the exit status with --strict, --no-stock,
// and an installation whose routes share cars.
#include <nlohmann/json.hpp>

#include "tests/cli/CommandHarness.h"
#include "tests/support/ShapeBuilder.h"

namespace norwelt {
namespace {

using namespace clitest;

// The summary shows paths with the system's separator while the JSON keeps "/", so only the
// summary's expected lines go through here.
std::string Place(const std::string& path) {
  std::string place = path;
  std::replace(place.begin(), place.end(), '/', static_cast<char>(NativeSeparator));
  return place;
}

// A route whose activity and timetable train run an engine whose sound is
// missing (it lies in the engine's folder instead of its SOUND) and a coach
// without its shape; a second activity is whole.
class StockCommandTest : public testing::Test {
 protected:
  // Two consists carry the whole scene: Quiet, the engine without its sound and the coach without
  // its shape, and Whole, the Diesel engine alone. The activity Quiet.act and the timetable's
  // train both run the first, Whole.act runs the second.
  void SetUp() override {
    install.AddStock("Loco", "Diesel.eng");
    install.AddStock("Loco", "Quiet.eng");
    // Writes over the Quiet.eng just added: it borrows the shape and cab view of Diesel, and names
    // Quiet.sms as its sound.
    install.WriteSimFile("TRAINS/TRAINSET/Loco/Quiet.eng",
                         {"Wagon ( Quiet WagonShape ( Diesel.s ) Sound ( Quiet.sms ) )",
                          "Engine ( Quiet Type ( Diesel ) CabView ( Diesel.cvf ) )"},
                         "e");
    install.WriteSimFile("TRAINS/TRAINSET/Loco/CABVIEW/Diesel.cvf", {"Tr_CabViewFile ( Position ( 0 2 3 ) Direction ( 0 0 0 ) )"}, "c");
    // Lies beside the engine and not in SOUND, and with a small q, so the suggestion must find it
    // one level up and whatever the case of its letters.
    install.WriteSimFile("TRAINS/TRAINSET/Loco/quiet.sms", {"Tr_SMS ( )"}, "x");
    // Coach.s is named here and written nowhere, which makes the coach invisible.
    install.WriteSimFile("TRAINS/TRAINSET/Coaches/Coach.wag", {"Wagon ( Coach WagonShape ( Coach.s ) )"}, "w");
    install.WriteSimFile("TRAINS/CONSISTS/Quiet.con", {"\tEngineData ( Quiet Loco )", "\tWagonData ( Coach Coaches )"}, "D");
    install.WriteSimFile("TRAINS/CONSISTS/Whole.con", {"\tEngineData ( Diesel Loco )"}, "D");
    install.WriteSimFile("ROUTES/DEMO/SERVICES/Quiet.srv", {"\tTrain_Config ( Quiet )"}, "s");
    install.WriteSimFile("ROUTES/DEMO/SERVICES/Whole.srv", {"\tTrain_Config ( Whole )"}, "s");
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Quiet.act", {"\tName ( \"Quiet run\" )", "\tPlayer_Service_Definition ( Quiet"});
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Whole.act", {"\tPlayer_Service_Definition ( Whole"});
    install.WriteSimFile("ROUTES/DEMO/PATHS/Main.pat", {"\tName ( Main )"}, "P");
    install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/T.timetable-or",
                       ";#comment;A\r\n#comment;T;\r\n#path;;Main\r\n#consist;;Quiet\r\n#start;;10:00\r\n");
  }
  // Arguments given in more replace the default --quiet, so callers that want both must repeat it.
  // An empty route checks the whole installation. Each run writes the same r.wri, so a test that
  // reads the report gets that of its last run.
  int Run(Command& command, std::vector<std::string> more = {"--quiet"}, const std::string& route = "ROUTES/DEMO") {
    std::vector<std::string> args = {Arg(install.At(route)), "--report", Arg(reports.Path() / "r.wri")};
    args.insert(args.end(), more.begin(), more.end());
    return command.Run(args);
  }

  // GoogleTest makes a new fixture for each test, so files changed or removed in one don't reach
  // the next. The reports have a folder of their own, outside the installation being checked.
  test::Installation install;
  test::TempFolder reports;
};

// The same two gaps show from both sides: first under the activity and the train that suffer from
// them, by car, then under each file to fetch, with who asks for it. Both files are wanted by one
// activity and one train, so demand alone doesn't settle which comes first, yet the shape is
// expected before the sound.
TEST_F(StockCommandTest, TheSummaryListsTheDegradedApartAndTheCarsFilesToFetch) {
  Command command;
  EXPECT_EQ(Run(command), 0);
  const std::string quiet = Place("TRAINS/TRAINSET/Loco/Quiet.eng");
  const std::string coach = Place("TRAINS/TRAINSET/Coaches/Coach.wag");
  const Lines expected = {
      std::string(70, '='),
      "Activités jouables, mais : 1 sur 2",
      "Quiet.act : Quiet run",
      "  invisible  : " + coach,
      "  sans son   : " + quiet,
      std::string(70, '='),
      "Tous les trains des horaires sont jouables : 1 sur 1 ; jouables, mais : 1 sur 1",
      "T.timetable-or : T",
      "  A : jouable, mais",
      "    invisible  : " + coach,
      "    sans son   : " + quiet,
      std::string(70, '='),
      "Fichiers des voitures manquants, du plus demandé au moins demandé : 2",
      "  forme      : " + Place("TRAINS/TRAINSET/Coaches/Coach.s") + " (invisible), voiture " + coach,
      "      1 activité : Quiet.act",
      "      1 train : A (T.timetable-or)",
      "  sons       : " + Place("TRAINS/TRAINSET/Loco/SOUND/Quiet.sms") + " (sans son), voiture " + quiet,
      "      1 activité : Quiet.act",
      "      1 train : A (T.timetable-or)",
      "      sans doute : " + Place("TRAINS/TRAINSET/Loco/quiet.sms") + " (un niveau trop haut)",
  };
  // Compares the whole output, so an extra line or a changed order fails too.
  EXPECT_EQ(command.out.LinesOf(), expected);
}

// Degraded is playable for the exit status, unless --strict; --no-stock
// checks as without the cars.
TEST_F(StockCommandTest, StrictMakesADegradedActivityOrTrainGiveOne) {
  // One Command for each run, so that the output of the --no-stock run can still be read after the
  // others.
  Command plain, strict, noStock, strictNoStock;
  EXPECT_EQ(Run(plain), 0);
  EXPECT_EQ(Run(strict, {"--quiet", "--strict"}), 1);
  EXPECT_EQ(Run(noStock, {"--quiet", "--no-stock"}), 0);
  EXPECT_EQ(Run(strictNoStock, {"--quiet", "--no-stock", "--strict"}), 0);
  EXPECT_EQ(noStock.out.LinesOf(), (Lines{std::string(70, '='), "Toutes les activités sont jouables : 2 sur 2",
                                          std::string(70, '='), "Tous les trains des horaires sont jouables : 1 sur 1"}));
  // This is the report of the last run, with --no-stock and --strict; it is decoded from
  // Windows-1252 before the search. The earlier runs that checked the cars must have left nothing
  // in it.
  const std::string report = test::U8(DecodeWindows1252(test::ReadBytes(reports.Path() / "r.wri")));
  EXPECT_EQ(report.find("Controle des voitures"), std::string::npos);

  // A timetable's train alone degraded: strict too.
  fs::remove(install.At("ROUTES/DEMO/ACTIVITIES/Quiet.act"));
  // With Quiet.act gone, the one activity left is whole, so the status 1 can come only from the
  // timetable's train, which still runs the Quiet consist.
  Command trainOnly;
  EXPECT_EQ(Run(trainOnly, {"--quiet", "--strict"}), 1);
  EXPECT_TRUE(Has(trainOnly.out.LinesOf(), "Toutes les activités sont jouables : 1 sur 1"));
}

// A player's train without an engine it can drive does not start: unplayable, status 1.
TEST_F(StockCommandTest, APlayersTrainThatDoesNotStartIsUnplayable) {
  // The file keeps its Wagon block but has no Engine block. Whole.con holds no other vehicle, so
  // Whole.act is left with nothing to drive, while Quiet.act still has Quiet.eng and stays
  // playable.
  install.WriteSimFile("TRAINS/TRAINSET/Loco/Diesel.eng", {"Wagon ( Diesel WagonShape ( Diesel.s ) )"}, "e");
  Command command;
  EXPECT_EQ(Run(command), 1);
  const Lines out = command.out.LinesOf();
  EXPECT_TRUE(Has(out, "Activités non jouables : 1 sur 2")) << test::U8(command.out.Text);
  EXPECT_TRUE(Has(out, "  ne démarre pas : le train du joueur n'a aucune locomotive à conduire"));
  Command json;
  EXPECT_EQ(Run(json, {"--json"}), 1);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(json.out.Text));
  // Activities come as Quiet.act, then Whole.act, so index 1 is the one that can't start.
  const nlohmann::json& whole = doc["routes"][0]["activities"][1];
  EXPECT_EQ(whole["file"], "Whole.act");
  EXPECT_EQ(whole["outcome"], "unplayable");
  EXPECT_EQ(whole["playable"], false);
  EXPECT_EQ(whole["stock"]["startFailure"], "noPlayerLocomotive");
}

TEST_F(StockCommandTest, JsonGivesEachCarEachDegradationAndTheFilesToFetch) {
  Command command;
  EXPECT_EQ(Run(command, {"--json"}), 0);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(command.out.Text));
  EXPECT_EQ(doc["version"], 2);
  EXPECT_EQ(doc["outcome"], "degraded");
  EXPECT_EQ(doc["asked"]["stock"], true);
  const nlohmann::json& route = doc["routes"][0];
  // Here the degraded are counted apart from the playable, 1 + 1 of 2, although the degraded
  // activity itself says playable true below.
  EXPECT_EQ(route["outcomes"]["activities"],
            (nlohmann::json{{"total", 2}, {"playable", 1}, {"degraded", 1}, {"unplayable", 0}, {"unverified", 0}}));
  const nlohmann::json& quiet = route["activities"][0];
  EXPECT_EQ(quiet["outcome"], "degraded");
  EXPECT_EQ(quiet["playable"], true);
  // Cars are grouped by consequence, the invisible before the silent, as in the summary.
  EXPECT_EQ(quiet["stock"]["degraded"],
            (nlohmann::json{{{"consequence", "invisible"}, {"cars", {"TRAINS/TRAINSET/Coaches/Coach.wag"}}},
                            {{"consequence", "silent"}, {"cars", {"TRAINS/TRAINSET/Loco/Quiet.eng"}}}}));
  EXPECT_EQ(route["activities"][1]["stock"]["degraded"], nlohmann::json::array());
  // The train runs the same consist as the activity, so its degradations must be equal.
  EXPECT_EQ(route["timetables"]["files"][0]["trains"][0]["stock"]["degraded"], quiet["stock"]["degraded"]);
  const nlohmann::json& cars = route["stock"]["cars"];
  // Quiet.eng, Coach.wag and Diesel.eng: each is listed once, although an activity and a train
  // share the first two. The assertion stops the test before a short list is indexed.
  ASSERT_EQ(cars.size(), 3u);
  EXPECT_EQ(cars[0]["file"], "TRAINS/TRAINSET/Loco/Quiet.eng");
  // The status speaks of the car's own file: Quiet.eng is loaded although its sound is missing,
  // and that gap shows under degraded.
  EXPECT_EQ(cars[0]["status"], "loaded");
  EXPECT_TRUE(cars[0]["why"].is_null());
  ASSERT_EQ(doc["carFiles"].size(), 2u);
  EXPECT_EQ(doc["totals"]["carFilesMissing"], 2);
  // Index 1 because the files keep the summary's order, the coach's shape first.
  const nlohmann::json& sound = doc["carFiles"][1];
  EXPECT_EQ(sound["kind"], "sound");
  EXPECT_EQ(sound["folder"], "TRAINS/TRAINSET/Loco/SOUND");
  EXPECT_EQ(sound["file"], "Quiet.sms");
  EXPECT_EQ(sound["consequence"], "silent");
  // The path is the file as it is on disk, with its small q, while file above keeps the name as
  // the engine writes it.
  EXPECT_EQ(sound["suggestions"], (nlohmann::json{{{"path", "TRAINS/TRAINSET/Loco/quiet.sms"},
                                                   {"reason", "oneLevelUp"},
                                                   {"strength", "same"},
                                                   {"why", "un niveau trop haut"}}}));
  // The list of the activities' own files says nothing of the cars'.
  EXPECT_EQ(doc["missing"], nlohmann::json::array());

  // Without the check, an activity's stock is null, which differs from the empty degraded list of
  // a checked activity with nothing missing. The outcome becomes playable, since nothing looked
  // for the gaps.
  Command bare;
  EXPECT_EQ(Run(bare, {"--json", "--no-stock"}), 0);
  const nlohmann::json without = nlohmann::json::parse(test::U8(bare.out.Text));
  EXPECT_EQ(without["outcome"], "playable");
  EXPECT_EQ(without["routes"][0]["stock"], (nlohmann::json{{"checked", false}, {"cars", nlohmann::json::array()}}));
  EXPECT_TRUE(without["routes"][0]["activities"][0]["stock"].is_null());
  EXPECT_EQ(without["carFiles"], nlohmann::json::array());

  // Version 1 stays as it was: the degraded among the playable, no cars.
  Command v1;
  EXPECT_EQ(Run(v1, {"--json", "--json-version", "1"}), 0);
  const nlohmann::json first = nlohmann::json::parse(test::U8(v1.out.Text));
  // The 2 playable are the whole activity and the degraded one, which version 2 counts apart.
  EXPECT_EQ(first["outcomes"], (nlohmann::json{{"playable", 2}, {"unplayable", 0}, {"unverified", 0}}));
  EXPECT_FALSE(first.contains("stock"));
  EXPECT_FALSE(first["activities"][0].contains("degraded"));
}

// Routes that share cars: each route's part says them, and the list of the
// installation gives each car's file once, with every route that meets its
// absence.
TEST_F(StockCommandTest, AnInstallationGivesEachCarsFileOnceWithItsRoutes) {
  // OTHER has its own service but runs the same Quiet consist, so it meets the same two missing
  // files. It has no timetable, which is why the trains still count 1.
  install.WriteSimFile("ROUTES/OTHER/ACTIVITIES/Other.act", {"\tPlayer_Service_Definition ( Quiet"});
  install.WriteSimFile("ROUTES/OTHER/SERVICES/Quiet.srv", {"\tTrain_Config ( Quiet )"}, "s");
  Command command;
  EXPECT_EQ(Run(command, {"--quiet"}, ""), 0);
  const Lines out = command.out.LinesOf();
  const auto list = std::find(out.begin(), out.end(),
                              "Fichiers des voitures manquants, du plus demandé au moins demandé : 2");
  // Ends the test if the heading isn't there, since the lines after it are read through this
  // iterator.
  ASSERT_NE(list, out.end()) << test::U8(command.out.Text);
  EXPECT_EQ(*(list + 1), "  forme      : " + Place("TRAINS/TRAINSET/Coaches/Coach.s") + " (invisible), voiture " +
                             Place("TRAINS/TRAINSET/Coaches/Coach.wag"));
  // DEMO brings one activity and one train, OTHER one activity: 2 routes, 2 activities, 1 train.
  // With several routes, one line names them all, in place of the separate lines for activities
  // and trains.
  EXPECT_EQ(*(list + 2), "      2 itinéraires, 2 activités, 1 train : DEMO (Quiet.act, train A (T.timetable-or)), OTHER (Other.act)");
  const std::string report = test::U8(DecodeWindows1252(test::ReadBytes(reports.Path() / "r.wri")));
  std::size_t parts = 0;
  // Moving on by one after each match keeps the search from finding the same place forever. Two
  // matches mean that each route's part names the coach, although the list of files gives its
  // shape once.
  for (std::size_t at = 0; (at = report.find("Voiture : TRAINS/TRAINSET/Coaches/Coach.wag", at)) != std::string::npos; ++at) ++parts;
  EXPECT_EQ(parts, 2u);

  Command json;
  EXPECT_EQ(Run(json, {"--json"}, ""), 0);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(json.out.Text));
  ASSERT_EQ(doc["carFiles"].size(), 2u);
  EXPECT_EQ(doc["carFiles"][0]["routeCount"], 2);
  EXPECT_EQ(doc["carFiles"][0]["activityCount"], 2);
  EXPECT_EQ(doc["carFiles"][0]["trainCount"], 1);
  EXPECT_EQ(doc["carFiles"][0]["neededBy"].size(), 2u);
  // Each route says the car it shares, read once.
  for (const nlohmann::json& route : doc["routes"]) {
    // Searches the list instead of using an index, so the check doesn't depend on where the coach
    // stands among a route's cars.
    const nlohmann::json& cars = route["stock"]["cars"];
    EXPECT_TRUE(std::any_of(cars.begin(), cars.end(), [](const nlohmann::json& car) {
      return car["file"] == "TRAINS/TRAINSET/Coaches/Coach.wag" && car["status"] == "loaded";
    })) << route.dump();
  }
}

}  // namespace
}  // namespace norwelt
