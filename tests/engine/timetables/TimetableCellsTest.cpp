// Cutting the names out of a train's cells as Open Rails' BuildTrain and
// the functions it calls cut them, each case named for the function that
// gives its rule: tables of cases.
#include <gtest/gtest.h>

#include <set>

#include "engine/files/Names.h"
#include "engine/timetables/TimetableCells.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;

std::u16string TextOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return U16(text);
}

std::string Parts(const ConsistList& list) {
  std::string text;
  for (const ConsistPart& part : list.Parts) text += "[" + U8(part.Name) + (part.Reversed ? " rev" : "") + "]";
  if (!list.Dropped.empty()) text += " dropped=" + U8(list.Dropped);
  return text;
}

// ProcessConsistInfo, statement for statement.
TEST(TimetableCells, ConsistsAreJoinedByPlusEachMaybeReversed) {
  const std::pair<const char*, const char*> cases[] = {
      {"a", "[a]"},
      {"c_loco + c_wagons", "[c_loco][c_wagons]"},
      {"c_loco $reverse + c_wagons $reverse", "[c_loco rev][c_wagons rev]"},
      {"c_loco$reverse+c_wagons", "[c_loco rev][c_wagons]"},
      // "<" begins a part that runs, as written, to the first ">": "+" and "$" are its own, spaces kept.
      {"<loco+wagon>+<$loco+wagon>$reverse", "[loco+wagon][$loco+wagon rev]"},
      {"< set a >", "[ set a ]"},
      {"<unclosed+x", "[unclosed+x]"},
      // What follows ">" begins the next part, without a "+".
      {"<a>b", "[a][b]"},
      {"<a>$reverse", "[a rev]"},
      // "<" counts only at the start of what is left.
      {"x <y+z>", "[x <y][z>]"},
      // Empty brackets name a consist of no name.
      {"<>", "[]"},
      // Inner spaces stay; "+" with nothing before it is skipped.
      {"Wagons lourds  (bois) + x", "[Wagons lourds  (bois)][x]"},
      {"a ++ b +", "[a][b]"},
      {"", ""},
      // Only the first seven letters after "$", in lower case: "$reverses" reverses, then names "s".
      {"c $reverses", "[c rev][s]"},
      {"$reverse + a", "[a]"},
      // Any other "$" word drops the rest of the cell: what is left of it then, as Open Rails
      // has joined it back.
      {"a $Reverse + b", "[a] dropped=$Reverse+ b"},
      {"a + b $x + c", "[a][b] dropped=$x+ c"},
      {"a $x", "[a] dropped=$x"},
      {"$new", " dropped=$new"},
      {"a$", "[a] dropped=$"},
  };
  for (const auto& [cell, expected] : cases) EXPECT_EQ(Parts(SplitConsists(U16(cell))), expected) << cell;
}

// ExtractPathString, then Path.GetExtension and Path.ChangeExtension.
TEST(TimetableCells, APathIsTheTextBeforeTheFirstDollarWithItsExtension) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"R 22443 Lublin-Belzec $endatlastsignal", "R 22443 Lublin-Belzec", "R 22443 Lublin-Belzec.pat"},
      {"\u00A0 Main  ", "Main", "Main.pat"},
      // A name with a dot and something after it has an extension: none is added.
      {"Nord.v2", "Nord.v2", "Nord.v2"},
      {"Nord.PAT", "Nord.PAT", "Nord.PAT"},
      // A name ending with a dot has none: the dot is replaced.
      {"Nord.", "Nord.", "Nord.pat"},
      {"Nord..", "Nord..", "Nord..pat"},
      // Only the last component's dot counts.
      {"Sub.d\\x", "Sub.d\\x", "Sub.d\\x.pat"},
      {"Sub\\x.v2", "Sub\\x.v2", "Sub\\x.v2"},
      {"$endatlastsignal", "", ".pat"},
  };
  for (const auto& [cell, name, file] : cases) {
    EXPECT_EQ(U8(PathNameOf(U16(cell))), name) << cell;
    EXPECT_EQ(U8(FileNameOf(PathNameOf(U16(cell)), u".pat")), file) << cell;
  }
  // pathCommands.RemoveAt(0) on a cell of "$" alone.
  for (const char* cell : {"$", "$$", " $$ "}) EXPECT_TRUE(PathCellThrows(U16(cell))) << cell;
  // A piece of spaces is no empty piece: it is taken as a command.
  for (const char* cell : {"", "P", "$x", "P $", "$ $"}) EXPECT_FALSE(PathCellThrows(U16(cell))) << cell;
}

