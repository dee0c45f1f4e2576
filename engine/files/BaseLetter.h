// Letters without their accents, for names compared loosely: each Latin,
// Greek and Cyrillic letter with diacritics of the Basic Multilingual Plane
// stands for the letter it is made from. The table lies in
// BaseLetterTable.cpp, written by scripts/make-base-letter-table.py.
#pragma once

#include <algorithm>
#include <cstddef>

namespace norwelt {

namespace baseletters {
struct LetterBase {
  char16_t Letter;
  char16_t Base;
};
// In code order.
extern const LetterBase Table[];
extern const std::size_t TableSize;
}  // namespace baseletters

// The letter without its diacritics; any other code unit unchanged.
inline char16_t BaseLetter(char16_t c) {
  // Names are mostly ASCII, and the table starts after it.
  if (c < 0xC0) return c;
  const baseletters::LetterBase* end = baseletters::Table + baseletters::TableSize;
  const baseletters::LetterBase* at =
      std::lower_bound(baseletters::Table, end, c, [](const baseletters::LetterBase& e, char16_t k) { return e.Letter < k; });
  return at != end && at->Letter == c ? at->Base : c;
}

// A mark that a decomposed text writes after its letter (the combining
// diacritical marks' blocks): it is dropped where accents are set aside.
inline bool IsCombiningMark(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

}  // namespace norwelt
