// The rules of AI.CreateAITrainDetail and Simulator.SetPlayerLocomotive,
// and what the viewer shows of the cars a train keeps.
#include "engine/stock/TrainStart.h"

#include <algorithm>

namespace norwelt {
namespace {

// AnyDrivable is set only along with AnyCar, as both come from loaded cars; an unverified car
// raises its own flag alone.
struct Kept {
  bool AnyCar = false;
  bool AnyDrivable = false;
  bool AnyUnverified = false;
};

// Takes one pass over either form of car list, with reportOf turning an element into its report.
// The report is dereferenced unchecked, so it must not be null.
template <typename Cars, typename ReportOf>
Kept Count(const Cars& cars, ReportOf reportOf) {
  Kept kept;
  for (const auto& entry : cars) {
    const CarReport* car = reportOf(entry);
    if (car->Status == CarStatus::Unverified) kept.AnyUnverified = true;
    if (car->Status != CarStatus::Loaded) continue;
    kept.AnyCar = true;
    kept.AnyDrivable = kept.AnyDrivable || car->Drivable;
  }
  return kept;
}

// A loaded engine that can be driven settles the matter whatever the other cars are. One loaded
// wagon beside an unverified car gives Unknown, the wagon alone NoPlayerLocomotive, and an empty
// list NoCarLeft.
TrainStart PlayerStart(const Kept& kept) {
  if (kept.AnyDrivable) return TrainStart::Starts;
  if (kept.AnyUnverified) return TrainStart::Unknown;
  return kept.AnyCar ? TrainStart::NoPlayerLocomotive : TrainStart::NoCarLeft;
}

// Any loaded car is enough here, so a loaded wagon beside an unverified car gives Starts where
// PlayerStart gives Unknown.
TrainStart TrafficStart(const Kept& kept) {
  if (kept.AnyCar) return TrainStart::Starts;
  return kept.AnyUnverified ? TrainStart::Unknown : TrainStart::NoCarLeft;
}

const CarReport* Itself(const CarReport* car) { return car; }
const CarReport* ReportOf(const TrainCar& car) { return car.Report; }

// The consequences a car that stays shows the player, in their order.
constexpr Consequence Shown[] = {Consequence::Invisible, Consequence::PartNotDrawn, Consequence::GreyTexture,
                                 Consequence::Silent, Consequence::NoCab};

// Keeps one entry per consequence and each car number once in it, in order of first call, so a
// repeated Id adds nothing.
void Add(std::vector<TrainEffect>& effects, Consequence what, std::uint32_t car) {
  auto at = std::find_if(effects.begin(), effects.end(), [&](const TrainEffect& e) { return e.What == what; });
  if (at == effects.end()) {
    effects.push_back({what, {}});
    // The push_back may have moved the elements, which leaves the old iterator invalid.
    at = effects.end() - 1;
  }
  if (std::find(at->Cars.begin(), at->Cars.end(), car) == at->Cars.end()) at->Cars.push_back(car);
}

}  // namespace

TrainStart PlayerTrainStart(const std::vector<const CarReport*>& cars) { return PlayerStart(Count(cars, Itself)); }

TrainStart TrafficTrainStart(const std::vector<const CarReport*>& cars) { return TrafficStart(Count(cars, Itself)); }

TrainEffects EffectsOf(TrainRole role, std::span<const TrainCar> cars) {
  TrainEffects effects;
  const Kept kept = Count(cars, ReportOf);
  switch (role) {
    case TrainRole::Player:
      effects.Start = PlayerStart(kept);
      break;
    case TrainRole::Traffic:
      effects.Start = TrafficStart(kept);
      break;
    // Loose consists keep the default Starts, whatever their cars are.
    case TrainRole::Loose:
      break;
  }
  // The engine the player drives: the first that stays and can be driven.
  const TrainCar* driven = nullptr;
  if (role == TrainRole::Player) {
    const auto first = std::find_if(cars.begin(), cars.end(), [](const TrainCar& car) {
      return car.Report->Status == CarStatus::Loaded && car.Report->Drivable;
    });
    // Points into the caller's span, so that the NoCab test below compares addresses and tells
    // apart two cars with the same Id.
    if (first != cars.end()) driven = &*first;
  }
  for (const TrainCar& car : cars) {
    const CarReport& report = *car.Report;
    // A loaded car with an incomplete report is listed here and still shows its effects below; an
    // unverified one is only listed.
    if (report.Status == CarStatus::Unverified || (report.Status == CarStatus::Loaded && report.Incomplete)) {
      if (std::find(effects.Unverified.begin(), effects.Unverified.end(), car.Id) == effects.Unverified.end()) {
        effects.Unverified.push_back(car.Id);
      }
    }
    if (report.Status == CarStatus::Dropped) Add(effects.Effects, Consequence::CarDropped, car.Id);
    if (report.Status != CarStatus::Loaded) continue;
    for (const Consequence what : Shown) {
      if (what == Consequence::NoCab && &car != driven) continue;
      if (report.Has(what)) Add(effects.Effects, what, car.Id);
    }
  }
  // Entries were added as the cars met them: a silent first car and a dropped second one leave
  // Silent ahead of CarDropped until this sort.
  std::stable_sort(effects.Effects.begin(), effects.Effects.end(),
                   [](const TrainEffect& a, const TrainEffect& b) { return a.What < b.What; });
  return effects;
}

}  // namespace norwelt
