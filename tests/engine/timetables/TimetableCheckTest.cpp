// The check of a route's Open Rails timetables, after its activities: the
// report part of the fixture that shows each rule, what the run finds, the
// files read once each, and what a route without timetables gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/activities/Checks.h"
#include "engine/files/Names.h"
#include "engine/run/Outcomes.h"
#include "engine/timetables/CheckTimetables.h"
#include "tests/support/TimetableRoute.h"

namespace norwelt {
namespace {

namespace fs = std::filesystem;
using test::Bar;
using Lines = std::vector<std::string>;

// The lines of the timetables' part of the fixture's report, after the
// heading and the folder.
const Lines TimetableLines = {
      Bar('='),
      "Nom du fichier des bassins  : Depots.pool-or - 26/10/2002 16:20:13 - 53 octets",
      "Nom du bassin               : Depot",
      "Chemin de garage            : Garage 2",
      Bar('-'),
      "ERREUR : Le fichier du chemin n'existe pas : Garage 2.pat",
      "Chemin d'accès              : Garage 1",
      Bar('-'),
      "Nom du fichier du chemin : Garage 1.pat - 26/10/2002 16:20:13 - 244 octets",
      "Nom du chemin :\"Nord\"",
      "Premiere gare : Nordhavn",
      "Derniere gare : Sudby",
      Bar('='),
      "Nom du fichier de l'horaire : Casse.timetable-or - 26/10/2002 16:20:13 - 44 octets",
      "ERREUR : Open Rails ne peut pas lire ce fichier : son premier caractère n'est ni ; ni , ni une tabulation.",
      Bar('='),
      "Nom du fichier de l'horaire : Incomplet.timetable-or - 26/10/2002 16:20:13 - 30 octets",
      "ERREUR : Open Rails ne peut pas lancer cet horaire, il n'a pas de ligne : #consist",
      Bar('='),
      "Nom du fichier de l'horaire : Nuit.timetable-or - 26/10/2002 16:20:13 - 141 octets",
      Bar('-'),
      "Nom du train                : Fret de nuit",
      "Chemin du train             : MAIN",
      Bar('-'),
      "Nom du fichier du chemin : MAIN.pat - 26/10/2002 16:20:13 - 384 octets",
      "Nom du chemin :\"Main\"",
      "Premiere gare : Gare du Nord",
      "Derniere gare : Gare de Lyon",
      "Rame(s) du train            : Fret1",
      Bar('-'),
      "Nom du fichier de la rame : Fret1.con - 26/10/2002 16:20:13 - 484 octets",
      "Nom complet de la rame : \"Fret 1\"",
      "Nom du dossier de la locomotive : GE_Dash9",
      "Nom du fichier de la locomotive : Dash9.eng",
      "Nom du dossier du wagon : US_Boxcars",
      "Nom du fichier du wagon : Boxcar1.wag",
      " ",
      "Commande du train           : $pickup=fret de nuit",
      "ATTENTION : Le menu d'Open Rails ne peut pas lancer ce train : l'horaire n'a pas de description #comment : le menu donne le chemin complet du fichier",
      Bar('='),
      "Nom du fichier de l'horaire : Semaine.timetable-or - 26/10/2002 16:20:13 - 594 octets",
      "Description de l'horaire    : Semaine",
      Bar('-'),
      "Nom du train                : Train 1",
      "Chemin du train             : Main $endatlastsignal",
      Bar('-'),
      "Nom du fichier du chemin : Main.pat - 26/10/2002 16:20:13 - 384 octets",
      "Nom du chemin :\"Main\"",
      "Premiere gare : Gare du Nord",
      "Derniere gare : Gare de Lyon",
      "Rame(s) du train            : Fret1 + <loco+wagon> $reverse",
      Bar('-'),
      "Nom du fichier de la rame : Fret1.con - 26/10/2002 16:20:13 - 484 octets",
      "Nom complet de la rame : \"Fret 1\"",
      "Nom du dossier de la locomotive : GE_Dash9",
      "Nom du fichier de la locomotive : Dash9.eng",
      "Nom du dossier du wagon : US_Boxcars",
      "Nom du fichier du wagon : Boxcar1.wag",
      " ",
      Bar('-'),
      "Nom du fichier de la rame : loco+wagon.con - 26/10/2002 16:20:13 - 322 octets",
      "Nom complet de la rame : \"Paire\"",
      "Nom du dossier de la locomotive : GE_Dash9",
      "Nom du fichier de la locomotive : Dash9.eng",
      "Nom du dossier du wagon : US_Boxcars",
      "Nom du fichier du wagon : Boxcar1.wag",
      " ",
      "Commande du train           : $forms=Train 2",
      "Commande du train           : /runround=Boucle",
      Bar('-'),
      "Nom du fichier du chemin : Boucle.pat - 26/10/2002 16:20:13 - 244 octets",
      "Nom du chemin :\"Nord\"",
      "Premiere gare : Nordhavn",
      "Derniere gare : Sudby",
      Bar('-'),
      "Nom du train                : Train 2",
      "Chemin du train             : Nord.v2",
      Bar('-'),
      "Nom du fichier du chemin : Nord.v2 - 26/10/2002 16:20:13 - 244 octets",
      "Nom du chemin :\"Nord\"",
      "Premiere gare : Nordhavn",
      "Derniere gare : Sudby",
      "Rame(s) du train            : Voitures",
      Bar('-'),
      "Nom du fichier de la rame : Voitures.con - 26/10/2002 16:20:13 - 338 octets",
      "Nom complet de la rame : \"Voitures\"",
      "Nom du dossier de la locomotive : Gone_Folder",
      "Nom du fichier de la locomotive : E1.eng",
      "ERREUR : Le dossier de la locomotive n'existe pas.",
      "ERREUR : Le fichier de la locomotive n'existe pas.",
      "Nom du dossier du wagon : US_Boxcars",
      "Nom du fichier du wagon : Voiture_X.wag",
      "ERREUR : Le fichier du wagon n'existe pas.",
      " ",
      "Commande du train           : $forms=Train 9",
      "ERREUR : Le train nommé n'existe pas : Train 9",
      Bar('-'),
      "Nom du train statique       : $static",
      "ERREUR : Le train n'a pas de chemin.",
      "Rame(s) du train            : Fret 1",
      Bar('-'),
      "Nom du fichier de la rame : Fret 1.con - 26/10/2002 16:20:13 - 484 octets",
      "Nom complet de la rame : \"Fret 1\"",
      "Nom du dossier de la locomotive : GE_Dash9",
      "Nom du fichier de la locomotive : Dash9.eng",
      "Nom du dossier du wagon : US_Boxcars",
      "Nom du fichier du wagon : Boxcar1.wag",
      " ",
      Bar('-'),
      "Nom du train                : Train 3",
      "Chemin du train             : Perdu",
      Bar('-'),
      "ERREUR : Le fichier du chemin n'existe pas : Perdu.pat",
      "Rame(s) du train            : Fantome $reverse",
      Bar('-'),
      "ERREUR : Le fichier de la rame n'existe pas : Fantome.con",
      "Commande du train           : $pool=Depot",
      "ERREUR : Un chemin du bassin n'existe pas : Garage 2.pat",
      Bar('='),
      "Nom du fichier de l'horaire : Week-end.timetable_or - 26/10/2002 16:20:13 - 191 octets",
      Bar('-'),
      "Nom du train                : Express",
      "Chemin du train             : Main",
      Bar('-'),
      "Nom du fichier du chemin : Main.pat - 26/10/2002 16:20:13 - 384 octets",
      "Nom du chemin :\"Main\"",
      "Premiere gare : Gare du Nord",
      "Derniere gare : Gare de Lyon",
      "Rame(s) du train            : <$loco+wagon>$reverse",
      Bar('-'),
      "Nom du fichier de la rame : $loco+wagon.con - 26/10/2002 16:20:13 - 322 octets",
      "Nom complet de la rame : \"Paire\"",
      "Nom du dossier de la locomotive : GE_Dash9",
      "Nom du fichier de la locomotive : Dash9.eng",
      "Nom du dossier du wagon : US_Boxcars",
      "Nom du fichier du wagon : Boxcar1.wag",
      " ",
      "ATTENTION : Le menu d'Open Rails ne peut pas lancer ce train : l'horaire n'a pas de description #comment : le menu donne le chemin complet du fichier",
      Bar('-'),
      "Nom du train                : Omnibus",
      "Chemin du train             : Main",
      Bar('-'),
      "Nom du fichier du chemin : Main.pat - 26/10/2002 16:20:13 - 384 octets",
      "Nom du chemin :\"Main\"",
      "Premiere gare : Gare du Nord",
      "Derniere gare : Gare de Lyon",
      "Rame(s) du train            : Fret1 $Reverse + Fantome",
      Bar('-'),
      "Nom du fichier de la rame : Fret1.con - 26/10/2002 16:20:13 - 484 octets",
      "Nom complet de la rame : \"Fret 1\"",
      "Nom du dossier de la locomotive : GE_Dash9",
      "Nom du fichier de la locomotive : Dash9.eng",
      "Nom du dossier du wagon : US_Boxcars",
      "Nom du fichier du wagon : Boxcar1.wag",
      " ",
      "ERREUR : Open Rails ignore la fin de la rame à partir de : $Reverse+ Fantome",
      "Commande du train           : $follow=Train 1",
      "ERREUR : Le train nommé n'existe pas : Train 1",
      "ATTENTION : Le menu d'Open Rails ne peut pas lancer ce train : l'horaire n'a pas de description #comment : le menu donne le chemin complet du fichier",
      Bar('='),
      "Nom du fichier du groupe    : Tout.timetablelist-or - 26/10/2002 16:20:13 - 86 octets",
      "Description du groupe       : Toute la semaine",
      "Horaire du groupe           : Semaine.timetable-or",
      "Horaire du groupe           : Week-end.timetable_or",
      "Horaire du groupe           : Disparu.timetable-or",
      "ERREUR : Le fichier de l'horaire n'existe pas : Disparu.timetable-or",
      Bar('='),
      "Nombre d'Horaires controlés      :  5",
      "Nombre de Trains controlés       :  7",
      "Nombre de Chemin controlés       :  9",
      "Nombre de Rames controlées       :  8",
      "Nombre de Locomotives controlées :  7",
      "Nombre de Wagons controlés       :  7",
};

// Each test gets its own installation and its own harness, so files that one test adds or
// overwrites never reach another. A test changes the folder or sets its faults first, then calls
// RunBoth, and reads the report or the findings last.
class TimetableCheckTest : public testing::Test {
 protected:
  void SetUp() override { test::WriteTimetableRoute(install); }
  // The order matters: TimetablePart cuts the report at the line that closes the activities' part,
  // and the tally checks compare what the activities counted before the timetables ran.
  void RunBoth() {
    SetRouteFolder(harness.Run(), install.RouteFolder());
    CheckActivities(harness.Run());
    CheckTimetables(harness.Run());
  }
  // The report's lines after the activities' closing line.
  Lines TimetablePart() const {
    const Lines report = harness.ReportLines();
    // The closing line itself is left out of the result, and everything after it belongs to the
    // timetables. If the line is never written the result is empty, so a comparison with expected
    // lines fails instead of taking the activities' lines for timetable lines.
    const auto closing = std::find(report.begin(), report.end(), "Tous ces messages sont visibles dans le fichier Norwelt.wri");
    return closing == report.end() ? Lines{} : Lines(closing + 1, report.end());
  }
  // Built at run time, since the installation's root is not a fixed text that could stand in
  // TimetableLines. The heading is expected to spell the folder OpenRails, whereas the tests below
  // reach the same folder as Openrails.
  std::string Folder() const { return test::U8(JoinPath(JoinPath(install.RouteFolder(), u"ACTIVITIES"), u"OpenRails")); }

