// Whether a train Open Rails builds from its consist's cars starts: the
// player's needs an engine it can drive among the cars it keeps ("Can't
// find player locomotive"), a traffic train with no car left is removed.
#pragma once

#include <vector>

#include "engine/stock/CarLoader.h"

namespace norwelt {

enum class TrainStart : unsigned char {
  Starts,
  // The player's train keeps no engine that can be driven: the activity
  // does not start.
  NoPlayerLocomotive,
  // Every car dropped: a traffic train is removed, a player's does not start.
  NoCarLeft,
  // Nothing certain: a car that could not be read may be what it needs.
  Unknown,
};

// `cars` in consist order, each car as the loader accounts for it.
TrainStart PlayerTrainStart(const std::vector<const CarReport*>& cars);
TrainStart TrafficTrainStart(const std::vector<const CarReport*>& cars);

}  // namespace norwelt
