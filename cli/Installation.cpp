// The routes a command names, and what the installation misses.
#include "cli/Installation.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/activities/CheckSupport.h"
#include "engine/files/Names.h"

namespace norwelt::cli {
namespace {

// The folders under `folder` that hold an ACTIVITIES folder, in name order.
std::vector<std::u16string> RoutesIn(FileSystem& files, const std::u16string& folder) {
  // Finds the route folders that a command means, and joins what the checked routes miss into one
  // list. RoutesNamed takes a folder as a route or, failing that, as a simulator whose ROUTES
  // folder it expands, and stops with an Error at the first that is neither. InstallationNeeds
  // then works on the results alone: it merges items with the same key route by route, counts who
  // needs them and sorts. Its needs name routes by index, so they hold only for the same vector in
  // the same order.
  std::vector<std::u16string> routes;
  for (const std::u16string& name : files.ListFolders(folder).value_or(std::vector<std::u16string>{})) {
    if (files.FolderExists(JoinPath(JoinPath(folder, name), folders::Activities))) routes.push_back(name);
  }
  std::sort(routes.begin(), routes.end(), NameLess);
  return routes;
}

// Why a folder is no route; for a simulator's ROUTES folder, given by
// mistake, with the routes it holds and what to give instead.
std::u16string NotARoute(FileSystem& files, const std::u16string& folder) {
  std::u16string reason = Concat(Concat(u"pas de dossier ", folders::Activities), Concat(u" lisible dans ", folder));
  const std::vector<std::u16string> routes = RoutesIn(files, folder);
  if (routes.empty()) return reason;
  // Of 13 routes the first ten are named, followed by "et 3 autres".
  constexpr std::size_t Named = 10;
  reason += u" : c'est un dossier des itinéraires, qui sont ";
  for (std::size_t i = 0; i < routes.size() && i < Named; ++i) {
    if (i > 0) reason += u", ";
    reason += routes[i];
  }
  if (routes.size() > Named) reason += Concat(u" et ", Concat(Decimal(routes.size() - Named), u" autres"));
  RouteLayout layout;
  SetRouteFolder(layout, JoinPath(folder, routes.front()));
  reason += u" ; donnez le dossier du simulateur";
  if (!layout.SimulatorRoot.empty()) reason += Concat(u", ", layout.SimulatorRoot);
  reason += Concat(u", ou celui de l'un d'eux, par exemple ", JoinPath(folder, routes.front()));
  return reason;
}

// An ACTIVITIES folder without files still counts: what matters is that it can be listed and that
// a simulator's root was found.
bool IsRoute(FileSystem& files, const std::u16string& folder) {
  RouteLayout layout;
  SetRouteFolder(layout, folder);
  SetRunFolders(layout);
  return !layout.SimulatorRoot.empty() && files.ListFiles(layout.ActivitiesFolder).has_value();
}

}  // namespace

// On an error, Folders keeps the routes found before it, so a filled list alone does not mean
// success.
NamedRoutes RoutesNamed(FileSystem& files, const std::vector<std::u16string>& folders) {
  NamedRoutes named;
  std::unordered_set<std::u16string> known;
  const auto add = [&](std::u16string route) {
    // A route given twice, say by itself and through its simulator, stays once, at its first place
    // and in its first spelling, whatever the case of the second.
    if (known.insert(FoldCase(route)).second) named.Folders.push_back(std::move(route));
  };
  for (const std::u16string& folder : folders) {
    if (IsRoute(files, folder)) {
      add(folder);
      continue;
    }
    const std::u16string routesFolder = JoinPath(folder, folders::Routes);
    if (!files.FolderExists(routesFolder)) {
      named.Error = NotARoute(files, folder);
      return named;
    }
    const std::vector<std::u16string> routes = RoutesIn(files, routesFolder);
    if (routes.empty()) {
      named.Error = Concat(Concat(u"aucun itinéraire (un dossier avec un dossier ", folders::Activities),
                           Concat(u") dans ", routesFolder));
      return named;
    }
    for (const std::u16string& route : routes) add(JoinPath(routesFolder, route));
  }
  return named;
}

std::vector<InstallationNeed> InstallationNeeds(const std::vector<RouteResult>& routes) {
  std::vector<InstallationNeed> needs;
  std::unordered_map<std::u16string, std::size_t> known;
  // Beside each item, the consists it names, for GatherConsists.
  std::vector<std::unordered_set<std::u16string>> consists;
  for (std::size_t r = 0; r < routes.size(); ++r) {
    // The route's own part of the item's needs, made at its first need.
    const auto note = [&](const MissingItem& item) -> InstallationNeed::RouteNeed& {
      // The size is the index that a new need is about to get, so the pushes onto needs and
      // consists must both follow before anything else is added.
      const auto [at, added] = known.emplace(InstallationItemKey(item, routes[r].Layout), needs.size());
      if (added) {
        needs.push_back(InstallationNeed{item, r, {}, 0, 0});
        consists.emplace_back(item.Consists.begin(), item.Consists.end());
      } else {
        GatherConsists(needs[at->second].Item, item, consists[at->second]);
      }
      InstallationNeed& need = needs[at->second];
      // Routes are visited in order, so looking at the last part is enough to keep one per route.
      // The returned reference lasts only until the next call, which may move the vectors.
      if (need.Routes.empty() || need.Routes.back().Route != r) need.Routes.push_back({r, {}, {}});
      return need.Routes.back();
    };
    for (const ActivityFindings& activity : routes[r].Findings.Activities) {
      for (const MissingItem& item : activity.Missing) {
        std::vector<std::u16string>& who = note(item).Activities;
        // An activity's items come one after another, so a repeat of its file can only be at the
        // end.
        if (who.empty() || who.back() != activity.File) who.push_back(activity.File);
      }
    }
    // A train notes each item once.
    for (const TimetableFindings& timetable : routes[r].Findings.Timetables) {
      for (const TrainFindings& train : timetable.Trains) {
        for (const MissingItem& item : train.Missing) note(item).Trains.push_back(TrainRef{timetable.File, train.Name});
      }
    }
  }
  for (InstallationNeed& need : needs) {
    for (const InstallationNeed::RouteNeed& route : need.Routes) {
      need.ActivityCount += route.Activities.size();
      need.TrainCount += route.Trains.size();
    }
  }
  // What the most routes miss comes first: an item of three routes precedes one of two, however
  // many activities need the latter. Names that differ only in case count as equal and pass to the
  // next rule, down to the name of the first route that missed the item; full ties keep the order
  // in which they were found.
  std::stable_sort(needs.begin(), needs.end(), [&](const InstallationNeed& a, const InstallationNeed& b) {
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
