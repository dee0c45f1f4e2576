// Reading Open Rails' timetables, pool and turntable files, group files and
// the menu's own reading from their decoded text, each case named for the
// Open Rails function that gives its rule: tables of cases.
#include <gtest/gtest.h>

#include "engine/timetables/TimetableReader.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;

// The lines joined as a file holds them.
std::u16string TextOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return U16(text);
}

std::string Separator(char16_t c) {
  if (c == 0) return "none";
  if (c == u'\t') return "tab";
  return std::string(1, static_cast<char>(c));
}

std::string RowName(const Timetable& table, std::size_t row) { return U8(table.Cells.Cell(row, 0)); }

// "sep=; desc=... missing=#start short=r4c2(A) | A (static): path=[..]
// consist=[..] start=[..] dispose=[..] rows=[Lublin:..][#note:..]": each
// train's cells as BuildTrain reads them, and the station and #note rows
// with a cell for it.
std::string Describe(const Timetable& table) {
  std::string text = "sep=" + Separator(table.Separator);
  if (const std::optional<std::u16string_view> description = table.DescriptionCell()) {
    text += " desc=" + U8(*description);
  }
  if (!table.MissingRows.empty()) {
    text += " missing=";
    for (std::size_t i = 0; i < table.MissingRows.size(); ++i) text += (i ? "," : "") + U8(table.MissingRows[i]);
  }
  if (table.FirstShortRow) {
    const ShortRow& row = *table.FirstShortRow;
    text += " short=r" + std::to_string(row.Row + 1) + "c" + std::to_string(row.Column + 1);
    if (row.Train) text += "(" + U8(table.Name(table.Trains[*row.Train])) + ")";
  }
  std::u16string scratch;
  for (const TimetableTrain& train : table.Trains) {
    text += " | " + U8(table.Name(train)) + (train.Static ? " (static)" : "") + ":";
    const auto cell = [&](const char* label, std::size_t row) {
      const std::u16string_view value = table.TrainCell(train, row, scratch);
      if (!value.empty()) text += std::string(" ") + label + "=[" + U8(value) + "]";
    };
    cell("path", table.PathRow);
    cell("consist", table.ConsistRow);
    cell("start", table.StartRow);
    cell("dispose", table.DisposeRow);
    std::string rows;
    for (std::size_t r = 1; r < table.Cells.Rows(); ++r) {
      if (table.Rows[r] != RowKind::Station && table.Rows[r] != RowKind::Note) continue;
      const std::u16string_view value = table.TrainCell(train, r, scratch);
      if (!value.empty()) rows += "[" + RowName(table, r) + ":" + U8(value) + "]";
    }
    if (!rows.empty()) text += " rows=" + rows;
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
  EXPECT_EQ(Describe(ReadTimetable(TextOf(GetParam().lines))), GetParam().expected);
}

const std::vector<std::string> Rows = {"#path;P1;P2", "#consist;C1;C2", "#start;10:00;11:00"};

std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail = Rows) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimetableTable,
    testing::Values(
        // TimetableReader(string filePath): the first character is the separator. Older Open Rails
        // (04d50a8) took ";" and "," alone and trimmed no cell; the current one (bc03dd8) takes the
        // tab too and trims every cell, as here.
        TableCase{"Semicolons", With({";A;B"}),
                  "sep=; | A: path=[P1] consist=[C1] start=[10:00] | B: path=[P2] consist=[C2] start=[11:00]"},
        TableCase{"Commas", {",A", "#path,P", "#consist,C", "#start,10:00"}, "sep=, | A: path=[P] consist=[C] start=[10:00]"},
        TableCase{"Tabs", {"\tA", "#path\tP ; x", "#consist\tC", "#start\t10:00"},
                  "sep=tab | A: path=[P ; x] consist=[C] start=[10:00]"},
        // Anything else first, even the top-left cell filled in, and Open Rails cannot read the file.
        TableCase{"OtherFirstCharacter", With({"#comment;A"}), "sep=none"},
        TableCase{"SpaceFirst", With({" ;A"}), "sep=none"},
        TableCase{"EmptyFirstLine", With({"", ";A"}), "sep=none"},
        TableCase{"NoLines", {}, "sep=none"},
        // TimetableReader: quotes are plain characters (String.Split).
        TableCase{"QuotesArePlain", With({";\"A;B\""}),
                  "sep=; | \"A: path=[P1] consist=[C1] start=[10:00] | B\": path=[P2] consist=[C2] start=[11:00]"},
        // TimetableReader: s.Trim(), .NET's white space: tab, no-break space, ideographic space; not U+200B.
        TableCase{"CellsTrimmedAsDotNetTrims",
                  {"; A ;\tB\t", "  #path  ;\u00A0 P 1 \u3000;\u200BQ", "#consist;C;D", "#start;1;2"},
                  "sep=; | A: path=[P 1] consist=[C] start=[1] | B: path=[\u200BQ] consist=[D] start=[2]"},
        // ConvertFileContents, columns: a "#comment" column, its exact text letter case aside, is no
        // train; where the first #comment row meets it lies the description. "#Comment /x" is no
        // comment column but an invalid one: no train either.
        TableCase{"CommentColumnAndDescription",
                  {";#comment;A;#Comment /x;B", "#comment;Semaine d'hiver;note;autre;", "#path;x;P;y;Q",
                   "#consist;x;C;y;D", "#start;x;1;y;2"},
                  "sep=; desc=Semaine d'hiver | A: path=[P] consist=[C] start=[1] | B: path=[Q] consist=[D] start=[2]"},
        TableCase{"FirstCommentRowGivesTheDescription",
                  With({";#comment;A"}, {"#comment;Hiver;", "#comment;Autre;", "#path;;P", "#consist;;C", "#start;;1"}),
                  "sep=; desc=Hiver | A: path=[P] consist=[C] start=[1]"},
        // ConvertFileContents: the description is the #comment row's cell cut at no "/" qualifier:
        // a "#comment /x" row is a comment row, and the first one.
        TableCase{"CommentRowWithQualifier",
                  With({";#comment;A"}, {"#comment /x;Hiver;", "#path;;P", "#consist;;C", "#start;;1"}),
                  "sep=; desc=Hiver | A: path=[P] consist=[C] start=[1]"},
        // ConvertFileContents and ConcatTrainStrings: an empty header goes on with the train on its
        // left, its cells joined with a space.
        TableCase{"ContinuedColumn",
                  {";A;;B", "#path;P;$endatlastsignal;Q", "#consist;C;;D", "#start;1;$create;2", "#comment"},
                  "sep=; | A: path=[P $endatlastsignal] consist=[C] start=[1 $create] | B: path=[Q] consist=[D] "
                  "start=[2]"},
        // A continued comment column, or an empty header with nothing on its left, is skipped too.
        TableCase{"ContinuedCommentColumn", {";;#comment;;A", "#path;x;y;z;P", "#consist;x;y;z;C", "#start;x;y;z;1"},
                  "sep=; | A: path=[P] consist=[C] start=[1]"},
        // ConvertFileContents: "#" and anything but "comment" is an invalid column, no train; the
        // empty header after it continues nothing.
        TableCase{"InvalidColumn",
                  {";A;#x;;B", "#path;P;X1;X2;Q", "#consist;C;X3;X4;D", "#start;1;X5;X6;2", "#comment"},
                  "sep=; | A: path=[P] consist=[C] start=[1] | B: path=[Q] consist=[D] start=[2]"},
        // Cells past the header's last belong to no train: only the header row's columns exist.
        TableCase{"CellsPastTheHeader", With({";A"}, {"#path;P;$x", "#consist;C", "#start;1"}),
                  "sep=; | A: path=[P] consist=[C] start=[1]"},
        // ConcatTrainStrings joins rows 1 to the one before the file's last: not its last line.
        TableCase{"LastLineNotJoined", {";A;", "#path;P;$x", "#consist;C;", "#start;10:00;$create"},
                  "sep=; | A: path=[P $x] consist=[C] start=[10:00]"},
        // ConvertFileContents, rows: an empty first cell goes on with nothing: after a station row it
        // adds to the station, after any other row it is a comment; no train reads either.
        TableCase{"EmptyFirstCellContinuesNothing",
                  {";A", "#path;P", ";$endatlastsignal", "#consist;C1 +", "; C2", "#start;1", "Ulm;10:00",
                   ";$wait=B", ";$follow=B"},
                  "sep=; | A: path=[P] consist=[C1 +] start=[1] rows=[Ulm:10:00]"},
        // A first cell empty before its "/" qualifier is an empty row header too.
        TableCase{"SlashFirstCell", {";A", "#path;P", "/x;Q", "#consist;C", "#start;1"},
                  "sep=; | A: path=[P] consist=[C] start=[1]"},
        // Rows are told by their first cell, letter case and a qualifier aside.
        TableCase{"CaseAndQualifier", {";A", "#PATH /binary;P", "#Consist;C", "#sTaRt ;1"},
                  "sep=; | A: path=[P] consist=[C] start=[1]"},
        // The last #path, #consist, #start and #dispose row holds; every #note row is read.
        TableCase{"LastRowHoldsEveryNoteRowIsRead",
                  {";A", "#path;P1", "#note;$wait=B", "#consist;C", "#path;P2", "#dispose;$forms=X", "#start;1",
                   "#note;$follow=B", "#dispose;$forms=Y"},
                  "sep=; | A: path=[P2] consist=[C] start=[1] dispose=[$forms=Y] rows=[#note:$wait=B][#note:$follow=B]"},
        // "#" and a word that is no keyword is an invalid row, not a station.
        TableCase{"InvalidRowIsNoStation", {";A", "#path;P", "#xyz;$pickup=C", "#consist;C", "#start;1", "Belzec;11:00"},
                  "sep=; | A: path=[P] consist=[C] start=[1] rows=[Belzec:11:00]"},
        // BuildTrain: a static train's #start cell is "$static", whatever it holds.
        TableCase{"StaticTrains", {";$static;Loco $STATIC;T", "#path;;P;Q", "#consist;C;D;E", "#start;10:00;;1"},
                  "sep=; | $static (static): consist=[C] start=[$static] | Loco $STATIC (static): path=[P] "
                  "consist=[D] start=[$static] | T: path=[Q] consist=[E] start=[1]"},
        // ConvertFileContents: without its three rows a file gives no train and reads nothing more.
        TableCase{"NoConsistRow", {";A", "#path;P", "#start;1"}, "sep=; missing=#consist | A: path=[P] start=[1]"},
        TableCase{"NoRows", {";A"}, "sep=; missing=#path,#consist,#start | A:"}),
    [](const testing::TestParamInfo<TableCase>& p) { return std::string(p.param.name); });

