// Reading Open Rails' timetables, pool files and group files from their
// lines, and cutting the names out of a train's cells: tables of cases.
#include <gtest/gtest.h>

#include "engine/timetables/TimetableCells.h"
#include "engine/timetables/TimetableReader.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;

// The lines as UTF-16, kept alive for the views the readers take.
class LinesOf {
 public:
  explicit LinesOf(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) text_.push_back(U16(line));
    for (const std::u16string& line : text_) views_.push_back(line);
  }
  const std::vector<std::u16string_view>& Views() const { return views_; }

 private:
  std::vector<std::u16string> text_;
  std::vector<std::u16string_view> views_;
};

std::string Separator(char16_t c) {
  if (c == 0) return "none";
  if (c == u'\t') return "tab";
  return std::string(1, static_cast<char>(c));
}

// "sep=; desc=... missing=#start | A: path=[..] consist=[..] cmds=[..][..] | ..."
std::string Describe(const Timetable& table) {
  std::string text = "sep=" + Separator(table.Separator);
  if (!table.Description.empty()) text += " desc=" + U8(table.Description);
  if (!table.MissingRows.empty()) {
    text += " missing=";
    for (std::size_t i = 0; i < table.MissingRows.size(); ++i) text += (i ? "," : "") + U8(table.MissingRows[i]);
  }
  for (const TimetableTrain& train : table.Trains) {
    text += " | " + U8(train.Name) + (train.Static ? " (static)" : "") + ":";
    if (!train.PathCell.empty()) text += " path=[" + U8(train.PathCell) + "]";
    if (!train.ConsistCell.empty()) text += " consist=[" + U8(train.ConsistCell) + "]";
    if (!train.CommandCells.empty()) {
      text += " cmds=";
      for (const std::u16string& cell : train.CommandCells) text += "[" + U8(cell) + "]";
    }
  }
  return text;
}

