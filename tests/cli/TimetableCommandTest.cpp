// norwelt-check over a route with Open Rails timetables: the summary's
// timetables, the list of what to fetch for activities and trains
// together, the JSON beside the activities, the exit status, the check of
// the activities alone, the progress, and the program itself.
#include <nlohmann/json.hpp>

#include "tests/cli/CommandHarness.h"
#include "tests/support/TimetableRoute.h"

namespace norwelt {
namespace {

using namespace clitest;

const std::string Sep(1, static_cast<char>(NativeSeparator));

std::string Place(std::initializer_list<const char*> parts) {
  std::string place;
  for (const char* part : parts) place += (place.empty() ? "" : Sep) + part;
  return place;
}

class TimetableCommandTest : public testing::Test {
 protected:
  void SetUp() override { test::WriteTimetableRoute(install); }
  int Run(Command& command, std::vector<std::string> more = {"--quiet"}) {
    std::vector<std::string> args = {Arg(install.At("ROUTES/DEMO")), "--report", Arg(Report())};
    args.insert(args.end(), more.begin(), more.end());
    return command.Run(args);
  }
  fs::path Report() const { return reports.Path() / "r.wri"; }
  std::string ReportText() const { return test::U8(DecodeWindows1252(test::ReadBytes(Report()))); }

