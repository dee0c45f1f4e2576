// The degenerate installations of norwelt_bench: one activity naming many
// distinct missing files, and many unplayable activities renamed in one run.
#pragma once

#include <filesystem>

namespace norwelt::bench {

// Times the engine on both, at a tenth of `references` and at `references`,
// each size once in each of `rounds` rounds, and prints the time per
// reference of each and their ratio, which must stay flat (time growing
// with the references, not with their square). Returns false when a
// ratio's median does not.
bool TimeDegenerate(const std::filesystem::path& folder, int references, int rounds);

}  // namespace norwelt::bench