  // Declared before the harness, hence destroyed after it: the files are still there while the
  // harness is taken down.
  test::Installation install;
  test::RunHarness harness;
};

// Compares the whole timetable part line by line, so an added, lost or moved line fails here.
// Pools come first, then the timetables, then the groups, then the totals; inside a timetable the
// trains follow their columns, as Train 1, Train 2, $static and Train 3 do in Semaine.
TEST_F(TimetableCheckTest, FollowTheActivitiesWithEachFileAndTrainInNameAndColumnOrder) {
  RunBoth();
  Lines expected = {Bar('='), "Controle des horaires Open Rails du répertoire :", Folder()};
  expected.insert(expected.end(), TimetableLines.begin(), TimetableLines.end());
  EXPECT_EQ(TimetablePart(), expected);

  // The activities' part is the one a run of the activities alone writes, to its closing line.
  test::RunHarness alone;
  // A second harness over the same installation runs the activities without the timetables, which
  // gives the reference for the first part of the report and for the tallies.
  SetRouteFolder(alone.Run(), install.RouteFolder());
  CheckActivities(alone.Run());
  const Lines report = harness.ReportLines();
  const Lines activities = alone.ReportLines();
  // The range below is built by adding activities.size() to report.begin(), which would run past
  // the end if the longer report were not really longer. The strict comparison also requires that
  // the timetables wrote something.
  ASSERT_LT(activities.size(), report.size());
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<std::ptrdiff_t>(activities.size())), activities);
  // The timetable check counts paths and wagons of its own, nine and seven in this fixture. Equal
  // tallies show that none of them stay in the run's counts once it is done.
  EXPECT_EQ(harness.Run().Tally.Paths, alone.Run().Tally.Paths);
  EXPECT_EQ(harness.Run().Tally.Wagons, alone.Run().Tally.Wagons);
}

