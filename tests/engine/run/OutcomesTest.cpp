// What is known of each thing a run checks, and a run's counts by it: the
// one model that the summaries, the JSON and the exit status read.
#include <gtest/gtest.h>

#include <functional>

#include "engine/run/Outcomes.h"

namespace norwelt {
namespace {

const MissingItem Gone{MissingKind::Consist, {}, u"Gone.con"};

struct TrainCase {
  const char* name;
  std::function<void(TrainFindings&)> make;
  Outcome outcome;
};

void PrintTo(const TrainCase& c, std::ostream* os) { *os << c.name; }

class TrainOutcomeTable : public testing::TestWithParam<TrainCase> {};

TEST_P(TrainOutcomeTable, FollowsFromWhatTheTrainLacks) {
  TrainFindings train;
  GetParam().make(train);
  EXPECT_EQ(OutcomeOf(train), GetParam().outcome);
  // Its timetable, runnable, is what its one train is.
  TimetableFindings timetable;
  timetable.Trains.push_back(train);
  EXPECT_EQ(OutcomeOf(timetable), GetParam().outcome);
  // Fetching what it misses makes it what it would be without; in a
  // timetable Open Rails cannot run, nothing fetched brings it back.
  TrainFindings fetched = train;
  fetched.Missing.clear();
  EXPECT_EQ(OutcomeOnceFetched(train, timetable), OutcomeOf(fetched));
  timetable.CannotRun.push_back(u"a short row");
  EXPECT_EQ(OutcomeOnceFetched(train, timetable), Outcome::Unplayable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrainOutcomeTable,
    testing::Values(TrainCase{"Nothing", [](TrainFindings&) {}, Outcome::Playable},
                    // Open Rails runs a train that names a train that does not exist.
                    TrainCase{"UnknownTrain", [](TrainFindings& train) { train.UnknownTrains.push_back(u"T"); }, Outcome::Playable},
                    TrainCase{"DroppedConsists", [](TrainFindings& train) { train.DroppedConsists = u"$x"; }, Outcome::Playable},
                    TrainCase{"NoPath", [](TrainFindings& train) { train.NoPath = true; }, Outcome::Unplayable},
                    TrainCase{"NoConsist", [](TrainFindings& train) { train.NoConsist = true; }, Outcome::Unplayable},
                    TrainCase{"Missing", [](TrainFindings& train) { train.Missing.push_back(Gone); }, Outcome::Unplayable},
                    // A pool named where it is not the train's start.
                    TrainCase{"UnknownPool", [](TrainFindings& train) { train.UnknownPools.push_back(u"P"); }, Outcome::Playable},
                    TrainCase{"MenuCannotStartIt", [](TrainFindings& train) { train.MenuStart = u"x"; }, Outcome::Playable},
                    TrainCase{"UnknownStartPool", [](TrainFindings& train) { train.UnknownStartPool = true; }, Outcome::Unplayable},
                    TrainCase{"StartUnreadable", [](TrainFindings& train) { train.StartUnreadable = true; }, Outcome::Unplayable},
                    TrainCase{"Unreadable", [](TrainFindings& train) { train.Unreadable.push_back(Gone); }, Outcome::Unverified},
                    // What is missing outweighs what could not be checked.
                    TrainCase{"MissingAndUnreadable",
                              [](TrainFindings& train) {
                                train.Unreadable.push_back(Gone);
                                train.NoPath = true;
                              },
                              Outcome::Unplayable}),
    [](const testing::TestParamInfo<TrainCase>& p) { return std::string(p.param.name); });

TEST(Outcomes, OfActivitiesTimetablesAndGroups) {
  ActivityFindings activity;
  EXPECT_EQ(OutcomeOf(activity), Outcome::Playable);
  activity.Unreadable.push_back(Gone);
  EXPECT_EQ(OutcomeOf(activity), Outcome::Unverified);
  activity.Readable = false;
  EXPECT_EQ(OutcomeOf(activity), Outcome::Unplayable);
  EXPECT_EQ(OutcomeOnceFetched(activity), Outcome::Unplayable);
  activity.Readable = true;
  activity.Missing.push_back(Gone);
  EXPECT_EQ(OutcomeOf(activity), Outcome::Unplayable);
  // What could not be read stays unchecked once the missing files are fetched.
  EXPECT_EQ(OutcomeOnceFetched(activity), Outcome::Unverified);
  activity.Unreadable.clear();
  EXPECT_EQ(OutcomeOnceFetched(activity), Outcome::Playable);

  // A timetable Open Rails cannot run is unplayable, whatever its trains;
  // one unplayable train outweighs an unverified one.
  TimetableFindings timetable;
  EXPECT_EQ(OutcomeOf(timetable), Outcome::Playable);
  timetable.Trains.emplace_back().Unreadable.push_back(Gone);
  EXPECT_EQ(OutcomeOf(timetable), Outcome::Unverified);
  timetable.Trains.emplace_back().NoPath = true;
  EXPECT_EQ(OutcomeOf(timetable), Outcome::Unplayable);
  for (const auto& unrunnable : std::vector<std::function<void(TimetableFindings&)>>{
           [](TimetableFindings& t) { t.Readable = false; }, [](TimetableFindings& t) { t.BadSeparator = true; },
           [](TimetableFindings& t) { t.MissingRows.push_back(u"#start"); },
           [](TimetableFindings& t) { t.CannotRun.push_back(u"a short row"); }}) {
    TimetableFindings empty;
    unrunnable(empty);
    EXPECT_EQ(OutcomeOf(empty), Outcome::Unplayable);
  }

  TimetableGroupFindings group;
  EXPECT_EQ(OutcomeOf(group), Outcome::Playable);
  group.MissingFiles.push_back(u"b.timetable-or");
  EXPECT_EQ(OutcomeOf(group), Outcome::Unplayable);
  TimetableGroupFindings unread;
  unread.Readable = false;
  EXPECT_EQ(OutcomeOf(unread), Outcome::Unplayable);
  TimetableGroupFindings stopped;
  stopped.CannotRun.push_back(u"no train to drive");
  EXPECT_EQ(OutcomeOf(stopped), Outcome::Unplayable);
}

// Each thing counted once under its outcome; a pool file Open Rails cannot
// read is counted apart and makes nothing unplayable.
TEST(Outcomes, CountARunAndAddRuns) {
  RunFindings findings;
  findings.Activities.emplace_back();
  findings.Activities.emplace_back().Missing.push_back(Gone);
  findings.Activities.emplace_back().Unreadable.push_back(Gone);
  TimetableFindings& timetable = findings.Timetables.emplace_back();
  timetable.Trains.emplace_back();
  timetable.Trains.emplace_back().Unreadable.push_back(Gone);
  findings.Timetables.emplace_back().Trains.emplace_back().NoConsist = true;
  findings.TimetableGroups.emplace_back();
  findings.PoolFiles.emplace_back().BadSeparator = true;
  findings.PoolFiles.emplace_back();

  const RunOutcome outcome = OutcomeOf(findings);
  const auto counts = [](const OutcomeCounts& c) { return std::vector<std::size_t>{c.Playable, c.Unplayable, c.Unverified}; };
  EXPECT_EQ(counts(outcome.Activities), (std::vector<std::size_t>{1, 1, 1}));
  EXPECT_EQ(counts(outcome.Trains), (std::vector<std::size_t>{1, 1, 1}));
  EXPECT_EQ(counts(outcome.Timetables), (std::vector<std::size_t>{0, 1, 1}));
  EXPECT_EQ(counts(outcome.Groups), (std::vector<std::size_t>{1, 0, 0}));
  EXPECT_EQ(outcome.PoolFiles, 2u);
  EXPECT_EQ(outcome.UnreadablePoolFiles, 1u);
  EXPECT_FALSE(outcome.EverythingPlayable());

  RunOutcome sum;
  sum.Add(outcome);
  sum.Add(outcome);
  EXPECT_EQ(counts(sum.Trains), (std::vector<std::size_t>{2, 2, 2}));
  EXPECT_EQ(counts(sum.Groups), (std::vector<std::size_t>{2, 0, 0}));
  EXPECT_EQ(sum.UnreadablePoolFiles, 2u);

  // Playable everywhere but for the pool file: playable.
  RunFindings fine;
  fine.Activities.emplace_back();
  fine.Timetables.emplace_back().Trains.emplace_back();
  fine.TimetableGroups.emplace_back();
  fine.PoolFiles.emplace_back().Readable = false;
  EXPECT_TRUE(OutcomeOf(fine).EverythingPlayable());
  for (const auto& spoil : std::vector<std::function<void(RunFindings&)>>{
           [](RunFindings& f) { f.Activities[0].Unreadable.push_back(Gone); },
           [](RunFindings& f) { f.Timetables[0].Trains[0].Unreadable.push_back(Gone); },
           [](RunFindings& f) { f.Timetables[0].BadSeparator = true; },
           [](RunFindings& f) { f.TimetableGroups[0].MissingFiles.push_back(u"x"); },
           [](RunFindings& f) { f.TimetablesUnlisted = true; }}) {
    RunFindings spoiled = fine;
    spoil(spoiled);
    EXPECT_FALSE(OutcomeOf(spoiled).EverythingPlayable());
  }
}

}  // namespace
}  // namespace norwelt
