// Recording a check and saying it again.
#include "engine/timetables/CheckReplay.h"

#include <algorithm>

#include "engine/run/Report.h"

namespace norwelt {
namespace {

// The counters of a tally, so that differences and sums go over all six.
constexpr std::uint64_t RunTally::*Counters[] = {&RunTally::Activities, &RunTally::Paths,
                                                 &RunTally::Services,   &RunTally::Consists,
                                                 &RunTally::Locomotives, &RunTally::Wagons};

}  // namespace

// Copies the tally before the check runs, as the base for the destructor's difference. The
// record's address stays good while nested checks add keys, because an unordered_map does not move
// its elements.
CheckReplay::Recorder::Recorder(CheckRun& run, FindingsTarget& findings, CheckRecord& record)
    : run_(run), findings_(findings), record_(record), before_(run.Tally) {
  run_.Recordings.push_back(&record_);
}

// Runs even when the check throws. With 40 wagons counted before and 52 after, the record keeps
// 12, including those of nested checks.
CheckReplay::Recorder::~Recorder() {
  std::erase(run_.Recordings, &record_);
  for (const auto counter : Counters) record_.Counted.*counter = run_.Tally.*counter - before_.*counter;
}

// The record takes its copy first, since the item is moved away on the next line.
void CheckReplay::Recorder::NoteMissing(MissingItem item) {
  record_.Missing.push_back(item);
  findings_.NoteMissing(std::move(item));
}

void CheckReplay::Recorder::NoteUnreadable(MissingItem item) {
  record_.Unreadable.push_back(item);
  findings_.NoteUnreadable(std::move(item));
}

// Copies the names into strings of the record's own, which must last until later replays.
void CheckReplay::Recorder::NoteCar(const CarSeen& car) {
  record_.Cars.push_back({car.Kind, std::u16string(car.Folder), std::u16string(car.File), car.Line});
  findings_.NoteCar(car);
}

void CheckReplay::Replay(CheckRun& run, FindingsTarget& findings, const CheckRecord& record, Field field,
                         const std::u16string& key) {
  run.Display.ShowField(field, key);
  // Added to the run's tally itself, so a Recorder alive around this replay finds them in its own
  // difference.
  for (const auto counter : Counters) run.Tally.*counter += record.Counted.*counter;
  for (const std::u16string& line : record.Lines) LogMessage(run, line);
  for (const MissingItem& item : record.Missing) findings.NoteMissing(item);
  for (const MissingItem& item : record.Unreadable) findings.NoteUnreadable(item);
  for (const CheckRecord::Car& car : record.Cars) findings.NoteCar({car.Kind, car.Folder, car.File, car.Line});
}

}  // namespace norwelt
