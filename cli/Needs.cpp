// The one list of what the routes checked need.
#include "cli/Needs.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/files/Names.h"

namespace norwelt::cli {

std::u16string KeyOf(const Need& need, std::span<const RouteResult> routes) {
  const RouteResult& route = routes[need.Route];
  return InstallationItemKey(need.Item, route.RoutePlace, route.TrainsPlace);
}

std::vector<Need> NeedsOf(std::span<const RouteResult> routes) {
  std::vector<Need> needs;
  std::unordered_map<std::u16string, std::size_t> known;
  // Beside each item, the consists it names, for GatherConsists.
  std::vector<std::unordered_set<std::u16string>> consists;
  for (std::size_t r = 0; r < routes.size(); ++r) {
    const RouteResult& route = routes[r];
    // The route's own part of the item's needs, made at its first need.
    const auto note = [&](const MissingItem& item) -> Need::RouteNeed& {
      const auto [at, added] =
          known.emplace(InstallationItemKey(item, route.RoutePlace, route.TrainsPlace), needs.size());
      if (added) {
        needs.push_back(Need{item, r, {}, 0, 0});
        consists.emplace_back(item.Consists.begin(), item.Consists.end());
      } else {
        GatherConsists(needs[at->second].Item, item, consists[at->second]);
      }
      Need& need = needs[at->second];
      if (need.Routes.empty() || need.Routes.back().Route != r) need.Routes.push_back({r, {}, {}});
      return need.Routes.back();
    };
    for (const ActivityFindings& activity : route.Findings.Activities) {
      for (const MissingItem& item : activity.Missing) {
        std::vector<std::u16string>& who = note(item).Activities;
        if (who.empty() || who.back() != activity.File) who.push_back(activity.File);
      }
    }
    // A train notes each item once.
    for (const TimetableFindings& timetable : route.Findings.Timetables) {
      for (const TrainFindings& train : timetable.Trains) {
        for (const MissingItem& item : train.Missing) note(item).Trains.push_back(TrainRef{timetable.File, train.Name});
      }
    }
  }
  for (Need& need : needs) {
    for (const Need::RouteNeed& route : need.Routes) {
      need.ActivityCount += route.Activities.size();
      need.TrainCount += route.Trains.size();
    }
  }
  std::stable_sort(needs.begin(), needs.end(), [&](const Need& a, const Need& b) {
    if (a.Routes.size() != b.Routes.size()) return a.Routes.size() > b.Routes.size();
    if (a.Needs() != b.Needs()) return a.Needs() > b.Needs();
    if (a.Item.Kind != b.Item.Kind) return a.Item.Kind < b.Item.Kind;
    if (!FoldEqual(a.Item.Folder, b.Item.Folder)) return NameLess(a.Item.Folder, b.Item.Folder);
    if (!FoldEqual(a.Item.File, b.Item.File)) return NameLess(a.Item.File, b.Item.File);
    return NameLess(routes[a.Route].Name(), routes[b.Route].Name());
  });
  return needs;
}

}  // namespace norwelt::cli
