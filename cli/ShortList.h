// A list of names short enough to read on one line: the first few, in
// natural order, then how many more there are ("Fret 2, Fret 10 ... et 50
// autres"). The full lists stay in the JSON document and the page.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/Words.h"

namespace norwelt::cli {

// The names, sorted in natural order and each said once, joined by ", ";
// beyond `shown` of them, the first `shown` and the count of the others.
std::u16string ShortList(std::vector<std::u16string> names, std::size_t shown, const Words& words);
// The same, of names already in the order to say them.
std::u16string ShortListAsGiven(const std::vector<std::u16string>& names, std::size_t shown, const Words& words);

}  // namespace norwelt::cli
