// What norwelt-check keeps of one route's run once the run is over: where
// the route lies, its counts, what it found and what is known of each
// thing it checked, for the summaries; never its report, so that an
// installation of many routes costs the memory of one route's run and of
// the findings.
#pragma once

#include <string>

#include "cli/RouteFolders.h"
#include "engine/route/CheckRoute.h"
#include "engine/run/Outcomes.h"
#include "engine/run/RouteLayout.h"
#include "engine/run/RunFindings.h"
#include "engine/run/RunTally.h"

namespace norwelt::cli {

struct RouteResult {
  RouteLayout Layout;
  // Where the route and its TRAINS folder lie (NamedRoute): what tells
  // whether two routes need one item.
  std::u16string RoutePlace;
  std::u16string TrainsPlace;
  std::u16string ReportPath;
  RunTally Tally;
  RunFindings Findings;
  RunOutcome Outcome;
  RouteRunEnd End;
  // Why the route could not be checked to its end, in the summary's words;
  // empty when it was.
  std::u16string Failure;

  bool Checked() const { return End.Checked(); }
  std::u16string_view Name() const { return RouteName(Layout); }
};

// One route's run, as the window makes it, its report after those of the
// routes before it when it `appends`, renaming only what the report tells;
// only what it found is kept, never its run. Failure is left for the words
// of the answer to say.
RouteResult CheckOneRoute(PlatformServices services, CheckDisplay& display, const NamedRoute& route,
                          const std::u16string& report, bool appends, const RouteRunOptions& options);

}  // namespace norwelt::cli