struct TableCase {
  const char* name;
  std::vector<std::string> lines;
  const char* expected;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class TimetableTable : public testing::TestWithParam<TableCase> {};

TEST_P(TimetableTable, ReadsTheTrainsAndTheirCells) {
  const LinesOf lines(GetParam().lines);
  EXPECT_EQ(Describe(ReadTimetable(lines.Views())), GetParam().expected);
}

const std::vector<std::string> Rows = {"#path;P1;P2", "#consist;C1;C2", "#start;10:00;11:00"};

std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail = Rows) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimetableTable,
    testing::Values(
        TableCase{"Semicolons", With({";A;B"}),
                  "sep=; | A: path=[P1] consist=[C1] cmds=[10:00] | B: path=[P2] consist=[C2] cmds=[11:00]"},
        TableCase{"Commas", {",A", "#path,P", "#consist,C", "#start,10:00"},
                  "sep=, | A: path=[P] consist=[C] cmds=[10:00]"},
        TableCase{"Tabs", {"\tA", "#path\tP ; x", "#consist\tC", "#start\t10:00"},
                  "sep=tab | A: path=[P ; x] consist=[C] cmds=[10:00]"},
        // Anything else first, even the top-left cell filled in, and Open Rails cannot read the file.
        TableCase{"OtherFirstCharacter", With({"#comment;A"}), "sep=none"},
        TableCase{"SpaceFirst", With({" ;A"}), "sep=none"},
        TableCase{"NoLines", {}, "sep=none"},
        // A #comment column is no train; where the first #comment row meets it lies the description.
        TableCase{"CommentColumnAndDescription",
                  {";#comment;A;#Comment /x;B", "#comment;Semaine d'hiver;note;autre;", "#path;x;P;y;Q",
                   "#consist;x;C;y;D", "#start;x;1;y;2"},
                  "sep=; desc=Semaine d'hiver | A: path=[P] consist=[C] cmds=[1] | B: path=[Q] consist=[D] cmds=[2]"},
        TableCase{"FirstCommentRowGivesTheDescription",
                  With({";#comment;A"}, {"#comment;Hiver;", "#comment;Autre;", "#path;;P", "#consist;;C", "#start;;1"}),
                  "sep=; desc=Hiver | A: path=[P] consist=[C] cmds=[1]"},
        // An empty header goes on with the column on its left, its cells joined with a space.
        TableCase{"ContinuedColumn", {";A;;B", "#path;P;$endatlastsignal;Q", "#consist;C;;D", "#start;1;$create;2"},
                  "sep=; | A: path=[P $endatlastsignal] consist=[C] cmds=[1 $create] | B: path=[Q] consist=[D] cmds=[2]"},
        // A continued comment column, or an empty header with nothing on its left, is skipped too.
        TableCase{"ContinuedCommentColumn", {";;#comment;;A", "#path;x;y;z;P", "#consist;x;y;z;C", "#start;x;y;z;1"},
                  "sep=; | A: path=[P] consist=[C] cmds=[1]"},
        // Cells past the header's last have an empty header: they go on with the last train.
        TableCase{"CellsPastTheHeader", With({";A"}, {"#path;P;$x", "#consist;C", "#start;1"}),
                  "sep=; | A: path=[P $x] consist=[C] cmds=[1]"},
        // An empty first cell goes on with the row above.
        TableCase{"ContinuedRow", With({";A"}, {"#path;P", ";$endatlastsignal", "#consist;C1 +", "; C2", "#start;1"}),
                  "sep=; | A: path=[P $endatlastsignal] consist=[C1 + C2] cmds=[1]"},
        // Rows are told by their first cell, letter case and a qualifier aside.
        TableCase{"CaseAndQualifier", {";A", "#PATH /binary;P", "#Consist;C", "#sTaRt ;1"},
                  "sep=; | A: path=[P] consist=[C] cmds=[1]"},
        // A row that comes twice: the last one holds, with its own continuation.
        TableCase{"LastRowHolds", {";A", "#path;P1", ";more", "#consist;C", "#path;P2", ";$x", "#start;1"},
                  "sep=; | A: path=[P2 $x] consist=[C] cmds=[1]"},
        TableCase{"StaticTrains", {";$static;Loco $STATIC;T", "#path;;P;Q", "#consist;C;D;E", "#start;;;1"},
                  "sep=; | $static (static): consist=[C] | Loco $STATIC (static): path=[P] consist=[D] | "
                  "T: path=[Q] consist=[E] cmds=[1]"},
        TableCase{"NoConsistRow", {";A", "#path;P", "#start;1"}, "sep=; missing=#consist | A: path=[P] cmds=[1]"},
        TableCase{"NoRows", {";A"}, "sep=; missing=#path,#consist,#start | A:"},
        // Quotes neither group a separator into a cell nor leave it.
        TableCase{"QuotesArePlain", With({";\"A;B\""}),
                  "sep=; | \"A: path=[P1] consist=[C1] cmds=[10:00] | B\": path=[P2] consist=[C2] cmds=[11:00]"},
        TableCase{"CellsTrimmed", {"; A ;\tB\t", "  #path  ;  P 1  ;", "#consist;C;D", "#start;1;2"},
                  "sep=; | A: path=[P 1] consist=[C] cmds=[1] | B: consist=[D] cmds=[2]"},
        // Commands come from #start, #note, the stations in row order and #dispose, in that order,
        // whatever the order of the rows; any other first cell names a station.
        TableCase{"CommandCells",
                  {";A;B", "#dispose;$forms=B;", "Lublin;10:00 $wait=B;", "#path;P;Q", "#xyz;$pickup=C;",
                   ";/ahead=D;", "#note;$follow=B;", "#consist;C;D", "#start;09:00 $create;1", "Belzec;;11:00"},
                  "sep=; | A: path=[P] consist=[C] cmds=[09:00 $create][$follow=B][10:00 $wait=B][$pickup=C "
                  "/ahead=D][$forms=B] | B: path=[Q] consist=[D] cmds=[1][11:00]"},
        // The rows that hold no command, and what goes on with them, give none.
        TableCase{"RowsWithoutCommands",
                  With({";A"}, {"#briefing;$forms=X", ";$forms=Y", "#speedkph;$attach=2", "#restartdelay;$follow /fix=1",
                                "#direction;$forms=Z", "#speed;1", "#speedmph;1", "#comment;$forms=W", "#path;P",
                                "#consist;C", "#start;1"}),
                  "sep=; | A: path=[P] consist=[C] cmds=[1]"}),
    [](const testing::TestParamInfo<TableCase>& p) { return std::string(p.param.name); });