// Path.Combine's invalid path characters (.NET Framework).
TEST(TimetableCells, IllegalPathCharacters) {
  for (const char* name : {"a\"b", "a<b", "a>b", "a|b", "a\tb", "a\x01"}) EXPECT_TRUE(HasIllegalPathCharacter(U16(name))) << name;
  for (const char* name : {"a b", "a*b", "a?b", "Sub\\b", "é"}) EXPECT_FALSE(HasIllegalPathCharacter(U16(name))) << name;
}

std::string Relative(const char* name) {
  const std::optional<RelativeName> relative = RelativeNameOf(U16(name));
  if (!relative) return "none";
  std::string text = "up " + std::to_string(relative->Up) + ":";
  for (const std::u16string& part : relative->Names) text += " " + U8(part);
  return text;
}

// Path.Combine keeps subfolders and "..": resolved inside, or not looked up at all.
TEST(TimetableCells, NamesInSubfolders) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sub\\S.pat", "up 0: Sub S.pat"},       {"Sub/S.pat", "up 0: Sub S.pat"},
      {"..\\x.pat", "up 1: x.pat"},            {"a\\..\\..\\x.pat", "up 1: x.pat"},
      {".\\a\\\\b.pat", "up 0: a b.pat"},      {"\\x.pat", "none"},
      {"C:x.pat", "none"},                     {"a:b.pat", "none"},
      {"a*.pat", "none"},                      {"Sub\\", "none"},
      {"Sub\\...\\x.pat", "none"},             {"Sub\\CON\\x.pat", "none"},
      {"..", "none"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(Relative(name), expected) << name;
}

std::string Command(const char* piece) {
  const std::u16string written = U16(piece);
  const TrainCommand command = ReadCommand(written);
  std::string text = "[" + U8(command.Token) + "]";
  if (command.Values) {
    text += " =";
    for (const std::u16string_view value : *command.Values) text += "[" + U8(value) + "]";
  }
  if (command.Qualifiers) {
    for (const CommandQualifier& qualifier : *command.Qualifiers) {
      text += " /[" + U8(qualifier.Name) + "]";
      for (const std::u16string_view value : qualifier.Values) text += "[" + U8(value) + "]";
    }
  }
  return text;
}

// TTTrainCommands and TTTrainComQualifiers.
TEST(TimetableCells, CommandsAreTokenisedAsOpenRailsDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"forms=Train B /runround=RR /rrtime=10:00", "[forms] =[Train B] /[runround][RR] /[rrtime][10:00]"},
      // The piece is trimmed first: " waitany=x" is $waitany.
      {" waitany=x", "[waitany] =[x]"},
      // The token before "=" is not trimmed: "forms " is no $forms.
      {"forms = x", "[forms ] =[x]"},
      {"forms", "[forms]"},
      {"forms /x", "[forms] /[x]"},
      // Nothing after "=": no value at all; a space is a value, empty once trimmed.
      {"forms=", "[forms]"},
      {"forms= /x", "[forms] =[] /[x]"},
      {"wait=A + B", "[wait] =[A][B]"},
      // A "/" in a value begins a qualifier.
      {"waitany=sub/p", "[waitany] =[sub] /[p]"},
      {"stable /out_path= O ", "[stable] /[out_path][O]"},
      {"stable /static", "[stable] /[static]"},
      {"x /q=a=b", "[x] /[q][a]"},
  };
  for (const auto& [piece, expected] : cases) EXPECT_EQ(Command(piece), expected) << piece;
}

// TimeSpan.TryParse under an invariant culture, as ExtractStartTime and StopInfo read times.
TEST(TimetableCells, TimesReadAsTimeSpanReadsThem) {
  for (const char* time : {"10:00", "9:5", "0:0", "23:59:59", "10", "1.02:00", "1.02:00:03", "10:00:00.5",
                           "1.02:03:04.1234567", "1:02:03:04", " 10:00 ", "-1:00", "10675199"}) {
    EXPECT_TRUE(ReadsAsTimeSpan(U16(time))) << time;
  }
  for (const char* time : {"24:00", "25:30", "10:60", "10h00", "10.00", "", "create", "10:00:00,5", "1.2",
                           "10:00:00.12345678", "10675200", "10:", ":10", "１０:００"}) {
    EXPECT_FALSE(ReadsAsTimeSpan(U16(time))) << time;
  }
}

