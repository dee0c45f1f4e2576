// Activities or trains that miss the same things, to be said once with
// their count ("53 trains: T_0700_EDB, T_0805_EDB ... and 50 others")
// rather than each with the same list.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace norwelt::cli {

// The places of the units, grouped by the set of what each misses (the
// keys of its items, in any order, each counted once); the groups in the
// order of their first unit, each unit in its order.
std::vector<std::vector<std::size_t>> GroupsOfSameNeeds(std::span<const std::vector<std::u16string>> itemKeys);

}  // namespace norwelt::cli
