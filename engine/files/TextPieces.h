// Building texts out of pieces: two texts one after the other, and a
// count's decimal digits. What the report's lines and the front ends'
// summaries are made of, and nothing about either.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace norwelt {

std::u16string Concat(std::u16string_view a, std::u16string_view b);

// Decimal digits of a count.
std::u16string Decimal(std::uint64_t value);

}  // namespace norwelt
