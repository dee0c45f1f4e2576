// The whole answer of a run at once: the activities that cannot be played,
// each with what it misses, the timetables' trains that cannot be played,
// each with what it misses, and the missing files, each once, the most
// needed first: the list of what to fetch. In French for people, and as one
// JSON document for other tools.
#pragma once

#include <string>
#include <vector>

#include "CheckRun.h"

namespace norwelt::cli {

// A timetable's train, by the timetable's file and the train's name.
struct TrainRef {
  std::u16string Timetable;
  std::u16string Train;
};

// A missing file with the activities and the trains that need it.
struct NeededItem {
  MissingItem Item;
  std::vector<std::u16string> Activities;
  std::vector<TrainRef> Trains;

  std::size_t Needs() const { return Activities.size() + Trains.size(); }
};

// Each missing item once (the same item as the engine's ItemKey tells it), sorted by how many activities
// and trains need it, most first, then by kind and place.
std::vector<NeededItem> NeededItems(const RunFindings& findings);

// The lines of the French summary, without their line ends.
std::vector<std::u16string> SummaryLines(const CheckRun& run);

// The summary as JSON (UTF-8), the schema the README gives.
std::string SummaryJson(const CheckRun& run);

}  // namespace norwelt::cli
