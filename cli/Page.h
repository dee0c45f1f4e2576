// The whole answer as one page for a browser (--html): the routes with
// their counts, the packs to fetch with what each brings back and where
// its files may already be, then each route's activities and trains with
// what each misses folded under it, and when, by what and over which
// folders it was made. One self-contained UTF-8 file in the frame of
// cli/Html.h; every name in it is data. Its words and layout are here and
// nowhere else.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "cli/Hints.h"
#include "cli/Needs.h"
#include "cli/PackList.h"
#include "cli/RouteResult.h"
#include "cli/Words.h"

namespace norwelt::cli {

// What the page says of its own making.
struct PageFacts {
  // The page's language, its lang attribute ("fr", "en").
  std::u16string Language;
  // When the check was made, in the user's formats.
  std::u16string Date;
  // "norwelt-check 1.0".
  std::u16string Program;
  // The report file of the run, as given.
  std::u16string Report;
};

// The page, in UTF-8: `needs` and `packs` are those of `routes` together
// (NeedsOf them), whether one route or many.
std::string PageHtml(std::span<const RouteResult> routes, const std::vector<Need>& needs, const PackList& packs,
                     const Hints& hints, const PageFacts& facts, const Words& words);

}  // namespace norwelt::cli
