// Cab view files (.cvf), read as Open Rails' CabViewFile reads them: the
// head positions and directions that make a cab usable, the cab's images
// (CabViewFile, each with its "*1024" twin) and the controls' Graphic images.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/stock/StfReader.h"

namespace norwelt {

struct CabViewRead {
  // False when Open Rails' reading throws: the engine is then dropped.
  bool Loads = false;
  int Positions = 0;
  int Directions = 0;
  // Each CabViewFile: its folder part and file name as written, and the
  // "1024" name Open Rails prefers when that file is there.
  struct View {
    std::u16string Folder;
    std::u16string Name;
    std::u16string Name1024;
  };
  std::vector<View> Views;
  // Each control's Graphic (and a firebox's FuelCoal), as written.
  std::vector<std::u16string> Graphics;
};

CabViewRead ReadCabViewFile(std::u16string_view text, const std::u16string& path, StfIncludes* includes);

}  // namespace norwelt
