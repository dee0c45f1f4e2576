// Each need's pack and units, from the routes' findings.
#include "cli/PackList.h"

#include <unordered_map>

#include "engine/files/Names.h"
#include "engine/files/TextPieces.h"
#include "engine/run/Outcomes.h"

namespace norwelt::cli {
namespace {

// A key's parts joined, each after its length, so that no two lists join alike.
std::u16string Joined(std::initializer_list<std::u16string_view> parts) {
  std::u16string key;
  for (const std::u16string_view part : parts) {
    // The length takes two units, high half first: 5 gives 0 and 5, 70000 gives 1 and 4464. "ab"
    // with "c" and "a" with "bc" therefore make different keys.
    key.push_back(static_cast<char16_t>(part.size() >> 16));
    key.push_back(static_cast<char16_t>(part.size() & 0xFFFF));
    key.append(part);
  }
  return key;
}

// The route's place and not its name, so that two routes of one name keep their units apart.
std::u16string RouteMark(std::size_t route) { return Decimal(route); }

// The activities and trains of the routes, by key, each with its reference.
class UnitTable {
 public:
  // Units with something missing are entered first, while their findings are at hand to tell
  // whether they are blocked: one that would still not be Playable once its files are fetched is
  // not brought back by any pack.
  explicit UnitTable(std::span<const RouteResult> routes) {
    for (std::size_t r = 0; r < routes.size(); ++r) {
      for (const ActivityFindings& activity : routes[r].Findings.Activities) {
        if (activity.Missing.empty()) continue;
        Add(ActivityKey(r, activity.File), {r, false, activity.File, {}},
            OutcomeOnceFetched(activity) != Outcome::Playable);
      }
      for (const TimetableFindings& timetable : routes[r].Findings.Timetables) {
        for (const TrainFindings& train : timetable.Trains) {
          if (train.Missing.empty()) continue;
          Add(TrainKey(r, timetable.File, train.Name), {r, true, timetable.File, train.Name},
              OutcomeOnceFetched(train, timetable) != Outcome::Playable);
        }
      }
    }
  }

  static std::u16string ActivityKey(std::size_t route, std::u16string_view file) {
    return Joined({RouteMark(route), file});
  }
  static std::u16string TrainKey(std::size_t route, std::u16string_view timetable, std::u16string_view train) {
    return Joined({RouteMark(route), timetable, train});
  }

  // The unit of a key; one that the findings do not hold is added, as
  // blocked by nothing.
  PackUnit UnitOf(std::u16string key, NeedingUnit unit) {
    // A known key gives back the stored unit, with its reference and its blocked mark; the `unit`
    // passed in serves only when the key is new.
    const auto found = byKey_.find(key);
    if (found != byKey_.end()) return found->second;
    return Add(std::move(key), std::move(unit), false);
  }

  // Indexed by PackUnit::Ref, so entries are appended and not reordered.
  std::vector<NeedingUnit> Units;

 private:
  PackUnit Add(std::u16string key, NeedingUnit unit, bool blocked) {
    // Units.size() is read before the push, which makes it the new unit's place. The key is copied
    // here before it is moved into the map.
    PackUnit packUnit{unit.Train, key, Units.size(), blocked};
    Units.push_back(std::move(unit));
    byKey_.emplace(std::move(key), packUnit);
    return packUnit;
  }

  std::unordered_map<std::u16string, PackUnit> byKey_;
};

}  // namespace

PackList PacksOfNeeds(const std::vector<Need>& needs, std::span<const RouteResult> routes) {
  UnitTable units(routes);
  std::vector<PackNeed> packNeeds;
  packNeeds.reserve(needs.size());
  for (const Need& need : needs) {
    const RouteResult& route = routes[need.Route];
    const MissingItem& item = need.Item;
    PackNeed packNeed;
    switch (item.Kind) {
      case MissingKind::Path:
      case MissingKind::Service:
        // The route's author publishes them with the route.
        packNeed.Kind = PackKind::RouteFiles;
        // Paths and services of one route share its place as key, and so make one pack.
        packNeed.PackKey = route.RoutePlace;
        packNeed.PackName = std::u16string(route.Name());
        break;
      case MissingKind::Consist:
        packNeed.Kind = PackKind::Consist;
        // The TRAINS place keeps consists of the same name in two installations apart.
        packNeed.PackKey = Joined({route.TrainsPlace, FoldCase(item.File)});
        packNeed.PackName = ItemPath(item, route.Name(), u'/');
        break;
      case MissingKind::Engine:
      case MissingKind::Wagon:
        packNeed.Kind = PackKind::RollingStockFolder;
        // Engines and wagons of one folder share the key: an engine and two wagons missing from it
        // make one pack of three items.
        packNeed.PackKey = Joined({route.TrainsPlace, FoldCase(item.Folder)});
        packNeed.PackName = ItemFolder(item, route.Name(), u'/');
        break;
    }
    for (const Need::RouteNeed& routeNeed : need.Routes) {
      for (const std::u16string& activity : routeNeed.Activities) {
        packNeed.Units.push_back(
            units.UnitOf(UnitTable::ActivityKey(routeNeed.Route, activity), {routeNeed.Route, false, activity, {}}));
      }
      for (const TrainRef& train : routeNeed.Trains) {
        packNeed.Units.push_back(units.UnitOf(UnitTable::TrainKey(routeNeed.Route, train.Timetable, train.Train),
                                              {routeNeed.Route, true, train.Timetable, train.Train}));
      }
    }
    // One entry per need, in the same order: Pack::Needs holds places in this list that are used
    // as places in `needs`, so skipping an entry would shift them.
    packNeeds.push_back(std::move(packNeed));
  }
  return {PacksOf(packNeeds), std::move(units.Units)};
}

bool FolderMissing(const Pack& pack, const std::vector<Need>& needs) {
  if (pack.Kind != PackKind::RollingStockFolder) return false;
  // `needs` must be the list that the packs were made from. One item whose folder is missing is
  // enough to say so of the pack.
  for (const std::size_t need : pack.Needs) {
    if (needs[need].Item.FolderMissing) return true;
  }
  return false;
}

}  // namespace norwelt::cli
