// The cars' part of a route's run: the report's lines for each car, and
// what Open Rails makes of each activity's trains and each timetable's
// train: the order of a player's consist, traffic trains removed, trains
// that do not start, consists that could not be read, cars noted through
// a consist said again, each file read once for the installation.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/activities/Checks.h"
#include "engine/route/CheckRoute.h"
#include "engine/route/CheckStock.h"
#include "engine/run/Outcomes.h"
#include "tests/support/Fixture.h"
#include "tests/support/ShapeBuilder.h"

namespace norwelt {
namespace {

using test::Bar;
using Lines = std::vector<std::string>;

class CheckStockTest : public testing::Test {
 protected:
  void Activity(const std::string& name, const std::vector<std::string>& lines, const std::string& route = "DEMO") {
    install_.WriteSimFile("ROUTES/" + route + "/ACTIVITIES/" + name, lines);
  }
  void Service(const std::string& name, const std::string& consist, const std::string& route = "DEMO") {
    install_.WriteSimFile("ROUTES/" + route + "/SERVICES/" + name + ".srv", {"\tTrain_Config ( " + consist + " )"}, "s");
  }
  void Consist(const std::string& name, const std::vector<std::string>& lines) {
    install_.WriteSimFile("TRAINS/CONSISTS/" + name + ".con", lines, "D");
  }
  void Car(const std::string& path, const std::vector<std::string>& lines) {
    install_.WriteSimFile("TRAINS/TRAINSET/" + path, lines, "w");
  }
  void Shape(const std::string& path) { install_.WriteBytes("TRAINS/TRAINSET/" + path, test::TextShapeFile(test::ShapeDrawing({}))); }

  // The route's run as norwelt-check makes it, with the installation's loader.
  CheckRun& Run(const std::string& route = "DEMO") {
    CheckRun& run = harness_.Run();
    SetRouteFolder(run, install_.RouteFolder(route));
    RouteRunOptions options;
    options.Stock = &loader_;
    EXPECT_TRUE(CheckRoute(run, options).Checked());
    return run;
  }

  // The report's lines from the cars' part's heading on.
  Lines StockLines() const {
    const Lines report = harness_.ReportLines();
    const auto heading = std::find(report.begin(), report.end(), "Controle des voitures comme Open Rails les charge, depuis le dossier :");
    return heading == report.end() ? Lines{} : Lines(heading, report.end());
  }

