// Engine and wagon files (.eng, .wag), read as Open Rails reads them: the
// short first pass that tells an engine from a wagon and its Type
// (RollingStock.GenericWAGFile), and the full reading of the names the car's
// other files are found by (MSTSWagon and MSTSLocomotive Parse), each
// keyed by its tree of blocks ("wagon(wagonshape").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/stock/StfReader.h"

namespace norwelt {

struct CarClassRead {
  // Nothing when the reading throws (a missing include...).
  std::optional<StfError> Failure;
  // An Engine block at the file's top level, whatever the file's extension.
  bool IsEngine = false;
  std::optional<std::u16string> EngineType;
};

CarClassRead ReadCarClass(std::u16string_view text, const std::u16string& path, StfIncludes* includes);

// Open Rails builds an engine of these types; any other drops the car.
bool IsKnownEngineType(std::u16string_view type);

struct CarFileRead {
  std::optional<StfError> Failure;
  // Each name as written; nothing when the file has no such line.
  std::optional<std::u16string> WagonShape;
  std::optional<std::u16string> FreightAnim;
  bool MstsFreightAnimEnabled = true;
  std::vector<std::u16string> FreightAnimShapes;  // ORTSFreightAnims' Shape ( )s
  std::optional<std::u16string> InsideShape;      // PassengerCabinFile
  std::optional<std::u16string> Sound;
  std::optional<std::u16string> InsideSound;
  std::optional<std::u16string> Cab3DShape;  // ORTS3DCab's ORTS3DCabFile
  std::optional<std::u16string> Cab3DSound;
  // Coupling's front and rear coupler and air hose shapes, closed and open.
  struct Coupling {
    std::optional<std::u16string> FrontCoupler, RearCoupler, FrontAirHose, RearAirHose;
    std::optional<std::u16string> FrontCouplerOpen, RearCouplerOpen, FrontAirHoseDisconnected,
        RearAirHoseDisconnected;
  } Couplers;
  // An engine's cab sound (its Engine block's Sound) and CabView.
  std::optional<std::u16string> CabSound;
  std::optional<std::u16string> CabView;
};

CarFileRead ReadCarFile(std::u16string_view text, const std::u16string& path, StfIncludes* includes);

}  // namespace norwelt
