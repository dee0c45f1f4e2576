// What the routes checked need, each missing item once with every route,
// activity and train that needs it, the most needed first: the list of
// what to fetch. A route checked alone is an installation of one route.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "cli/RouteResult.h"

namespace norwelt::cli {

// A timetable's train, by the timetable's file and the train's name.
struct TrainRef {
  std::u16string Timetable;
  std::u16string Train;
};

struct Need {
  MissingItem Item;
  // The first route that needs it, by its place among the routes: where a
  // path or a service lies, and the route whose layout its candidates are
  // looked for in.
  std::size_t Route = 0;
  // Each route that needs it, in the order checked, with its activity
  // files and its timetables' trains.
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

// Each missing item once (the same item as InstallationItemKey tells it,
// a route's own items by the route's place, the others by its TRAINS
// folder's), the most needed first: by routes, then by activities and
// trains together, then by kind, place and route.
std::vector<Need> NeedsOf(std::span<const RouteResult> routes);

// The key of the need's item among the routes' (InstallationItemKey).
std::u16string KeyOf(const Need& need, std::span<const RouteResult> routes);

// A file that cars name and that is not there, whose absence an activity or
// a train meets (a car of it stays invisible, silent...): to fetch too.
struct CarFileNeed {
  StockFileKind Kind = StockFileKind::Shape;
  // Below the simulator's root, "/" between names: where Open Rails looks
  // first.
  std::u16string Path;
  Consequence What = Consequence::None;
  // The cars that name it and whose activities or trains meet its absence,
  // their files below the simulator's root, in the order met.
  std::vector<std::u16string> Cars;
  // As a Need's.
  std::size_t Route = 0;
  std::vector<Need::RouteNeed> Routes;
  std::size_t ActivityCount = 0;
  std::size_t TrainCount = 0;

  std::size_t Needs() const { return ActivityCount + TrainCount; }
};

// Each such file once for the installation (its path, letter case aside,
// below one TRAINS folder's simulator root), the most needed first as
// NeedsOf orders, then by kind and path.
std::vector<CarFileNeed> CarFileNeedsOf(std::span<const RouteResult> routes);

// The key of a car's file among the routes'.
std::u16string KeyOf(const CarFileNeed& need, std::span<const RouteResult> routes);

// Whether a comes before b in the list of what to fetch: more routes, then
// more activities and trains; the missing items before the cars' files
// when as needed. The list gives both in that order.
bool NeededBefore(const Need& a, const CarFileNeed& b);
bool NeededBefore(const CarFileNeed& a, const Need& b);

}  // namespace norwelt::cli