// Writes one missing item as kind, folder, bar and file, then a mark if the folder itself is
// missing, then each consist that needs it. The engine of Voitures.con reads "engine
// Gone_Folder|E1.eng (folder) in Voitures.con"; a path has no folder, so it reads "path
// |Perdu.pat".
std::string Describe(const MissingItem& item) {
  std::string text = test::KindName(item.Kind) + " " + test::U8(item.Folder) + "|" +
                     test::U8(item.File) + (item.FolderMissing ? " (folder)" : "");
  for (const std::u16string& consist : item.Consists) text += " in " + test::U8(consist);
  return text;
}

// Puts a train's findings on one line in a fixed order: outcome, no path, no consist, missing
// files, unknown trains, unknown pools, dropped consist text. The expected strings below depend on
// this order and not on the order in which the report says the same things. The outcome comes from
// OutcomeOf, so the strings test that rule as well.
std::string Describe(const TrainFindings& train) {
  std::string text = test::U8(train.Name) + (train.Static ? " static" : "") + (OutcomeOf(train) == Outcome::Playable ? " ok" : " unplayable");
  if (train.NoPath) text += ", no path";
  if (train.NoConsist) text += ", no consist";
  for (const MissingItem& item : train.Missing) text += ", " + Describe(item);
  for (const std::u16string& name : train.UnknownTrains) text += ", train " + test::U8(name);
  for (const std::u16string& name : train.UnknownPools) text += ", pool " + test::U8(name);
  if (!train.DroppedConsists.empty()) text += ", dropped " + test::U8(train.DroppedConsists);
  return text;
}

