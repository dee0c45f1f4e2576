// Fuzz target: a file's bytes read as an Open Rails timetable, pool file
// and group file, and every cell a train gives through the path, consist and
// command cutters: nothing may crash, and what is cut lies in its cell.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/TextCodec.h"
#include "engine/timetables/TimetableCells.h"
#include "engine/timetables/TimetableReader.h"

namespace {

using namespace norwelt;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::vector<std::u16string_view> LinesOf(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' || text[i] == u'\r') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void CutCell(std::u16string_view cell) {
  const std::u16string_view path = PathNameOf(cell);
  Check(path.size() <= cell.size());
  const ConsistList consists = SplitConsists(cell);
  for (const ConsistPart& part : consists.Parts) Check(part.Name.size() <= cell.size());
  Check(consists.Dropped.size() <= cell.size());
  for (const CommandReference& reference : CommandReferences(cell)) {
    Check(reference.Name.size() <= cell.size() && reference.Command.size() <= cell.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::u16string_view> lines = LinesOf(text);

  const Timetable timetable = ReadTimetable(lines);
  // A file Open Rails cannot read gives no train.
  Check(timetable.Separator != 0 || timetable.Trains.empty());
  for (const TimetableTrain& train : timetable.Trains) {
    CutCell(train.PathCell);
    CutCell(train.ConsistCell);
    for (const std::u16string& cell : train.CommandCells) CutCell(cell);
  }
  const PoolFile pools = ReadPoolFile(lines);
  Check(pools.Separator != 0 || pools.Pools.empty());
  const TimetableGroup group = ReadTimetableGroup(lines);
  Check(group.Files.size() <= lines.size());
  return 0;
}
