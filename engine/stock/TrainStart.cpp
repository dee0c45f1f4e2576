// The rules of AI.CreateAITrainDetail and Simulator.SetPlayerLocomotive.
#include "engine/stock/TrainStart.h"

namespace norwelt {
namespace {

struct Kept {
  bool AnyCar = false;
  bool AnyDrivable = false;
  bool AnyUnverified = false;
};

Kept Count(const std::vector<const CarReport*>& cars) {
  Kept kept;
  for (const CarReport* car : cars) {
    if (car->Status == CarStatus::Unverified) kept.AnyUnverified = true;
    if (car->Status != CarStatus::Loaded) continue;
    kept.AnyCar = true;
    kept.AnyDrivable = kept.AnyDrivable || car->Drivable;
  }
  return kept;
}

}  // namespace

TrainStart PlayerTrainStart(const std::vector<const CarReport*>& cars) {
  const Kept kept = Count(cars);
  if (kept.AnyDrivable) return TrainStart::Starts;
  if (kept.AnyUnverified) return TrainStart::Unknown;
  return kept.AnyCar ? TrainStart::NoPlayerLocomotive : TrainStart::NoCarLeft;
}

TrainStart TrafficTrainStart(const std::vector<const CarReport*>& cars) {
  const Kept kept = Count(cars);
  if (kept.AnyCar) return TrainStart::Starts;
  return kept.AnyUnverified ? TrainStart::Unknown : TrainStart::NoCarLeft;
}

}  // namespace norwelt
