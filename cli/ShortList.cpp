// Sorted, made unique, cut.
#include "cli/ShortList.h"

#include <algorithm>

#include "cli/NaturalOrder.h"

namespace norwelt::cli {

std::u16string ShortList(std::vector<std::u16string> names, std::size_t shown, const Words& words) {
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return NaturalLess(a, b); });
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return ShortListAsGiven(names, shown, words);
}

std::u16string ShortListAsGiven(const std::vector<std::u16string>& names, std::size_t shown, const Words& words) {
  // Cutting one name off would say "and 1 other" where the name fits.
  const std::size_t kept = names.size() > shown + 1 ? shown : names.size();
  std::u16string joined;
  for (std::size_t i = 0; i < kept; ++i) {
    if (i > 0) joined += words.TrC("between the names of a list", ", ");
    joined += names[i];
  }
  if (kept == names.size()) return joined;
  const std::size_t others = names.size() - kept;
  // TRANSLATORS: {0} is a list of names, {1} how many more there are.
  return words.TrN("{0} ... and {1} other", "{0} ... and {1} others", others, joined, others);
}

}  // namespace norwelt::cli
