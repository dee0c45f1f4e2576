// The summary of a run, from what the engine found.
#include "Summary.h"

#include <algorithm>
#include <unordered_map>

#include "CheckSupport.h"
#include "Names.h"
#include "TextCodec.h"

namespace norwelt::cli {

std::vector<NeededItem> NeededItems(const RunFindings& findings) {
  std::vector<NeededItem> needed;
  std::unordered_map<std::u16string, std::size_t> known;
  for (const ActivityFindings& activity : findings.Activities) {
    for (const MissingItem& item : activity.Missing) {
      const auto [at, added] = known.emplace(ItemKey(item), needed.size());
      if (added) {
        needed.push_back(NeededItem{item, {}});
      } else {
        GatherConsists(needed[at->second].Item, item);
      }
      std::vector<std::u16string>& who = needed[at->second].Activities;
      if (who.empty() || who.back() != activity.File) who.push_back(activity.File);
    }
  }
  std::stable_sort(needed.begin(), needed.end(), [](const NeededItem& a, const NeededItem& b) {
    if (a.Activities.size() != b.Activities.size()) return a.Activities.size() > b.Activities.size();
    if (a.Item.Kind != b.Item.Kind) return a.Item.Kind < b.Item.Kind;
    if (a.Item.Folder != b.Item.Folder) return NameLess(a.Item.Folder, b.Item.Folder);
    return NameLess(a.Item.File, b.Item.File);
  });
  return needed;
}

std::vector<std::u16string> SummaryLines(const RouteResult& route, const Hints& hints) {
  const RunFindings& findings = route.Findings;
  const std::u16string_view name = route.Name();
  std::vector<std::u16string> lines{Separator(u'=')};
  const auto unplayable = std::count_if(findings.Activities.begin(), findings.Activities.end(),
                                        [](const ActivityFindings& a) { return !a.Playable(); });
  const std::u16string of = Concat(u" sur ", Decimal(findings.Activities.size()));
  if (findings.Activities.empty()) {
    lines.push_back(u"Aucune activité à contrôler.");
    return lines;
  }
  if (unplayable == 0) {
    lines.push_back(Concat(u"Toutes les activités sont jouables : ", Concat(Decimal(findings.Activities.size()), of)));
    return lines;
  }
  lines.push_back(Concat(u"Activités non jouables : ", Concat(Decimal(static_cast<std::size_t>(unplayable)), of)));
  AppendUnplayable(findings, name, {}, lines);
  const std::vector<NeededItem> needed = NeededItems(findings);
  if (needed.empty()) return lines;
  lines.push_back(Separator(u'='));
  lines.push_back(Concat(u"Fichiers manquants, du plus demandé au moins demandé : ", Decimal(needed.size())));
  for (const NeededItem& n : needed) {
    lines.push_back(Concat(u"  ", ItemLine(n.Item, name)));
    std::u16string who = Concat(u"      ", Plural(n.Activities.size(), u"activité : ", u"activités : "));
    for (std::size_t i = 0; i < n.Activities.size(); ++i) {
      if (i > 0) who += u", ";
      who += n.Activities[i];
    }
    lines.push_back(who);
    for (std::u16string& line : CandidateLines(hints.For(n.Item, route.Layout), name)) lines.push_back(std::move(line));
  }
  return lines;
}

Json RouteDocument(const RouteResult& route, const Hints& hints) {
  const RunFindings& findings = route.Findings;
  const std::u16string_view name = route.Name();
  Json activities = Json::array();
  for (const ActivityFindings& a : findings.Activities) {
    Json missing = Json::array();
    for (const MissingItem& m : a.Missing) missing.push_back(ItemJson(m, name));
    activities.push_back({{"file", Utf8(a.File)},
                          {"name", Utf8(a.Name)},
                          {"playable", a.Playable()},
                          {"readable", a.Readable},
                          {"renamed", a.Renamed},
                          {"missing", missing}});
  }
  Json needed = Json::array();
  for (const NeededItem& n : NeededItems(findings)) {
    Json entry = ItemJson(n.Item, name);
    Json who = Json::array();
    for (const std::u16string& file : n.Activities) who.push_back(Utf8(file));
    entry["activities"] = who;
    if (hints.Enabled()) entry["suggestions"] = CandidatesJson(hints.For(n.Item, route.Layout), name);
    needed.push_back(entry);
  }
  const RunTally& tally = route.Tally;
  return {{"version", 1},
          {"route", Utf8(route.Layout.RouteFolder)},
          {"report", Utf8(route.ReportPath)},
          {"counts",
           {{"activities", tally.Activities},
            {"paths", tally.Paths},
            {"services", tally.Services},
            {"consists", tally.Consists},
            {"engines", tally.Locomotives},
            {"wagons", tally.Wagons}}},
          {"activities", activities},
          {"missing", needed}};
}

std::string SummaryJson(const RouteResult& route, const Hints& hints) { return RouteDocument(route, hints).dump(2) + "\n"; }

}  // namespace norwelt::cli
