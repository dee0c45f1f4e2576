// The rows and columns of Open Rails' character-separated files, as its
// TimetableReader, ConvertFileContents, ProcessPools and ReadMultiTTFiles
// take them.
#include "engine/timetables/TimetableReader.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/files/Names.h"
#include "engine/timetables/TimetableCells.h"

namespace norwelt {
namespace {

// Either character ends a line by itself. LineAt then takes "\r\n" as one ending, while "\n\r"
// counts as two and leaves an empty line between them.
bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// The end of the line that starts at `from`, and where the next one starts.
std::pair<std::size_t, std::size_t> LineAt(std::u16string_view text, std::size_t from) {
  // For "a\r\nb" read from 0, the end is 1 and the next start is 3. On a last line without an
  // ending both are the text's size, which is how callers know to stop.
  std::size_t end = from;
  while (end < text.size() && !IsLineEnd(text[end])) ++end;
  std::size_t next = end;
  if (next < text.size() && text[next] == u'\r') ++next;
  if (next < text.size() && text[next] == u'\n') ++next;
  return {end, next};
}

// A row header as ConvertFileContents switches on it: lower case, cut at
// its first "/" and trimmed. Letter case is compared, not changed.
std::u16string_view RowDefinition(std::u16string_view cell) {
  // "#speed/x" becomes "#speed". A cell that begins with "/" becomes empty, so ReadRows takes its
  // row as a continuation and not as a station.
  const std::size_t slash = cell.find(u'/');
  return slash == std::u16string_view::npos ? cell : TrimCell(cell.substr(0, slash));
}

constexpr std::size_t None = Timetable::None;

// The rows each train's BuildTrain indexes, beside the path, consist,
// start, dispose and briefing rows.
bool TrainReadsRow(RowKind kind) {
  return kind == RowKind::Station || kind == RowKind::RestartDelay || kind == RowKind::Speed || kind == RowKind::Note;
}

// Gives each column of the first row a kind and collects the trains from left to right. An empty
// header depends on the kind already given to its left neighbour, so the order of the loop
// matters. Column 0 stays a Station, hence an empty header in column 1 is an AddStation. The
// headers "", "A", "", "" give one train at column 1 with Continued 2.
void ReadColumns(Timetable& table) {
  const CellTable& cells = table.Cells;
  const std::size_t count = cells.CellCount(0);
  table.Columns.assign(count, ColumnKind::Station);
  for (std::size_t c = 1; c < count; ++c) {
    const std::u16string_view header = cells.Cell(0, c);
    ColumnKind& kind = table.Columns[c];
    if (header.empty()) {
      // An empty header goes on with the column on its left; after an
      // invalid one, whose kind has no case, it keeps the default.
      switch (table.Columns[c - 1]) {
        // Headers "#x", "", "" show the chain: the first is Invalid, the second keeps the default
        // Station, and the third, seeing a Station on its left, becomes AddStation.
        case ColumnKind::Station:
        case ColumnKind::AddStation:
          kind = ColumnKind::AddStation;
          break;
        case ColumnKind::Comment:
          kind = ColumnKind::Comment;
          break;
        case ColumnKind::Train:
        case ColumnKind::TrainAdd:
          kind = ColumnKind::TrainAdd;
          // Trains cannot be empty here: a Train or TrainAdd on the left means that a train was
          // pushed earlier in this loop, and the last one pushed is the one being continued.
          ++table.Trains.back().Continued;
          break;
        case ColumnKind::Invalid:
          break;
      }
    } else if (FoldEqual(header, u"#comment")) {
      kind = ColumnKind::Comment;
      if (table.CommentColumn == None) table.CommentColumn = c;
    } else if (header.front() == u'#') {
      kind = ColumnKind::Invalid;
    } else {
      kind = ColumnKind::Train;
      // A train starts with no continuation columns; the empty headers that follow raise the
      // count. "$static" makes it static wherever it stands in the header and in any letter case,
      // since the search runs on the folded text.
      table.Trains.push_back(TimetableTrain{c, 0, FoldCase(header).find(u"$STATIC") != std::u16string::npos});
    }
  }
}

// The whole definition has to match, letter case aside: "#paths" is Invalid and not the path row.
// Needs a definition that is not empty, because front() is read when no keyword fits; ReadRows
// deals with empty ones first.
RowKind KeywordRow(std::u16string_view definition) {
  static const std::pair<std::u16string_view, RowKind> rows[] = {
      {u"#consist", RowKind::Consist},  {u"#path", RowKind::Path},        {u"#start", RowKind::Start},
      {u"#dispose", RowKind::Dispose},  {u"#direction", RowKind::Direction}, {u"#note", RowKind::Note},
      {u"#restartdelay", RowKind::RestartDelay}, {u"#speed", RowKind::Speed}, {u"#speedmph", RowKind::Speed},
      {u"#speedkph", RowKind::Speed},   {u"#comment", RowKind::Comment},  {u"#briefing", RowKind::Briefing}};
  for (const auto& [name, kind] : rows) {
    if (FoldEqual(definition, name)) return kind;
  }
  return definition.front() == u'#' ? RowKind::Invalid : RowKind::Station;
}

// Gives each row after the first its kind, notes the rows that trains read by keyword, and numbers
// the stations. A repeated #consist, #path, #start, #dispose or #briefing row replaces the earlier
// one, whereas the first #comment and the first speed row win. Row 0 holds the headers and stays
// TrainInfo.
void ReadRows(Timetable& table) {
  const CellTable& cells = table.Cells;
  const std::size_t rows = cells.Rows();
  table.Rows.assign(rows, RowKind::TrainInfo);
  table.StationOf.assign(rows, 0);
  std::unordered_map<std::u16string, std::uint32_t> stations;
  bool speedSeen = false;
  for (std::size_t r = 1; r < rows; ++r) {
    const std::u16string_view definition = RowDefinition(cells.Cell(r, 0));
    RowKind& kind = table.Rows[r];
    if (definition.empty()) {
      // Continuation of other types not allowed, treat line as comment.
      kind = table.Rows[r - 1] == RowKind::Station ? RowKind::AddStation : RowKind::Comment;
      continue;
    }
    const RowKind found = KeywordRow(definition);
    switch (found) {
      case RowKind::Consist: table.ConsistRow = r; break;
      case RowKind::Path: table.PathRow = r; break;
      case RowKind::Start: table.StartRow = r; break;
      case RowKind::Dispose: table.DisposeRow = r; break;
      case RowKind::Briefing: table.BriefingRow = r; break;
      case RowKind::Comment:
        if (table.CommentRow == None) table.CommentRow = r;
        break;
      // The three speed keywords share one kind, so a #speedkph row after a #speedmph row counts
      // as the second one too. The continue skips the assignment at the loop's end.
      case RowKind::Speed:
        // A second speed row is ignored and keeps the default kind.
        if (speedSeen) continue;
        speedSeen = true;
        break;
      case RowKind::Station: {
        // StationInfo's name: the text before any "$", trimmed, in lower case.
        const std::u16string_view name = TrimCell(definition.substr(0, definition.find(u'$')));
        // Numbers start at 1, so that 0 in StationOf means the row is no station. emplace keeps
        // the entry already there for a repeated name, so "Lublin" and "LUBLIN $x" get the same
        // number, and StationCount counts distinct names.
        const auto [at, added] = stations.emplace(FoldCase(name), static_cast<std::uint32_t>(stations.size() + 1));
        table.StationOf[r] = at->second;
        break;
      }
      default:
        break;
    }
    kind = found;
  }
  table.StationCount = stations.size();
}

// The rows that every train of the table indexes beyond its own column's
// first ones, and the fewest cells among them, so that each train's
// reading is tested in constant time and only the first failing one is
// looked at row by row.
struct RowBounds {
  // The largest value stands for "no such row": the tests ask whether the fewest cells are at or
  // below a column, which then never holds.
  std::size_t FewestReadCells = static_cast<std::size_t>(-1);  // over the rows TrainReadsRow takes
  std::size_t FewestJoinedCells = static_cast<std::size_t>(-1);  // over rows 1 .. N-2
};

RowBounds BoundsOf(const Timetable& table) {
  RowBounds bounds;
  const std::size_t rows = table.Cells.Rows();
  for (std::size_t r = 1; r < rows; ++r) {
    const std::size_t cells = table.Cells.CellCount(r);
    if (TrainReadsRow(table.Rows[r])) bounds.FewestReadCells = std::min(bounds.FewestReadCells, cells);
    // The last row is left out because TrainCell does not join continuation cells there either.
    if (r + 1 < rows) bounds.FewestJoinedCells = std::min(bounds.FewestJoinedCells, cells);
  }
  return bounds;
}

// The first place where one train's ConcatTrainStrings and BuildTrain index
// past a row's end.
std::optional<ShortRow> TrainShortRow(const Timetable& table, const RowBounds& bounds, std::size_t index) {
  const TimetableTrain& train = table.Trains[index];
  const std::size_t c = train.Column;
  const auto at = [&](std::size_t row, std::size_t column) { return ShortRow{row, column, index}; };
  const auto shortAt = [&](std::size_t row) { return row != None && !table.HasCell(row, c); };
  // A train at column 3 with two continuation columns needs cells 4 and 5 in each joined row. If
  // the shortest of those rows has 5 cells, 5 <= 3 + 2 holds and the rows are searched; with 6
  // cells the search is skipped.
  if (train.Continued > 0 && bounds.FewestJoinedCells <= c + train.Continued) {
    for (std::size_t r = 1; r + 1 < table.Cells.Rows(); ++r) {
      for (std::size_t k = 1; k <= train.Continued; ++k) {
        if (!table.HasCell(r, c + k)) return at(r, c + k);
      }
    }
  }
  // A static train's #start cell is written to first.
  if (train.Static && shortAt(table.StartRow)) return at(table.StartRow, c);
  // TrainCell may return a view into this buffer. The path's view is only tested for being empty
  // before the consist's call overwrites it.
  std::u16string scratch;
  if (shortAt(table.PathRow)) return at(table.PathRow, c);
  if (table.TrainCell(train, table.PathRow, scratch).empty()) return std::nullopt;
  if (shortAt(table.ConsistRow)) return at(table.ConsistRow, c);
  const std::u16string_view consist = table.TrainCell(train, table.ConsistRow, scratch);
  if (consist.empty()) return std::nullopt;
  // A consist cell that names no consist leaves the train without cars:
  // it is not valid, and its start is not read.
  const bool validTrain = !SplitConsists(consist).Parts.empty();
  if (validTrain && shortAt(table.StartRow)) return at(table.StartRow, c);
  if (table.DisposeRow != None && table.DisposeRow > 0 && shortAt(table.DisposeRow)) return at(table.DisposeRow, c);
  // Holds only if at least one row read by trains has no cell at column c, so the row by row
  // search runs just when it has something to find.
  if (bounds.FewestReadCells <= c) {
    for (std::size_t r = 1; r < table.Cells.Rows(); ++r) {
      if (TrainReadsRow(table.Rows[r]) && !table.HasCell(r, c)) return at(r, c);
    }
  }
  if (shortAt(table.BriefingRow)) return at(table.BriefingRow, c);
  return std::nullopt;
}

// Looks at the description first, then at the stations' added columns, then at the trains in
// column order, and returns the first cell missing. The first two belong to no train, so their
// result carries no train index. Reads the kinds and trains set by ReadColumns and ReadRows, which
// must have run.
std::optional<ShortRow> FindShortRow(const Timetable& table) {
  // The description.
  if (table.CommentRow != None && table.CommentColumn != None && !table.HasCell(table.CommentRow, table.CommentColumn)) {
    return ShortRow{table.CommentRow, table.CommentColumn, std::nullopt};
  }
  // The stations' added columns, in each station row.
  std::size_t lastAdded = 0;
  for (std::size_t c = 1; c < table.Columns.size(); ++c) {
    if (table.Columns[c] == ColumnKind::AddStation) lastAdded = c;
  }
  if (lastAdded > 0) {
    for (std::size_t r = 1; r < table.Cells.Rows(); ++r) {
      // A row that reaches the last added column reaches the earlier ones as well, so one test
      // settles it. Only a row that fails it is searched for its first missing column.
      if (table.Rows[r] != RowKind::Station || table.HasCell(r, lastAdded)) continue;
      for (std::size_t c = 1; c <= lastAdded; ++c) {
        if (table.Columns[c] == ColumnKind::AddStation && !table.HasCell(r, c)) return ShortRow{r, c, std::nullopt};
      }
    }
  }
  const RowBounds bounds = BoundsOf(table);
  for (std::size_t t = 0; t < table.Trains.size(); ++t) {
    if (std::optional<ShortRow> found = TrainShortRow(table, bounds, t)) return found;
  }
  return std::nullopt;
}

// ExtractConsist, the menu's own cut of a #consist cell: where it throws.
bool MenuConsistThrows(std::u16string_view consistDef) {
  std::u16string_view proc = TrimCell(consistDef);
  if (proc.empty()) return true;
  if (proc.front() == u'<') {
    const std::size_t end = proc.find(u'>');
    proc = end == std::u16string_view::npos ? std::u16string_view() : TrimCell(proc.substr(end + 1));
  } else {
    // After the first "+" or none alike, from the cell's first "$" on, when it is not its first character.
    const std::size_t dollar = consistDef.find(u'$');
    proc = dollar != std::u16string_view::npos && dollar > 0 ? TrimCell(consistDef.substr(dollar))
                                                             : std::u16string_view();
  }
  // consistProc.Substring(1, 7).
  return !proc.empty() && proc.front() == u'$' && proc.size() < 8;
}

// ProcessPools' and TimetablePool's switch: the first cell, lower case, trimmed.
bool RowIs(const CellTable& cells, std::size_t row, std::u16string_view keyword) {
  return FoldEqual(cells.Cell(row, 0), keyword);
}

class PoolReader {
 public:
  PoolReader(const CellTable& cells, PoolFile& file, bool turntables)
      : cells_(cells), file_(file), turntables_(turntables) {}