  test::Installation install;
  test::TempFolder reports;
};

TEST_F(TimetableCommandTest, TheSummarySaysWhichTrainsCannotBePlayedAndWhatEachMisses) {
  Command command;
  EXPECT_EQ(Run(command), 1);
  const std::string paths = Place({"ROUTES", "DEMO", "PATHS"}) + Sep;
  const Lines expected = {
      std::string(70, '='),
      "Toutes les activités sont jouables : 1 sur 1",
      std::string(70, '='),
      "Horaires non jouables : 3 sur 5 ; trains non jouables : 3 sur 7",
      "Casse.timetable-or",
      "  Open Rails ne peut pas le lire : son premier caractère n'est ni ; ni , ni une tabulation",
      "Incomplet.timetable-or",
      "  Open Rails ne peut pas le lancer : il n'a pas de ligne #consist",
      "Nuit.timetable-or",
      "  Fret de nuit : jouable",
      "    le menu d'Open Rails ne peut pas le lancer : l'horaire n'a pas de description #comment : le menu donne le "
      "chemin complet du fichier",
      "Semaine.timetable-or : Semaine",
      "  $static (statique) : non jouable",
      "    pas de chemin",
      "  Train 2 : non jouable",
      "    locomotive : " + Place({"TRAINS", "TRAINSET", "Gone_Folder", "E1.eng"}) + " (dossier manquant), rame Voitures.con",
      "    wagon      : " + Place({"TRAINS", "TRAINSET", "US_Boxcars", "Voiture_X.wag"}) + ", rame Voitures.con",
      "    train      : Train 9 (n'existe pas)",
      "  Train 3 : non jouable",
      "    chemin     : " + paths + "Perdu.pat",
      "    rame       : " + Place({"TRAINS", "CONSISTS", "Fantome.con"}),
      "    chemin     : " + paths + "Garage 2.pat",
      // A playable train is listed for what it names that does not exist, and for what the menu
      // cannot start.
      "Week-end.timetable_or",
      "  Express : jouable",
      "    le menu d'Open Rails ne peut pas le lancer : l'horaire n'a pas de description #comment : le menu donne le "
      "chemin complet du fichier",
      "  Omnibus : jouable",
      "    train      : Train 1 (n'existe pas)",
      "    rame       : $Reverse+ Fantome (ignoré par Open Rails)",
      "    le menu d'Open Rails ne peut pas le lancer : l'horaire n'a pas de description #comment : le menu donne le "
      "chemin complet du fichier",
      "Tout.timetablelist-or",
      "  horaire    : Disparu.timetable-or (n'existe pas)",
      std::string(70, '='),
      // No pack brings back a train alone: by kind, then name.
      "À télécharger, par paquet, ce qui rend le plus jouable d'abord : 4 paquets",
      "  dossier de matériel " + Place({"TRAINS", "TRAINSET", "Gone_Folder"}) + " (manquant) : 1 fichier",
      "    manque, avec d'autres paquets, à 1 train : Train 2 (Semaine.timetable-or)",
      "    locomotive : " + Place({"TRAINS", "TRAINSET", "Gone_Folder", "E1.eng"}) + " (dossier manquant), rame Voitures.con",
      "  dossier de matériel " + Place({"TRAINS", "TRAINSET", "US_Boxcars"}) + " (incomplet) : 1 fichier manquant",
      "    manque, avec d'autres paquets, à 1 train : Train 2 (Semaine.timetable-or)",
      "    wagon      : " + Place({"TRAINS", "TRAINSET", "US_Boxcars", "Voiture_X.wag"}) + ", rame Voitures.con",
      "  rame " + Place({"TRAINS", "CONSISTS", "Fantome.con"}),
      "    manque, avec d'autres paquets, à 1 train : Train 3 (Semaine.timetable-or)",
      "  itinéraire DEMO, ses propres chemins et services : 2 fichiers",
      "    manque, avec d'autres paquets, à 1 train : Train 3 (Semaine.timetable-or)",
      "    chemin     : " + paths + "Garage 2.pat",
      "    chemin     : " + paths + "Perdu.pat",
  };
  EXPECT_EQ(command.out.LinesOf(), expected);
  // The report holds the timetables' part after the activities' closing line.
  const std::string report = ReportText();
  const std::size_t closing = report.find("Tous ces messages sont visibles dans le fichier Norwelt.wri\r\n");
  ASSERT_NE(closing, std::string::npos);
  EXPECT_GT(report.find("Controle des horaires Open Rails du répertoire :\r\n"), closing);
  // It ends with its counts, and the cars' part follows.
  const std::string counts = "Nombre de Wagons controlés       :  7\r\n";
  const std::size_t end = report.find(counts);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(report.substr(end + counts.size()).find(std::string(70, '=') +
                                                    "\r\nControle des voitures comme Open Rails les charge"),
            0u);
}

// A consist that is there but cannot be read leaves its trains unverified,
// each of them, though the second one's check is said again from the
// first's: the status is 1, and the summary and JSON say which file.
TEST(TimetableUnreadable, AnUnreadableConsistLeavesEachTrainUnverified) {
  test::Installation install;
  install.MakeFolder("ROUTES/DEMO/ACTIVITIES");
  install.WriteSimFile("ROUTES/DEMO/PATHS/P.pat", {"\tName ( P )"}, "P");
  install.WriteBytes("TRAINS/CONSISTS/Packed.con", "SIMISA@F\x01\x02compressed");
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/T.timetable-or",
                     ";Train 1;Train 2\n#path;P;P\n#consist;Packed;Packed\n#start;10:00;11:00\n");
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--quiet"}), 1);
  const Lines out = command.out.LinesOf();
  // Both say the same, said once.
  const std::string consist = "    rame       : " + Place({"TRAINS", "CONSISTS", "Packed.con"}) + " (ne peut pas être lu)";
  const auto at = std::find(out.begin(), out.end(), "  2 trains : Train 1, Train 2 : non vérifiés");
  ASSERT_NE(at, out.end()) << test::U8(command.out.Text);
  ASSERT_NE(at + 1, out.end());
  EXPECT_EQ(*(at + 1), consist);

  // Neither train is known to be unplayable, nor their timetable.
  EXPECT_TRUE(Has(out, "Horaires non jouables : 0 sur 1 ; non vérifiés : 1 sur 1 ; trains non jouables : 0 sur 2 ; "
                       "non vérifiés : 2 sur 2"))
      << test::U8(command.out.Text);

  // Beside a route of one playable activity, the installation says the same.
  install.WriteSimFile("ROUTES/AUTRE/ACTIVITIES/a.act", {"\tName ( \"A\" )"});
  Command both;
  EXPECT_EQ(both.Run({Arg(install.Root()), "--report", Arg(reports.Path() / "r.wri"), "--quiet"}), 1);
  const Lines lines = both.out.LinesOf();
  ASSERT_GE(lines.size(), 5u) << test::U8(both.out.Text);
  EXPECT_EQ(lines[2], "  AUTRE : 1 activité contrôlée, jouable");
  EXPECT_EQ(lines[3], "  DEMO  : aucune activité à contrôler ; 2 trains d'horaires contrôlés, 2 non vérifiés");
  EXPECT_EQ(lines[5], "Activités non jouables : 0 sur 1 ; trains non jouables : 0 sur 2 ; non vérifiés : 2 sur 2");

