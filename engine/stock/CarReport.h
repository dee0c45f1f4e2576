// The account of one car as Open Rails loads it, as data: each file its
// .eng or .wag names (and theirs), where it was looked for, whether it was
// there, and what its absence does. The loader makes it (CarLoader.h); the
// run keeps it with its findings and the front ends read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  // False when the car names no such file at all (no WagonShape, no
  // CabView): Path is then the folder Open Rails looks in, and there is no
  // file to fetch.
  bool Named = true;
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

}  // namespace norwelt
