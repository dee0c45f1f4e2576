// Noting what a run found.
#include "RunFindings.h"

#include <algorithm>

namespace norwelt {

void RunFindings::NoteMissing(MissingItem item) {
  if (Activities.empty()) return;
  std::vector<MissingItem>& missing = Activities.back().Missing;
  if (std::find(missing.begin(), missing.end(), item) == missing.end()) missing.push_back(std::move(item));
}

}  // namespace norwelt