// Checks the same run as the test of the report, but through the structured findings, so a fault
// can be told apart as one of wording or one of judgement.
TEST_F(TimetableCheckTest, FindingsNameEachTrainAndWhatItMisses) {
  RunBoth();
  const RunFindings& findings = harness.Run().Findings;
  EXPECT_TRUE(findings.TimetablesChecked);
  // Trains are grouped by their file's name. A timetable without trains, such as Casse or
  // Incomplet, makes no entry here and shows only in the list of timetables.
  std::map<std::string, std::vector<std::string>> trains;
  std::vector<std::string> timetables;
  for (const TimetableFindings& timetable : findings.Timetables) {
    std::string state = OutcomeOf(timetable) == Outcome::Playable ? "ok" : "unplayable";
    if (!timetable.Readable) state += ", unreadable";
    if (timetable.BadSeparator) state += ", bad separator";
    for (const std::u16string& row : timetable.MissingRows) state += ", no " + test::U8(row);
    if (!timetable.Description.empty()) state += ", " + test::U8(timetable.Description);
    timetables.push_back(test::U8(timetable.File) + ": " + state);
    for (const TrainFindings& train : timetable.Trains) trains[test::U8(timetable.File)].push_back(Describe(train));
  }
  // Semaine is unplayable although its Train 1 is ok, so one good train does not make a timetable
  // playable. Week-end stays ok although Omnibus names an unknown train. Nuit and Week-end have no
  // description, so nothing follows their outcome, while Semaine's own is appended.
  EXPECT_EQ(timetables, (std::vector<std::string>{"Casse.timetable-or: unplayable, bad separator",
                                                  "Incomplet.timetable-or: unplayable, no #consist",
                                                  "Nuit.timetable-or: ok", "Semaine.timetable-or: unplayable, Semaine",
                                                  "Week-end.timetable_or: ok"}));
  EXPECT_EQ(trains["Nuit.timetable-or"], (std::vector<std::string>{"Fret de nuit ok"}));
  // The last item of Train 3, Garage 2.pat, is not in its path cell: the train names the pool
  // Depot in $pool, and the storage path that this pool lacks is counted among what the train
  // misses.
  EXPECT_EQ(trains["Semaine.timetable-or"],
            (std::vector<std::string>{
                "Train 1 ok",
                "Train 2 unplayable, engine Gone_Folder|E1.eng (folder) in Voitures.con, wagon "
                "US_Boxcars|Voiture_X.wag in Voitures.con, train Train 9",
                // BuildTrain: a static train needs its path as any other.
                "$static static unplayable, no path",
                "Train 3 unplayable, path |Perdu.pat, consist |Fantome.con, path |Garage 2.pat"}));
  // A train named that does not exist, and a consist cell cut short, leave a train playable.
  EXPECT_EQ(trains["Week-end.timetable_or"],
            (std::vector<std::string>{"Express ok", "Omnibus ok, train Train 1, dropped $Reverse+ Fantome"}));

  // The sizes are asserted before each index is used, so a missing pool file or pool ends the test
  // with a message instead of reading past the end of a vector.
  ASSERT_EQ(findings.PoolFiles.size(), 1u);
  ASSERT_EQ(findings.PoolFiles[0].Pools.size(), 1u);
  EXPECT_EQ(test::U8(findings.PoolFiles[0].Pools[0].Name), "Depot");
  ASSERT_EQ(findings.PoolFiles[0].Pools[0].Missing.size(), 1u);
  EXPECT_EQ(Describe(findings.PoolFiles[0].Pools[0].Missing[0]), "path |Garage 2.pat");
  ASSERT_EQ(findings.TimetableGroups.size(), 1u);
  EXPECT_EQ(OutcomeOf(findings.TimetableGroups[0]), Outcome::Unplayable);
  EXPECT_EQ(findings.TimetableGroups[0].MissingFiles, std::vector<std::u16string>{u"Disparu.timetable-or"});

  const TimetableTally& counts = findings.TimetableCounts;
  // The totals count each mention, found or not. The nine paths are the pool's Garage 2 and Garage
  // 1, then MAIN, Main, Boucle, Nord.v2, Perdu and Main twice more. The eight consists include the
  // absent Fantome.con; the seven others have one engine and one wagon each, which gives seven and
  // seven. The seven trains are one of Nuit, four of Semaine and two of Week-end.
  EXPECT_EQ(std::vector<std::uint64_t>({counts.Timetables, counts.Trains, counts.Paths, counts.Consists,
                                        counts.Locomotives, counts.Wagons}),
            std::vector<std::uint64_t>({5, 7, 9, 8, 7, 7}));
  // The activities' counts are given back.
  EXPECT_EQ(harness.Run().Tally.Activities, 1u);
  // One path and not ten: the nine paths of the timetables are held in TimetableCounts alone.
  EXPECT_EQ(harness.Run().Tally.Paths, 1u);
}

