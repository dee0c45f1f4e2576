// What Open Rails will do with one car: every file its .eng or .wag names
// (and theirs) followed as Open Rails follows it, each with where it was
// looked for, whether it was there, and what its absence does: the car
// dropped from its train, drawn invisible or without a part, grey textures,
// silence, no cab. Car files and what they name are read once for the
// installation; a car's account depends on its route only through the
// route's SOUND folder.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/stock/CarReport.h"
#include "engine/stock/StockFiles.h"

namespace norwelt {

// Where a car's files are found besides its own folder.
struct StockPlaces {
  // The route's folder below the simulator's root ("ROUTES/NORDLAND"),
  // whose SOUND holds waves; empty for none.
  std::u16string Route;
};

class CarLoader {
 public:
  explicit CarLoader(StockFiles& files) : files_(files) {}

  // `car` is the car's file below the simulator's root
  // ("TRAINS/TRAINSET/<folder>/<file>"). Remembered per route and car.
  const CarReport& Load(const std::u16string& car, const StockPlaces& places) { return *Share(car, places); }
  // The same account, shared with whoever keeps it beyond the loader.
  std::shared_ptr<const CarReport> Share(const std::u16string& car, const StockPlaces& places);

  StockFiles& Files() { return files_; }

 private:
  CarReport Build(const std::u16string& car, const StockPlaces& places);

  StockFiles& files_;
  std::map<std::pair<std::u16string, std::u16string>, std::shared_ptr<const CarReport>> reports_;
};

}  // namespace norwelt
