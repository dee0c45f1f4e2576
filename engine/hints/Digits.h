// The digits of every script for the rule that numbers must agree: each
// character that Unicode gives a digit value (Arabic-Indic and fullwidth
// digits, superscript, subscript and circled ones...) stands for its
// value, so that ١٠١, １０１ and 101 are one number and ²¹⁸ is not ²¹⁹. The
// table lies in DigitTable.cpp, written by scripts/make-digit-table.py.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace norwelt {

namespace digits {
// Count characters from First on, whose values are Value, Value + 1, ...
struct DigitRun {
  char32_t First;
  std::uint8_t Count;
  std::uint8_t Value;
};
// In code order.
extern const DigitRun Table[];
extern const std::size_t TableSize;
}  // namespace digits

// The digit a character stands for, 0 to 9, or -1 for any other.
inline int DigitValue(char32_t c) {
  if (c < 0x80) return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : -1;
  const digits::DigitRun* end = digits::Table + digits::TableSize;
  const digits::DigitRun* at =
      std::upper_bound(digits::Table, end, c, [](char32_t k, const digits::DigitRun& r) { return k < r.First; });
  if (at == digits::Table) return -1;
  --at;
  return c - at->First < at->Count ? static_cast<int>(at->Value + (c - at->First)) : -1;
}

}  // namespace norwelt