// Whatever is missing, nothing is asked and nothing renamed; the run's
// prompts are on again for the next run.
TEST_F(TimetableCheckTest, NeverAsksNorRenames) {
  // An activity with a missing wagon is added so that prompting is seen to work in the first half
  // of the run. Without it, a count of no prompts could also come from a harness that never
  // records them.
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Gone.act", {"\tWagonData ( X Nowhere )"});
  RunBoth();
  // The timetables miss a folder, an engine, a wagon, several paths and a consist, and none of
  // these adds a prompt to the two of the activity.
  EXPECT_EQ(harness.Display.Prompts.size(), 2u);  // the activity's own: folder and file
  // Prompts are held back only while the timetables are checked. If the flag stayed set, the next
  // check of activities in the same run would ask nothing.
  EXPECT_FALSE(harness.Run().PromptsOff);
  std::size_t files = 0;
  // The folder is inspected on disk as well as through the prompts, since a file could be renamed
  // without a question. The extension shows a file set aside as .old, and the total of eight
  // entries shows one added or removed.
  for (const auto& entry : fs::directory_iterator(install.At("ROUTES/DEMO/ACTIVITIES/Openrails"))) {
    EXPECT_NE(entry.path().extension(), ".old");
    ++files;
  }
  EXPECT_EQ(files, 8u);
}

// A path or a consist that many trains need is read once: the later trains
// get the same lines again. (A consist's check reads it once a pass.)
TEST_F(TimetableCheckTest, ReadsEachFileOnce) {
  // Here the faulty file system injects no fault: it serves to record each read, and its reference
  // stays in use to clear and examine that record.
  test::FaultyFileSystem& files = harness.WithFaults();
  SetRouteFolder(harness.Run(), install.RouteFolder());
  CheckActivities(harness.Run());
  // Forgets what the activities read. Their reads would otherwise be added to the counts below,
  // and a path used by both checks would seem to be read twice by the timetables.
  files.Reads.clear();
  CheckTimetables(harness.Run());
  std::map<std::string, int> reads;
  for (const std::u16string& path : files.Reads) {
    // Only the file's name is kept, with its letter case, so the expected map needs no temporary
    // folder. Files of one name in two folders would be added together here.
    reads[test::U8(fs::path(path).filename().u16string())]++;
  }
  // Three for a consist is the number of passes of one check, not of trains: Voitures.con has
  // three with a single train, and Fret1.con has three as well although Fret de nuit, Train 1 and
  // Omnibus all use it. MAIN.pat and Main.pat are two entries because each spelling is read, and
  // reported, under its own name. Perdu.pat and Fantome.con do not exist, so neither is read.
  EXPECT_EQ(reads, (std::map<std::string, int>{{"$loco+wagon.con", 3}, {"Boucle.pat", 1}, {"Casse.timetable-or", 1},
                                               {"Depots.pool-or", 1}, {"Fret 1.con", 3}, {"Fret1.con", 3},
                                               {"Garage 1.pat", 1}, {"Incomplet.timetable-or", 1}, {"MAIN.pat", 1},
                                               {"Main.pat", 1}, {"Nord.v2", 1}, {"Nuit.timetable-or", 1},
                                               {"Semaine.timetable-or", 1}, {"Tout.timetablelist-or", 1},
                                               {"Voitures.con", 3}, {"Week-end.timetable_or", 1},
                                               {"loco+wagon.con", 3}}));
  // Main.pat's lines for the three trains that need it, once read.
  const Lines part = TimetablePart();
  EXPECT_EQ(std::count(part.begin(), part.end(), "Nom du fichier du chemin : Main.pat - 26/10/2002 16:20:13 - 384 octets"), 3);
}

// Files come in name order, letter case aside, in whatever order the system lists them.
TEST_F(TimetableCheckTest, TakesTheFilesInNameOrder) {
  // The lower case name is chosen on purpose: compared by character codes, "aube" would come after
  // "Week-end", and only an order that ignores letter case puts it first.
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/Openrails/aube.timetable-or", ";X\r\n#path;Main\r\n#consist;Fret1\r\n#start;1\r\n");
  // The listing is reversed so that the expected order can come only from sorting, not from a file
  // system that happens to list names alphabetically.
  harness.WithFaults().ListsBackwards = true;
  RunBoth();
  std::vector<std::string> files;
  for (const TimetableFindings& timetable : harness.Run().Findings.Timetables) files.push_back(test::U8(timetable.File));
  EXPECT_EQ(files, (std::vector<std::string>{"aube.timetable-or", "Casse.timetable-or", "Incomplet.timetable-or",
                                             "Nuit.timetable-or", "Semaine.timetable-or", "Week-end.timetable_or"}));
}