  test::Installation install_;
  test::RunHarness harness_;
  std::unique_ptr<FileSystem> files_ = MakeNativeFileSystem();
  StockFiles stockFiles_{*files_, install_.Root().u16string()};
  CarLoader loader_{stockFiles_};
};

// Each car once in name order, with what it misses and what Open Rails does
// about it, then the counts.
TEST_F(CheckStockTest, TheReportSaysEachCarWithWhatItMissesAndWhatOpenRailsDoes) {
  install_.AddStock("Loco", "Diesel.eng");
  Car("Coaches/Open.wag", {"Wagon ( Open WagonShape ( Open.s ) Sound ( Open.sms ) )"});
  Car("Coaches/Bare.wag", {"Wagon ( Bare Size ( 3m 4m 20m ) )"});
  Car("Coaches/Part.wag", {"include ( Gone.inc )", "Wagon ( Part WagonShape ( Open.s ) )"});
  Car("Coaches/OpenRails/Open.wag", {"Wagon ( Open WagonShape ( Open.s ) )"});
  Shape("Coaches/Open.s");
  Activity("a.act", {"\tPlayer_Service_Definition ( P", "\tService_Definition ( T 0"});
  Service("P", "Main");
  Service("T", "Other");
  Consist("Main", {"\tEngineData ( Diesel Loco )", "\tWagonData ( Open Coaches )", "\tWagonData ( Open Coaches )"});
  Consist("Other", {"\tEngineData ( Diesel Loco )", "\tWagonData ( Bare Coaches )", "\tWagonData ( Part Coaches )",
                    "\tWagonData ( Gone Coaches )"});
  Run();
  const std::string root = test::U8(install_.Root().u16string());
  EXPECT_EQ(StockLines(),
            (Lines{"Controle des voitures comme Open Rails les charge, depuis le dossier :",
                   root,
                   Bar('='),
                   "Voiture : TRAINS/TRAINSET/Coaches/Bare.wag",
                   "ERREUR : La voiture ne nomme aucune forme.",
                   "Open Rails : la voiture est invisible.",
                   "Voiture : TRAINS/TRAINSET/Coaches/Gone.wag",
                   "ERREUR : Open Rails retire cette voiture du train : son fichier n'existe pas",
                   "Voiture : TRAINS/TRAINSET/Coaches/Open.wag",
                   "Fichier d'Open Rails lu à sa place : TRAINS/TRAINSET/Coaches/OpenRails/Open.wag",
                   "Voiture : TRAINS/TRAINSET/Coaches/Part.wag",
                   "ERREUR : Open Rails retire cette voiture du train : un fichier qu'elle inclut n'existe pas",
                   "ERREUR : Le fichier inclus n'existe pas : TRAINS/TRAINSET/Coaches/Gone.inc",
                   "Open Rails : la voiture est retirée du train.",
                   "Voiture : TRAINS/TRAINSET/Loco/Diesel.eng",
                   Bar('='),
                   "Nombre de Voitures controlées    :  5",
                   "Nombre de Voitures retirées      :  2",
                   "Nombre de Fichiers manquants     :  1"}));
}

// The engine the player drives is the first of its consist that can be
// driven, in the consist's order although engines are read before wagons:
// here a driving wagon without a cab, ahead of an engine that has one.
TEST_F(CheckStockTest, ThePlayersEngineIsTheFirstOfItsConsistThatCanBeDriven) {
  install_.AddStock("Loco", "Diesel.eng");
  Car("Cars/Driving.wag", {"Wagon ( Driving WagonShape ( Driving.s ) )", "Engine ( Driving Type ( Electric ) )"});
  Shape("Cars/Driving.s");
  Activity("a.act", {"\tPlayer_Service_Definition ( P"});
  Activity("b.act", {"\tPlayer_Service_Definition ( Q"});
  Service("P", "Led");
  Service("Q", "Pushed");
  Consist("Led", {"\tWagonData ( Driving Cars )", "\tEngineData ( Diesel Loco )"});
  Consist("Pushed", {"\tEngineData ( Diesel Loco )", "\tWagonData ( Driving Cars )"});
  const CheckRun& run = Run();
  const ActivityFindings& led = run.Findings.Activities[0];
  ASSERT_EQ(led.Stock.Effects.size(), 1u);
  EXPECT_EQ(led.Stock.Effects[0].What, Consequence::NoCab);
  EXPECT_EQ(test::U8(run.Findings.Cars.List[led.Stock.Effects[0].Cars[0]].File), "TRAINS/TRAINSET/Cars/Driving.wag");
  EXPECT_EQ(OutcomeOf(led), Outcome::Degraded);
  EXPECT_EQ(OutcomeOf(run.Findings.Activities[1]), Outcome::Playable);
}

// A player's train that keeps no engine does not start; a traffic train
// whose every car Open Rails leaves out is removed; a train whose consist
// could not be read is not known to start; loose consists never start.
TEST_F(CheckStockTest, WhoStartsWhoIsRemovedAndWhatIsNotKnown) {
  install_.AddStock("Loco", "Diesel.eng");
  install_.AddStock("Coaches", "Coach.wag");
  Car("Coaches/Broken.wag", {"include ( Gone.inc )"});
  Service("Coaches", "OnlyCoaches");
  Service("Broken", "AllBroken");
  Service("Unread", "Unread");
  Service("Good", "Good");
  Consist("OnlyCoaches", {"\tWagonData ( Coach Coaches )"});
  Consist("AllBroken", {"\tWagonData ( Broken Coaches )", "\tWagonData ( Broken Coaches )"});
  Consist("Good", {"\tEngineData ( Diesel Loco )"});
  install_.WriteBytes("TRAINS/CONSISTS/Unread.con", "SIMISA@F\x10\0\0\0@@@@");
  Activity("a.act", {"\tPlayer_Service_Definition ( Coaches"});
  Activity("b.act", {"\tPlayer_Service_Definition ( Good", "\tService_Definition ( Broken 0"});
  Activity("c.act", {"\tPlayer_Service_Definition ( Unread"});
  Activity("d.act", {"\tPlayer_Service_Definition ( Good", "\tWagonData ( Broken Coaches )"});
  const CheckRun& run = Run();
  const std::vector<ActivityFindings>& activities = run.Findings.Activities;
  EXPECT_EQ(activities[0].Stock.Start, TrainStart::NoPlayerLocomotive);
  EXPECT_EQ(OutcomeOf(activities[0]), Outcome::Unplayable);
  EXPECT_EQ(activities[1].Stock.Removed, std::vector<std::u16string>{u"Broken"});
  EXPECT_EQ(OutcomeOf(activities[1]), Outcome::Degraded);
  EXPECT_EQ(activities[2].Stock.Start, TrainStart::Unknown);
  EXPECT_EQ(OutcomeOf(activities[2]), Outcome::Unverified);
  // A loose wagon left out: shorter, nothing removed.
  EXPECT_TRUE(activities[3].Stock.Removed.empty());
  ASSERT_EQ(activities[3].Stock.Effects.size(), 1u);
  EXPECT_EQ(activities[3].Stock.Effects[0].What, Consequence::CarDropped);
  EXPECT_EQ(OutcomeOf(activities[3]), Outcome::Degraded);
}

// A consist that several timetable trains run is read once and said again;
// each train gets its cars all the same.
TEST_F(CheckStockTest, TrainsThatRunOneConsistEachGetItsCars) {
  install_.AddStock("Loco", "Diesel.eng");
  Car("Coaches/Open.wag", {"Wagon ( Open WagonShape ( Gone.s ) )"});
  install_.WriteSimFile("ROUTES/DEMO/PATHS/Main.pat", {"\tName ( Main )"}, "P");
  Consist("Main", {"\tEngineData ( Diesel Loco )", "\tWagonData ( Open Coaches )"});
  install_.MakeFolder("ROUTES/DEMO/ACTIVITIES");
  install_.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/T.timetable-or",
                      ";A;B\r\n#comment;T;\r\n#path;Main;Main\r\n#consist;Main;Main\r\n#start;10:00;11:00\r\n");
  const CheckRun& run = Run();
  ASSERT_EQ(run.Findings.Timetables.size(), 1u);
  const std::vector<TrainFindings>& trains = run.Findings.Timetables[0].Trains;
  ASSERT_EQ(trains.size(), 2u);
  for (const TrainFindings& train : trains) {
    EXPECT_EQ(train.Cars.size(), 2u) << test::U8(train.Name);
    EXPECT_EQ(OutcomeOf(train), Outcome::Degraded) << test::U8(train.Name);
    ASSERT_EQ(train.Stock.Effects.size(), 1u);
    EXPECT_EQ(train.Stock.Effects[0].What, Consequence::Invisible);
  }
}

// The cars that two routes share are read once for the installation, and
// each route's part says them.
TEST_F(CheckStockTest, EachFileIsReadOnceForTheInstallation) {
  install_.AddStock("Loco", "Diesel.eng");
  for (const std::string route : {"A", "B"}) {
    Activity("a.act", {"\tEngineData ( Diesel Loco )"}, route);
    Activity("b.act", {"\tEngineData ( Diesel Loco )"}, route);
  }
  test::FaultyFileSystem reads(*files_);
  StockFiles counted(reads, install_.Root().u16string());
  CarLoader loader(counted);
  for (const std::string route : {"A", "B"}) {
    test::RunHarness harness;
    CheckRun& run = harness.Run();
    SetRouteFolder(run, install_.RouteFolder(route));
    RouteRunOptions options;
    options.Stock = &loader;
    CheckRoute(run, options);
    const Lines report = harness.ReportLines();
    EXPECT_NE(std::find(report.begin(), report.end(), "Voiture : TRAINS/TRAINSET/Loco/Diesel.eng"), report.end());
  }
  std::map<std::u16string, int> times;
  for (const std::u16string& path : reads.Reads) ++times[path];
  EXPECT_EQ(times.size(), 3u);  // the engine, its shape and its cab
  for (const auto& [path, count] : times) EXPECT_EQ(count, 1) << test::U8(path);
}

// The window's run notes no car and follows none.
TEST_F(CheckStockTest, TheWindowsRunNotesNoCar) {
  install_.AddStock("Loco", "Diesel.eng");
  Activity("a.act", {"\tEngineData ( Diesel Loco )"});
  CheckRun& run = harness_.Run();
  SetRouteFolder(run, install_.RouteFolder("DEMO"));
  CheckActivities(run);
  EXPECT_TRUE(run.Findings.Cars.List.empty());
  EXPECT_TRUE(run.Findings.Activities[0].Trains.empty());
  EXPECT_FALSE(run.Findings.Activities[0].Stock.Followed);
}

}  // namespace
}  // namespace norwelt
