// Reading Open Rails' character-separated files, once decoded: a
// timetable's rows, columns and trains, a pool or turntable file's pools
// with their paths, and a group file's timetables. Nothing here touches a
// file: text in, data out. Each rule follows the Open Rails function that
// reads the same thing, named beside it.
//
// A table keeps its decoded text, and its cells are places in that text,
// never strings of their own: a file costs its text and four bytes a cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timetables/TrimCell.h"

namespace norwelt {

// The separator a character-separated text starts with, or 0 when its first
// character is none of ";", "," and tab, or it has none
// (TimetableReader(string filePath)): Open Rails cannot read it.
char16_t TableSeparator(std::u16string_view text);

// A decoded text cut into lines (at CR LF, LF or a lone CR, as
// StreamReader.ReadLine cuts them) and each line into cells at a separator
// (String.Split: quotes are plain characters).
class CellTable {
 public:
  CellTable() = default;
  // The text must hold fewer than 2^32 - 2 units: files are read up to
  // MaxTextFileBytes.
  CellTable(std::u16string text, char16_t separator);

  std::size_t Rows() const { return firstCell_.empty() ? 0 : firstCell_.size() - 1; }
  std::size_t CellCount(std::size_t row) const;
  // A cell as written, or an empty text past the row's end.
  std::u16string_view RawCell(std::size_t row, std::size_t cell) const;
  // The same trimmed, as TimetableReader keeps every cell.
  std::u16string_view Cell(std::size_t row, std::size_t cell) const { return TrimCell(RawCell(row, cell)); }
  // The whole line.
  std::u16string_view Line(std::size_t row) const;

 private:
  std::u16string text_;
  // For each row, the place in starts_ of its first cell, and one more.
  std::vector<std::uint32_t> firstCell_;
  // Each row's cells' starts, then one past its line's end.
  std::vector<std::uint32_t> starts_;
};

// ConvertFileContents' kinds of rows and of columns.
enum class RowKind : std::uint8_t {
  TrainInfo,  // the header row, and a speed row after the first one
  Station,
  AddStation,  // an empty first cell right after a station row: read by no train
  Consist,
  Path,
  Start,
  Dispose,
  Direction,
  Note,
  RestartDelay,
  Speed,
  Comment,  // #comment, and an empty first cell after any other row
  Briefing,
  Invalid,  // "#" and a word that is no keyword
};

enum class ColumnKind : std::uint8_t { Station, AddStation, Comment, Train, TrainAdd, Invalid };

struct TimetableTrain {
  std::size_t Column = 0;
  // The columns right after it with an empty header, joined to its cells.
  std::size_t Continued = 0;
  // Its header holds "$static", letter case aside.
  bool Static = false;
};

// A cell that Open Rails indexes past the end of its row: an
// IndexOutOfRangeException, and the timetable cannot be run.
struct ShortRow {
  std::size_t Row = 0;  // from 0, the header row being 0
  std::size_t Column = 0;
  // The train whose reading indexes it, or none for the file's own reading
  // (its description, the stations' added columns).
  std::optional<std::size_t> Train;
};

struct Timetable {
  static constexpr std::size_t None = static_cast<std::size_t>(-1);

  // 0 when Open Rails cannot read the file; then nothing else is read.
  char16_t Separator = 0;
  CellTable Cells;
  std::vector<RowKind> Rows;
  std::vector<ColumnKind> Columns;
  // Each station row's station, numbered from 1 by its name (the text
  // before any "$", trimmed, letter case aside); 0 for every other row.
  std::vector<std::uint32_t> StationOf;
  std::size_t StationCount = 0;
  // The last row of each kind holds; the first #comment row and column
  // give the description.
  std::size_t PathRow = None, ConsistRow = None, StartRow = None, DisposeRow = None, BriefingRow = None;
  std::size_t CommentRow = None, CommentColumn = None;
  // Of "#path", "#consist" and "#start", the rows the file lacks: it then
  // gives no train.
  std::vector<std::u16string_view> MissingRows;
  std::vector<TimetableTrain> Trains;
  // The first cell indexed past its row's end, as Open Rails reads the file
  // and builds its trains in column order. Building stops where a train's
  // path or consist cell is empty, or its consist cell names no consist
  // (BuildTrain); a consist file that cannot be loaded is taken as there,
  // since the user is told to fetch it.
  std::optional<ShortRow> FirstShortRow;

