// A route's run, and what is kept of it.
#include "cli/RouteResult.h"

namespace norwelt::cli {

RouteResult CheckOneRoute(PlatformServices services, CheckDisplay& display, const NamedRoute& route,
                          const std::u16string& report, bool appends, const RouteRunOptions& options) {
  CheckRun run(display, services, report);
  run.Layout = route.Layout;
  run.ReportAppends = appends;
  // Nothing is renamed that the report does not tell.
  run.RenamesNeedReport = true;
  RouteResult result;
  result.End = CheckRoute(run, options);
  result.Layout = route.Layout;
  result.RoutePlace = route.RoutePlace;
  result.TrainsPlace = route.TrainsPlace;
  result.ReportPath = run.ReportPath;
  result.Tally = run.Tally;
  // What a run that stopped half-way found is not the route's answer.
  if (result.Checked()) {
    result.Findings = std::move(run.Findings);
    result.Outcome = OutcomeOf(result.Findings);
  }
  return result;
}

}  // namespace norwelt::cli
