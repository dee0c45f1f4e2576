// A cell of Open Rails' character-separated files without the white space
// around it, as .NET's String.Trim() takes it (Char.IsWhiteSpace): how the
// reader takes each cell, and how the cells' cutters and the timetables'
// check take the names inside one, wherever Open Rails trims.
#pragma once

#include <string_view>

namespace norwelt {

// Char.IsWhiteSpace of .NET Framework 4.x: the controls U+0009 to U+000D,
// the space, U+0085, the no-break spaces and the other spaces of Unicode's
// Zs, Zl and Zp; not U+200B, U+FEFF nor U+180E.
constexpr bool IsDotNetWhiteSpace(char16_t c) {
  return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

constexpr std::u16string_view TrimCell(std::u16string_view text) {
  while (!text.empty() && IsDotNetWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsDotNetWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace norwelt
