// A route's run: start, activities, timetables, cars, and how it ended.
#include "engine/route/CheckRoute.h"

#include <exception>

#include "engine/activities/Checks.h"
#include "engine/route/CheckStock.h"
#include "engine/timetables/CheckTimetables.h"

namespace norwelt {

RouteRunEnd CheckRoute(CheckRun& run, const RouteRunOptions& options) {
  RouteRunEnd end;
  try {
    run.NotesCars = options.Stock != nullptr;
    if (!StartRun(run)) {
      end.Failure = RouteFailure::ReportRefused;
    } else {
      CheckActivityPart(run);
      if (options.Timetables) CheckTimetables(run);
      if (options.Stock != nullptr) CheckStockPart(run, *options.Stock);
      // The renamed activities' cars are not followed: the cars' part has
      // given its account of the route's cars already.
      run.NotesCars = false;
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
