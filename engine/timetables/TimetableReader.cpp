// The rows and columns of Open Rails' character-separated files.
#include "engine/timetables/TimetableReader.h"

#include <cstddef>
#include <utility>

#include "engine/files/Names.h"
#include "engine/timetables/TrimCell.h"

namespace norwelt {
namespace {

// The trimmed cells of a line, into `cells`.
void SplitCells(std::u16string_view line, char16_t separator, std::vector<std::u16string_view>& cells) {
  cells.clear();
  for (;;) {
    const std::size_t end = line.find(separator);
    cells.push_back(TrimCell(line.substr(0, end)));
    if (end == std::u16string_view::npos) return;
    line.remove_prefix(end + 1);
  }
}

void JoinCell(std::u16string& into, std::u16string_view cell) {
  if (cell.empty()) return;
  if (!into.empty()) into.push_back(u' ');
  into.append(cell);
}

enum class RowKind { Ignored, Path, Consist, Start, Note, Dispose, Station };

RowKind KindOf(std::u16string_view keyword) {
  static const std::pair<std::u16string_view, RowKind> rows[] = {
      {u"#PATH", RowKind::Path},         {u"#CONSIST", RowKind::Consist},     {u"#START", RowKind::Start},
      {u"#NOTE", RowKind::Note},         {u"#DISPOSE", RowKind::Dispose},     {u"#COMMENT", RowKind::Ignored},
      {u"#BRIEFING", RowKind::Ignored},  {u"#RESTARTDELAY", RowKind::Ignored}, {u"#SPEED", RowKind::Ignored},
      {u"#SPEEDMPH", RowKind::Ignored},  {u"#SPEEDKPH", RowKind::Ignored},    {u"#DIRECTION", RowKind::Ignored}};
  for (const auto& [name, kind] : rows) {
    if (keyword == name) return kind;
  }
  // Any other first cell names a station.
  return RowKind::Station;
}

// A train's cells while the table is read.
struct TrainCells {
  std::u16string Path, Consist, Start, Note, Dispose;
  // Each station row's cell, by the row's number.
  std::vector<std::pair<std::size_t, std::u16string>> Stations;