// Short rows: ConvertFileContents, ConcatTrainStrings and BuildTrain index
// cells without a bound, and the first cell past its row's end stops Open
// Rails: "short=" names its line, column and the train reading it.
INSTANTIATE_TEST_SUITE_P(
    ShortRows, TimetableTable,
    testing::Values(
        TableCase{"ShortNoteRow", {";A;B", "#path;P;Q", "#consist;C;D", "#start;1;2", "#note;x"},
                  "sep=; short=r5c3(B) | A: path=[P] consist=[C] start=[1] rows=[#note:x] | B: path=[Q] consist=[D] "
                  "start=[2]"},
        // ConcatTrainStrings reads every row but the last at each continued column, blank lines too.
        TableCase{"BlankLineWithAContinuedColumn", {";A;", "#path;P;", "", "#consist;C;", "#start;1;"},
                  "sep=; short=r3c3(A) | A: path=[P] consist=[C] start=[1]"},
        TableCase{"LastLineNotJoinedNorShort", {";A;", "#path;P;", "#consist;C;", "#start;1;", "#comment"},
                  "sep=; | A: path=[P] consist=[C] start=[1]"},
        // "extract additional station info": every station row at every added station column.
        TableCase{"ShortStationRowWithAnAddedColumn", {";;A", "#path;;P", "#consist;;C", "#start;;1", "Ulm"},
                  "sep=; short=r5c2 | A: path=[P] consist=[C] start=[1]"},
        // The description: the first #comment row at the first #comment column.
        TableCase{"ShortFirstCommentRow", {";A;#comment", "#comment", "#path;P", "#consist;C", "#start;1"},
                  "sep=; desc= short=r2c3 | A: path=[P] consist=[C] start=[1]"},
        // BuildTrain stops at an empty #path cell: nothing more of that train is read.
        TableCase{"NothingReadAfterAnEmptyPath", {";A;B", "#path;P;", "#consist;C;D", "#start;1", "Ulm;2"},
                  "sep=; | A: path=[P] consist=[C] start=[1] rows=[Ulm:2] | B: consist=[D]"},
        // The path cell itself is indexed first.
        TableCase{"ShortPathRow", {";A;B", "#path;P", "#consist;C;D", "#start;1;2"},
                  "sep=; short=r2c3(B) | A: path=[P] consist=[C] start=[1] | B: consist=[D] start=[2]"},
        // A consist cell that names no consist leaves the train invalid: its start is not read.
        TableCase{"NoStartReadWithoutConsist", {";A;B", "#path;P;Q", "#consist;C;$x", "#start;1"},
                  "sep=; | A: path=[P] consist=[C] start=[1] | B: path=[Q] consist=[$x]"},
        TableCase{"ShortStartRow", {";A;B", "#path;P;Q", "#consist;C;D", "#start;1"},
                  "sep=; short=r4c3(B) | A: path=[P] consist=[C] start=[1] | B: path=[Q] consist=[D]"},
        // Rows that no train reads: a comment, an invalid row, a second speed row.
        TableCase{"RowsNoTrainReads",
                  {";A;B", "#path;P;Q", "#consist;C;D", "#start;1;2", "#comment", "#xyz", "#speed;1;2", "#speedkph"},
                  "sep=; | A: path=[P] consist=[C] start=[1] | B: path=[Q] consist=[D] start=[2]"},
        TableCase{"ShortFirstSpeedRow", {";A;B", "#path;P;Q", "#consist;C;D", "#start;1;2", "#speedkph;1"},
                  "sep=; short=r5c3(B) | A: path=[P] consist=[C] start=[1] | B: path=[Q] consist=[D] start=[2]"},
        // The first one in column order: A's continued column before B.
        TableCase{"FirstTrainFirst", {";A;;B", "#path;P;;Q", "#consist;C;;D", "#start;1;;2", "#note;x", "#comment"},
                  "sep=; short=r5c3(A) | A: path=[P] consist=[C] start=[1] rows=[#note:x] | B: path=[Q] consist=[D] "
                  "start=[2]"}),
    [](const testing::TestParamInfo<TableCase>& p) { return std::string(p.param.name); });

