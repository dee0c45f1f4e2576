// The timetables' check over small routes, one rule a test, each named for
// the Open Rails code that gives it: the folder that cannot be listed,
// groups, pools and turntables, encodings, names in subfolders and names
// Path.Combine refuses, trains left out, pools a train starts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/files/Names.h"
#include "engine/run/Outcomes.h"
#include "engine/timetables/CheckTimetables.h"
#include "tests/support/Fixture.h"
#include "tests/support/TimetableRoute.h"

namespace norwelt {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string Folder = "ROUTES/DEMO/ACTIVITIES/OpenRails/";
const std::string Good = ";A\r\n#path;Main\r\n#consist;Fret1\r\n#start;10:00\r\n";

// The Morning route, its OpenRails folder holding the files given.
class Rules : public testing::Test {
 protected:
  void SetUp() override { test::WriteMorningRoute(install); }
  void Write(const std::string& name, const std::string& bytes) { install.WriteBytes(Folder + name, bytes); }
  const RunFindings& Run() {
    SetRouteFolder(harness.Run(), install.RouteFolder());
    CheckTimetables(harness.Run());
    return harness.Run().Findings;
  }
  bool Said(const std::string& line) const {
    const Lines report = harness.ReportLines();
    return std::find(report.begin(), report.end(), line) != report.end();
  }
  const TimetableFindings& Timetable(const std::string& file) {
    for (const TimetableFindings& t : harness.Run().Findings.Timetables) {
      if (test::U8(t.File) == file) return t;
    }
    static const TimetableFindings none;
    ADD_FAILURE() << file;
    return none;
  }

