// A cell of Open Rails' character-separated files without the spaces and
// tabs around it: how the reader takes each cell, and how the cells'
// cutters and the timetables' check take the names inside one.
#pragma once

#include <string_view>

namespace norwelt {

inline std::u16string_view TrimCell(std::u16string_view text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace norwelt
