// What a player downloads: the missing items grouped into packs (a
// rolling-stock folder missing or incomplete with its missing files, a
// consist, a route's own paths and services), each with who needs it and
// who it brings back: the activities and trains for which it is the only
// pack missing, so that getting it makes them playable. The packs that
// bring back most come first.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace norwelt::cli {

// In the order packs of equal weight come in.
enum class PackKind { RollingStockFolder, Consist, RouteFiles };

// An activity or a timetable's train, by a key unique in the installation.
struct PackUnit {
  bool Train = false;
  std::u16string Key;
  // The caller's own reference to it, handed back in the packs' lists; one
  // key, one reference.
  std::size_t Ref = 0;
  // Something besides missing files keeps it from being played (a file it
  // cannot read, a cell that names nothing): no pack brings it back.
  bool Blocked = false;
  bool operator==(const PackUnit&) const = default;
};

// One missing item as the list of what is needed gives it.
struct PackNeed {
  PackKind Kind = PackKind::Consist;
  // The items of one pack share it (a folder as the installation's names
  // are matched, a consist's file, a route's place).
  std::u16string PackKey;
  // The pack's name as the player looks for it: a folder's path, a
  // consist's, a route's name.
  std::u16string PackName;
  std::vector<PackUnit> Units;
};

struct PackCounts {
  std::size_t Activities = 0;
  std::size_t Trains = 0;
  std::size_t Total() const { return Activities + Trains; }
};

struct Pack {
  PackKind Kind = PackKind::Consist;
  std::u16string Name;
  // The places of its items among the needs, in their order there.
  std::vector<std::size_t> Needs;
  // Who needs something of it, and who needs nothing else: counted, and
  // by their references, in the order they were first met.
  PackCounts Needing;
  PackCounts BringsBack;
  std::vector<std::size_t> NeedingUnits;
  std::vector<std::size_t> BringsBackUnits;
};

// The packs of `needs`, those that bring back most first, then those
// needed most, then by kind and by name in natural order.
std::vector<Pack> PacksOf(std::span<const PackNeed> needs);

}  // namespace norwelt::cli
