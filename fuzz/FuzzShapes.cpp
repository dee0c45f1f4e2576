// Fuzz target: bytes read as a shape as they are, as the token stream of a
// binary shape, and as the inflated content of a compressed one (text or
// binary): nothing may crash, and the images used are images of the shape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/stock/ByteStream.h"
#include "engine/stock/ShapeFile.h"

namespace {

using namespace norwelt;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void Read(const std::string& bytes) {
  const ShapeRead read = ReadShape(bytes, u"TRAINS/TRAINSET/X/x.s", nullptr);
  if (!read.Loads) Check(read.Images.empty());
}

std::string Compressed(const std::string& inner) {
  std::string file = "SIMISA@F";
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>((inner.size() >> (8 * i)) & 0xff));
  return file + "@@@@" + DeflateZlib(inner);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Read(bytes);
  Read("SIMISA@@@@@@@@@@JINX0s1b______\r\n" + bytes);
  Read(Compressed("JINX0s1b______\r\n" + bytes));
  Read(Compressed("JINX0s1t______\r\n" + bytes));
  return 0;
}
