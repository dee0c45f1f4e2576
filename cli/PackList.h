// The list of what to fetch as a player downloads it: each item of the
// needs in its pack (the rolling-stock folder of an engine or a wagon, a
// consist, the route's own paths and services), each pack with the
// activities and trains that need it and those it alone brings back. The
// summaries, the JSON document and the page all read it. Which pack an
// item belongs to is decided here and nowhere else.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "cli/Needs.h"
#include "cli/Packs.h"
#include "cli/RouteResult.h"

namespace norwelt::cli {

// An activity or a train that needs a pack, as a person finds it.
struct NeedingUnit {
  std::size_t Route = 0;
  bool Train = false;
  // The activity's file, or the train's timetable file.
  std::u16string File;
  // The train's name; empty for an activity.
  std::u16string Name;
};

struct PackList {
  // Those that bring back most first (PacksOf); each pack's Needs are
  // places in the list of needs it was made from.
  std::vector<Pack> Packs;
  // By PackUnit::Ref: the packs' NeedingUnits and BringsBackUnits.
  std::vector<NeedingUnit> Units;
};

// The packs of `needs`, made from `routes` (NeedsOf them).
PackList PacksOfNeeds(const std::vector<Need>& needs, std::span<const RouteResult> routes);

// A rolling-stock folder's pack: its whole folder is missing (rather than
// some of its files).
bool FolderMissing(const Pack& pack, const std::vector<Need>& needs);

}  // namespace norwelt::cli