  // The file gives trains: it has its three rows.
  bool GivesTrains() const { return Separator != 0 && MissingRows.empty(); }
  // The train's header, trimmed (TTTrainInfo's Name), and as written.
  std::u16string_view Name(const TimetableTrain& train) const { return Cells.Cell(0, train.Column); }
  std::u16string_view RawName(const TimetableTrain& train) const { return Cells.RawCell(0, train.Column); }
  // The cell where the first #comment row meets the first #comment column,
  // when there are both.
  std::optional<std::u16string_view> DescriptionCell() const;
  // The train's cell in `row` as BuildTrain reads it: its continued
  // columns' cells joined to it with a space on every row but the file's
  // last (ConcatTrainStrings), and "$static" in the #start row of a static
  // train. `scratch` holds a joined cell.
  std::u16string_view TrainCell(const TimetableTrain& train, std::size_t row, std::u16string& scratch) const;
  // The same without the join: the cell read where a row is short.
  bool HasCell(std::size_t row, std::size_t column) const { return column < Cells.CellCount(row); }
};

// A timetable's decoded text.
Timetable ReadTimetable(std::u16string text);

// The Open Rails menu's own reading of a timetable
// (TimetableFileLite.TTFilePreliminaryRead), on its cells as written: the
// header's columns ("#comment" as written, any other non-empty header
// without "$static" offered as a train), then row by row until it has the
// description, #path, #consist, #start and #briefing rows. It throws where
// a row before the #path row has a first cell shorter than five
// characters, where a row it reads lacks a train's cell, where a #consist
// cell is empty or holds a "$" word shorter than "$reverse"
// (ExtractConsist): the menu then shows "<load error>" and starts none of
// its trains.
struct MenuReading {
  std::optional<std::size_t> FailedRow;
  // The description it passes, or none: it then passes the file's path.
  std::optional<std::u16string_view> Description;
};

MenuReading ReadAsMenu(const Timetable& table);

// Why the menu's player argument, "description:train" (Menu/Program.cs),
// names no train that the loader finds (GetPlayerTrain: split at ":",
// both parts compared exactly with the trimmed description and header),
// for a train of the table that Open Rails builds.
enum class MenuProblem {
  None,
  Unreadable,
  NoDescription,
  OtherDescription,
  ColonInDescription,
  ColonInName,
  Quote,      // a '"' breaks the quoted argument
  Backslash,  // a header ending in "\" escapes the closing quote
  Spaces,     // the menu keeps the spaces around the header
};

MenuProblem MenuStartProblem(const Timetable& table, const TimetableTrain& train, const MenuReading& menu,
                             std::u16string_view description);

// A pool file (PoolInfo.ProcessPools, TimetablePool, ExtractStorage) or a
// turntable file (TimetableTurntablePool): "#name" begins a pool, which its
// "#storage" and "#access" rows give paths.
struct PoolPath {
  bool Storage = true;  // otherwise an access path
  std::u16string Name;  // whole, as Open Rails combines it with PATHS
  std::size_t Row = 0;
};

// Why Open Rails takes no pool of it whatever files are there.
enum class PoolInvalid : std::uint8_t {
  None,
  NoName,    // a #storage row (#access, #worldfile of a turntable) before any #name value
  NoAccess,  // a pool's storage without an #access row
};

struct Pool {
  std::u16string Name;  // trimmed; Open Rails names it in lower case
  std::vector<PoolPath> Paths;
  PoolInvalid Invalid = PoolInvalid::None;
};

// Where reading the file throws, and every timetable of the folder fails.
enum class PoolFault : std::uint8_t {
  NameWithoutValue,     // "#name" alone: inputLine[1]
  StorageWithoutValue,  // "#storage" alone
  StorageOnLastLine,    // ExtractStorage reads the line after it
  RowWithoutValue,      // a turntable's row that reads its value even in its catch
};

struct PoolFileFault {
  std::size_t Row = 0;
  PoolFault What = PoolFault::NameWithoutValue;
};

struct PoolFile {
  char16_t Separator = 0;
  std::vector<Pool> Pools;
  std::optional<PoolFileFault> Fault;
};

PoolFile ReadPoolFile(std::u16string text);
PoolFile ReadTurntableFile(std::u16string text);

// A group file (TimetableGroupFileUtilities.ReadMultiTTFiles): its text
// cut at every CR and LF, empty pieces dropped; a piece that starts with
// "#" is a comment, the first non-empty one after its "#" the description;
// every other names a timetable, as written (not trimmed), relative to the
// group's folder.
struct TimetableGroup {
  std::u16string Description;
  std::vector<std::u16string> Files;
};

TimetableGroup ReadTimetableGroup(std::u16string_view text);

}  // namespace norwelt
