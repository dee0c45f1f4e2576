// Filling in the windows' fixed texts.
#include "app/WindowTexts.h"

namespace norwelt::app {

std::u16string WithName(std::u16string_view text, std::u16string_view name) {
  std::u16string filled(text);
  constexpr std::u16string_view mark = u"%1";
  if (const auto at = filled.find(mark); at != std::u16string::npos) filled.replace(at, mark.size(), name);
  return filled;
}

}  // namespace norwelt::app
