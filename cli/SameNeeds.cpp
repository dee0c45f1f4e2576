// Each unit's keys sorted and made unique, then joined into one key.
#include "cli/SameNeeds.h"

#include <algorithm>
#include <unordered_map>

namespace norwelt::cli {

std::vector<std::vector<std::size_t>> GroupsOfSameNeeds(std::span<const std::vector<std::u16string>> itemKeys) {
  std::vector<std::vector<std::size_t>> groups;
  std::unordered_map<std::u16string, std::size_t> groupOf;
  for (std::size_t i = 0; i < itemKeys.size(); ++i) {
    std::vector<std::u16string> keys = itemKeys[i];
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::u16string joined;
    for (const std::u16string& key : keys) {
      // A key's length before it: no two sets join into one text.
      joined += std::u16string(1, static_cast<char16_t>(key.size() & 0xFFFF)) +
                std::u16string(1, static_cast<char16_t>(key.size() >> 16)) + key;
    }
    const auto [found, added] = groupOf.try_emplace(joined, groups.size());
    if (added) groups.emplace_back();
    groups[found->second].push_back(i);
  }
  return groups;
}

}  // namespace norwelt::cli