  // Starts below the first line and skips rows until a #name. ReadPool always moves past the #name
  // it is given or sets the fault, so the loop ends.
  void Read() {
    std::size_t row = 1;
    while (row < cells_.Rows() && !file_.Fault) {
      if (RowIs(cells_, row, u"#name")) {
        ReadPool(row);
      } else {
        ++row;
      }
    }
  }

 private:
  bool Fail(std::size_t row, PoolFault what) {
    file_.Fault = PoolFileFault{row, what};
    return false;
  }

  bool HasValue(std::size_t row) const { return cells_.CellCount(row) > 1; }

  // From a #name row to the next one; false once the file has failed.
  bool ReadPool(std::size_t& row) {
    Pool pool;
    bool named = false;
    while (row < cells_.Rows()) {
      if (RowIs(cells_, row, u"#name")) {
        if (named) break;
        if (!HasValue(row)) return Fail(row, PoolFault::NameWithoutValue);
        named = true;
        pool.Name = cells_.Cell(row, 1);
        ++row;
      } else if (RowIs(cells_, row, u"#storage")) {
        // A #name row with an empty second cell has a value but gives no name. That is no fault of
        // the file: it marks the pool Invalid once a row that needs the name comes.
        if (pool.Name.empty()) {
          pool.Invalid = PoolInvalid::NoName;
          ++row;
        } else if (!ReadStorage(pool, row)) {
          return false;
        }
      } else if (turntables_ && (RowIs(cells_, row, u"#worldfile") || RowIs(cells_, row, u"#access"))) {
        if (pool.Name.empty()) {
          pool.Invalid = PoolInvalid::NoName;
        } else if (!HasValue(row)) {
          return Fail(row, PoolFault::RowWithoutValue);
        } else if (RowIs(cells_, row, u"#access")) {
          // One access path a row, its second cell alone.
          pool.Paths.push_back(PoolPath{false, std::u16string(cells_.Cell(row, 1)), row});
        }
        ++row;
      } else if (turntables_ && RowIs(cells_, row, u"#uid")) {
        if (pool.Name.empty()) pool.Invalid = PoolInvalid::NoName;
        ++row;
      } else if (turntables_ && ReadsValueAgainInCatch(row) && !HasValue(row)) {
        return Fail(row, PoolFault::RowWithoutValue);
      } else {
        ++row;
      }
    }
    file_.Pools.push_back(std::move(pool));
    return true;
  }