// BuildTrain's names: "name:description"; a static train "S<column>:description"
// when its header begins with "$", otherwise its header before "$".
TEST(TimetableCells, TrainsAreNamedAsBuildTrainNamesThem) {
  const Timetable table =
      ReadTimetable(TextOf({";A;$static;Loco $static", "#path;P;P;P", "#consist;C;C;C", "#start;1;;"}));
  ASSERT_EQ(table.Trains.size(), 3u);
  EXPECT_EQ(U8(TrainFullName(table, table.Trains[0], u"Semaine")), "A:Semaine");
  EXPECT_EQ(U8(TrainFullName(table, table.Trains[1], u"Semaine")), "S2:Semaine");
  EXPECT_EQ(U8(TrainFullName(table, table.Trains[2], u"Semaine")), "Loco");
}

// --- What a train's cells name ---------------------------------------------

// "path Boucle", "train? Nobody", "pool! Depot" (a start pool), and the
// faults that stop Open Rails.
std::string Describe(const TrainReading& reading) {
  std::string text;
  for (const CommandReference& r : reading.References) {
    if (!text.empty()) text += ", ";
    switch (r.Kind) {
      case ReferenceKind::Path: text += "path "; break;
      case ReferenceKind::Train: text += r.Found ? "train " : "train? "; break;
      case ReferenceKind::Pool: text += r.Pool == PoolUse::Start ? "pool! " : "pool "; break;
    }
    text += U8(r.Command) + "=" + U8(r.Name);
  }
  const char* kinds[] = {"no value", "no qualifier", "before forms", "stable without", "only dollars", "illegal",
                         "static forms"};
  for (const CellFault& fault : reading.Faults) {
    text += (text.empty() ? "" : ", ") + std::string("FAULT ") + kinds[static_cast<int>(fault.Kind)] + " " +
            U8(fault.Text) + " r" + std::to_string(fault.Row + 1);
  }
  if (!reading.StartReadable) text += (text.empty() ? "" : ", ") + std::string("dropped");
  return text;
}

struct TrainCase {
  const char* name;
  std::vector<std::string> rows;  // after ";A;B" and A's and B's path, consist and start
  const char* expected;           // train A's
};

void PrintTo(const TrainCase& c, std::ostream* os) { *os << c.name; }

class TrainTable : public testing::TestWithParam<TrainCase> {};

