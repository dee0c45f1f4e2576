// The suggestions of a run, item by item.
#include "cli/Hints.h"

namespace norwelt::cli {

void Hints::Note(const RouteResult& route) {
  if (enabled_) suggestions_.TakeHeldListings(route.Layout);
}

void Hints::Resolve(const std::vector<RouteResult>& routes) {
  if (!enabled_) return;
  for (const RouteResult& route : routes) {
    for (const ActivityFindings& activity : route.Findings.Activities) {
      for (const MissingItem& item : activity.Missing) {
        const auto [at, added] = known_.try_emplace(InstallationItemKey(item, route.Layout));
        if (added) at->second = suggestions_.For(item, route.Layout);
      }
    }
  }
}

const std::vector<Suggestion>& Hints::For(const MissingItem& item, const RouteLayout& route) const {
  static const std::vector<Suggestion> none;
  const auto found = known_.find(InstallationItemKey(item, route));
  return found != known_.end() ? found->second : none;
}

}  // namespace norwelt::cli
