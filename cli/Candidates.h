// How the summaries write where a missing file may already be: the lines
// "sans doute : path (why)", "peut-être : ..." or "à défaut : ..." under
// the item, by how sure each candidate is, and the candidates' JSON.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/SummaryItems.h"
#include "engine/hints/Suggestions.h"

namespace norwelt::cli {

// "      sans doute : path (why)" for the same file, "      peut-être : "
// for a likely one, "      à défaut : " for a stand-in; one line per
// candidate, best first; the path under the simulator's root as the
// item's own is written.
std::vector<std::u16string> CandidateLines(const std::vector<Suggestion>& candidates, std::u16string_view route);

// [{"path", "reason", "strength", "why"}], best first.
Json CandidatesJson(const std::vector<Suggestion>& candidates, std::u16string_view route);

}  // namespace norwelt::cli
