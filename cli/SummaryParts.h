// What the summaries of one route and of a whole installation write alike:
// a missing item's line and its JSON, its candidates' lines and JSON, and
// the lines of a route's unplayable activities.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "RunFindings.h"
#include "Suggestions.h"

namespace norwelt::cli {

using Json = nlohmann::ordered_json;

// A name or path in UTF-8 for JSON, with the signs that the terminal shows.
std::string Utf8(std::u16string_view text);
// "3 activités" or "1 activité".
std::u16string Plural(std::size_t n, std::u16string_view one, std::u16string_view many);

// "locomotive : TRAINS/TRAINSET/x/y.eng (dossier manquant), rame a.con",
// the item's path under the simulator's root with `route` as its route.
std::u16string ItemLine(const MissingItem& item, std::u16string_view route);
// "      peut-être : path (why)", one line per candidate, best first.
std::vector<std::u16string> CandidateLines(const std::vector<Suggestion>& candidates, std::u16string_view route);
// Each unplayable activity with what it misses, its lines indented by `indent`.
void AppendUnplayable(const RunFindings& findings, std::u16string_view route, std::u16string_view indent,
                      std::vector<std::u16string>& lines);

Json ItemJson(const MissingItem& item, std::u16string_view route);
Json CandidatesJson(const std::vector<Suggestion>& candidates, std::u16string_view route);

}  // namespace norwelt::cli
