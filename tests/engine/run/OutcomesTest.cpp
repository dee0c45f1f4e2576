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

namespace norwelt {
namespace {

// What the cars make of an activity: a player's train that does not start
// is unplayable; what could not be read and may keep it from starting is
// unverified; what the player meets is degraded; a car's other file that
// could not be read leaves it unverified.
struct ActivityCase {
  const char* name;
  std::function<void(ActivityFindings&)> make;
  Outcome outcome;
};

void PrintTo(const ActivityCase& c, std::ostream* os) { *os << c.name; }

class ActivityStockTable : public testing::TestWithParam<ActivityCase> {};

StockFindings Invisible() {
  StockFindings stock;
  stock.Followed = true;
  stock.Effects.push_back({Consequence::Invisible, {0}});
  return stock;
}

TEST_P(ActivityStockTable, FollowsFromWhatOpenRailsMakesOfItsCars) {
  ActivityFindings activity;
  activity.Stock.Followed = true;
  GetParam().make(activity);
  EXPECT_EQ(OutcomeOf(activity), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivityStockTable,
    testing::Values(
        ActivityCase{"Whole", [](ActivityFindings&) {}, Outcome::Playable},
        ActivityCase{"NoPlayerLocomotive", [](ActivityFindings& a) { a.Stock.Start = TrainStart::NoPlayerLocomotive; },
                     Outcome::Unplayable},
        ActivityCase{"NoCarLeft", [](ActivityFindings& a) { a.Stock.Start = TrainStart::NoCarLeft; }, Outcome::Unplayable},
        ActivityCase{"StartUnknown", [](ActivityFindings& a) { a.Stock.Start = TrainStart::Unknown; }, Outcome::Unverified},
        ActivityCase{"Invisible", [](ActivityFindings& a) { a.Stock = Invisible(); }, Outcome::Degraded},
        ActivityCase{"TrafficRemoved", [](ActivityFindings& a) { a.Stock.Removed.push_back(u"S"); }, Outcome::Degraded},
        ActivityCase{"CarUnverified", [](ActivityFindings& a) { a.Stock.Unverified.push_back(0); }, Outcome::Unverified},
        // What is known to be met outweighs a texture that could not be read.
        ActivityCase{"DegradedAndCarUnverified",
                     [](ActivityFindings& a) {
                       a.Stock = Invisible();
                       a.Stock.Unverified.push_back(1);
                     },
                     Outcome::Degraded},
        // But not a consist that could not be read, nor a start not known.
        ActivityCase{"DegradedAndConsistUnread",
                     [](ActivityFindings& a) {
                       a.Stock = Invisible();
                       a.Unreadable.push_back(Gone);
                     },
                     Outcome::Unverified},
        ActivityCase{"DegradedAndStartUnknown",
                     [](ActivityFindings& a) {
                       a.Stock = Invisible();
                       a.Stock.Start = TrainStart::Unknown;
                     },
                     Outcome::Unverified},
        ActivityCase{"DegradedAndMissing",
                     [](ActivityFindings& a) {
                       a.Stock = Invisible();
                       a.Missing.push_back(Gone);
                     },
                     Outcome::Unplayable}),
    [](const testing::TestParamInfo<ActivityCase>& p) { return std::string(p.param.name); });

// A train is degraded as an activity is; its timetable is degraded when a
// train is and none is worse; degraded counts as playable for the exit
// status, unless strict.
TEST(Outcomes, DegradedTrainsTimetablesAndTheExitStatus) {
  TrainFindings train;
  train.Stock = Invisible();
  EXPECT_EQ(OutcomeOf(train), Outcome::Degraded);
  TrainFindings removed;
  removed.Stock.Removed.push_back(u"T");
  EXPECT_EQ(OutcomeOf(removed), Outcome::Degraded);
  train.Unreadable.push_back(Gone);
  EXPECT_EQ(OutcomeOf(train), Outcome::Unverified);

  TimetableFindings timetable;
  timetable.Trains.emplace_back();
  timetable.Trains.emplace_back().Stock = Invisible();
  EXPECT_EQ(OutcomeOf(timetable), Outcome::Degraded);
  timetable.Trains.emplace_back().Unreadable.push_back(Gone);
  EXPECT_EQ(OutcomeOf(timetable), Outcome::Unverified);

  RunFindings findings;
  findings.Activities.emplace_back().Stock = Invisible();
  findings.Activities.emplace_back();
  findings.Timetables.emplace_back().Trains.emplace_back().Stock = Invisible();
  const RunOutcome outcome = OutcomeOf(findings);
  EXPECT_EQ(outcome.Activities.Degraded, 1u);
  EXPECT_EQ(outcome.Activities.Playable, 1u);
  EXPECT_EQ(outcome.Trains.Degraded, 1u);
  EXPECT_EQ(outcome.Timetables.Degraded, 1u);
  EXPECT_TRUE(outcome.Activities.AllPlayable());
  EXPECT_FALSE(outcome.Activities.AllWhole());
  EXPECT_TRUE(outcome.EverythingPlayable());
  EXPECT_FALSE(outcome.EverythingPlayable(Strictness::DegradedNot));
  // Only a timetable's train degraded: strict says so too.
  RunFindings trainOnly;
  trainOnly.Timetables.emplace_back().Trains.emplace_back().Stock = Invisible();
  EXPECT_TRUE(OutcomeOf(trainOnly).EverythingPlayable());
  EXPECT_FALSE(OutcomeOf(trainOnly).EverythingPlayable(Strictness::DegradedNot));
  RunFindings whole;
  whole.Activities.emplace_back();
  EXPECT_TRUE(OutcomeOf(whole).EverythingPlayable(Strictness::DegradedNot));
}

}  // namespace
}  // namespace norwelt