  Command json;
  EXPECT_EQ(json.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--json", "--json-version", "1"}), 1);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(json.out.Text));
  ASSERT_EQ(doc["timetables"].size(), 1u);
  for (const auto& train : doc["timetables"][0]["trains"]) {
    EXPECT_EQ(train["playable"], false);
    EXPECT_EQ(train["verified"], false);
    ASSERT_EQ(train["unreadable"].size(), 1u);
    EXPECT_EQ(train["unreadable"][0]["file"], "Packed.con");
  }
}

TEST_F(TimetableCommandTest, JsonGivesTheTimetablesBesideTheActivities) {
  Command command;
  EXPECT_EQ(Run(command, {"--json", "--json-version", "1"}), 1);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(command.out.Text));
  // What a reader of the activities' document reads is all there.
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["counts"], (nlohmann::json{{"activities", 1}, {"paths", 1}, {"services", 2}, {"consists", 2},
                                           {"engines", 3}, {"wagons", 3}}));
  ASSERT_EQ(doc["activities"].size(), 1u);
  EXPECT_EQ(doc["activities"][0]["playable"], true);
  for (const auto& item : doc["missing"]) EXPECT_EQ(item["activities"], nlohmann::json::array());

  EXPECT_EQ(doc["timetableCounts"], (nlohmann::json{{"timetables", 5}, {"trains", 7}, {"paths", 9}, {"consists", 8},
                                                    {"engines", 7}, {"wagons", 7}}));
  ASSERT_EQ(doc["timetables"].size(), 5u);
  EXPECT_EQ(doc["timetables"][0]["file"], "Casse.timetable-or");
  EXPECT_EQ(doc["timetables"][0]["badSeparator"], true);
  EXPECT_EQ(doc["timetables"][0]["playable"], false);
  EXPECT_EQ(doc["timetables"][1]["missingRows"], nlohmann::json{"#consist"});
  const nlohmann::json& semaine = doc["timetables"][3];
  EXPECT_EQ(semaine["description"], "Semaine");
  ASSERT_EQ(semaine["trains"].size(), 4u);
  EXPECT_EQ(semaine["trains"][1]["name"], "Train 2");
  EXPECT_EQ(semaine["trains"][1]["playable"], false);
  EXPECT_EQ(semaine["trains"][1]["unknownTrains"], nlohmann::json{"Train 9"});
  EXPECT_EQ(semaine["trains"][1]["missing"][0],
            (nlohmann::json{{"kind", "engine"}, {"path", "TRAINS/TRAINSET/Gone_Folder/E1.eng"},
                            {"folder", "TRAINS/TRAINSET/Gone_Folder"}, {"file", "E1.eng"}, {"folderMissing", true},
                            {"consists", {"Voitures.con"}}, {"inLooseConsist", false}}));
  EXPECT_EQ(semaine["trains"][2]["static"], true);
  EXPECT_EQ(doc["timetables"][4]["trains"][1]["droppedConsists"], "$Reverse+ Fantome");
  // What the menu cannot start is said per train, the train still playable.
  EXPECT_EQ(doc["timetables"][4]["trains"][1]["playable"], true);
  EXPECT_EQ(doc["timetables"][4]["trains"][1]["menuStart"],
            "l'horaire n'a pas de description #comment : le menu donne le chemin complet du fichier");
  EXPECT_TRUE(semaine["trains"][0]["menuStart"].is_null());
  EXPECT_EQ(semaine["cannotRun"], nlohmann::json::array());
  EXPECT_FALSE(doc.contains("timetablesUnlisted"));
  EXPECT_EQ(doc["timetableGroups"][0]["missingFiles"], nlohmann::json{"Disparu.timetable-or"});
  EXPECT_EQ(doc["poolFiles"][0]["pools"][0]["missing"][0]["path"], "ROUTES/DEMO/PATHS/Garage 2.pat");
  // Each item of the list names the trains that need it.
  ASSERT_EQ(doc["missing"].size(), 5u);
  EXPECT_EQ(doc["missing"][0]["path"], "ROUTES/DEMO/PATHS/Garage 2.pat");
  EXPECT_EQ(doc["missing"][0]["trains"],
            (nlohmann::json{{{"timetable", "Semaine.timetable-or"}, {"train", "Train 3"}}}));
}

