// A route's run: start, activities, timetables, and how it ended.
#include "engine/route/CheckRoute.h"

#include <exception>

#include "engine/activities/Checks.h"
#include "engine/timetables/CheckTimetables.h"

namespace norwelt {

RouteRunEnd CheckRoute(CheckRun& run, const RouteRunOptions& options) {
  RouteRunEnd end;
  try {
    if (!StartRun(run)) {
      end.Failure = RouteFailure::ReportRefused;
    } else {
      CheckActivityPart(run);
      if (options.Timetables) CheckTimetables(run);
      if (options.OldActivities) CheckOldActivityPart(run, options.Restore);
      if (!run.Findings.ActivitiesListed) end.Failure = RouteFailure::NoActivitiesFolder;
    }
  } catch (const std::exception& error) {
    LogInternalError(run, error.what());
    end.Failure = RouteFailure::InternalError;
    end.Error = error.what();
  }
  end.ReportFailed = run.ReportFailed;
  return end;
}

}  // namespace norwelt
