// Texts out of pieces.
#include "engine/files/TextPieces.h"

namespace norwelt {

// Builds each text in a new string, so the views passed in need not outlive the call.
std::u16string Concat(std::u16string_view a, std::u16string_view b) {
  std::u16string text;
  text.reserve(a.size() + b.size());
  text.append(a);
  text.append(b);
  return text;
}

std::u16string Decimal(std::uint64_t value) {
  std::u16string digits;
  // Tested at the end so that 0 still gives "0"; 407 grows as "7", "07", "407".
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

}  // namespace norwelt