  std::u16string* Of(RowKind kind, std::size_t stationRow) {
    switch (kind) {
      case RowKind::Path: return &Path;
      case RowKind::Consist: return &Consist;
      case RowKind::Start: return &Start;
      case RowKind::Note: return &Note;
      case RowKind::Dispose: return &Dispose;
      case RowKind::Station:
        if (Stations.empty() || Stations.back().first != stationRow) Stations.emplace_back(stationRow, u"");
        return &Stations.back().second;
      case RowKind::Ignored: break;
    }
    return nullptr;
  }
};

constexpr std::ptrdiff_t NoTrain = -1;

}  // namespace

char16_t TableSeparator(std::u16string_view firstLine) {
  if (firstLine.empty()) return 0;
  const char16_t first = firstLine.front();
  return first == u';' || first == u',' || first == u'\t' ? first : char16_t{0};
}

std::u16string RowKeyword(std::u16string_view cell) {
  return FoldCase(TrimCell(cell.substr(0, cell.find(u'/'))));
}

Timetable ReadTimetable(const std::vector<std::u16string_view>& lines) {
  Timetable table;
  if (lines.empty() || (table.Separator = TableSeparator(lines.front())) == 0) return table;

  std::vector<std::u16string_view> cells;
  SplitCells(lines.front(), table.Separator, cells);
  // The train of each column; the first column holds the row headers.
  std::vector<std::ptrdiff_t> trainOf{NoTrain};
  std::ptrdiff_t commentColumn = NoTrain;
  for (std::size_t c = 1; c < cells.size(); ++c) {
    const std::u16string_view header = cells[c];
    if (header.empty()) {
      trainOf.push_back(trainOf.back());
    } else if (RowKeyword(header) == u"#COMMENT") {
      if (commentColumn == NoTrain) commentColumn = static_cast<std::ptrdiff_t>(c);
      trainOf.push_back(NoTrain);
    } else {
      trainOf.push_back(static_cast<std::ptrdiff_t>(table.Trains.size()));
      TimetableTrain& train = table.Trains.emplace_back();
      train.Name = header;
      train.Static = FoldCase(header).find(u"$STATIC") != std::u16string::npos;
    }
  }

  std::vector<TrainCells> trains(table.Trains.size());
  bool pathSeen = false, consistSeen = false, startSeen = false, commentSeen = false;
  RowKind current = RowKind::Ignored;
  std::size_t stationRow = 0;
  for (std::size_t row = 1; row < lines.size(); ++row) {
    SplitCells(lines[row], table.Separator, cells);
    if (!cells.front().empty()) {
      const std::u16string keyword = RowKeyword(cells.front());
      current = KindOf(keyword);
      if (keyword == u"#COMMENT" && !commentSeen) {
        commentSeen = true;
        if (commentColumn != NoTrain && static_cast<std::size_t>(commentColumn) < cells.size()) {
          table.Description = cells[static_cast<std::size_t>(commentColumn)];
        }
      }
      pathSeen = pathSeen || current == RowKind::Path;
      consistSeen = consistSeen || current == RowKind::Consist;
      startSeen = startSeen || current == RowKind::Start;
      if (current == RowKind::Station) {
        stationRow = row;
      } else if (current != RowKind::Ignored) {
        // A row that comes again replaces the earlier one.
        for (TrainCells& train : trains) train.Of(current, stationRow)->clear();
      }
    }
    if (current == RowKind::Ignored) continue;
    for (std::size_t c = 1; c < cells.size(); ++c) {
      // Columns past the header's last have an empty header.
      while (trainOf.size() <= c) trainOf.push_back(trainOf.back());
      if (trainOf[c] == NoTrain || cells[c].empty()) continue;
      JoinCell(*trains[static_cast<std::size_t>(trainOf[c])].Of(current, stationRow), cells[c]);
    }
  }

  if (!pathSeen) table.MissingRows.push_back(u"#path");
  if (!consistSeen) table.MissingRows.push_back(u"#consist");
  if (!startSeen) table.MissingRows.push_back(u"#start");
  for (std::size_t t = 0; t < trains.size(); ++t) {
    TrainCells& cellsOf = trains[t];
    TimetableTrain& train = table.Trains[t];
    train.PathCell = std::move(cellsOf.Path);
    train.ConsistCell = std::move(cellsOf.Consist);
    std::vector<std::u16string>& commands = train.CommandCells;
    if (!cellsOf.Start.empty()) commands.push_back(std::move(cellsOf.Start));
    if (!cellsOf.Note.empty()) commands.push_back(std::move(cellsOf.Note));
    for (auto& [stationRowOf, cell] : cellsOf.Stations) {
      if (!cell.empty()) commands.push_back(std::move(cell));
    }
    if (!cellsOf.Dispose.empty()) commands.push_back(std::move(cellsOf.Dispose));
  }
  return table;
}

PoolFile ReadPoolFile(const std::vector<std::u16string_view>& lines) {
  PoolFile file;
  if (lines.empty() || (file.Separator = TableSeparator(lines.front())) == 0) return file;
  std::vector<std::u16string_view> cells;
  for (std::size_t row = 1; row < lines.size(); ++row) {
    SplitCells(lines[row], file.Separator, cells);
    const std::u16string keyword = RowKeyword(cells.front());
    const std::u16string_view value = cells.size() > 1 ? cells[1] : std::u16string_view();
    if (keyword == u"#NAME") {
      file.Pools.push_back(Pool{std::u16string(value), {}});
    } else if ((keyword == u"#STORAGE" || keyword == u"#ACCESS") && !value.empty() && !file.Pools.empty()) {
      // A path before the first #name belongs to no pool.
      file.Pools.back().Paths.push_back(PoolPath{keyword == u"#STORAGE", std::u16string(value)});
    }
  }
  return file;
}

TimetableGroup ReadTimetableGroup(const std::vector<std::u16string_view>& lines) {
  TimetableGroup group;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u16string_view line = TrimCell(lines[i]);
    if (i == 0 && line.starts_with(u'#')) {
      group.Description = TrimCell(line.substr(1));
    } else if (!line.empty()) {
      group.Files.emplace_back(line);
    }
  }
  return group;
}

}  // namespace norwelt
