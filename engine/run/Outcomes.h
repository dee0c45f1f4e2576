// What is known of each thing a run checks, once checked, and the counts of
// a run by it: the one model of outcomes that every summary, document and
// exit status reads. The rules are here and nowhere else.
#pragma once

#include <cstddef>

#include "engine/run/RunFindings.h"

namespace norwelt {

// A switch over it names every value, so that a new one (a car that Open
// Rails loads with less than it needs, say) is met wherever outcomes are read.
enum class Outcome {
  // Nothing it needs is missing, and all of it could be checked.
  Playable,
  // Something it needs is missing, or it cannot be read at all.
  Unplayable,
  // Nothing found missing, but a file it needs is there and could not be
  // read: what that file names was not checked, so it is not known to be playable.
  Unverified,
};

// An activity: unplayable when a file it needs is missing or when it
// cannot be read.
Outcome OutcomeOf(const ActivityFindings& activity);
// A timetable's train: unplayable when its path, a consist, an engine, a
// wagon, a command's or a pool's path is missing, when its #path or
// #consist cell names nothing, when Open Rails cannot read its start time,
// or when its #start takes it from a pool that Open Rails has not. A train
// or a pool its other commands name that does not exist is listed, but
// Open Rails runs the train.
Outcome OutcomeOf(const TrainFindings& train);
// A timetable: unplayable when Open Rails cannot run it (unreadable, no
// separator, a row lacking, an error Open Rails stops on, a pool file of
// its folder that it cannot read) or one of its trains is; otherwise
// unverified when one of its trains is.
Outcome OutcomeOf(const TimetableFindings& timetable);
// A group file: unplayable when it cannot be read, lacks a timetable or
// Open Rails cannot run it.
Outcome OutcomeOf(const TimetableGroupFindings& group);
// What it would be once every file it misses is fetched: Playable only when
// nothing but missing files keeps it from being played (for a train, in a
// timetable that Open Rails can run).
Outcome OutcomeOnceFetched(const ActivityFindings& activity);
Outcome OutcomeOnceFetched(const TrainFindings& train, const TimetableFindings& timetable);
// A pool file that Open Rails reads without an error. One it cannot read
// stops it reading the folder: the timetables' check makes each timetable
// of the folder one Open Rails cannot run (TimetableFindings::CannotRun).
bool Readable(const PoolFileFindings& pools);

struct OutcomeCounts {
  std::size_t Playable = 0;
  std::size_t Unplayable = 0;
  std::size_t Unverified = 0;

  void Add(Outcome outcome);
  void Add(const OutcomeCounts& more);
  std::size_t Total() const { return Playable + Unplayable + Unverified; }
  bool AllPlayable() const { return Playable == Total(); }
};

// A run's outcomes, or the sum of several runs'.
struct RunOutcome {
  OutcomeCounts Activities;
  OutcomeCounts Trains;
  OutcomeCounts Timetables;
  OutcomeCounts Groups;
  std::size_t PoolFiles = 0;
  std::size_t UnreadablePoolFiles = 0;
  // ACTIVITIES\OpenRails is there but could not be listed: not known.
  bool TimetablesUnlisted = false;

  void Add(const RunOutcome& more);
  // Every timetable and group can be played, with all their trains.
  bool TimetablesPlayable() const { return !TimetablesUnlisted && Timetables.AllPlayable() && Groups.AllPlayable(); }
  // Every activity, timetable, train and group: what the exit status says.
  bool EverythingPlayable() const { return Activities.AllPlayable() && Trains.AllPlayable() && TimetablesPlayable(); }
};

RunOutcome OutcomeOf(const RunFindings& findings);

}  // namespace norwelt
