// Needs grouped by their pack's key; each unit's packs counted once, so
// that the units with one pack alone are known in one pass.
#include "cli/Packs.h"

#include <algorithm>
#include <unordered_map>

#include "cli/NaturalOrder.h"

namespace norwelt::cli {
namespace {

std::u16string UnitKey(const PackUnit& unit) { return (unit.Train ? u"t" : u"a") + unit.Key; }

// Packs of two kinds never share a key.
std::u16string_view KindKey(PackKind kind) {
  switch (kind) {
    case PackKind::RollingStockFolder: return u"folder:";
    case PackKind::Consist: return u"consist:";
    case PackKind::RouteFiles: return u"route:";
  }
  return u"";
}

void Count(PackCounts& counts, const PackUnit& unit) { ++(unit.Train ? counts.Trains : counts.Activities); }

}  // namespace

std::vector<Pack> PacksOf(std::span<const PackNeed> needs) {
  std::vector<Pack> packs;
  std::unordered_map<std::u16string, std::size_t> packOf;
  std::vector<std::size_t> packOfNeed(needs.size());
  for (std::size_t i = 0; i < needs.size(); ++i) {
    const std::u16string key = std::u16string(KindKey(needs[i].Kind)) + needs[i].PackKey;
    const auto [found, added] = packOf.try_emplace(key, packs.size());
    if (added) packs.push_back({needs[i].Kind, needs[i].PackName, {}, {}, {}, {}, {}});
    packs[found->second].Needs.push_back(i);
    packOfNeed[i] = found->second;
  }

  // Each unit: the one pack it needs, or none once it needs two.
  constexpr std::size_t Several = static_cast<std::size_t>(-1);
  struct UnitPacks {
    const PackUnit* Unit;
    std::size_t Pack;
  };
  std::vector<UnitPacks> units;
  std::unordered_map<std::u16string, std::size_t> unitOf;
  // Who needs each pack, each unit once, by its place in `units`.
  std::vector<std::vector<std::size_t>> needing(packs.size());
  for (std::size_t i = 0; i < needs.size(); ++i) {
    const std::size_t pack = packOfNeed[i];
    for (const PackUnit& unit : needs[i].Units) {
      const auto [found, added] = unitOf.try_emplace(UnitKey(unit), units.size());
      if (added) {
        units.push_back({&unit, pack});
      } else if (units[found->second].Pack != pack) {
        units[found->second].Pack = Several;
      }
      std::vector<std::size_t>& who = needing[pack];
      if (who.empty() || who.back() != found->second) who.push_back(found->second);
    }
  }
  for (std::size_t p = 0; p < packs.size(); ++p) {
    // In the order they first need it, each once.
    std::vector<std::size_t> order = needing[p];
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (const std::size_t u : order) {
      Count(packs[p].Needing, *units[u].Unit);
      packs[p].NeedingUnits.push_back(units[u].Unit->Ref);
      if (units[u].Pack == p && !units[u].Unit->Blocked) {
        Count(packs[p].BringsBack, *units[u].Unit);
        packs[p].BringsBackUnits.push_back(units[u].Unit->Ref);
      }
    }
  }

  std::stable_sort(packs.begin(), packs.end(), [](const Pack& a, const Pack& b) {
    if (a.BringsBack.Total() != b.BringsBack.Total()) return a.BringsBack.Total() > b.BringsBack.Total();
    if (a.Needing.Total() != b.Needing.Total()) return a.Needing.Total() > b.Needing.Total();
    if (a.Kind != b.Kind) return a.Kind < b.Kind;
    return NaturalLess(a.Name, b.Name);
  });
  return packs;
}

}  // namespace norwelt::cli