// ConvertFileContents: an empty first cell adds to a station row right
// above it, and is a comment after anything else, another such row too.
TEST(TimetableRows, AnEmptyFirstCellAddsToAStationOrIsAComment) {
  const Timetable table = ReadTimetable(TextOf({";A", "#path;P", ";x", "Ulm;1", ";y", ";z", "#consist;C", "#start;1"}));
  EXPECT_EQ(table.Rows, (std::vector<RowKind>{RowKind::TrainInfo, RowKind::Path, RowKind::Comment, RowKind::Station,
                                              RowKind::AddStation, RowKind::Comment, RowKind::Consist,
                                              RowKind::Start}));
}

// ConvertFileContents: each station row's station, by its name before any "$", letter case aside.
TEST(TimetableRows, StationsAreNumberedByName) {
  const Timetable table =
      ReadTimetable(TextOf({";A", "#path;P", "Ulm $hold;1", "#consist;C", "ulm;2", "Bern;3", "#start;1"}));
  EXPECT_EQ(table.StationCount, 2u);
  EXPECT_EQ(table.StationOf, (std::vector<std::uint32_t>{0, 0, 1, 0, 1, 2, 0}));
  EXPECT_EQ(table.Rows[2], RowKind::Station);
  EXPECT_EQ(table.Rows[1], RowKind::Path);
}

