// The order in which norwelt-check lists names for a person to read:
// numbers by their value ("Fret 2" before "Fret 10"), letter case ignored
// as in name order; names that differ only there keep name order.
#pragma once

#include <string_view>

namespace norwelt::cli {

bool NaturalLess(std::u16string_view a, std::u16string_view b);

}  // namespace norwelt::cli
