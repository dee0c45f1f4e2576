// The outcome of each thing checked, and the counts of a run.
#include "engine/run/Outcomes.h"

namespace norwelt {
namespace {

// What keeps a train from being played whatever files are fetched.
bool NoFileBringsBack(const TrainFindings& train) {
  return train.NoPath || train.NoConsist || train.StartUnreadable || train.UnknownStartPool;
}

}  // namespace

Outcome OutcomeOf(const ActivityFindings& activity) {
  if (!activity.Missing.empty()) return Outcome::Unplayable;
  return OutcomeOnceFetched(activity);
}

Outcome OutcomeOf(const TrainFindings& train) {
  if (NoFileBringsBack(train) || !train.Missing.empty()) return Outcome::Unplayable;
  return train.Unreadable.empty() ? Outcome::Playable : Outcome::Unverified;
}

Outcome OutcomeOf(const TimetableFindings& timetable) {
  if (!timetable.Runnable()) return Outcome::Unplayable;
  Outcome outcome = Outcome::Playable;
  for (const TrainFindings& train : timetable.Trains) {
    switch (OutcomeOf(train)) {
      case Outcome::Playable:
        break;
      case Outcome::Unplayable:
        return Outcome::Unplayable;
      case Outcome::Unverified:
        outcome = Outcome::Unverified;
        break;
    }
  }
  return outcome;
}

Outcome OutcomeOf(const TimetableGroupFindings& group) {
  return group.Readable && group.MissingFiles.empty() && group.CannotRun.empty() ? Outcome::Playable
                                                                                 : Outcome::Unplayable;
}

Outcome OutcomeOnceFetched(const ActivityFindings& activity) {
  if (!activity.Readable) return Outcome::Unplayable;
  return activity.Unreadable.empty() ? Outcome::Playable : Outcome::Unverified;
}

Outcome OutcomeOnceFetched(const TrainFindings& train, const TimetableFindings& timetable) {
  if (!timetable.Runnable() || NoFileBringsBack(train)) return Outcome::Unplayable;
  return train.Unreadable.empty() ? Outcome::Playable : Outcome::Unverified;
}

bool Readable(const PoolFileFindings& pools) { return pools.Readable && !pools.BadSeparator && pools.Fault.empty(); }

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
  }
}

void OutcomeCounts::Add(const OutcomeCounts& more) {
  Playable += more.Playable;
  Unplayable += more.Unplayable;
  Unverified += more.Unverified;
}

void RunOutcome::Add(const RunOutcome& more) {
  Activities.Add(more.Activities);
  Trains.Add(more.Trains);
  Timetables.Add(more.Timetables);
  Groups.Add(more.Groups);
  PoolFiles += more.PoolFiles;
  UnreadablePoolFiles += more.UnreadablePoolFiles;
  TimetablesUnlisted = TimetablesUnlisted || more.TimetablesUnlisted;
}

RunOutcome OutcomeOf(const RunFindings& findings) {
  RunOutcome outcome;
  outcome.TimetablesUnlisted = findings.TimetablesUnlisted;
  for (const ActivityFindings& activity : findings.Activities) outcome.Activities.Add(OutcomeOf(activity));
  for (const TimetableFindings& timetable : findings.Timetables) {
    outcome.Timetables.Add(OutcomeOf(timetable));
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