// --- The cells -------------------------------------------------------------

std::string Parts(const ConsistList& list) {
  std::string text;
  for (const ConsistPart& part : list.Parts) text += "[" + U8(part.Name) + (part.Reversed ? " rev" : "") + "]";
  if (!list.Dropped.empty()) text += " dropped=" + U8(list.Dropped);
  return text;
}

TEST(TimetableCells, ConsistsAreJoinedByPlusEachMaybeReversed) {
  const std::pair<const char*, const char*> cases[] = {
      {"a", "[a]"},
      {"c_loco + c_wagons", "[c_loco][c_wagons]"},
      {"c_loco $reverse + c_wagons $reverse", "[c_loco rev][c_wagons rev]"},
      {"c_loco$reverse+c_wagons", "[c_loco rev][c_wagons]"},
      // In "<" ">" a name holds "+" and "$" of its own.
      {"<loco+wagon>+<$loco+wagon>$reverse", "[loco+wagon][$loco+wagon rev]"},
      {"< set a >", "[set a]"},
      {"<unclosed+x", "[unclosed+x]"},
      // Inner spaces stay; empty parts are none.
      {"Wagons lourds  (bois) + x", "[Wagons lourds  (bois)][x]"},
      {"a ++ b +", "[a][b]"},
      {"", ""},
      // Only "$reverse", in lower case: any other "$" word drops the rest of the cell.
      {"a $Reverse + b", "[a] dropped=$Reverse + b"},
      {"a + b $x + c", "[a][b] dropped=$x + c"},
      {"$new", " dropped=$new"},
      {"a$", "[a] dropped=$"},
  };
  for (const auto& [cell, expected] : cases) EXPECT_EQ(Parts(SplitConsists(U16(cell))), expected) << cell;
}

TEST(TimetableCells, APathIsTheTextBeforeTheFirstDollarWithItsExtension) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"R 22443 Lublin-Belzec $endatlastsignal", "R 22443 Lublin-Belzec", "R 22443 Lublin-Belzec.pat"},
      {"  Main  ", "Main", "Main.pat"},
      // A name with a dot has an extension: none is added.
      {"Nord.v2", "Nord.v2", "Nord.v2"},
      {"Nord.PAT", "Nord.PAT", "Nord.PAT"},
      {"Nord.", "Nord.", "Nord..pat"},
      {"$endatlastsignal", "", ".pat"},
  };
  for (const auto& [cell, name, file] : cases) {
    EXPECT_EQ(U8(PathNameOf(U16(cell))), name) << cell;
    EXPECT_EQ(U8(FileNameOf(PathNameOf(U16(cell)), u".pat")), file) << cell;
  }
}

std::string References(std::string_view cell) {
  std::string text;
  for (const CommandReference& r : CommandReferences(U16(cell))) {
    const char* kind = r.Kind == ReferenceKind::Path ? "path" : r.Kind == ReferenceKind::Train ? "train" : "pool";
    text += std::string("[") + kind + " " + U8(r.Command) + " " + U8(r.Name) + "]";
  }
  return text;
}

