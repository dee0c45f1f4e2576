// Shapes (.s) and their descriptors (.sd), read as Open Rails reads them
// (SBR.Open, ShapeFile, SharedShape): text in UTF-16 or ASCII, or
// compressed ("SIMISA@F", a length, "@@@@", then a deflate stream of text or
// of binary "JINX0s1b" tokens); and of all the images a shape lists, those
// that its primitives draw with (prim_state -> first tex_idx -> texture ->
// image), the ones Open Rails loads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/stock/StfReader.h"

namespace norwelt {

struct ShapeRead {
  // False when Open Rails would fail to load it (then it draws nothing).
  bool Loads = false;
  // The images the shape's primitives use, as the shape spells them, each
  // once, in the order first used.
  std::vector<std::u16string> Images;
};

// No shape inflates to more than this; beyond it a shape is taken as broken.
inline constexpr std::uint64_t MaxInflatedShapeBytes = 256u << 20;

// `bytes` is the whole file; `path` its path below the simulator's root,
// for the includes of a text shape.
ShapeRead ReadShape(std::string_view bytes, const std::u16string& path, StfIncludes* includes);

// A shape descriptor: Open Rails reads it when it is there, and a shape
// whose descriptor does not read (STF without a "shape" statement) does not
// load; an engine's cab reads its bounding box.
struct DescriptorRead {
  bool Reads = false;
  bool BoundingBox = false;
};
DescriptorRead ReadShapeDescriptor(std::string_view bytes, const std::u16string& path, StfIncludes* includes);

}  // namespace norwelt