// StreamReader.ReadLine: a line ends at CR LF, LF or a lone CR; the last
// line end adds no line.
TEST(CellTables, CutLinesAtEachLineEnd) {
  const CellTable table(u"a;b\r\nc\rd\n\r\n;e\r\n", u';');
  ASSERT_EQ(table.Rows(), 5u);
  EXPECT_EQ(table.CellCount(0), 2u);
  EXPECT_EQ(U8(table.Cell(0, 1)), "b");
  EXPECT_EQ(U8(table.Line(1)), "c");
  EXPECT_EQ(U8(table.Line(2)), "d");
  EXPECT_EQ(table.CellCount(3), 1u);
  EXPECT_TRUE(table.RawCell(3, 0).empty());
  EXPECT_EQ(U8(table.RawCell(4, 1)), "e");
  EXPECT_TRUE(table.RawCell(4, 2).empty());
  EXPECT_TRUE(table.RawCell(9, 0).empty());
}

// --- Pool and turntable files ----------------------------------------------

std::string Describe(const PoolFile& file) {
  std::string text = "sep=" + Separator(file.Separator);
  for (const Pool& pool : file.Pools) {
    text += " | " + U8(pool.Name) + ":";
    for (const PoolPath& path : pool.Paths) text += std::string(path.Storage ? " s=" : " a=") + U8(path.Name);
    if (pool.Invalid == PoolInvalid::NoName) text += " (no name)";
    if (pool.Invalid == PoolInvalid::NoAccess) text += " (no access)";
  }
  if (file.Fault) {
    const char* what[] = {"name without value", "storage without value", "storage on the last line",
                          "row without value"};
    text += " fault r" + std::to_string(file.Fault->Row + 1) + " " + what[static_cast<int>(file.Fault->What)];
  }
  return text;
}