// --no-timetables with --no-stock gives the report, summary and document
// of the activities alone; without --no-stock the cars' part follows them.
TEST_F(TimetableCommandTest, NoTimetablesChecksTheActivitiesAlone) {
  Command cars;
  EXPECT_EQ(Run(cars, {"--no-timetables", "--quiet"}), 0);
  EXPECT_EQ(ReportText().find("Controle des horaires Open Rails"), std::string::npos);
  EXPECT_NE(ReportText().find("Tous ces messages sont visibles dans le fichier Norwelt.wri\r\n" + std::string(70, '=') +
                              "\r\nControle des voitures comme Open Rails les charge"),
            std::string::npos);

  Command alone;
  EXPECT_EQ(Run(alone, {"--no-timetables", "--no-stock", "--quiet"}), 0);
  EXPECT_EQ(alone.out.LinesOf(), (Lines{std::string(70, '='), "Toutes les activités sont jouables : 1 sur 1"}));
  EXPECT_TRUE(ReportText().ends_with("Tous ces messages sont visibles dans le fichier Norwelt.wri\r\n"));
  const std::string activities = test::ReadBytes(Report());

  Command both;
  EXPECT_EQ(Run(both), 1);
  EXPECT_TRUE(test::ReadBytes(Report()).starts_with(activities));

  Command json;
  EXPECT_EQ(Run(json, {"--no-timetables", "--no-stock", "--json", "--json-version", "1"}), 0);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(json.out.Text));
  EXPECT_FALSE(doc.contains("timetables"));
  EXPECT_FALSE(doc.contains("timetableCounts"));
}

struct StatusCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // in ACTIVITIES/OpenRails
  int status;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class ExitStatusTable : public testing::TestWithParam<StatusCase> {};

// Over the playable Morning route: 1 as soon as a train, a timetable or a group cannot be played.
TEST_P(ExitStatusTable, IsOneWhenATrainCannotBePlayed) {
  test::Installation install;
  test::WriteMorningRoute(install);
  for (const auto& [name, text] : GetParam().files) install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/" + name, text);
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--quiet"}),
            GetParam().status)
      << test::U8(command.out.Text);
}

const std::string Good = ";A\r\n#path;Main\r\n#consist;Fret1\r\n#start;1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitStatusTable,
    testing::Values(StatusCase{"AllPlayable", {{"a.timetable-or", Good}, {"g.timetablelist-or", "a.timetable-or\r\n"}}, 0},
                    // A train named that does not exist is listed, but the train still runs.
                    StatusCase{"UnknownTrainOnly", {{"a.timetable-or", Good + "#dispose;$forms=Z\r\n"}}, 0},
                    StatusCase{"MissingPath", {{"a.timetable-or", ";A\r\n#path;Gone\r\n#consist;Fret1\r\n#start;1\r\n"}}, 1},
                    StatusCase{"NoConsistInTheCell", {{"a.timetable-or", ";A\r\n#path;Main\r\n#consist;\r\n#start;1\r\n"}}, 1},
                    // A pool unknown in #dispose is listed (ProcessDisposeInfo); in the train's own
                    // #start it keeps the train from starting as the player's (AI.PrerunAI).
                    StatusCase{"UnknownDisposePool", {{"a.timetable-or", Good + "#dispose;$pool=Nowhere\r\n"}}, 0},
                    StatusCase{"UnknownStartPool",
                               {{"a.timetable-or", ";A\r\n#path;Main\r\n#consist;Fret1\r\n#start;10:00 $pool=Nowhere\r\n"}},
                               1},
                    // A pool is named without regard to letter case.
                    StatusCase{"PoolInOtherLetters",
                               {{"a.timetable-or", ";A\r\n#path;Main\r\n#consist;Fret1\r\n#start;10:00 $pool=REMISE\r\n"},
                                {"r.pool-or", ";\r\n#name;Remise\r\n#storage;Main\r\n#access;Main\r\n"}},
                               0},
                    // A pool file that Open Rails cannot read makes it fail every timetable of the folder.
                    StatusCase{"PoolFileFault", {{"a.timetable-or", Good}, {"r.pool-or", ";\r\n#name;Remise\r\n#storage;Main\r\n"}},
                               1},
                    // A train whose start cannot be read is left out (ExtractStartTime).
                    StatusCase{"StartUnreadable", {{"a.timetable-or", ";A\r\n#path;Main\r\n#consist;Fret1\r\n#start;24:00\r\n"}}, 1},
                    // A short row (an IndexOutOfRangeException in BuildTrain).
                    StatusCase{"ShortRow", {{"a.timetable-or", ";A;B\r\n#path;Main;Main\r\n#consist;Fret1;Fret1\r\n#start;1\r\n"}}, 1},
                    // The menu cannot start a train: said, not counted.
                    StatusCase{"MenuCannotStart", {{"a.timetable-or", "; A\r\n#path;Main\r\n#consist;Fret1\r\n#start;1\r\n"}}, 0},
                    StatusCase{"BadSeparator", {{"a.timetable-or", "A;B\r\n"}}, 1},
                    StatusCase{"GroupLacksATimetable", {{"a.timetable-or", Good}, {"g.timetablelist-or", "b.timetable-or\r\n"}}, 1},
                    StatusCase{"OnlyOtherFiles", {{"notes.txt", "x"}}, 0}),
    [](const testing::TestParamInfo<StatusCase>& p) { return std::string(p.param.name); });