  test::Installation install;
  test::RunHarness harness;
};

std::vector<std::string> U8s(const std::vector<std::u16string>& texts) {
  std::vector<std::string> out;
  for (const std::u16string& text : texts) out.push_back(test::U8(text));
  return out;
}

// An ACTIVITIES\OpenRails folder that cannot be listed is said, and makes
// the run fail, as an unreadable file does; one that is not there is none.
TEST_F(Rules, AFolderThatCannotBeListedIsSaid) {
  Write("a.timetable-or", Good);
  const std::u16string folder = JoinPath(JoinPath(install.RouteFolder(), u"ACTIVITIES"), u"OpenRails");
  harness.WithFaults().UnlistableFolders = {folder};
  const RunFindings& findings = Run();
  EXPECT_TRUE(findings.TimetablesUnlisted);
  EXPECT_FALSE(OutcomeOf(findings).EverythingPlayable());
  EXPECT_TRUE(Said("ERREUR : Le dossier des horaires ne peut pas être lu : " + test::U8(folder)));
}

TEST_F(Rules, AFolderThatIsNotThereIsNothing) {
  const RunFindings& findings = Run();
  EXPECT_FALSE(findings.TimetablesUnlisted);
  EXPECT_TRUE(OutcomeOf(findings).EverythingPlayable());
}

// TimetableGroupFile, ReadMultiTTFiles and ProcessTimetable over the group:
// every listed file must be there and be a timetable Open Rails reads and
// runs, and one of them must give a train to drive.
struct GroupCase {
  const char* name;
  std::string group;
  bool playable;
  std::vector<std::string> missing;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupRules : public Rules, public testing::WithParamInterface<GroupCase> {};

TEST_P(GroupRules, AGroupIsPlayableOnlyWhenOpenRailsCanRunIt) {
  Write("a.timetable-or", Good);
  Write("b.timetable-or", ";A;B\r\n#path;Main;Main\r\n#consist;Fret1;Fret1\r\n#start;10:00\r\n");
  Write("s.timetable-or", ";$static\r\n#path;Main\r\n#consist;Fret1\r\n#start;\r\n");
  Write("Sub/t.timetable-or", Good);
  Write("r.pool-or", ";\r\n#name;R\r\n#storage;Main\r\n#access;Main\r\n");
  Write("g.timetablelist-or", GetParam().group);
  const RunFindings& findings = Run();
  ASSERT_EQ(findings.TimetableGroups.size(), 1u);
  const TimetableGroupFindings& group = findings.TimetableGroups[0];
  EXPECT_EQ((OutcomeOf(group) == Outcome::Playable), GetParam().playable) << test::U8(group.CannotRun.empty() ? u"" : group.CannotRun[0]);
  EXPECT_EQ(U8s(group.MissingFiles), GetParam().missing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupRules,
    testing::Values(GroupCase{"OneTimetable", "a.timetable-or\r\n", true, {}},
                    // A pool file reads as a timetable without rows: it gives no train.
                    GroupCase{"OnlyAPoolFile", "r.pool-or\r\n", false, {}},
                    // The group itself starts with no separator: Open Rails cannot read it.
                    GroupCase{"Itself", "g.timetablelist-or\r\n", false, {}},
                    GroupCase{"ItselfAndATimetable", "a.timetable-or\r\ng.timetablelist-or\r\n", false, {}},
                    GroupCase{"Nothing", "#Rien\r\n", false, {}},
                    // A "#" line anywhere is a comment.
                    GroupCase{"CommentInTheMiddle", "a.timetable-or\r\n#c.timetable-or\r\n", true, {}},
                    // Lines are not trimmed: a leading space names another file; spaces alone the folder.
                    GroupCase{"LeadingSpace", " a.timetable-or\r\n", false, {" a.timetable-or"}},
                    GroupCase{"SpacesAlone", "a.timetable-or\r\n   \r\n", false, {"   "}},
                    GroupCase{"InASubfolder", "Sub\\t.timetable-or\r\n", true, {}},
                    // A listed timetable that Open Rails cannot run fails the whole group.
                    GroupCase{"ATimetableWithAShortRow", "a.timetable-or\r\nb.timetable-or\r\n", false, {}},
                    // Only static trains: none to drive.
                    GroupCase{"OnlyStaticTrains", "s.timetable-or\r\n", false, {}},
                    // Path.Combine throws: the group reads no file at all.
                    GroupCase{"IllegalCharacter", "a.timetable-or\r\na|b.timetable-or\r\n", false, {}}),
    [](const testing::TestParamInfo<GroupCase>& p) { return std::string(p.param.name); });

// Poolholder and PoolInfo.GetFilenames: "*.pool_or" before "*.pool-or",
// the first valid pool of a name taken (ProcessPools), a pool file that
// Open Rails cannot read failing every timetable of the folder.
TEST_F(Rules, PoolsAreTakenInTheOrderOpenRailsReadsThem) {
  // b's Depot is read first ("_or"): it lacks its access path, Open Rails
  // would not take it, whatever is there; a's Depot is the one taken, with
  // its missing storage path, which the train that names it needs.
  Write("a.pool-or", ";\r\n#name;Depot\r\n#storage;Gone\r\n#access;Main\r\n");
  Write("b.pool_or", ";\r\n#name;Depot\r\n#storage;Main\r\n#comment\r\n");
  Write("t.timetable-or", ";A\r\n#path;Main\r\n#consist;Fret1\r\n#start;10:00 $pool=depot\r\n");
  const RunFindings& findings = Run();
  ASSERT_EQ(findings.PoolFiles.size(), 2u);
  EXPECT_EQ(test::U8(findings.PoolFiles[0].File), "b.pool_or");
  EXPECT_EQ(test::U8(findings.PoolFiles[0].Pools[0].Invalid), "#storage sans ligne #access");
  const TrainFindings& train = Timetable("t.timetable-or").Trains[0];
  EXPECT_TRUE(train.UnknownPools.empty());
  ASSERT_EQ(train.Missing.size(), 1u);
  EXPECT_EQ(test::U8(train.Missing[0].File), "Gone.pat");
  EXPECT_FALSE((OutcomeOf(train) == Outcome::Playable));
}

// Of two pools of one name Open Rails takes the first it can take: one
// whose paths are all there before one that misses a path.
TEST_F(Rules, APoolWithItsPathsThereIsTakenBeforeOneThatMissesOne) {
  Write("a.pool_or", ";\r\n#name;Depot\r\n#storage;Gone\r\n#access;Main\r\n");
  Write("b.pool_or", ";\r\n#name;DEPOT\r\n#storage;Main\r\n#access;Main\r\n");
  Write("t.timetable-or", Good + "#dispose;$pool=Depot\r\n");
  Run();
  EXPECT_TRUE((OutcomeOf(Timetable("t.timetable-or").Trains[0]) == Outcome::Playable));
}

TEST_F(Rules, APoolFileOpenRailsCannotReadFailsEveryTimetable) {
  for (const auto& [pool, reason] :
       {std::pair<std::string, std::string>{"Pas de séparateur\r\n", "Open Rails ne peut pas lire le fichier des bassins r.pool-or"},
        {";\r\n#name;D\r\n#storage;Main\r\n", "le fichier des bassins r.pool-or, ligne 3 : #storage sur la dernière ligne"},
        {";\r\n#name\r\n", "le fichier des bassins r.pool-or, ligne 2 : #name sans valeur"}}) {
    test::Installation other;
    test::WriteMorningRoute(other);
    other.WriteBytes(Folder + "r.pool-or", pool);
    other.WriteBytes(Folder + "t.timetable-or", Good);
    other.WriteBytes(Folder + "g.timetablelist-or", "t.timetable-or\r\n");
    test::RunHarness run;
    SetRouteFolder(run.Run(), other.RouteFolder());
    CheckTimetables(run.Run());
    const RunFindings& findings = run.Run().Findings;
    EXPECT_EQ(U8s(findings.Timetables[0].CannotRun), std::vector<std::string>{reason}) << pool;
    EXPECT_FALSE((OutcomeOf(findings.TimetableGroups[0]) == Outcome::Playable)) << pool;
    EXPECT_FALSE(OutcomeOf(findings).EverythingPlayable()) << pool;
  }
}

// Poolholder: Pools.Add throws on a turntable named like a pool.
TEST_F(Rules, ATurntableNamedLikeAPoolFailsEveryTimetable) {
  Write("r.pool-or", ";\r\n#name;Depot\r\n#storage;Main\r\n#access;Main\r\n");
  Write("p.turntable-or", ";\r\n#name;DEPOT\r\n#worldfile;w.w\r\n#access;Main\r\n");
  Write("t.timetable-or", Good);
  Run();
  EXPECT_EQ(U8s(Timetable("t.timetable-or").CannotRun),
            std::vector<std::string>{"une plaque tournante porte le nom d'un bassin : DEPOT"});
}

// AI.PrerunAI: a train taken from a pool Open Rails does not have cannot
// start as the player's; named anywhere else, an unknown pool is listed.
TEST_F(Rules, AnUnknownPoolStopsOnlyATrainThatStartsFromIt) {
  Write("t.timetable-or",
        ";A;B;C\r\n#path;Main;Main;Main\r\n#consist;Fret1;Fret1;Fret1\r\n"
        "#start;10:00 $pool=Nowhere;10:00 $static /pool=Nowhere;10:00\r\n#dispose;;;$pool=Nowhere\r\n");
  Run();
  const std::vector<TrainFindings>& trains = Timetable("t.timetable-or").Trains;
  ASSERT_EQ(trains.size(), 3u);
  EXPECT_TRUE(trains[0].UnknownStartPool);
  EXPECT_FALSE((OutcomeOf(trains[0]) == Outcome::Playable));
  for (std::size_t t = 1; t < 3; ++t) {
    EXPECT_EQ(U8s(trains[t].UnknownPools), std::vector<std::string>{"Nowhere"}) << t;
    EXPECT_TRUE((OutcomeOf(trains[t]) == Outcome::Playable)) << t;
  }
}

// ExtractStartTime: a train whose start cannot be read is left out; no
// command can name it.
TEST_F(Rules, ATrainWhoseStartCannotBeReadIsLeftOut) {
  Write("t.timetable-or", ";A;B\r\n#path;Main;Main\r\n#consist;Fret1;Fret1\r\n#start;24:00;10:00\r\n#note;;$wait=A\r\n");
  Run();
  const std::vector<TrainFindings>& trains = Timetable("t.timetable-or").Trains;
  EXPECT_TRUE(trains[0].StartUnreadable);
  EXPECT_FALSE((OutcomeOf(trains[0]) == Outcome::Playable));
  EXPECT_EQ(U8s(trains[1].UnknownTrains), std::vector<std::string>{"A"});
  EXPECT_TRUE(Said("ERREUR : Open Rails ne prend pas ce train, son heure de départ ne se lit pas : 24:00"));
}

// A short row and a command without value each stop Open Rails: the
// timetable cannot be run, said at the file and at the train.
TEST_F(Rules, WhatStopsOpenRailsIsSaid) {
  Write("t.timetable-or", ";A;B\r\n#path;Main;Main\r\n#consist;Fret1;Fret1\r\n#start;10:00;11:00\r\n#note;$follow\r\n");
  Run();
  EXPECT_EQ(U8s(Timetable("t.timetable-or").CannotRun),
            (std::vector<std::string>{"la ligne 5 s'arrête avant la colonne 3, que lit le train B",
                                      "commande sans valeur : $follow (train A, ligne 5)"}));
  EXPECT_TRUE(Said("ERREUR : Open Rails ne peut pas lancer cet horaire : commande sans valeur : $follow (train A, ligne 5)"));
}

// StreamReader(path, true): by its byte-order mark, else UTF-8, bytes that
// are no UTF-8 becoming U+FFFD; never UTF-16 without a mark.
TEST_F(Rules, OpenRailsReadsTheBytesByTheirMarkOrAsUtf8) {
  install.WriteSimFile("ROUTES/DEMO/PATHS/Café.pat", {"\tName ( Cafe )"}, "P");
  const std::string text = ";A\r\n#path;Caf\xC3\xA9\r\n#consist;Fret1\r\n#start;10:00\r\n";
  std::string latin = text;
  latin.replace(latin.find("\xC3\xA9"), 2, "\xE9");
  Write("a-latin.timetable-or", latin);
  Write("b-utf16.timetable-or", test::Utf16Le(test::U16(text)));
  Write("c-utf16-mark.timetable-or", test::Utf16WithMark(text));
  std::string utf32 = "\xFF\xFE";
  utf32 += std::string("\0\0", 2);
  for (const char16_t c : test::U16(text)) {
    utf32.push_back(static_cast<char>(c & 0xFF));
    utf32.push_back(static_cast<char>(c >> 8));
    utf32 += std::string("\0\0", 2);
  }
  Write("d-utf32-mark.timetable-or", utf32);
  Run();
  // Windows-1252 bytes: Open Rails reads "Caf\uFFFD", which is not there.
  const TimetableFindings& latinFindings = Timetable("a-latin.timetable-or");
  EXPECT_FALSE((OutcomeOf(latinFindings.Trains[0]) == Outcome::Playable));
  EXPECT_EQ(latinFindings.Warnings.size(), 1u);
  // UTF-16 without a mark reads as UTF-8 with a NUL after each character: its first
  // character is a separator still, but no row is one of Open Rails' (ConvertFileContents).
  EXPECT_EQ(Timetable("b-utf16.timetable-or").MissingRows.size(), 3u);
  EXPECT_TRUE(Said("ERREUR : Open Rails lit ce fichier en UTF-8 : sans marque d'ordre des octets, il ne lit pas l'UTF-16."));
  EXPECT_TRUE((OutcomeOf(Timetable("c-utf16-mark.timetable-or")) == Outcome::Playable));
  EXPECT_TRUE((OutcomeOf(Timetable("d-utf32-mark.timetable-or")) == Outcome::Playable));
}

// Path.Combine keeps subfolders and "..": a path or consist is looked up
// there, inside the installation; a name Path.Combine refuses stops Open
// Rails (ExtractPathString, BuildConsist).
TEST_F(Rules, NamesInSubfoldersAndNamesPathCombineRefuses) {
  install.WriteSimFile("ROUTES/DEMO/PATHS/sub/s.pat", {"\tName ( S )"}, "P");
  install.WriteSimFile("ROUTES/DEMO/x.pat", {"\tName ( X )"}, "P");
  install.WriteSimFile("TRAINS/CONSISTS/Sub/C.con", {"Train (", "\tTrainCfg ( C", "\t)", ")"}, "D");
  Write("t.timetable-or",
        ";A;B;C;D\r\n#path;Sub\\S;..\\x;..\\..\\..\\..\\y;P|Q\r\n#consist;Sub\\C;Fret1;Fret1;Fret1\r\n"
        "#start;10:00;10:00;10:00;10:00\r\n");
  test::FaultyFileSystem& files = harness.WithFaults();
  Run();
  const std::vector<TrainFindings>& trains = Timetable("t.timetable-or").Trains;
  ASSERT_EQ(trains.size(), 4u);
  for (std::size_t t = 0; t < 2; ++t) {
    EXPECT_TRUE((OutcomeOf(trains[t]) == Outcome::Playable)) << t << " " << (trains[t].Missing.empty() ? "" : test::U8(trains[t].Missing[0].File));
  }
  ASSERT_EQ(trains[2].Missing.size(), 1u);
  EXPECT_EQ(test::U8(trains[2].Missing[0].File), "..\\..\\..\\..\\y.pat");
  EXPECT_EQ(U8s(Timetable("t.timetable-or").CannotRun),
            std::vector<std::string>{"caractère interdit dans un nom de fichier : P|Q (train D, ligne 2)"});
  // Nothing above the simulator's root is asked about.
  const std::u16string root = install.Root().u16string();
  for (const std::u16string& path : files.Paths) {
    EXPECT_TRUE(path.starts_with(root)) << test::U8(path);
    EXPECT_EQ(path.find(u".."), std::u16string::npos) << test::U8(path);
  }
}

}  // namespace
}  // namespace norwelt
