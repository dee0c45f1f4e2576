// The whole answer of a route's run at once: the activities that cannot be
// played, each with what it misses, the timetables' trains that cannot be
// played, each with what it misses, and the missing files, each once, the
// most needed first, with where each may already be: the list of what to
// fetch. In French for people, and as one JSON document for other tools.
#pragma once

#include <string>
#include <vector>

#include "cli/Hints.h"
#include "cli/RouteResult.h"
#include "cli/SummaryItems.h"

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

// The activities' part, its lines after `indent`: those that cannot be
// played, each with what it misses, then those that could not all be
// checked; or that all are playable, or that there are none.
void AddActivityLines(std::vector<std::u16string>& lines, const RunFindings& findings, std::u16string_view route,
                      std::u16string_view indent);

// "A, B (x.timetable-or), C (y.timetable-or)": each timetable's trains
// together, the timetable named after its last.
std::u16string TrainsText(const std::vector<TrainRef>& trains);

// The lines of the French summary, without their line ends, with the
// candidates of each missing file when the hints are on.
std::vector<std::u16string> SummaryLines(const RouteResult& route, const Hints& hints);

// The route's document, the schema the README gives, with the candidates
// of each missing file when the hints are on.
Json RouteDocument(const RouteResult& route, const Hints& hints);
// The same as JSON text (UTF-8).
std::string SummaryJson(const RouteResult& route, const Hints& hints);

}  // namespace norwelt::cli