// A pool file that Open Rails cannot read stops it reading the folder: no
// timetable of it can be run, whether or not a train names its pools, and
// the summary, the JSON and the status say so alike.
TEST(TimetablePoolFiles, OneOpenRailsCannotReadStopsEveryTimetableOfTheFolder) {
  for (const bool used : {false, true}) {
    test::Installation install;
    test::WriteMorningRoute(install);
    install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/a.timetable-or", Good + (used ? "#dispose;$pool=Remise\r\n" : ""));
    install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/r.pool-or", "Remise\r\n#name;Remise\r\n#storage;Main\r\n");
    test::TempFolder reports;
    const std::vector<std::string> args = {Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri")};
    Command command;
    std::vector<std::string> quiet = args;
    quiet.push_back("--quiet");
    EXPECT_EQ(command.Run(quiet), 1) << used;
    const Lines out = command.out.LinesOf();
    EXPECT_TRUE(Has(out, "Horaires non jouables : 1 sur 1 ; trains non jouables : 0 sur 1")) << test::U8(command.out.Text);
    EXPECT_TRUE(Has(out, "  Open Rails ne peut pas le lancer : Open Rails ne peut pas lire le fichier des bassins r.pool-or"));
    EXPECT_TRUE(Has(out, "  Open Rails ne peut pas le lire : son premier caractère n'est ni ; ni , ni une tabulation"));

    Command json;
    std::vector<std::string> asJson = args;
    asJson.insert(asJson.end(), {"--json", "--json-version", "1"});
    EXPECT_EQ(json.Run(asJson), 1);
    const nlohmann::json doc = nlohmann::json::parse(test::U8(json.out.Text));
    EXPECT_EQ(doc["timetables"][0]["playable"], false);
    EXPECT_EQ(doc["timetables"][0]["cannotRun"].size(), 1u);
    EXPECT_EQ(doc["poolFiles"][0]["badSeparator"], true);
  }
}

// What only a timetable's train misses gets where it may already be, in
// the summary and the JSON, as what an activity misses does.
TEST(TimetableHints, AFileOnlyATrainMissesGetsItsCandidates) {
  test::Installation install;
  test::WriteMorningRoute(install);
  install.WriteBytes("TRAINS/CONSISTS/Messagerie perdue.con", "");
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/a.timetable-or",
                     ";A\r\n#path;Main\r\n#consist;Messagerie_perdue\r\n#start;1\r\n");
  test::TempFolder reports;
  const std::vector<std::string> args = {Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri")};
  Command command;
  std::vector<std::string> quiet = args;
  quiet.push_back("--quiet");
  EXPECT_EQ(command.Run(quiet), 1);
  const Lines out = command.out.LinesOf();
  const auto at = std::find(out.begin(), out.end(), "  rame " + Place({"TRAINS", "CONSISTS", "Messagerie_perdue.con"}));
  ASSERT_NE(at, out.end()) << test::U8(command.out.Text);
  EXPECT_EQ(Lines(at + 1, out.end()),
            (Lines{"    rend jouable 1 train : A (a.timetable-or)",
                   "      sans doute : " + Place({"TRAINS", "CONSISTS", "Messagerie perdue.con"}) +
                       " (même nom, à la casse, aux accents et aux séparateurs près)"}));

  Command json;
  std::vector<std::string> asJson = args;
  asJson.insert(asJson.end(), {"--json", "--json-version", "1"});
  EXPECT_EQ(json.Run(asJson), 1);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(json.out.Text));
  ASSERT_EQ(doc["missing"].size(), 1u);
  EXPECT_EQ(doc["missing"][0]["suggestions"],
            (nlohmann::json{{{"path", "TRAINS/CONSISTS/Messagerie perdue.con"}, {"reason", "sameLooseName"},
                             {"strength", "same"}, {"why", "même nom, à la casse, aux accents et aux séparateurs près"}}}));
}

