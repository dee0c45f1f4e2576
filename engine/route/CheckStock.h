// The cars' part of a route's run (norwelt-check), after the timetables:
// every car that the route's activities and timetables use, as Open Rails
// loads it, with what it misses and what Open Rails does about it, in the
// report; then what that makes of each activity's trains and each
// timetable's train, in their findings (StockFindings), for the outcomes.
#pragma once

#include "engine/run/CheckRun.h"
#include "engine/stock/CarLoader.h"

namespace norwelt {

// The cars that the run noted (CheckRun::NotesCars), each followed by
// `cars`, which remembers them for the installation: a car or a file that
// several routes share is read once.
void CheckStockPart(CheckRun& run, CarLoader& cars);

// What Open Rails makes of the cars of one activity's trains, or of one
// timetable's train, once every car of the route has its account.
// `missingOrUnread`: the activity or train misses a file or could not read
// one, so that a train of it without any car noted may lack what names them.
StockFindings StockOfActivity(const std::vector<ActivityTrain>& trains, const RouteCars& cars, bool missingOrUnread);
StockFindings StockOfTrain(const std::u16string& name, const std::vector<CarPlace>& train, const RouteCars& cars,
                           bool missingOrUnread);

}  // namespace norwelt
