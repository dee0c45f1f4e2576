// Shapes made to order, written as the simulator's tools write them: as
// UTF-16 text, and compressed ("SIMISA@F", the length, "@@@@", zlib) as
// text or as binary tokens. Each shape has one matrix, one vertex state,
// one light configuration and one sub-object whose primitives are given.
#pragma once

#include <string>
#include <vector>

namespace norwelt::test {

struct ShapeParts {
  std::vector<std::string> Images;  // UTF-8
  std::vector<int> TextureImages;   // each texture's image
  struct PrimState {
    std::vector<int> Textures;  // tex_idxs
    int Shader = 0;
    int VertexState = 0;
  };
  std::vector<PrimState> PrimStates;
  // Each primitive's prim_state, in order; a prim_state_idx is written
  // before each primitive whose state differs from the one before.
  std::vector<int> Primitives;
  // The matrix has a name, as Open Rails needs.
  bool MatrixNamed = true;
  // How many lod_controls hold the sub-object (0: a shape without any).
  int LodControls = 1;
};

// A shape whose each image is drawn by one primitive of its own.
ShapeParts ShapeDrawing(const std::vector<std::string>& images);

// The text after the signature line (UTF-8 here).
std::string ShapeText(const ShapeParts& drawn);
// UTF-16LE with its mark and the line "SIMISA@@@@@@@@@@JINX0s1t______".
std::string TextShapeFile(const ShapeParts& drawn);
// Compressed text: ASCII inside the deflate stream.
std::string CompressedTextShapeFile(const ShapeParts& drawn);
// Binary tokens, compressed or not.
std::string CompressedBinaryShapeFile(const ShapeParts& drawn);
std::string BinaryShapeFile(const ShapeParts& drawn);

// "SIMISA@F" + the length + "@@@@" + zlib's stream of `inner`.
std::string Compressed(const std::string& inner);

}  // namespace norwelt::test
