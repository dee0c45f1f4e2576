// The one list of what the routes checked need.
#include "cli/Needs.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/files/Names.h"

namespace norwelt::cli {

// A need's key is rebuilt from its item and its first route, so it equals the key under which
// NeedsOf filed that need. `routes` must be the same list in the same order, since need.Route is
// an index into it that is not checked.
std::u16string KeyOf(const Need& need, std::span<const RouteResult> routes) {
  const RouteResult& route = routes[need.Route];
  return InstallationItemKey(need.Item, route.RoutePlace, route.TrainsPlace);
}

std::vector<Need> NeedsOf(std::span<const RouteResult> routes) {
  std::vector<Need> needs;
  // Maps an item's key to its place in `needs`. The places hold while the list is built because
  // needs are only appended; the sort comes after the last lookup.
  std::unordered_map<std::u16string, std::size_t> known;
  // Beside each item, the consists it names, for GatherConsists.
  std::vector<std::unordered_set<std::u16string>> consists;
  for (std::size_t r = 0; r < routes.size(); ++r) {
    const RouteResult& route = routes[r];
    // The route's own part of the item's needs, made at its first need.
    const auto note = [&](const MissingItem& item) -> Need::RouteNeed& {
      // The place offered is needs.size(), where a new need would go; when the key is known,
      // emplace keeps the old entry and `at` points to the need already made.
      const auto [at, added] =
          known.emplace(InstallationItemKey(item, route.RoutePlace, route.TrainsPlace), needs.size());
      if (added) {
        needs.push_back(Need{item, r, {}, 0, 0});
        // Grows in step with `needs`, so that one index serves both.
        consists.emplace_back(item.Consists.begin(), item.Consists.end());
      } else {
        // The need keeps the item as first met and gains the consists that a later mention adds,
        // the set beside it telling which it already has.
        GatherConsists(needs[at->second].Item, item, consists[at->second]);
      }
      Need& need = needs[at->second];
      // Looking at the last entry is enough to have one per route, because the routes are walked
      // in order. The reference returned points into vectors that the next call may reallocate, so
      // it is used at once and not kept.
      if (need.Routes.empty() || need.Routes.back().Route != r) need.Routes.push_back({r, {}, {}});
      return need.Routes.back();
    };
    for (const ActivityFindings& activity : route.Findings.Activities) {
      for (const MissingItem& item : activity.Missing) {
        std::vector<std::u16string>& who = note(item).Activities;
        // An activity's items are noted in a row, so a repeat of its file can only be the last
        // entry.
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
  // Totals are made before the sort, whose comparison reads them through Needs().
  for (Need& need : needs) {
    for (const Need::RouteNeed& route : need.Routes) {
      need.ActivityCount += route.Activities.size();
      need.TrainCount += route.Trains.size();
    }
  }
  // Routes weigh before needs: an item that two routes need for 3 activities comes before one that
  // a single route needs for 50.
  std::stable_sort(needs.begin(), needs.end(), [&](const Need& a, const Need& b) {
    if (a.Routes.size() != b.Routes.size()) return a.Routes.size() > b.Routes.size();
    if (a.Needs() != b.Needs()) return a.Needs() > b.Needs();
    if (a.Item.Kind != b.Item.Kind) return a.Item.Kind < b.Item.Kind;
    // Folders that differ in letter case alone count as equal here, so that the file names decide
    // between them.
    if (!FoldEqual(a.Item.Folder, b.Item.Folder)) return NameLess(a.Item.Folder, b.Item.Folder);
    if (!FoldEqual(a.Item.File, b.Item.File)) return NameLess(a.Item.File, b.Item.File);
    return NameLess(routes[a.Route].Name(), routes[b.Route].Name());
  });
  return needs;
}

namespace {

// A file of a car that the list gives: named, not there, and its absence matters.
bool ToFetch(const StockFileNote& note) { return note.Named && !note.Found && note.What != Consequence::None; }

// What makes b come before a: more routes, then more needs.
template <typename A, typename B>
int Compare(const A& a, const B& b) {
  if (a.Routes.size() != b.Routes.size()) return a.Routes.size() > b.Routes.size() ? -1 : 1;
  if (a.Needs() != b.Needs()) return a.Needs() > b.Needs() ? -1 : 1;
  return 0;
}

}  // namespace

std::u16string KeyOf(const CarFileNeed& need, std::span<const RouteResult> routes) {
  // The place of TRAINS, a null character, one unit for the kind, then the path with its case
  // folded. The same path under two TRAINS folders, or named as two kinds, thus makes two needs.
  std::u16string key = routes[need.Route].TrainsPlace;
  key.push_back(u'\0');
  key.push_back(static_cast<char16_t>(u'A' + static_cast<int>(need.Kind)));
  key += FoldCase(need.Path);
  return key;
}

std::vector<CarFileNeed> CarFileNeedsOf(std::span<const RouteResult> routes) {
  std::vector<CarFileNeed> needs;
  std::unordered_map<std::u16string, std::size_t> known;
  std::vector<std::unordered_set<std::u16string>> cars;
  for (std::size_t r = 0; r < routes.size(); ++r) {
    const RouteResult& route = routes[r];
    const RouteCars& routeCars = route.Findings.Cars;
    // Each file that the effects' cars miss and that gives the effect, with the car.
    const auto each = [&](const StockFindings& stock, const auto& note) {
      // An effect gives its cars by number, an index into the route's list of cars. The callback
      // adds the activity or the train, so that both share this walk.
      for (const TrainEffect& effect : stock.Effects) {
        for (const std::uint32_t number : effect.Cars) {
          const RouteCar& car = routeCars.List[number];
          if (car.Report == nullptr) continue;
          for (const StockFileNote& file : car.Report->Files) {
            // A car's report holds files of several consequences; those that lead to the effect at
            // hand are kept, so a missing sound is not counted under an invisible car.
            if (!ToFetch(file) || file.What != effect.What) continue;
            CarFileNeed probe;
            probe.Kind = file.Kind;
            probe.Path = file.Path;
            probe.Route = r;
            // The key needs the probe's kind, path and route, which are therefore set first. What
            // is not part of the key: the first file met sets it.
            const auto [at, added] = known.emplace(KeyOf(probe, routes), needs.size());
            if (added) {
              probe.What = file.What;
              needs.push_back(std::move(probe));
              cars.emplace_back();
            }
            CarFileNeed& need = needs[at->second];
            // The set holds folded names and the list the first spelling met, so a car named in
            // two letter cases is listed once.
            if (cars[at->second].insert(FoldCase(car.File)).second) need.Cars.push_back(car.File);
            if (need.Routes.empty() || need.Routes.back().Route != r) need.Routes.push_back({r, {}, {}});
            note(need.Routes.back());
          }
        }
      }
    };
    for (const ActivityFindings& activity : route.Findings.Activities) {
      each(activity.Stock, [&](Need::RouteNeed& who) {
        if (who.Activities.empty() || who.Activities.back() != activity.File) who.Activities.push_back(activity.File);
      });
    }
    for (const TimetableFindings& timetable : route.Findings.Timetables) {
      for (const TrainFindings& train : timetable.Trains) {
        each(train.Stock, [&](Need::RouteNeed& who) {
          // A train can reach one file through several cars or effects. Its calls come in a row,
          // so comparing with the last entry is enough to count it once.
          if (who.Trains.empty() || who.Trains.back().Timetable != timetable.File || who.Trains.back().Train != train.Name) {
            who.Trains.push_back(TrainRef{timetable.File, train.Name});
          }
        });
      }
    }
  }
  for (CarFileNeed& need : needs) {
    for (const Need::RouteNeed& route : need.Routes) {
      need.ActivityCount += route.Activities.size();
      need.TrainCount += route.Trains.size();
    }
  }
  std::stable_sort(needs.begin(), needs.end(), [&](const CarFileNeed& a, const CarFileNeed& b) {
    // The same weights as for missing items, which lets the two sorted lists be merged with
    // NeededBefore.
    if (const int order = Compare(a, b); order != 0) return order < 0;
    if (a.Kind != b.Kind) return a.Kind < b.Kind;
    return NameLess(a.Path, b.Path);
  });
  return needs;
}

// At equal weight the missing item goes first: with 2 routes and 5 needs on both sides, this gives
// true and the overload below gives false. For any pair exactly one of the two holds.
bool NeededBefore(const Need& a, const CarFileNeed& b) { return Compare(a, b) <= 0; }
bool NeededBefore(const CarFileNeed& a, const Need& b) { return Compare(a, b) < 0; }

}  // namespace norwelt::cli
