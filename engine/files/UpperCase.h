// Letter case as Windows' file systems fold it: each UTF-16 code unit of the
// Basic Multilingual Plane through Unicode's simple uppercase mapping. The
// table lies in UpperCaseTable.cpp, written by scripts/make-case-table.py.
#pragma once

#include <cstdint>

namespace norwelt {

namespace casetable {
// The row of UpperDelta that holds the deltas of each block of 256 code units.
extern const std::uint8_t UpperRow[256];
extern const std::uint16_t UpperDelta[][256];
}  // namespace casetable

// The code unit in upper case; units without a one-to-one mapping, such as
// surrogates and the sharp s, unchanged.
inline char16_t ToUpperUnit(char16_t c) {
  // Names are mostly ASCII: no table for them.
  if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
  return static_cast<char16_t>(c + casetable::UpperDelta[casetable::UpperRow[c >> 8]][c & 0xFF]);
}

}  // namespace norwelt
