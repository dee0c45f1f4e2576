// The outcome of each thing checked, and the counts of a run.
#include "engine/run/Outcomes.h"

namespace norwelt {
namespace {

// Unknown is not a refusal to start: OutcomeOf looks at it separately and answers Unverified.
bool DoesNotStart(TrainStart start) {
  switch (start) {
    case TrainStart::Starts:
    case TrainStart::Unknown:
      return false;
    case TrainStart::NoPlayerLocomotive:
    case TrainStart::NoCarLeft:
      break;
  }
  return true;
}

// What the cars give once nothing else decides: degraded, unverified or playable.
Outcome OfCars(const StockFindings& stock) {
  // Degraded is tested first, so cars that are both degraded and partly unread give Degraded.
  if (stock.Degraded()) return Outcome::Degraded;
  return stock.Unverified.empty() ? Outcome::Playable : Outcome::Unverified;
}

// What keeps a train from being played whatever files are fetched.
bool NoFileBringsBack(const TrainFindings& train) {
  // Shared by OutcomeOf and OutcomeOnceFetched, so that both agree on what fetching files cannot
  // mend.
  return train.NoPath || train.NoConsist || train.StartUnreadable || train.UnknownStartPool;
}

}  // namespace

Outcome OutcomeOf(const ActivityFindings& activity) {
  // The tests run from the worst outcome down: an activity with one missing file and one
  // unreadable file is Unplayable, not Unverified.
  if (!activity.Readable || !activity.Missing.empty() || DoesNotStart(activity.Stock.Start)) {
    return Outcome::Unplayable;
  }
  if (!activity.Unreadable.empty() || activity.Stock.Start == TrainStart::Unknown) return Outcome::Unverified;
  return OfCars(activity.Stock);
}

Outcome OutcomeOf(const TrainFindings& train) {
  // Stock.Start is not consulted for a timetable's train, unlike an activity.
  if (NoFileBringsBack(train) || !train.Missing.empty()) return Outcome::Unplayable;
  if (!train.Unreadable.empty()) return Outcome::Unverified;
  return OfCars(train.Stock);
}

// Gives the timetable the worst outcome among its trains, in the order Unplayable, Unverified,
// Degraded, Playable. Trains that are Degraded, Unverified and Playable make it Unverified.
Outcome OutcomeOf(const TimetableFindings& timetable) {
  if (!timetable.Runnable()) return Outcome::Unplayable;
  bool unverified = false;
  bool degraded = false;
  for (const TrainFindings& train : timetable.Trains) {
    switch (OutcomeOf(train)) {
      case Outcome::Playable:
        break;
      case Outcome::Unplayable:
        // Nothing outranks this outcome, so the remaining trains need no look. The other two are
        // only remembered, as a later train may still be worse.
        return Outcome::Unplayable;
      case Outcome::Unverified:
        unverified = true;
        break;
      case Outcome::Degraded:
        degraded = true;
        break;
    }
  }
  if (unverified) return Outcome::Unverified;
  return degraded ? Outcome::Degraded : Outcome::Playable;
}

// Gives only Playable or Unplayable, which EverythingPlayable relies on.
Outcome OutcomeOf(const TimetableGroupFindings& group) {
  return group.Readable && group.MissingFiles.empty() && group.CannotRun.empty() ? Outcome::Playable
                                                                                 : Outcome::Unplayable;
}

Outcome OutcomeOnceFetched(const ActivityFindings& activity) {
  if (!activity.Readable) return Outcome::Unplayable;
  // The list of missing files is left out of the test, as they are taken as fetched: a readable
  // activity with two files missing and none unreadable gives Playable.
  return activity.Unreadable.empty() ? Outcome::Playable : Outcome::Unverified;
}

Outcome OutcomeOnceFetched(const TrainFindings& train, const TimetableFindings& timetable) {
  // The timetable is asked too, because a train whose own files are all there cannot run in a
  // timetable that Open Rails cannot run.
  if (!timetable.Runnable() || NoFileBringsBack(train)) return Outcome::Unplayable;
  return train.Unreadable.empty() ? Outcome::Playable : Outcome::Unverified;
}

bool Readable(const PoolFileFindings& pools) { return pools.Readable && !pools.BadSeparator && pools.Fault.empty(); }

// Each call raises one counter, so Total is the number of things added.
void OutcomeCounts::Add(Outcome outcome) {
  switch (outcome) {
    case Outcome::Playable:
      ++Playable;
      break;
    case Outcome::Unplayable:
      ++Unplayable;
      break;
    case Outcome::Unverified:
      ++Unverified;
      break;
    case Outcome::Degraded:
      ++Degraded;
      break;
  }
}

void OutcomeCounts::Add(const OutcomeCounts& more) {
  Playable += more.Playable;
  Unplayable += more.Unplayable;
  Unverified += more.Unverified;
  Degraded += more.Degraded;
}

void RunOutcome::Add(const RunOutcome& more) {
  Activities.Add(more.Activities);
  Trains.Add(more.Trains);
  Timetables.Add(more.Timetables);
  Groups.Add(more.Groups);
  PoolFiles += more.PoolFiles;
  UnreadablePoolFiles += more.UnreadablePoolFiles;
  // Once one run could not list its timetables, the sum stays unlisted whatever is added later.
  TimetablesUnlisted = TimetablesUnlisted || more.TimetablesUnlisted;
  OldActivities.Add(more.OldActivities);
  Restored += more.Restored;
}

// Asks the strict question first. With 3 playable activities and 1 degraded, and nothing else, the
// strict test fails on 3 against 4, the lenient one passes on 4 against 4, and the run is
// Degraded.
Outcome RunOutcome::Overall() const {
  if (EverythingPlayable(Strictness::DegradedNot)) return Outcome::Playable;
  if (EverythingPlayable()) return Outcome::Degraded;
  for (const OutcomeCounts* counts : {&Activities, &Trains, &Timetables, &Groups}) {
    if (counts->Unplayable > 0) return Outcome::Unplayable;
  }
  // Left here are runs with something unverified or a timetables' folder not listed, and nothing
  // unplayable.
  return Outcome::Unverified;
}

bool RunOutcome::EverythingPlayable(Strictness strictness) const {
  // A run that found nothing passes, since 0 equals 0 in every count, unless its timetables could
  // not be listed.
  if (!Activities.AllPlayable() || !Trains.AllPlayable() || !TimetablesPlayable()) return false;
  switch (strictness) {
    case Strictness::DegradedPlayable:
      break;
    case Strictness::DegradedNot:
      // Groups are not asked again: they are never degraded, so the test above has settled them.
      return Activities.AllWhole() && Trains.AllWhole() && Timetables.AllWhole();
  }
  return true;
}

RunOutcome OutcomeOf(const RunFindings& findings) {
  RunOutcome outcome;
  outcome.TimetablesUnlisted = findings.TimetablesUnlisted;
  for (const ActivityFindings& activity : findings.Activities) outcome.Activities.Add(OutcomeOf(activity));
  for (const ActivityFindings& activity : findings.OldActivities) {
    // Old activities go to a counter of their own, which neither Overall nor EverythingPlayable
    // reads.
    outcome.OldActivities.Add(OutcomeOf(activity));
    if (activity.Restored) ++outcome.Restored;
  }
  for (const TimetableFindings& timetable : findings.Timetables) {
    outcome.Timetables.Add(OutcomeOf(timetable));
    // Trains are counted one by one besides weighing on their timetable: one unplayable train
    // among five adds 1 to the unplayable timetables and 1 to the unplayable trains.
    for (const TrainFindings& train : timetable.Trains) outcome.Trains.Add(OutcomeOf(train));
  }
  for (const TimetableGroupFindings& group : findings.TimetableGroups) outcome.Groups.Add(OutcomeOf(group));
  for (const PoolFileFindings& pools : findings.PoolFiles) {
    ++outcome.PoolFiles;
    outcome.UnreadablePoolFiles += Readable(pools) ? 0 : 1;
  }
  return outcome;
}

}  // namespace norwelt
