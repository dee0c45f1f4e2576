// What norwelt-check keeps of one route's run once the run is over: where
// the route lies, its counts and what it found, for the summaries; never
// its report, so that an installation of many routes costs the memory of
// one route's run and of the findings.
#pragma once

#include <string>

#include "engine/run/RouteLayout.h"
#include "engine/run/RunFindings.h"
#include "engine/run/RunTally.h"

namespace norwelt::cli {

struct RouteResult {
  RouteLayout Layout;
  std::u16string ReportPath;
  RunTally Tally;
  RunFindings Findings;
  // Why the route could not be checked to its end; empty when it was.
  std::u16string Failure;
  // A line of its report could not be written.
  bool ReportFailed = false;

  bool Checked() const { return Failure.empty(); }
  std::u16string_view Name() const { return RouteName(Layout); }
};

}  // namespace norwelt::cli
