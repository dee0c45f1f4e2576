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
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/stock/StockFiles.h"

namespace norwelt {

enum class StockFileKind : std::uint8_t {
  Include,
  Override,
  Shape,
  FreightShape,
  InsideShape,
  CouplerShape,
  Texture,
  Sound,
  Wave,
  Cab,
  CabTexture,
  Descriptor,
};

enum class Consequence : std::uint8_t {
  None,
  Fatal,  // the train does not start (see TrainStart.h)
  CarDropped,
  Invisible,
  PartNotDrawn,
  GreyTexture,
  Silent,
  NoCab,
};

enum class CarStatus : std::uint8_t {
  Loaded,
  Dropped,
  // The car's own file is there but could not be read (too large, no right
  // to read it): what Open Rails does with it is not known.
  Unverified,
};

enum class DropReason : std::uint8_t {
  None,
  CarFileMissing,
  IncludeMissing,
  Malformed,          // the file's reading stops (an expected block missing...)
  IncludesTooDeep,    // includes that include each other
  EngineTypeMissing,  // an Engine block without Type
  EngineTypeUnknown,  // a Type that is none of electric, steam, diesel, control
  CabViewBroken,      // a cab view file (or what its reading needs) that fails
};

struct StockFileNote {
  StockFileKind Kind = StockFileKind::Shape;
  // Below the simulator's root, "/" between names, normalised; for a file
  // searched in several folders and found in none, the first. For a name
  // that cannot be looked up (it leaves the root), the name as written.
  std::u16string Path;
  bool Found = false;
  // False for a file that is there but could not be read.
  bool Read = true;
  // What its absence (or its failing) does; None when nothing.
  Consequence What = Consequence::None;
};

struct CarReport {
  std::u16string File;  // the car's own file, below the simulator's root
  CarStatus Status = CarStatus::Loaded;
  DropReason Why = DropReason::None;
  // Loaded as an engine of a known type: it can lead a train.
  bool Drivable = false;
  // Some file it names could not be read: the account may miss something.
  bool Incomplete = false;
  std::vector<StockFileNote> Files;

  // Whether any of its files has that consequence.
  bool Has(Consequence what) const;
};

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
  const CarReport& Load(const std::u16string& car, const StockPlaces& places);

  StockFiles& Files() { return files_; }

 private:
  CarReport Build(const std::u16string& car, const StockPlaces& places);

  StockFiles& files_;
  std::map<std::pair<std::u16string, std::u16string>, CarReport> reports_;
};

}  // namespace norwelt
