// The whole answer as one JSON document, for other tools: its objects, its
// version, its writer and its escaping, here and nowhere else. One route
// alone gives the route's document; several give the installation's, whose
// "routes" are each route's own.
#pragma once

#include <string>
#include <vector>

#include "cli/Hints.h"
#include "cli/Needs.h"
#include "cli/PackList.h"
#include "cli/RouteResult.h"

namespace norwelt::cli {

// The document's version, which changes only when a reader of an earlier
// one would read this one wrong.
inline constexpr int JsonVersion = 1;

// One route's document as JSON text (UTF-8); `needs` are the route's own,
// and `packs` theirs.
std::string RouteJson(const RouteResult& route, const std::vector<Need>& needs, const PackList& packs,
                      const Hints& hints);

// An installation's document; `report` is the report file of the run.
std::string InstallationJson(const std::vector<RouteResult>& routes, const std::vector<Need>& needs,
                             const PackList& packs, std::u16string_view report, const Hints& hints);

}  // namespace norwelt::cli