  // TimetableTurntablePool's rows whose catch prints inputLine[1] again.
  bool ReadsValueAgainInCatch(std::size_t row) const {
    for (const std::u16string_view keyword :
         {u"#approachclearance", u"#releaseclearance", u"#speedmph", u"#speedkph", u"#framerate"}) {
      if (RowIs(cells_, row, keyword)) return true;
    }
    return false;
  }

  // ExtractStorage: the storage path, then its rows up to the next #name or
  // #storage; a pool's storage needs access paths, a turntable's does not.
  bool ReadStorage(Pool& pool, std::size_t& row) {
    if (!HasValue(row)) return Fail(row, PoolFault::StorageWithoutValue);
    const std::size_t storageRow = row;
    ++row;
    // The fault names the #storage row itself, as `row` already points past the last line.
    if (row >= cells_.Rows()) return Fail(storageRow, PoolFault::StorageOnLastLine);
    std::vector<PoolPath> paths{PoolPath{true, std::u16string(cells_.Cell(storageRow, 1)), storageRow}};
    bool access = false;
    while (row < cells_.Rows()) {
      if (RowIs(cells_, row, u"#name") || RowIs(cells_, row, u"#storage")) break;
      if (RowIs(cells_, row, u"#access")) {
        // Every cell up to the first empty one.
        for (std::size_t c = 1; c < cells_.CellCount(row) && !cells_.Cell(row, c).empty(); ++c) {
          paths.push_back(PoolPath{false, std::u16string(cells_.Cell(row, c)), row});
          access = true;
        }
      }
      ++row;
    }
    // One storage without an access path marks the whole pool, and a later storage that has some
    // does not clear the mark. The storage path is still kept.
    if (!turntables_ && !access) pool.Invalid = PoolInvalid::NoAccess;
    pool.Paths.insert(pool.Paths.end(), paths.begin(), paths.end());
    return true;
  }

