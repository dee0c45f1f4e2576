// The whole answer for people, in the language spoken: one route's or an
// installation's unplayable and unverified activities and trains with what each misses,
// then the list of what to fetch, each file once with who needs it and
// where it may already be. Its words and formats are here and nowhere else.
#pragma once

#include <string>
#include <vector>

#include "cli/Hints.h"
#include "cli/Needs.h"
#include "cli/PackList.h"
#include "cli/RouteResult.h"
#include "cli/Words.h"

namespace norwelt::cli {

// The lines of one route's summary, without their line ends: its
// unplayable and unverified activities and trains, those that miss the
// same things said once, then the packs to fetch; `needs` are the route's
// own (NeedsOf the route alone) and `packs` theirs.
std::vector<std::u16string> RouteSummaryLines(const RouteResult& route, const std::vector<Need>& needs,
                                              const PackList& packs, const Hints& hints, const Words& words);

// The lines of an installation's summary: a line per route, each route
// that has something to say with what the packs do not tell, then the
// installation's packs to fetch.
std::vector<std::u16string> InstallationSummaryLines(const std::vector<RouteResult>& routes,
                                                     const std::vector<Need>& needs, const PackList& packs,
                                                     const Hints& hints, const Words& words);

// "wagon      : TRAINS\TRAINSET\x\y.wag (dossier manquant), rame z.con": a
// missing item as the summary says it, its place written with `separator`.
std::u16string ItemLine(const MissingItem& item, std::u16string_view route, const Words& words,
                        char16_t separator = NativeSeparator);

// What the player meets of an activity's or a train's cars, as the summary
// says it under the activity or train: nothing when they were not followed.
std::vector<std::u16string> StockLines(const StockFindings& stock, const RouteCars& cars, bool activity,
                                       const Words& words);

// Why a route could not be checked, as the summary and standard error say it.
std::u16string FailureText(const RouteRunEnd& end, const RouteLayout& layout, std::u16string_view report,
                           const Words& words);

}  // namespace norwelt::cli