// The trains loaded with A: B and C of "T", and Z of "Autre".
TEST_P(TrainTable, NamesWhatOpenRailsReads) {
  std::vector<std::string> lines = {";A;B", "#path;P;Q", "#consist;C;D"};
  bool start = false;
  for (const std::string& row : GetParam().rows) start = start || row.starts_with("#start");
  if (!start) lines.push_back("#start;10:00;11:00");
  lines.insert(lines.end(), GetParam().rows.begin(), GetParam().rows.end());
  const Timetable table = ReadTimetable(TextOf(lines));
  const std::set<std::u16string> loaded = {u"B:T", u"C:T", u"Z:AUTRE"};
  TrainCellReader reader(table, u"T", [&](std::u16string_view name) { return loaded.contains(FoldCase(name)); });
  EXPECT_EQ(Describe(reader.Read(0)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Start, TrainTable,
    testing::Values(
        // ExtractStartTime: only $create /ahead and $static /ahead name a train, $pool and $static
        // /pool a pool; $wait, $activate ... in #start are nothing.
        TrainCase{"CreateAhead", {"#start;10:00 $create /ahead=B $wait=Nobody $activate=Nobody;1"}, "train /ahead=B"},
        TrainCase{"AheadOfAnotherTimetable", {"#start;10:00 $create /ahead=Z:Autre;1"}, "train /ahead=Z:Autre"},
        // Without "$" the whole cell is the time.
        TrainCase{"AheadWithoutDollar", {"#start;10:00 /ahead=Nobody;1"}, "dropped"},
        TrainCase{"AheadOfAnotherCommand", {"#start;10:00 $next /ahead=Nobody;1"}, ""},
        TrainCase{"StartPool", {"#start;10:00 $pool=Depot /direction=forward;1"}, "pool! $pool=Depot"},
        TrainCase{"StaticPoolAndAhead", {"#start;$static /pool=Depot /ahead=Nobody;1"}, "train? /ahead=Nobody, pool /pool=Depot"},
        // The time: "$create" alone makes "create" the time, which cannot be read.
        TrainCase{"TimeOnly", {"#start;9:5;1"}, ""},
        TrainCase{"UnreadableTimes", {"#start;24:00;1"}, "dropped"},
        TrainCase{"CreateAlone", {"#start;$create=10:00;1"}, "dropped"},
        TrainCase{"CreateWithoutTime", {"#start;10:00 $create;1"}, ""},
        // Faults: StartCommands[0] on a cell of "$" alone, QualifierValues[0] of /direction.
        TrainCase{"OnlyDollars", {"#start;$$;1"}, "FAULT only dollars $$ r4"},
        TrainCase{"DollarsAndASpace", {"#start;$ $;1"}, "dropped"},
        TrainCase{"DirectionWithoutValue", {"#start;10:00 $pool=Depot /direction;1"},
                  "pool! $pool=Depot, FAULT no value /direction r4"}),
    [](const testing::TestParamInfo<TrainCase>& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Dispose, TrainTable,
    testing::Values(
        // BuildTrain's dispose switch and ProcessDisposeInfo: the run-round path only for $forms
        // whose train is found, and only the last of forms, triggers, static, stable and pool holds.
        TrainCase{"FormsWithRunRound", {"#dispose;$forms=B /runround=R /rrtime=10:00"}, "train $forms=B, path /runround=R"},
        TrainCase{"OnlyTheLastHolds", {"#dispose;$forms=B /runround=R $forms=C"}, "train $forms=C"},
        TrainCase{"TriggersLoadNoRunRound", {"#dispose;$triggers=B /runround=R"}, "train $triggers=B"},
        TrainCase{"FormedTrainNotFound", {"#dispose;$forms=Nobody /runround=R"}, "train? $forms=Nobody"},
        TrainCase{"FormsOfAnotherTimetable", {"#dispose;$forms=Z:Autre"}, "train $forms=Z:Autre"},
        // "$forms = x" is no $forms: its token is "forms ".
        TrainCase{"SpaceBeforeEquals", {"#dispose;$forms = B /runround=R"}, ""},
        TrainCase{"StableOutAndIn", {"#dispose;$stable /out_path=O /in_path=I /forms=B"},
                  "train /forms=B, path /out_path=O, path /in_path=I"},
        TrainCase{"StableToStatic", {"#dispose;$stable /out_path=O /in_path=I /static"}, "path /out_path=O"},
        TrainCase{"StableRunRound", {"#dispose;$stable /out_path=O /in_path=I /forms=B /runround=R"},
                  "train /forms=B, path /out_path=O, path /in_path=I, path /runround=R"},
        TrainCase{"Pool", {"#dispose;$pool=Depot"}, "pool $pool=Depot"},
        TrainCase{"AttachPickupActivate", {"#dispose;$forms=B $pickup=C $attach=Nobody $activate=B $detach /forms=C"},
                  "train $pickup=C, train? $attach=Nobody, train $activate=B, train /forms=C, train $forms=B"},
        // Faults: CommandValues[0] and QualifierValues[0] of what has none, foreach over no
        // qualifier, DisposeDetails read before it is set, LoadPath(null).
        TrainCase{"FormsWithoutValue", {"#dispose;$forms"}, "FAULT no value $forms r5"},
        TrainCase{"RunRoundWithoutValue", {"#dispose;$forms=B /runround"},
                  "train $forms=B, FAULT no value /runround r5"},
        TrainCase{"StableWithoutQualifier", {"#dispose;$stable"}, "FAULT no qualifier $stable r5"},
        TrainCase{"PickupBeforeForms", {"#dispose;$pickup=B $forms=C"}, "train $forms=C, FAULT before forms $pickup r5"},
        TrainCase{"StableWithoutOutPath", {"#dispose;$stable /in_path=I /forms=B"},
                  "train /forms=B, path /in_path=I, FAULT stable without /out_path r5"},
        TrainCase{"StableWithoutInPath", {"#dispose;$stable /out_path=O /forms=B"},
                  "train /forms=B, path /out_path=O, FAULT stable without /in_path r5"},
        TrainCase{"IllegalCharacter", {"#dispose;$forms=B /runround=R|S"}, "train $forms=B, FAULT illegal R|S r5"}),
    [](const testing::TestParamInfo<TrainCase>& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Rows, TrainTable,
    testing::Values(
        // ProcessCommands and ProcessTimetableStopCommands in #note: every #note row; $forms,
        // $triggers, $connect, $attach, $pickup and qualifiers are no references there.
        TrainCase{"NoteRows",
                  {"#note;$wait=B + Nobody $forms=C /runround=R $connect=C", "#note;$follow=C $waitany=W1+W2 $attach=C",
                   "#note;$transfer=B $activate=C $detach /static=B"},
                  "train $wait=B, train? $wait=Nobody, train $follow=C, path $waitany=W1, path $waitany=W2, "
                  "train $transfer=B, train $activate=C, train /static=B"},
        TrainCase{"NoteSpacesAroundToken", {"#note;$ wait =B"}, "train $wait=B"},
        TrainCase{"NoteFaults", {"#note;$follow $waitany $acc $wait=B /maxdelay"},
                  "train $wait=B, FAULT no value $follow r5, FAULT no value $waitany r5, FAULT no value $acc r5, "
                  "FAULT no value /maxdelay r5"},
        // ProcessStopInfo, BuildStopInfo: at a station, the commands after the first "$"; $connect
        // only with a valid stop time; none where a pass time is; the first non-empty cell of a
        // station named twice. Older Open Rails (06b60b4) skipped a cell beginning with "P" whole;
        // the current one (803908c) reads its pass time, as here.
        TrainCase{"StationCommands",
                  {"Ulm;10:00 $wait=B $connect=C $attach=B $pickup=Nobody /runround=R $forms=C;", "Bern;$connect=B;",
                   "Cham;P10:00 $wait=C;", "Dorf;10P00 $wait=C;", "ulm $hold;11:00 $wait=C;", "Ems;x $follow=B"},
                  "train $wait=B, train $connect=C, train $attach=B, train? $pickup=Nobody, train $follow=B"},
        TrainCase{"StationFaults", {"Ulm;10:00 $connect $follow;"}, "FAULT no value $connect r5, FAULT no value $follow r5"},
        // ProcessRestartDelay and ProcessSpeedInfo: commands that read qualifiers they lack.
        TrainCase{"RestartDelayFaults", {"#restartdelay;$new /fix=1 $path $reverse /additional"},
                  "FAULT no qualifier $path r5, FAULT no value /additional r5"},
        TrainCase{"SpeedFaults", {"#speedkph;$max=60 $gradient=1"}, "FAULT no qualifier $gradient r5"},
        TrainCase{"SpeedStopsAtAValueMissing", {"#speedkph;$max $gradient=1"}, ""},
        // A train Open Rails does not build runs none of its commands.
        TrainCase{"DroppedTrainRunsNothing", {"#start;24:00;1", "#note;$wait=Nobody", "#dispose;$forms=Nobody"},
                  "dropped"}),
    [](const testing::TestParamInfo<TrainCase>& p) { return std::string(p.param.name); });

// A file of long rows and a short one: the rows a train reads are those
// that reach its column, whatever order the trains are read in... column
// order, as the check reads them.
TEST(TimetableCells, EachTrainReadsTheRowsThatReachItsColumn) {
  const Timetable table = ReadTimetable(
      TextOf({";A;B;C", "#path;P;P;P", "#consist;C;C;C", "#start;1;2;3", "#note;$wait=Z1;$wait=Z2", "#note;$wait=Z3"}));
  TrainCellReader reader(table, u"T", [](std::u16string_view) { return false; });
  EXPECT_EQ(Describe(reader.Read(0)), "train? $wait=Z1, train? $wait=Z3");
  EXPECT_EQ(Describe(reader.Read(1)), "train? $wait=Z2");
  EXPECT_EQ(Describe(reader.Read(2)), "");
}

}  // namespace
}  // namespace norwelt
