// What the player meets of a train's cars: the consequences of the cars
// that stay, the cars left out, the cab of the one engine the player drives,
// and whether the train starts, for the player's, a traffic train and the
// loose consists.
#include <gtest/gtest.h>

#include "engine/stock/TrainStart.h"

namespace norwelt {
namespace {

CarReport Car(CarStatus status, bool drivable, std::vector<Consequence> what = {}) {
  CarReport car;
  car.Status = status;
  car.Drivable = drivable;
  for (const Consequence c : what) car.Files.push_back({StockFileKind::Shape, u"x", false, true, c, true});
  return car;
}

std::vector<TrainCar> Train(const std::vector<const CarReport*>& cars) {
  std::vector<TrainCar> train;
  for (std::uint32_t i = 0; i < cars.size(); ++i) train.push_back({i * 10, cars[i]});
  return train;
}

std::vector<std::pair<Consequence, std::vector<std::uint32_t>>> Met(const TrainEffects& effects) {
  std::vector<std::pair<Consequence, std::vector<std::uint32_t>>> met;
  for (const TrainEffect& e : effects.Effects) met.emplace_back(e.What, e.Cars);
  return met;
}

using Effects = std::vector<std::pair<Consequence, std::vector<std::uint32_t>>>;

// Only the engine the player drives counts its missing cab: the first of
// the train that stays and can be driven, whatever comes before it.
TEST(TrainEffects, OnlyThePlayersEngineCountsItsCab) {
  const CarReport coach = Car(CarStatus::Loaded, false, {Consequence::Silent});
  const CarReport cabless = Car(CarStatus::Loaded, true, {Consequence::NoCab});
  const CarReport broken = Car(CarStatus::Dropped, false);
  const CarReport whole = Car(CarStatus::Loaded, true);
  const auto train = Train({&coach, &broken, &cabless, &whole, &cabless});
  const TrainEffects player = EffectsOf(TrainRole::Player, train);
  EXPECT_EQ(player.Start, TrainStart::Starts);
  EXPECT_EQ(Met(player), (Effects{{Consequence::CarDropped, {10}}, {Consequence::Silent, {0}}, {Consequence::NoCab, {20}}}));
  // With a whole engine first, no cab is missed.
  const TrainEffects led = EffectsOf(TrainRole::Player, Train({&whole, &cabless}));
  EXPECT_TRUE(Met(led).empty());
  // A traffic train or a loose consist shows no cab at all.
  EXPECT_EQ(Met(EffectsOf(TrainRole::Traffic, train)), (Effects{{Consequence::CarDropped, {10}}, {Consequence::Silent, {0}}}));
  EXPECT_EQ(Met(EffectsOf(TrainRole::Loose, train)), (Effects{{Consequence::CarDropped, {10}}, {Consequence::Silent, {0}}}));
}

// The same car twice is said once; a dropped car's own files say nothing.
TEST(TrainEffects, EachCarOnceAndNothingOfTheCarsLeftOut) {
  const CarReport coach = Car(CarStatus::Loaded, false, {Consequence::Invisible, Consequence::GreyTexture});
  CarReport gone = Car(CarStatus::Dropped, false, {Consequence::Invisible});
  std::vector<TrainCar> train{{1, &coach}, {2, &gone}, {1, &coach}};
  EXPECT_EQ(Met(EffectsOf(TrainRole::Traffic, train)),
            (Effects{{Consequence::CarDropped, {2}}, {Consequence::Invisible, {1}}, {Consequence::GreyTexture, {1}}}));
}

struct StartCase {
  const char* name;
  std::vector<CarStatus> statuses;
  std::vector<bool> drivable;
  TrainStart player;
  TrainStart traffic;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartTable : public testing::TestWithParam<StartCase> {};

TEST_P(StartTable, FollowsFromTheCarsKept) {
  std::vector<CarReport> cars;
  for (std::size_t i = 0; i < GetParam().statuses.size(); ++i) {
    cars.push_back(Car(GetParam().statuses[i], GetParam().drivable[i]));
  }
  std::vector<const CarReport*> pointers;
  for (const CarReport& car : cars) pointers.push_back(&car);
  const auto train = Train(pointers);
  EXPECT_EQ(EffectsOf(TrainRole::Player, train).Start, GetParam().player);
  EXPECT_EQ(EffectsOf(TrainRole::Traffic, train).Start, GetParam().traffic);
  // Loose consists never start, nor fail to.
  EXPECT_EQ(EffectsOf(TrainRole::Loose, train).Start, TrainStart::Starts);
}

using S = CarStatus;
INSTANTIATE_TEST_SUITE_P(
    Cases, StartTable,
    testing::Values(StartCase{"AnEngine", {S::Loaded, S::Loaded}, {false, true}, TrainStart::Starts, TrainStart::Starts},
                    StartCase{"WagonsOnly", {S::Loaded}, {false}, TrainStart::NoPlayerLocomotive, TrainStart::Starts},
                    StartCase{"EngineDropped", {S::Dropped, S::Loaded}, {true, false}, TrainStart::NoPlayerLocomotive,
                              TrainStart::Starts},
                    StartCase{"NothingLeft", {S::Dropped, S::Dropped}, {true, false}, TrainStart::NoCarLeft,
                              TrainStart::NoCarLeft},
                    StartCase{"NoCarAtAll", {}, {}, TrainStart::NoCarLeft, TrainStart::NoCarLeft},
                    // A car that could not be read may be the engine, or the car left.
                    StartCase{"OnlyAnUnverifiedCar", {S::Unverified, S::Loaded}, {false, false}, TrainStart::Unknown,
                              TrainStart::Starts},
                    StartCase{"UnverifiedAndDropped", {S::Unverified, S::Dropped}, {false, false}, TrainStart::Unknown,
                              TrainStart::Unknown}),
    [](const testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

// A car whose own file, or one of whose files, could not be read leaves
// what the train meets unknown: each such car once.
TEST(TrainEffects, TheCarsThatCouldNotAllBeRead) {
  const CarReport unread = Car(CarStatus::Unverified, false);
  CarReport incomplete = Car(CarStatus::Loaded, true);
  incomplete.Incomplete = true;
  const CarReport whole = Car(CarStatus::Loaded, true);
  const std::vector<TrainCar> train{{0, &whole}, {1, &unread}, {2, &incomplete}, {1, &unread}};
  EXPECT_EQ(EffectsOf(TrainRole::Player, train).Unverified, (std::vector<std::uint32_t>{1, 2}));
}

}  // namespace
}  // namespace norwelt
