// Recording a check and saying it again.
#include "engine/timetables/CheckReplay.h"

#include "engine/run/Report.h"

namespace norwelt {
namespace {

// The counters of a tally, so that differences and sums go over all six.
constexpr std::uint64_t RunTally::*Counters[] = {&RunTally::Activities, &RunTally::Paths,
                                                 &RunTally::Services,   &RunTally::Consists,
                                                 &RunTally::Locomotives, &RunTally::Wagons};

}  // namespace

CheckReplay::Recorder::Recorder(CheckRun& run, CheckRecord& record) : run_(run), record_(record), before_(run.Tally) {
  run_.Recording = &record_;
  run_.Findings.SetCapture(&record_.Missing, &record_.Unreadable);
}

CheckReplay::Recorder::~Recorder() {
  run_.Recording = nullptr;
  run_.Findings.SetCapture(nullptr, nullptr);
  for (const auto counter : Counters) record_.Counted.*counter = run_.Tally.*counter - before_.*counter;
}

void CheckReplay::Replay(CheckRun& run, const CheckRecord& record, Field field, const std::u16string& key) {
  run.Display.ShowField(field, key);
  for (const auto counter : Counters) run.Tally.*counter += record.Counted.*counter;
  for (const std::u16string& line : record.Lines) LogMessage(run, line);
  for (const MissingItem& item : record.Missing) run.Findings.NoteMissing(item);
  for (const MissingItem& item : record.Unreadable) run.Findings.NoteUnreadable(item);
}

}  // namespace norwelt
