// The suggestions of a run, item by item.
#include "cli/Hints.h"

namespace norwelt::cli {

// Holds the suggestions of a run in two maps, one for items and one for cars' files, both filled
// by Resolve and only read by For. A need that was not resolved, or any need when switched off,
// gets a shared empty list. Each need's Route must be an index into the `routes` passed with it.
void Hints::Note(const RouteResult& route) {
  if (enabled_) suggestions_.TakeHeldListings(route.Layout);
}

void Hints::Resolve(const std::vector<Need>& needs, std::span<const RouteResult> routes) {
  if (!enabled_) return;
  for (const Need& need : needs) {
    // An existing key is left alone, so needs with the same key cost one search, and a search that
    // found nothing is not repeated.
    const auto [at, added] = known_.try_emplace(KeyOf(need, routes));
    if (added) at->second = suggestions_.For(need.Item, routes[need.Route].Layout);
  }
}

const std::vector<Suggestion>& Hints::For(const Need& need, std::span<const RouteResult> routes) const {
  static const std::vector<Suggestion> none;
  const auto found = known_.find(KeyOf(need, routes));
  return found != known_.end() ? found->second : none;
}

void Hints::Resolve(const std::vector<CarFileNeed>& needs, std::span<const RouteResult> routes) {
  if (!enabled_) return;
  for (const CarFileNeed& need : needs) {
    const auto [at, added] = knownFiles_.try_emplace(KeyOf(need, routes));
    if (added) at->second = suggestions_.ForCarFile(routes[need.Route].Layout.SimulatorRoot, need.Path);
  }
}

const std::vector<FileSuggestion>& Hints::For(const CarFileNeed& need, std::span<const RouteResult> routes) const {
  static const std::vector<FileSuggestion> none;
  const auto found = knownFiles_.find(KeyOf(need, routes));
  return found != knownFiles_.end() ? found->second : none;
}

}  // namespace norwelt::cli
