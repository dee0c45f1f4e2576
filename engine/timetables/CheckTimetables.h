// The timetables' part of a run, which norwelt-check makes after the
// activities' part.
#pragma once

#include "engine/run/CheckRun.h"

namespace norwelt {

// After the activities, the route's Open Rails timetables in
// ACTIVITIES\OpenRails, with their pools and groups, ending with their
// counts: each train's path, consists, engines and wagons, and what its
// commands name. Nothing is asked: what is missing is said in the report.
// A route without such files adds nothing to the report, and a run whose
// report was refused at its start (CheckRun::ReportRefused) reads nothing.
void CheckTimetables(CheckRun& run);

}  // namespace norwelt