// Open Rails' extensions, with "-" or "_", in any letter case; other files
// are none of its own. Older Open Rails (06b60b4) compared a timetable's
// extension in its letter case (GetFilenames); the current one (803908c)
// lowers it, as here.
TEST(TimetableFiles, AreToldByTheirExtensionInAnyLetterCase) {
  test::Installation install;
  test::WriteMorningRoute(install);
  const std::string folder = "ROUTES/DEMO/ACTIVITIES/OpenRails/";
  const std::string timetable = ";A\r\n#path;Main\r\n#consist;Fret1\r\n#start;1\r\n";
  // All five files hold the same well-formed timetable, so the last three can be left out only
  // because of their names. "c.timetable-or.bak" shows that the extension must end the name, not
  // merely occur in it.
  for (const char* name : {"a.timetable-or", "b.TIMETABLE_OR", "c.timetable-or.bak", "d.timetable", "e.csv"}) {
    install.WriteBytes(folder + name, timetable);
  }
  for (const char* name : {"p.pool-or", "q.Pool_Or", "t.pool"}) install.WriteBytes(folder + name, ";\r\n#name;P\r\n");
  for (const char* name : {"r.turntable-or", "s.TURNTABLE_or"}) install.WriteBytes(folder + name, ";\r\n#name;T\r\n");
  for (const char* name : {"g.timetablelist-or", "h.TimetableList_OR", "i.timetablelist"}) {
    install.WriteBytes(folder + name, "a.timetable-or\r\n");
  }
  test::RunHarness harness;
  SetRouteFolder(harness.Run(), install.RouteFolder());
  CheckTimetables(harness.Run());
  const RunFindings& findings = harness.Run().Findings;
  std::vector<std::string> files;
  for (const auto& t : findings.Timetables) files.push_back(test::U8(t.File));
  // Turntable files are expected in PoolFiles together with the pools, so the joined list has the
  // two timetables first, then four pool and turntable files, then the two groups.
  for (const auto& p : findings.PoolFiles) files.push_back(test::U8(p.File));
  for (const auto& g : findings.TimetableGroups) files.push_back(test::U8(g.File));
  // Poolholder reads "*.pool_or", "*.pool-or", "*.turntable_or" and "*.turntable-or", in that order.
  EXPECT_EQ(files, (std::vector<std::string>{"a.timetable-or", "b.TIMETABLE_OR", "q.Pool_Or", "p.pool-or",
                                             "s.TURNTABLE_or", "r.turntable-or", "g.timetablelist-or",
                                             "h.TimetableList_OR"}));
  // The pools and turntables here have no row but #name, and both groups name a timetable that is
  // there; none of this may count as a fault.
  EXPECT_TRUE(OutcomeOf(findings).EverythingPlayable());
}

// Commands name the trains loaded with their own: those of their
// timetable by name, and by "name:description" those of a timetable that
// a group lists with it (the trains of one group are loaded together:
// GetFilenames, ConvertFileContents), letter case aside, the whole name
// compared (ProcessTimetableStopCommands).
TEST(TimetableTrains, OnlyThoseLoadedTogetherCanBeNamed) {
  // The same three timetables are checked twice, first each alone and then joined by a group, so
  // the group file is the only difference between the two passes.
  for (const bool grouped : {false, true}) {
    test::Installation install;
    test::WriteMorningRoute(install);
    const std::string folder = "ROUTES/DEMO/ACTIVITIES/OpenRails/";
    // The five commands try a train of a timetable that yields none, another timetable's train in
    // other letter case, the same with spaces around the colon, a bare name foreign to this
    // timetable, and the train's own name in lower case.
    install.WriteBytes(folder + "a.timetable-or",
                       ";A\r\n#path;Main\r\n#consist;Fret1\r\n#start;1\r\n"
                       "#note;$wait=B:Sans rame $wait=c:COMPLET $wait=c : complet $wait=C $activate=a\r\n");
    // The column headed #comment supplies the description, here "Sans rame", so a train B would be
    // called "B:Sans rame". The path and start rows leave that column empty and fill the next one.
    install.WriteBytes(folder + "b.timetable-or", ";#comment;B\r\n#comment;Sans rame;\r\n#path;;Main\r\n#start;;1\r\n");
    install.WriteBytes(folder + "c.timetable-or",
                       ";#comment;C\r\n#comment;Complet;\r\n#path;;Main\r\n#consist;;Fret1\r\n#start;;1\r\n");
    if (grouped) install.WriteBytes(folder + "g.timetablelist-or", "a.timetable-or\r\nb.timetable-or\r\nc.timetable-or\r\n");
    test::RunHarness harness;
    SetRouteFolder(harness.Run(), install.RouteFolder());
    CheckTimetables(harness.Run());
    // Timetable a comes first in name order, so index 0 below is the one that holds the commands.
    ASSERT_EQ(harness.Run().Findings.Timetables.size(), 3u);
    ASSERT_EQ(harness.Run().Findings.Timetables[0].Trains.size(), 1u);
    // b gives no train: it has no #consist row. "c : complet" is not "c:complet"; "C" is "C:a".
    std::vector<std::u16string> unknown = {u"B:Sans rame", u"c:COMPLET", u"c : complet", u"C"};
    // Takes out "c:COMPLET", the second entry and the only one that the group makes known. The
    // position is fixed by the order of the list above, so a name inserted before it would need
    // another index.
    if (grouped) unknown.erase(unknown.begin() + 1);
    EXPECT_EQ(harness.Run().Findings.Timetables[0].Trains[0].UnknownTrains, unknown) << grouped;
  }
}

