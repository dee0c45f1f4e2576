// Reading Open Rails' character-separated files, once decoded into lines:
// a timetable's trains with the cells that name what each one needs, a
// pool file's pools with their paths, and a group file's timetables.
// Nothing here touches a file: lines in, data out.
//
// A timetable is a table written by a spreadsheet. Its separator is the
// file's first character (";", "," or a tab; the top-left cell is empty),
// its cells are trimmed, and quotes are plain characters: they neither
// group a separator into a cell nor leave it. The first row names the
// columns (a train each, "#comment" columns aside, an empty header going on
// with the column on its left); the first cell of every other row tells
// what the row holds, letter case aside, an empty one going on with the row
// above.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norwelt {

// The separator a character-separated file starts with, or 0 when its
// first character is none of ";", "," and tab: Open Rails cannot read it.
char16_t TableSeparator(std::u16string_view firstLine);

// A row header's keyword: the text before any "/" qualifier, trimmed, its
// letter case folded as names' is ("#Path /binary" is "#PATH").
std::u16string RowKeyword(std::u16string_view cell);

struct TimetableTrain {
  // The column's header, trimmed.
  std::u16string Name;
  // The header holds "$static": a static train, which needs its consist
  // and, when it names one, its path, and which no command can name.
  bool Static = false;
  // The train's cells, its continued columns and rows joined with a space.
  std::u16string PathCell;
  std::u16string ConsistCell;
  // The #start, #note, station and #dispose cells that hold something, in
  // that order (stations in row order): the cells that hold commands.
  std::vector<std::u16string> CommandCells;
};

struct Timetable {
  // 0 when Open Rails cannot read the file.
  char16_t Separator = 0;
  // The cell where the first #comment row meets the first #comment column:
  // the name by which other timetables name this one's trains.
  std::u16string Description;
  // Of "#path", "#consist" and "#start", the rows the file lacks, in that
  // order: without any one of them Open Rails cannot run it.
  std::vector<std::u16string_view> MissingRows;
  std::vector<TimetableTrain> Trains;
};

Timetable ReadTimetable(const std::vector<std::u16string_view>& lines);

// A pool file: one parameter a row, its keyword in the first cell and its
// value in the second; the first row is no parameter. "#name" begins a
// pool, whose "#storage" and "#access" rows name paths.
struct PoolPath {
  bool Storage = true;  // otherwise an access path
  std::u16string Name;  // as a #path cell names it
};

struct Pool {
  std::u16string Name;
  std::vector<PoolPath> Paths;
};

struct PoolFile {
  char16_t Separator = 0;
  std::vector<Pool> Pools;
};

PoolFile ReadPoolFile(const std::vector<std::u16string_view>& lines);

// A group file: a timetable file name a line, relative to the group's own
// folder; a first line that starts with "#" is the group's description.
struct TimetableGroup {
  std::u16string Description;
  std::vector<std::u16string> Files;
};

TimetableGroup ReadTimetableGroup(const std::vector<std::u16string_view>& lines);

}  // namespace norwelt
