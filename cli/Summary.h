// The whole answer of a route's run at once: the activities that cannot be
// played, each with what it misses, and the missing files, each once, the
// most needed first, with where each may already be: the list of what to
// fetch. In French for people, and as one JSON document for other tools.
#pragma once

#include <string>
#include <vector>

#include "Hints.h"
#include "RouteResult.h"
#include "SummaryParts.h"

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
std::vector<std::u16string> SummaryLines(const RouteResult& route, const Hints& hints);

// The route's document, the schema the README gives; with the candidates
// of each missing file when the hints are on.
Json RouteDocument(const RouteResult& route, const Hints& hints);
// The same as JSON text (UTF-8).
std::string SummaryJson(const RouteResult& route, const Hints& hints);

}  // namespace norwelt::cli
