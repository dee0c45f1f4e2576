// The answer of a run over several routes at once: a line per route, the
// unplayable activities route by route, and one list of what to fetch for
// the whole installation, each file once with the routes and activities
// that need it and where it may already be. In French, and as one JSON
// document whose routes are each the document of one route's run.
#pragma once

#include <string>
#include <vector>

#include "cli/Hints.h"
#include "cli/RouteResult.h"

namespace norwelt::cli {

// The lines of the French summary, without their line ends.
std::vector<std::u16string> InstallationLines(const std::vector<RouteResult>& routes, const Hints& hints);

// The JSON document (UTF-8); `report` is the report file of the run.
std::string InstallationJson(const std::vector<RouteResult>& routes, std::u16string_view report, const Hints& hints);

}  // namespace norwelt::cli
