// Fuzz target: a file's bytes decoded as Open Rails' StreamReader decodes
// them and read as an Open Rails timetable, pool file, turntable file and
// group file, every train's cells read as BuildTrain reads them, the menu's
// own reading, and the cells' cutters: nothing may crash, every view lies
// inside the text it was cut from, and what is cut lies in its cell.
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

void CutCell(std::u16string_view cell) {
  const std::u16string_view path = PathNameOf(cell);
  Check(path.size() <= cell.size());
  const ConsistList consists = SplitConsists(cell);
  for (const ConsistPart& part : consists.Parts) Check(part.Name.size() <= cell.size());
  Check(consists.Dropped.size() <= cell.size());
  const TrainCommand command = ReadCommand(cell);
  const auto inside = [&](std::u16string_view view) {
    Check(view.empty() || (view.data() >= cell.data() && view.data() + view.size() <= cell.data() + cell.size()));
  };
  inside(command.Token);
  if (command.Values) {
    for (const std::u16string_view value : *command.Values) inside(value);
  }
  if (command.Qualifiers) {
    for (const CommandQualifier& qualifier : *command.Qualifiers) {
      inside(qualifier.Name);
      for (const std::u16string_view value : qualifier.Values) inside(value);
    }
  }
  ReadsAsTimeSpan(cell);
  RelativeNameOf(cell);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StreamReaderText decoded;
  DecodeAsStreamReader(std::string_view(reinterpret_cast<const char*>(data), size), decoded);
  const std::u16string& text = decoded.Text;

  const Timetable timetable = ReadTimetable(text);
  // A file Open Rails cannot read gives no train.
  Check(timetable.Separator != 0 || timetable.Trains.empty());
  Check(timetable.Rows.size() == timetable.Cells.Rows());
  if (timetable.FirstShortRow) Check(!timetable.HasCell(timetable.FirstShortRow->Row, timetable.FirstShortRow->Column));
  const MenuReading menu = ReadAsMenu(timetable);
  const std::u16string description(timetable.DescriptionCell().value_or(u""));
  TrainCellReader trains(timetable, description, [](std::u16string_view name) { return name.size() % 2 == 0; });
  std::u16string scratch;
  for (std::size_t t = 0; t < timetable.Trains.size(); ++t) {
    const TimetableTrain& train = timetable.Trains[t];
    for (std::size_t row = 0; row < timetable.Cells.Rows(); ++row) CutCell(timetable.TrainCell(train, row, scratch));
    const TrainReading reading = trains.Read(t);
    Check(reading.PathName.size() <= reading.PathCell.size());
    for (const CommandReference& reference : reading.References) Check(!reference.Command.empty());
    for (const CellFault& fault : reading.Faults) Check(fault.Row < timetable.Cells.Rows());
    MenuStartProblem(timetable, train, menu, description);
    TrainBuilds(timetable, train);
  }
  const PoolFile pools = ReadPoolFile(text);
  Check(pools.Separator != 0 || pools.Pools.empty());
  const PoolFile turntables = ReadTurntableFile(text);
  Check(turntables.Separator != 0 || turntables.Pools.empty());
  const TimetableGroup group = ReadTimetableGroup(text);
  Check(group.Files.size() <= text.size());
  return 0;
}
