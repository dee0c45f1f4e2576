// The whole answer of a run at once: the activities that cannot be played,
// each with what it misses, and the missing files, each once, the most
// needed first: the list of what to fetch. In French for people, and as one
// JSON document for other tools.
#pragma once

#include <string>
#include <vector>

#include "CheckRun.h"

namespace norwelt::cli {

// A missing file with the activities that need it.
struct NeededItem {
  MissingItem Item;
  std::vector<std::u16string> Activities;
};

// Each missing item once (the same item as the engine's ItemKey tells it), sorted by how many activities
// need it, most first, then by kind and place.
std::vector<NeededItem> NeededItems(const RunFindings& findings);

// The lines of the French summary, without their line ends.
std::vector<std::u16string> SummaryLines(const CheckRun& run);

// The summary as JSON (UTF-8), the schema the README gives.
std::string SummaryJson(const CheckRun& run);

}  // namespace norwelt::cli
