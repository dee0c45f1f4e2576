// What is known of each thing a run checks, once checked, and the counts of
// a run by it: the one model of outcomes that every summary, document and
// exit status reads. The rules are here and nowhere else.
#pragma once

#include <cstddef>

#include "engine/run/RunFindings.h"

namespace norwelt {

// A switch over it names every value, so that a new one is met wherever
// outcomes are read.
enum class Outcome {
  // Nothing it needs is missing, and all of it could be checked.
  Playable,
  // Something it needs is missing, it cannot be read at all, or Open Rails
  // would not start it.
  Unplayable,
  // Nothing found missing, but a file it needs is there and could not be
  // read: what that file names was not checked, so it is not known to be playable.
  Unverified,
  // Playable, but Open Rails loads its cars with less than they name
  // ("jouable, mais"): a car invisible or without a part, a grey texture,
  // a sound silent, the player's engine without a cab, a train shorter than
  // its consists (or a traffic train removed, every car left out).
  Degraded,
};

// An activity: unplayable when a file it needs is missing, when it cannot
// be read, or when its player's train would not start (no engine to drive,
// no car left); otherwise unverified when a service or consist it needs
// could not be read or a car that could not be read may be what its
// player's train needs to start; otherwise degraded when what Open Rails
// makes of its cars says so; otherwise unverified when a file of its cars
// could not be read.
Outcome OutcomeOf(const ActivityFindings& activity);
// A timetable's train: unplayable when its path, a consist, an engine, a
// wagon, a command's or a pool's path is missing, when its #path or
// #consist cell names nothing, when Open Rails cannot read its start time,
// or when its #start takes it from a pool that Open Rails has not. A train
// or a pool its other commands name that does not exist is listed, but
// Open Rails runs the train. Otherwise unverified, degraded or playable as
// an activity (a timetable's train is never the player's until the
// timetable starts, so it always starts; with no car left it is removed:
// degraded).
Outcome OutcomeOf(const TrainFindings& train);
// A timetable: unplayable when Open Rails cannot run it (unreadable, no
// separator, a row lacking, an error Open Rails stops on, a pool file of
// its folder that it cannot read) or one of its trains is; otherwise
// unverified when one of its trains is; otherwise degraded when one is.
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
  std::size_t Degraded = 0;

  void Add(Outcome outcome);
  void Add(const OutcomeCounts& more);
  std::size_t Total() const { return Playable + Unplayable + Unverified + Degraded; }
  // Every one can be played, the degraded ones too ("jouable, mais").
  bool AllPlayable() const { return Playable + Degraded == Total(); }
  // Every one can be played with all its cars as they are meant.
  bool AllWhole() const { return Playable == Total(); }
};

// Whether a degraded activity or train counts as playable for the exit
// status: it does, unless the run is strict (norwelt-check --strict).
enum class Strictness { DegradedPlayable, DegradedNot };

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
  // The activities renamed to .old, by what they would be now, and those
  // given back their name. The simulator lists none of them: they count
  // for no status.
  OutcomeCounts OldActivities;
  std::size_t Restored = 0;

  void Add(const RunOutcome& more);
  // Every timetable and group can be played, with all their trains.
  bool TimetablesPlayable() const { return !TimetablesUnlisted && Timetables.AllPlayable() && Groups.AllPlayable(); }
  // Every activity, timetable, train and group: what the exit status says.
  bool EverythingPlayable(Strictness strictness = Strictness::DegradedPlayable) const;
  // The run as one: playable when everything is, and wholly; degraded
  // when everything is playable, some of it degraded; unplayable when an
  // activity, a train, a timetable or a group is; otherwise unverified
  // (something could not all be checked, a timetables' folder not listed).
  Outcome Overall() const;
};

RunOutcome OutcomeOf(const RunFindings& findings);

}  // namespace norwelt
