// Noting what a run found.
#include "RunFindings.h"

namespace norwelt {

std::u16string SameItemKey(const MissingItem& item) {
  // The kind, the folder's length and the folder tell the fields apart, whatever the names hold.
  const std::size_t folder = item.Folder.size();
  std::u16string key{static_cast<char16_t>(item.Kind), static_cast<char16_t>(item.FolderMissing),
                     static_cast<char16_t>(folder >> 16), static_cast<char16_t>(folder & 0xFFFF)};
  key.reserve(key.size() + folder + item.File.size());
  key += item.Folder;
  key += item.File;
  return key;
}

void RunFindings::NoteMissing(MissingItem item) {
  if (Activities.empty()) return;
  std::vector<MissingItem>& missing = Activities.back().Missing;
  // Another activity, or items noted otherwise than here: the keys are made anew.
  if (keyed_ != Activities.size() || keys_.size() != missing.size()) {
    keys_.clear();
    for (const MissingItem& noted : missing) keys_.insert(SameItemKey(noted));
    keyed_ = Activities.size();
  }
  if (keys_.insert(SameItemKey(item)).second) missing.push_back(std::move(item));
}

}  // namespace norwelt