// A static train is no train a command can name: named as a command can
// give its name, it is listed as a train that does not exist.
TEST(TimetableTrains, AStaticTrainCannotBeNamed) {
  test::Installation install;
  test::WriteMorningRoute(install);
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/a.timetable-or",
                     ";A;Loco $static\r\n#path;Main;\r\n#consist;Fret1;Fret1\r\n#start;1;\r\n"
                     "#dispose;$forms=Loco;\r\n");
  test::RunHarness harness;
  SetRouteFolder(harness.Run(), install.RouteFolder());
  CheckTimetables(harness.Run());
  ASSERT_EQ(harness.Run().Findings.Timetables.size(), 1u);
  ASSERT_EQ(harness.Run().Findings.Timetables[0].Trains.size(), 2u);
  // The static train is still listed among the timetable's trains, in its column's place. It is
  // therefore known to the check, and what is refused below is only naming it from a command.
  EXPECT_TRUE(harness.Run().Findings.Timetables[0].Trains[1].Static);
  EXPECT_EQ(harness.Run().Findings.Timetables[0].Trains[0].UnknownTrains,
            (std::vector<std::u16string>{u"Loco"}));
}

// Of two pool files that define one pool, letter case aside, the first in
// name order is the one a train takes, whatever order the folder lists them in.
TEST(TimetablePools, OfTwoOfOneNameTheFirstInNameOrderIsTaken) {
  for (const bool backwards : {false, true}) {
    test::Installation install;
    test::WriteMorningRoute(install);
    const std::string folder = "ROUTES/DEMO/ACTIVITIES/OpenRails/";
    install.WriteBytes(folder + "a.timetable-or",
                       ";A\r\n#path;Main\r\n#consist;Fret1\r\n#start;1\r\n#dispose;$pool=Depot\r\n");
    // Both pools store on a path that does not exist, each under another name, so the file
    // reported missing tells which definition was taken. The file that must lose is written first,
    // to keep the order of creation from helping.
    install.WriteBytes(folder + "b.pool-or", ";\r\n#name;depot\r\n#storage;From B\r\n#access;Main\r\n");
    install.WriteBytes(folder + "a.pool-or", ";\r\n#name;Depot\r\n#storage;From A\r\n#access;Main\r\n");
    test::RunHarness harness;
    harness.WithFaults().ListsBackwards = backwards;
    SetRouteFolder(harness.Run(), install.RouteFolder());
    CheckTimetables(harness.Run());
    const RunFindings& findings = harness.Run().Findings;
    ASSERT_EQ(findings.PoolFiles.size(), 2u);
    EXPECT_EQ(findings.PoolFiles[0].File, u"a.pool-or");
    ASSERT_EQ(findings.Timetables.size(), 1u);
    ASSERT_EQ(findings.Timetables[0].Trains.size(), 1u);
    const std::vector<MissingItem>& missing = findings.Timetables[0].Trains[0].Missing;
    // Exactly one item is expected: joining the two definitions would report From B.pat as well,
    // and taking the later one would report it instead.
    ASSERT_EQ(missing.size(), 1u) << backwards;
    EXPECT_EQ(missing[0].File, u"From A.pat") << backwards;
  }
}

// ReadMultiTTFiles: Path.Combine keeps subfolders and ".."; a name is
// looked up inside the installation, never outside it.
TEST_F(TimetableCheckTest, AGroupNamesFilesInsideTheInstallationOnly) {
  // The group below asks for this file as "sub\t.timetable-or", so both the subfolder and the file
  // must be found with letter case aside.
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/Openrails/Sub/T.timetable-or", ";A\r\n#path;Main\r\n#consist;Fret1\r\n#start;1\r\n");
  install.WriteBytes("outside.timetable-or", ";A\r\n#path;Main\r\n#consist;Fret1\r\n#start;1\r\n");
  // The folder OpenRails lies four levels below the root: four ".." steps lead to the root, where
  // outside.timetable-or is found, and a fifth leads above it. The last line, "..", names no file
  // at all. Only these last two are expected as missing.
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/Openrails/Tout.timetablelist-or",
                     "semaine.TIMETABLE-OR\r\nsub\\t.timetable-or\r\n..\\..\\..\\..\\outside.timetable-or\r\n"
                     "..\\..\\..\\..\\..\\outside.timetable-or\r\n..\r\n");
  test::FaultyFileSystem& files = harness.WithFaults();
  RunBoth();
  ASSERT_EQ(harness.Run().Findings.TimetableGroups.size(), 1u);
  EXPECT_EQ(harness.Run().Findings.TimetableGroups[0].MissingFiles,
            (std::vector<std::u16string>{u"..\\..\\..\\..\\..\\outside.timetable-or", u".."}));
  // The one above the root is never asked about; the others, and the one at the root, are.
  const std::u16string root = install.Root().u16string();
  // Every path handed to the file system is examined, not only those of the group. Finding no ".."
  // in them shows that the steps are resolved before a path is asked about, so the comparison with
  // the root cannot be passed by a path that climbs out later on.
  for (const std::u16string& path : files.Paths) {
    EXPECT_TRUE(path.starts_with(root)) << test::U8(path);
    EXPECT_EQ(path.find(u".."), std::u16string::npos) << test::U8(path);
  }
}

