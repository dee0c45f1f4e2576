// A route's whole run as norwelt-check makes it: its start, the activities'
// part exactly as the window's run, then the Open Rails timetables' part
// and the cars' part, and how the run ended. The windows make the activities' part alone
// (CheckActivities).
#pragma once

#include <string>

#include "engine/run/CheckRun.h"
#include "engine/stock/CarLoader.h"

namespace norwelt {

struct RouteRunOptions {
  // The Open Rails timetables after the activities.
  bool Timetables = true;
  // When set, the cars' part after them: every car the activities' and the
  // timetables' trains use, as Open Rails loads it, followed by this loader
  // of the route's installation (CheckStock.h).
  CarLoader* Stock = nullptr;
  // Then the activities renamed to .old, and whether those playable again
  // get their name back.
  bool OldActivities = false;
  bool Restore = false;
};

// Why a route's run did not check the route to its end.
enum class RouteFailure {
  None,
  // What stands at the report's name is no file of its own: nothing was read.
  ReportRefused,
  // The route's ACTIVITIES folder could not be listed.
  NoActivitiesFolder,
  // The run stopped on an error of the program itself, said in the view
  // and, when it could be, in the report.
  InternalError,
};

struct RouteRunEnd {
  RouteFailure Failure = RouteFailure::None;
  // For an internal error, what the error said.
  std::string Error;
  // A line of the report could not be written.
  bool ReportFailed = false;

  bool Checked() const { return Failure == RouteFailure::None; }
};

// The run of the route the run's layout names, with the run's report. What
// it found is in run.Findings and its activities' counts in run.Tally; on
// return the file system still holds the listings the run read, until the
// next run begins, for those who look for what may stand for a missing file.
RouteRunEnd CheckRoute(CheckRun& run, const RouteRunOptions& options);

}  // namespace norwelt