TEST(TimetableCells, CommandsNamePathsTrainsAndPools) {
  const std::pair<const char*, const char*> cases[] = {
      {"$forms=Train B /runround=RR /rrtime=10:00", "[train $forms Train B][path /runround RR]"},
      {"$triggers=T /setstop", "[train $triggers T]"},
      // $wait, $follow and $connect name each train; the others their first.
      {"$wait=A + B /maxdelay=5", "[train $wait A][train $wait B]"},
      {"$follow=A+B", "[train $follow A][train $follow B]"},
      {"10:00-10:05 $hold $connect=X+Y /maxdelay=2 /hold=3", "[train $connect X][train $connect Y]"},
      {"$attach=A+B", "[train $attach A]"},
      {"$pickup=P $transfer=Q /give /units=2 $activate=R", "[train $pickup P][train $transfer Q][train $activate R]"},
      {"$stable /out_path=Out /out_time=10:00 /in_path=In 2 /forms=C /triggers=D",
       "[path /out_path Out][path /in_path In 2][train /forms C][train /triggers D]"},
      {"$waitany = Loop A /both", "[path $waitany Loop A]"},
      {"$pool=Depot /direction=forward", "[pool $pool Depot]"},
      {"$static /pool=Depot /ahead=T1", "[pool /pool Depot][train /ahead T1]"},
      // Another timetable's train, by its description.
      {"$create=10:00 /ahead=X:Semaine 2", "[train /ahead X:Semaine 2]"},
      // Letter case of command names does not matter; their spelling is kept.
      {"$FORMS=b /RunRound=rr", "[train $FORMS b][path /RunRound rr]"},
      // Without a value, or with an empty one, nothing is named.
      {"$forms", ""},
      {"$forms= /runround=", ""},
      {"$detach /power /consist=a+b $acc=2 $hold", ""},
      {"10:00 $forms $triggers", ""},
  };
  for (const auto& [cell, expected] : cases) EXPECT_EQ(References(cell), expected) << cell;
}

// --- Pool files and group files --------------------------------------------

std::string Describe(const PoolFile& file) {
  std::string text = "sep=" + Separator(file.Separator);
  for (const Pool& pool : file.Pools) {
    text += " | " + U8(pool.Name) + ":";
    for (const PoolPath& path : pool.Paths) text += std::string(path.Storage ? " s=" : " a=") + U8(path.Name);
  }
  return text;
}

TEST(PoolFiles, EachNameBeginsAPoolWithItsStorageAndAccessPaths) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{";", "#comment;Dépôts", "#storage;Before", "#name;Depot", "#storage;S1 ", "#access;A1;x", "#maxunits;3",
        "#Access /x; A2", "#settings;force creation", "#name;Other", "#STORAGE;S2", "#storage;", "#access"},
       "sep=; | Depot: s=S1 a=A1 a=A2 | Other: s=S2"},
      // The first row is no parameter.
      {{",#name,First", "#name,Depot", "#storage,S"}, "sep=, | Depot: s=S"},
      {{"#name;Depot", "#storage;S"}, "sep=none"},
  };
  for (const auto& [lines, expected] : cases) {
    const LinesOf of(lines);
    EXPECT_EQ(Describe(ReadPoolFile(of.Views())), expected) << expected;
  }
}

TEST(TimetableGroups, ListOneFileALineAfterAnOptionalDescription) {
  {
    const LinesOf lines({"# Toutes les lignes ", "a.timetable-or", "", "  b c.timetable_or  ", "#d"});
    const TimetableGroup group = ReadTimetableGroup(lines.Views());
    EXPECT_EQ(U8(group.Description), "Toutes les lignes");
    EXPECT_EQ(group.Files, (std::vector<std::u16string>{u"a.timetable-or", u"b c.timetable_or", u"#d"}));
  }
  {
    const LinesOf lines({"a.timetable-or"});
    const TimetableGroup group = ReadTimetableGroup(lines.Views());
    EXPECT_TRUE(group.Description.empty());
    EXPECT_EQ(group.Files, (std::vector<std::u16string>{u"a.timetable-or"}));
  }
}

}  // namespace
}  // namespace norwelt
