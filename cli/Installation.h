// norwelt-check over a whole installation: the route folders that the
// folders given stand for, and the one list of what to fetch for all the
// routes checked, each item once with the routes and activities that need it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/RouteResult.h"
#include "cli/Summary.h"
#include "engine/files/Platform.h"

namespace norwelt::cli {

struct NamedRoutes {
  // In the order given; those of a simulator folder in name order; each once.
  std::vector<std::u16string> Folders;
  // Why a folder given is neither a route nor a simulator folder, or why a
  // simulator folder stands for no route; empty when every folder is one.
  std::u16string Error;
};

// A route folder (one with an ACTIVITIES folder that can be listed, under a
// simulator's ROUTES folder) stands for itself; a simulator folder (one
// that holds ROUTES) for every folder of its ROUTES that holds an
// ACTIVITIES folder. The folders are absolute, without "." or "..".
NamedRoutes RoutesNamed(FileSystem& files, const std::vector<std::u16string>& folders);

// A missing item and who needs it, across the routes checked.
struct InstallationNeed {
  MissingItem Item;
  // The first route that needs it, where a path or a service lies.
  std::size_t Route = 0;
  // Each route that needs it, in the order checked, with its activity files
  // and its timetables' trains.
  struct RouteNeed {
    std::size_t Route;
    std::vector<std::u16string> Activities;
    std::vector<TrainRef> Trains;
  };
  std::vector<RouteNeed> Routes;
  std::size_t ActivityCount = 0;
  std::size_t TrainCount = 0;

  std::size_t Needs() const { return ActivityCount + TrainCount; }
};

// Each missing item once (the same item as InstallationItemKey tells it),
// the most needed first: by routes, then by activities and trains, then by
// kind, place and route.
std::vector<InstallationNeed> InstallationNeeds(const std::vector<RouteResult>& routes);

}  // namespace norwelt::cli