  const CellTable& cells_;
  PoolFile& file_;
  bool turntables_;
};

PoolFile ReadPools(std::u16string text, bool turntables) {
  PoolFile file;
  // The separator has to be taken before the text is moved into the table. Without one the file
  // comes back with no pools and no fault, and Separator 0 tells it from a file that merely holds
  // none.
  file.Separator = TableSeparator(text);
  if (file.Separator == 0) return file;
  const CellTable cells(std::move(text), file.Separator);
  PoolReader(cells, file, turntables).Read();
  return file;
}

}  // namespace

// The separator is the text's own first character, which makes the first cell of the first row
// empty. In ";A;B" it is ";". An empty text or any other first character gives 0.
char16_t TableSeparator(std::u16string_view text) {
  if (text.empty()) return 0;
  const char16_t first = text.front();
  return first == u';' || first == u',' || first == u'\t' ? first : char16_t{0};
}

// Goes over the text twice, first to count and reserve, then to fill. For each line starts_ holds
// the start of each cell and then one entry past the line's end. ";a\r\n;b" gives starts 0, 1, 3,
// 4, 5, 7 and firstCell_ 0, 3, 6. Positions are kept instead of views, so they stay right when the
// table and its text are moved.
CellTable::CellTable(std::u16string text, char16_t separator) : text_(std::move(text)) {
  const std::u16string_view all = text_;
  std::size_t lines = 0;
  std::size_t separators = 0;
  for (std::size_t at = 0; at < all.size(); ++lines) {
    const auto [end, next] = LineAt(all, at);
    separators += static_cast<std::size_t>(std::count(all.begin() + at, all.begin() + end, separator));
    at = next;
  }
  firstCell_.reserve(lines + 1);
  starts_.reserve(separators + 2 * lines);
  for (std::size_t at = 0; at < all.size();) {
    const auto [end, next] = LineAt(all, at);
    firstCell_.push_back(static_cast<std::uint32_t>(starts_.size()));
    starts_.push_back(static_cast<std::uint32_t>(at));
    for (std::size_t i = at; i < end; ++i) {
      if (all[i] == separator) starts_.push_back(static_cast<std::uint32_t>(i + 1));
    }
    // This entry stands where the next cell would start had a separator followed, so the last
    // cell's length is worked out like the others. An empty line still gets one empty cell.
    starts_.push_back(static_cast<std::uint32_t>(end + 1));
    at = next;
  }
  firstCell_.push_back(static_cast<std::uint32_t>(starts_.size()));
}

std::size_t CellTable::CellCount(std::size_t row) const {
  // The entry past the line's end is no cell, hence the minus one: 3 - 0 - 1 = 2 cells for ";a". A
  // row past the last has none, which also lets RawCell return empty text for it.
  return row < Rows() ? firstCell_[row + 1] - firstCell_[row] - 1 : 0;
}

std::u16string_view CellTable::RawCell(std::size_t row, std::size_t cell) const {
  if (cell >= CellCount(row)) return {};
  const std::size_t at = firstCell_[row] + cell;
  // A cell ends one character before the next start, where the separator is. In ";a" cell 1 runs
  // from 1 with length 3 - 1 - 1 = 1.
  return std::u16string_view(text_).substr(starts_[at], starts_[at + 1] - 1 - starts_[at]);
}

std::u16string_view CellTable::Line(std::size_t row) const {
  if (row >= Rows()) return {};
  const std::size_t first = starts_[firstCell_[row]];
  const std::size_t end = starts_[firstCell_[row + 1] - 1] - 1;
  return std::u16string_view(text_).substr(first, end - first);
}

std::optional<std::u16string_view> Timetable::DescriptionCell() const {
  // Nothing means that there is no comment row or no comment column, which is different from a
  // description cell that is there but empty.
  if (CommentRow == None || CommentColumn == None) return std::nullopt;
  return Cells.Cell(CommentRow, CommentColumn);
}

// Gives the train's own cell, followed by its continuation cells that are not empty, each after a
// space: "A", "", "+B" give "A +B". The result is a view into `scratch` once something was joined,
// so it lasts only until the caller uses that buffer again. A static train's start cell reads as
// "$static" whatever the file says.
std::u16string_view Timetable::TrainCell(const TimetableTrain& train, std::size_t row, std::u16string& scratch) const {
  if (row == None) return {};
  if (train.Static && row == StartRow) return u"$static";
  const std::u16string_view own = Cells.Cell(row, train.Column);
  // ConcatTrainStrings joins rows 1 to the one before the last.
  if (train.Continued == 0 || row == 0 || row + 1 >= Cells.Rows()) return own;
  bool joined = false;
  for (std::size_t k = 1; k <= train.Continued; ++k) {
    const std::u16string_view more = Cells.Cell(row, train.Column + k);
    if (more.empty()) continue;
    if (!joined) scratch.assign(own);
    joined = true;
    scratch.push_back(u' ');
    scratch.append(more);
  }
  return joined ? std::u16string_view(scratch) : own;
}

// The kinds and trains have to be known before FindShortRow, which depends on them. A text without
// a separator gives a table with nothing read and no missing rows listed, so Separator has to be
// looked at first.
Timetable ReadTimetable(std::u16string text) {
  Timetable table;
  table.Separator = TableSeparator(text);
  if (table.Separator == 0) return table;
  table.Cells = CellTable(std::move(text), table.Separator);
  ReadColumns(table);
  ReadRows(table);
  if (table.PathRow == None) table.MissingRows.push_back(u"#path");
  if (table.ConsistRow == None) table.MissingRows.push_back(u"#consist");
  if (table.StartRow == None) table.MissingRows.push_back(u"#start");
  // A file without its three rows gives no train, and reads nothing more.
  if (table.MissingRows.empty()) table.FirstShortRow = FindShortRow(table);
  return table;
}

// Follows the menu's reading, which differs from ReadTimetable's: it works on raw cells, so a
// header of one space is a train here, and it leaves static trains out. It stops at the first row
// that fails and keeps what it had found by then.
MenuReading ReadAsMenu(const Timetable& table) {
  MenuReading menu;
  const CellTable& cells = table.Cells;
  std::vector<std::size_t> trains;
  std::size_t commentColumn = None;
  for (std::size_t c = 1; c < cells.CellCount(0); ++c) {
    const std::u16string_view header = cells.RawCell(0, c);
    if (FoldEqual(header, u"#comment")) {
      if (commentColumn == None) commentColumn = c;
    } else if (!header.empty() && FoldCase(header).find(u"$STATIC") == std::u16string::npos) {
      trains.push_back(c);
    }
  }
  const auto readsEveryTrain = [&](std::size_t row) {
    return std::all_of(trains.begin(), trains.end(), [&](std::size_t c) { return c < cells.CellCount(row); });
  };
  bool path = false, consist = false, start = false, briefing = false;
  // Rows below the one that completes all five finds are not looked at, so a short row there does
  // no harm. Without a #comment column the description is never found and the loop goes on to the
  // last row.
  for (std::size_t r = 1; r < cells.Rows() && !(menu.Description && path && consist && start && briefing); ++r) {
    const std::u16string_view first = cells.RawCell(r, 0);
    bool fails = false;
    if (!menu.Description && commentColumn != None && FoldEqual(first, u"#comment")) {
      fails = commentColumn >= cells.CellCount(r);
      if (!fails) menu.Description = cells.RawCell(r, commentColumn);
    }
    if (!fails && !path) {
      const std::u16string_view trimmed = TrimCell(first);
      // Until #path is found, each row's trimmed first cell needs five characters, so an empty one
      // or "Lea" above the #path row fails the file. Below it they pass. Only the first five
      // characters are compared, so "#pathx" counts as the path row.
      fails = trimmed.size() < 5;
      path = !fails && FoldEqual(trimmed.substr(0, 5), u"#path");
      fails = fails || (path && !readsEveryTrain(r));
    }
    if (!fails && !consist && FoldEqual(first, u"#consist")) {
      consist = true;
      fails = !readsEveryTrain(r) || std::any_of(trains.begin(), trains.end(), [&](std::size_t c) {
                return MenuConsistThrows(cells.RawCell(r, c));
              });
    }
    if (!fails && !start && FoldEqual(first, u"#start")) {
      start = true;
      fails = !readsEveryTrain(r);
    }
    if (!fails && !briefing && FoldEqual(first, u"#briefing")) {
      briefing = true;
      // Asks for a second cell even when the table has no train to read.
      fails = cells.CellCount(r) < 2 || !readsEveryTrain(r);
    }
    if (fails) {
      menu.FailedRow = r;
      return menu;
    }
  }
  return menu;
}

MenuProblem MenuStartProblem(const Timetable& table, const TimetableTrain& train, const MenuReading& menu,
                             std::u16string_view description) {
  const std::u16string_view header = table.RawName(train);
  const auto has = [](std::u16string_view text, char16_t c) { return text.find(c) != std::u16string_view::npos; };
  // The first problem found is the one returned. A failed row comes first since a description may
  // have been read before the failure, and the description is tested for being there before it is
  // compared.
  if (menu.FailedRow) return MenuProblem::Unreadable;
  if (!menu.Description) return MenuProblem::NoDescription;
  if (*menu.Description != description) return MenuProblem::OtherDescription;
  if (has(description, u':')) return MenuProblem::ColonInDescription;
  if (has(header, u':')) return MenuProblem::ColonInName;
  if (has(header, u'"') || has(description, u'"')) return MenuProblem::Quote;
  if (header.ends_with(u'\\')) return MenuProblem::Backslash;
  if (header != table.Name(train)) return MenuProblem::Spaces;
  return MenuProblem::None;
}

PoolFile ReadPoolFile(std::u16string text) { return ReadPools(std::move(text), false); }

PoolFile ReadTurntableFile(std::u16string text) { return ReadPools(std::move(text), true); }

// Each line starting with "#" may give the description, and the others are file names, kept as
// written without trimming. "#", "#Day", "#Night" give "Day": a bare "#" does not settle it, and
// the first one with text does.
TimetableGroup ReadTimetableGroup(std::u16string_view text) {
  TimetableGroup group;
  bool described = false;
  std::size_t start = 0;
  // Runs one step past the text so that a last line without an ending is taken as well. The "\n"
  // of a "\r\n" closes an empty line, which is skipped below.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsLineEnd(text[i])) continue;
    const std::u16string_view line = text.substr(start, i - start);
    start = i + 1;
    if (line.empty()) continue;
    if (line.front() == u'#') {
      if (!described) group.Description = line.substr(1);
      described = !group.Description.empty();
    } else {
      group.Files.emplace_back(line);
    }
  }
  return group;
}

}  // namespace norwelt
