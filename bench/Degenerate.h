// The degenerate installations of norwelt_bench: one activity naming many
// distinct missing files, many unplayable activities renamed in one run,
// and the hints over TRAINSET folders of many folders.
#pragma once

#include <filesystem>

namespace norwelt::bench {

// Times the engine on the first two, at a tenth of `references` and at
// `references`, and the hints of a route's missing items over TRAINSET
// folders of a twentieth and of half of `references` folders; prints the
// time per reference or per folder of each and their ratio, which must
// stay flat (time growing with the input, not with its square). Returns
// false when a ratio does not.
bool TimeDegenerate(const std::filesystem::path& folder, int references);

}  // namespace norwelt::bench