TEST(TimetableFetchList, CountsActivitiesAndTrainsTogether) {
  test::Installation install;
  test::WriteMorningRoute(install);
  // "Commun" is needed by one activity and three trains of two timetables, "Rare" by two activities.
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act", {"\tPathID ( Commun )", "\tWagonData ( Rare Gone )"});
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/b.act", {"\tWagonData ( Rare Gone )"});
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/x.timetable-or",
                     ";T1;T2\r\n#path;Commun;commun $endatlastsignal\r\n#consist;Fret1;Fret1\r\n#start;1;2\r\n");
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/y.timetable-or",
                     ";T3\r\n#path;Main\r\n#consist;Fret1\r\n#start;1\r\n#dispose;$stable /out_path=COMMUN /static\r\n");
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--quiet"}), 1);
  const Lines out = command.out.LinesOf();
  const auto at = std::find(out.begin(), out.end(), "À télécharger, par paquet, ce qui rend le plus jouable d'abord : 2 paquets");
  ASSERT_NE(at, out.end()) << test::U8(command.out.Text);
  // The same file in other letters is the same file; a.act needs both packs.
  EXPECT_EQ(Lines(at + 1, out.end()),
            (Lines{"  itinéraire DEMO, ses propres chemins et services : 1 fichier",
                   "    rend jouables 3 trains : T1 (x.timetable-or), T2 (x.timetable-or), T3 (y.timetable-or)",
                   "    manque, avec d'autres paquets, à 1 activité : a.act",
                   "    chemin     : " + Place({"ROUTES", "DEMO", "PATHS", "Commun.pat"}),
                   "  dossier de matériel " + Place({"TRAINS", "TRAINSET", "Gone"}) + " (manquant) : 1 fichier",
                   "    rend jouable 1 activité : b.act",
                   "    manque, avec d'autres paquets, à 1 activité : a.act",
                   "    wagon      : " + Place({"TRAINS", "TRAINSET", "Gone", "Rare.wag"}) + " (dossier manquant), rame libre"}));
}

TEST_F(TimetableCommandTest, ShowsEachTimetableInTheProgress) {
  Command command(false, true);
  EXPECT_EQ(Run(command), 1);
  const std::string err = test::U8(command.err.Text);
  for (const char* step : {"\rHoraire 1 sur 5 : Casse.timetable-or", "\rHoraire 4 sur 5 : Semaine.timetable-or",
                           "\rHoraire 5 sur 5 : Week-end.timetable_or"}) {
    EXPECT_NE(err.find(step), std::string::npos) << step;
  }
  // Rubbed out with as many spaces as the last line had characters, its "\r" counted.
  EXPECT_TRUE(err.ends_with("Week-end.timetable_or\r" + std::string(40, ' ') + "\r"));
}

// The program as a route's CI job runs it: the same report, summary and status.
TEST_F(TimetableCommandTest, TheProgramChecksTheTimetablesToo) {
  Command command;
  EXPECT_EQ(Run(command, {}), 1);
  const std::string expectedReport = test::ReadBytes(Report());
  const fs::path output = reports.Path() / "output.txt";
  EXPECT_EQ(RunProgram({Arg(install.At("ROUTES/DEMO")), "--report", Arg(Report())}, output), 1);
  EXPECT_EQ(WithoutDates(test::ReadBytes(Report())), WithoutDates(expectedReport));
  std::string out = test::ReadBytes(output);
  std::erase(out, '\r');
  std::string expected;
  for (const std::string& line : command.out.LinesOf()) expected += line + "\n";
  // The messages' dates are the user's, the program's own.
  const std::regex dates(" - [^\n]* - ([0-9]+ octets)\n");
  EXPECT_EQ(std::regex_replace(out, dates, " - @DATE@ - $1\n"), std::regex_replace(expected, dates, " - @DATE@ - $1\n"));
}

}  // namespace
}  // namespace norwelt