TEST_F(TimetableCheckTest, AFileThatCannotBeReadIsSaid) {
  // The two files are still listed and still have their size and date; only reading them fails.
  // The heading line with its 141 octets is therefore expected as usual, with the error after it.
  harness.WithFaults().UnreadableEndings = {u"Nuit.timetable-or", u"Depots.pool-or"};
  RunBoth();
  const Lines part = TimetablePart();
  const auto at = std::find(part.begin(), part.end(), "Nom du fichier de l'horaire : Nuit.timetable-or - 26/10/2002 16:20:13 - 141 octets");
  ASSERT_NE(at, part.end());
  EXPECT_EQ(*(at + 1), "ERREUR : Le fichier ne peut pas être lu : Nuit.timetable-or");
  // The bar that opens the next timetable follows at once, so no train of the unreadable file is
  // reported.
  EXPECT_EQ(*(at + 2), Bar('='));
  // Index 5 follows from the layout: bar, title and folder are 0 to 2, then come the bar and the
  // heading of the pool file at 3 and 4, and the error comes right after.
  EXPECT_EQ(part[5], "ERREUR : Le fichier ne peut pas être lu : Depots.pool-or");
  const RunFindings& findings = harness.Run().Findings;
  // In name order Casse is 0, Incomplet 1, Nuit 2 and Semaine 3. An unreadable timetable keeps its
  // place in the list, so the index of Semaine used below does not shift.
  EXPECT_FALSE(findings.Timetables[2].Readable);
  EXPECT_EQ(OutcomeOf(findings.Timetables[2]), Outcome::Unplayable);
  EXPECT_FALSE(findings.PoolFiles[0].Readable);
  // Without its pool file, the pool that Train 3 names does not exist.
  EXPECT_EQ(Describe(findings.Timetables[3].Trains[3]),
            "Train 3 unplayable, path |Perdu.pat, consist |Fantome.con, pool Depot");
}

}  // namespace
}  // namespace norwelt

namespace norwelt {
namespace {

// Without timetables, pools or groups in ACTIVITIES\OpenRails, or without
// that folder, the report is the activities' alone.
TEST(TimetablesAbsent, AddNothingToTheReport) {
  for (const bool folder : {false, true}) {
    test::Installation install;
    test::WriteMorningRoute(install);
    // The second pass has the folder, but with a file whose extension is none of Open Rails' own,
    // so the folder alone must not bring out a heading or totals.
    if (folder) install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/notes.txt", "x");
    test::RunHarness harness;
    SetRouteFolder(harness.Run(), install.RouteFolder());
    CheckActivities(harness.Run());
    // Taken between the two checks and compared as bytes, so that even an empty line or a bar
    // written by the timetables would show.
    const std::string activities = harness.ReportBytes();
    CheckTimetables(harness.Run());
    EXPECT_EQ(harness.ReportBytes(), activities);
    // The flag says that the timetables were looked for, not that there were any; together with an
    // empty list it tells a route without timetables from a run that never reached them.
    EXPECT_TRUE(harness.Run().Findings.TimetablesChecked);
    EXPECT_TRUE(harness.Run().Findings.Timetables.empty());
  }
}

// A report whose name holds no file of its own (a folder there) leaves
// the timetables' part as it leaves the activities': nothing is looked at.
TEST(TimetablesRefusedReport, ReadNothing) {
  test::Installation install;
  test::WriteTimetableRoute(install);
  test::RunHarness harness;
  // The folder has to be there before the first check, which is the one that meets the refusal.
  // The route itself has timetables, so an empty result cannot come from a lack of them.
  fs::create_directory(harness.ReportPath());
  test::FaultyFileSystem& files = harness.WithFaults();
  SetRouteFolder(harness.Run(), install.RouteFolder());
  CheckActivities(harness.Run());
  // The rest of the test has a meaning only if the report was refused, so it stops here otherwise.
  ASSERT_TRUE(harness.Run().ReportRefused);
  CheckTimetables(harness.Run());
  // Recording began before the activities, so this covers both checks: neither asked about a
  // single path, let alone read a file.
  EXPECT_EQ(files.Paths, std::vector<std::u16string>{});
  EXPECT_TRUE(files.Reads.empty());
  EXPECT_TRUE(harness.Run().Findings.Timetables.empty());
  // One status line in all after the two checks, so the timetables do not add a second one for the
  // same refusal.
  EXPECT_EQ(harness.Run().Status.LineCount(), 1);
}

}  // namespace
}  // namespace norwelt
