// What Open Rails makes of a train from its consist's cars: whether it
// starts (the player's needs an engine it can drive among the cars it keeps,
// "Can't find player locomotive"; a traffic train with no car left is
// removed) and what the player meets of the cars it keeps: invisible cars,
// parts not drawn, grey textures, silence, the player's engine without a
// cab, and a shorter train for each car it leaves out.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/stock/CarReport.h"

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

// How a train takes part: the player's (an activity's player service), a
// traffic train (an activity's other services, and every timetable train:
// Open Rails chooses the player's when the timetable starts), or the loose
// consists standing in an activity, which never start.
enum class TrainRole : unsigned char { Player, Traffic, Loose };

// A car of a train: the caller's number for it and its account.
struct TrainCar {
  std::uint32_t Id = 0;
  const CarReport* Report = nullptr;
};

// One thing the player meets, and the cars (by the caller's numbers) that
// give it, each once, in the train's order.
struct TrainEffect {
  Consequence What = Consequence::None;
  std::vector<std::uint32_t> Cars;
};

struct TrainEffects {
  TrainStart Start = TrainStart::Starts;
  // In the order of Consequence: CarDropped for the cars Open Rails leaves
  // out (the train is shorter), then what the files missing from the cars
  // it keeps give: Invisible, PartNotDrawn, GreyTexture, Silent, and NoCab
  // for the engine the player drives alone (the first of the player's
  // train that can be driven), since no other cab is ever shown.
  std::vector<TrainEffect> Effects;
  // The cars whose account may lack something: their own file, or one it
  // names, is there but could not be read.
  std::vector<std::uint32_t> Unverified;
};

// `cars` in the train's order.
TrainEffects EffectsOf(TrainRole role, std::span<const TrainCar> cars);

}  // namespace norwelt