struct PoolCase {
  const char* name;
  bool turntable;
  std::vector<std::string> lines;
  const char* expected;
};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class PoolTable : public testing::TestWithParam<PoolCase> {};

TEST_P(PoolTable, ReadsEachPoolWithItsPaths) {
  const std::u16string text = TextOf(GetParam().lines);
  EXPECT_EQ(Describe(GetParam().turntable ? ReadTurntableFile(text) : ReadPoolFile(text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoolTable,
    testing::Values(
        // PoolInfo.ProcessPools, TimetablePool, ExtractStorage: "#name" begins a pool; a storage's
        // "#access" rows give every cell up to the first empty one; rows keyed on their whole first
        // cell, no "/" cut; an #access before the first #storage is skipped.
        PoolCase{"PoolsWithStorageAndAccess", false,
                 {";", "#comment;Dépôts", "#storage;Before", "#name;Depot", "#access;Early", "#storage;S1 $x",
                  "#access;A1;A2;;A3", "#maxunits;3", "#Access /x;A4", "#settings;force creation", "#name;Other",
                  "#STORAGE;S2", "#access;B"},
                 "sep=; | Depot: s=S1 $x a=A1 a=A2 | Other: s=S2 a=B"},
        // The first row is no parameter.
        PoolCase{"FirstRowIsNone", false, {",#name,First", "#name,Depot", "#storage,S", "#access,A"},
                 "sep=, | Depot: s=S a=A"},
        PoolCase{"BadSeparator", false, {"#name;Depot", "#storage;S"}, "sep=none"},
        // ExtractStorage: a pool's storage without access paths makes the pool invalid.
        PoolCase{"StorageWithoutAccess", false, {";", "#name;Depot", "#storage;S", "#comment"},
                 "sep=; | Depot: s=S (no access)"},
        // TimetablePool: a storage of a pool named by nothing.
        PoolCase{"StorageWithoutName", false, {";", "#name;", "#storage;S", "#access;A"}, "sep=; | : (no name)"},
        // Where reading throws: inputLine[1] of "#name" or "#storage", the line after the last "#storage".
        PoolCase{"NameWithoutValue", false, {";", "#name"}, "sep=; fault r2 name without value"},
        PoolCase{"StorageWithoutValue", false, {";", "#name;D", "#storage"}, "sep=; fault r3 storage without value"},
        PoolCase{"StorageOnTheLastLine", false, {";", "#name;D", "#storage;S"},
                 "sep=; fault r3 storage on the last line"},
        // TimetableTurntablePool: one access path a row, its second cell alone; a storage needs no
        // access; rows whose catch reads their value again.
        PoolCase{"Turntable", true,
                 {";", "#name;Plaque", "#worldfile;w-1.w", "#uid;12", "#access;T1;T2", "#access;T3", "#storage;S",
                  "#comment"},
                 "sep=; | Plaque: a=T1 a=T3 s=S"},
        PoolCase{"TurntableRowWithoutValue", true, {";", "#name;Plaque", "#speedkph"}, "sep=; fault r3 row without value"},
        PoolCase{"TurntableAccessWithoutValue", true, {";", "#name;Plaque", "#access"},
                 "sep=; fault r3 row without value"},
        PoolCase{"TurntableUidWithoutValue", true, {";", "#name;Plaque", "#uid", "#access;T"}, "sep=; | Plaque: a=T"}),
    [](const testing::TestParamInfo<PoolCase>& p) { return std::string(p.param.name); });

// --- Group files ------------------------------------------------------------

// TimetableGroupFileUtilities.ReadMultiTTFiles: cut at every CR and LF,
// empty pieces dropped; a "#" line anywhere is a comment, the first with
// something after its "#" the description; lines are not trimmed.
TEST(TimetableGroups, ListOneFileALineAsWrittenAndSkipEveryCommentLine) {
  const TimetableGroup group =
      ReadTimetableGroup(u"#\r\n# Toutes les lignes \r\na.timetable-or\r\n\r\n  b c.timetable_or  \n#d\rSub\\T.timetable-or");
  EXPECT_EQ(U8(group.Description), " Toutes les lignes ");
  EXPECT_EQ(group.Files,
            (std::vector<std::u16string>{u"a.timetable-or", u"  b c.timetable_or  ", u"Sub\\T.timetable-or"}));
  EXPECT_TRUE(ReadTimetableGroup(u"a.timetable-or").Description.empty());
  EXPECT_TRUE(ReadTimetableGroup(u"#only\r\n").Files.empty());
}

// --- The menu's reading -----------------------------------------------------

struct MenuCase {
  const char* name;
  std::vector<std::string> lines;
  const char* expected;  // the menu's problem for each train, "-" for none
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MenuTable : public testing::TestWithParam<MenuCase> {};

std::string MenuDescribe(const Timetable& table) {
  const MenuReading menu = ReadAsMenu(table);
  const char* problems[] = {"-", "unreadable", "no description", "other description", "colon in description",
                            "colon in name", "quote", "backslash", "spaces"};
  std::string text;
  std::u16string description;
  if (const std::optional<std::u16string_view> cell = table.DescriptionCell()) description = *cell;
  for (const TimetableTrain& train : table.Trains) {
    if (!text.empty()) text += " ";
    text += problems[static_cast<int>(MenuStartProblem(table, train, menu, description))];
  }
  if (menu.FailedRow) text += " at r" + std::to_string(*menu.FailedRow + 1);
  return text;
}

TEST_P(MenuTable, SaysWhichTrainsTheMenuCannotStart) {
  EXPECT_EQ(MenuDescribe(ReadTimetable(TextOf(GetParam().lines))), GetParam().expected);
}

const std::vector<std::string> MenuRows = {"#comment;Semaine;;", "#path;;P;Q", "#consist;;C;D", "#start;;1;2"};

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuTable,
    testing::Values(
        // TimetableFileLite.TTFilePreliminaryRead and GetPlayerTrain's Split(':').
        MenuCase{"Startable", With({";#comment;A;B"}, MenuRows), "- -"},
        MenuCase{"NoDescription", {";A", "#path;P", "#consist;C", "#start;1"}, "no description"},
        MenuCase{"ColonInName", With({";#comment;A:1;B"}, MenuRows), "colon in name -"},
        MenuCase{"ColonInDescription", With({";#comment;A"}, {"#comment;Sem:aine;", "#path;;P", "#consist;;C", "#start;;1"}),
                 "colon in description"},
        // The menu keeps the spaces the loader trims.
        MenuCase{"SpacesAroundTheName", With({";#comment; A;B"}, MenuRows), "spaces -"},
        MenuCase{"SpacesAroundTheDescription",
                 With({";#comment;A"}, {"#comment; Semaine;", "#path;;P", "#consist;;C", "#start;;1"}),
                 "other description"},
        MenuCase{"QuoteInTheName", With({";#comment;A\"x;B"}, MenuRows), "quote -"},
        MenuCase{"BackslashAtTheNameEnd", With({";#comment;A\\;B"}, MenuRows), "backslash -"},
        // The menu's "#comment" column is exact, the loader's trimmed: the menu offers " #comment"
        // as a train, and its empty #consist cell stops the menu's reading.
        MenuCase{"CommentColumnWithSpaces",
                 {"; #comment;A", "#comment;Semaine;", "#path;;P", "#consist;;C", "#start;;1"}, "unreadable at r4"},
        MenuCase{"CommentRowWithSpaces", {";#comment;A", " #comment;Semaine;", "#path;;P", "#consist;;C", "#start;;1"},
                 "no description"},
        // Parts[0].Trim().Substring(0, 5) before the #path row throws on a shorter first cell.
        MenuCase{"ShortFirstCellBeforePath", With({";#comment;A;B"}, {"#comment;Semaine;;", "Ulm;;1;2", "#path;;P;Q",
                                                                     "#consist;;C;D", "#start;;1;2"}),
                 "unreadable unreadable at r3"},
        MenuCase{"ShortFirstCellAfterPath", With({";#comment;A;B"}, {"#comment;Semaine;;", "#path;;P;Q", "Ulm;;1;2",
                                                                    "#consist;;C;D", "#start;;1;2"}),
                 "- -"},
        // ExtractConsist: a "$" word shorter than "$reverse" throws.
        MenuCase{"ShortDollarWordInAConsist",
                 With({";#comment;A;B"}, {"#comment;Semaine;;", "#path;;P;Q", "#consist;;C $rev;D", "#start;;1;2"}),
                 "unreadable unreadable at r4"},
        // A short #start row for a train the menu offers.
        MenuCase{"ShortStartRow", With({";#comment;A;B"}, {"#comment;Semaine;;", "#path;;P;Q", "#consist;;C;D",
                                                          "#start;;1"}),
                 "unreadable unreadable at r5"}),
    [](const testing::TestParamInfo<MenuCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace norwelt
