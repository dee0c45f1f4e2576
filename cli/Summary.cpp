// The summary of a run, from what the engine found.
#include "Summary.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "CheckSupport.h"
#include "Names.h"
#include "TextCodec.h"

namespace norwelt::cli {
namespace {

struct KindRow {
  std::u16string_view Word;  // in the French summary
  const char* Key;           // in the JSON document
};

const KindRow& RowOf(MissingKind kind) {
  static const KindRow rows[] = {{u"chemin", "path"},
                                 {u"service", "service"},
                                 {u"rame", "consist"},
                                 {u"locomotive", "engine"},
                                 {u"wagon", "wagon"}};
  return rows[static_cast<int>(kind)];
}

std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(ShownText(text)); }

std::u16string Plural(std::size_t n, std::u16string_view one, std::u16string_view many) {
  return Concat(Decimal(n), Concat(u" ", n == 1 ? one : many));
}

// ", rame x.con", ", rame libre" or ", rames x.con, y.con, rame libre":
// the consists that need an engine or a wagon.
std::u16string ConsistsOf(const MissingItem& item) {
  std::vector<std::u16string_view> parts(item.Consists.begin(), item.Consists.end());
  if (item.InLooseConsist) parts.push_back(u"rame libre");
  if (parts.empty()) return {};
  std::u16string text = parts.size() == 1 ? u", " : u", rames ";
  if (parts.size() == 1 && !item.Consists.empty()) text += u"rame ";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += u", ";
    text += parts[i];
  }
  return text;
}

}  // namespace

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

std::vector<std::u16string> SummaryLines(const CheckRun& run) {
  const RunFindings& findings = run.Findings;
  const std::u16string_view route = RouteName(run.Layout);
  const auto describe = [&](const MissingItem& item) {
    std::u16string line(RowOf(item.Kind).Word);
    line.resize(std::max<std::size_t>(line.size(), 10), u' ');
    line += u" : ";
    line += ItemPath(item, route, NativeSeparator);
    if (item.FolderMissing) line += u" (dossier manquant)";
    line += ConsistsOf(item);
    return line;
  };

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
  for (const ActivityFindings& activity : findings.Activities) {
    if (activity.Playable()) continue;
    std::u16string heading = activity.File;
    if (!activity.Name.empty()) heading += Concat(u" : ", activity.Name);
    if (activity.Renamed) heading += Concat(u" (renommée en ", Concat(activity.File, u".old)"));
    lines.push_back(heading);
    if (!activity.Readable) lines.push_back(u"  le fichier de l'activité ne peut pas être lu");
    for (const MissingItem& item : activity.Missing) lines.push_back(Concat(u"  ", describe(item)));
  }
  const std::vector<NeededItem> needed = NeededItems(findings);
  if (needed.empty()) return lines;
  lines.push_back(Separator(u'='));
  lines.push_back(Concat(u"Fichiers manquants, du plus demandé au moins demandé : ", Decimal(needed.size())));
  for (const NeededItem& n : needed) {
    lines.push_back(Concat(u"  ", describe(n.Item)));
    std::u16string who = Concat(u"      ", Plural(n.Activities.size(), u"activité : ", u"activités : "));
    for (std::size_t i = 0; i < n.Activities.size(); ++i) {
      if (i > 0) who += u", ";
      who += n.Activities[i];
    }
    lines.push_back(who);
  }
  return lines;
}

std::string SummaryJson(const CheckRun& run) {
  using json = nlohmann::ordered_json;
  const RunFindings& findings = run.Findings;
  const std::u16string_view route = RouteName(run.Layout);
  const auto item = [&](const MissingItem& m) {
    json entry{{"kind", RowOf(m.Kind).Key},
               {"path", Utf8(ItemPath(m, route, u'/'))},
               {"folder", Utf8(ItemFolder(m, route, u'/'))},
               {"file", Utf8(m.File)},
               {"folderMissing", m.FolderMissing}};
    if (m.Kind == MissingKind::Engine || m.Kind == MissingKind::Wagon) {
      json consists = json::array();
      for (const std::u16string& consist : m.Consists) consists.push_back(Utf8(consist));
      entry["consists"] = consists;
      entry["inLooseConsist"] = m.InLooseConsist;
    }
    return entry;
  };
  json activities = json::array();
  for (const ActivityFindings& a : findings.Activities) {
    json missing = json::array();
    for (const MissingItem& m : a.Missing) missing.push_back(item(m));
    activities.push_back({{"file", Utf8(a.File)},
                          {"name", Utf8(a.Name)},
                          {"playable", a.Playable()},
                          {"readable", a.Readable},
                          {"renamed", a.Renamed},
                          {"missing", missing}});
  }
  json needed = json::array();
  for (const NeededItem& n : NeededItems(findings)) {
    json entry = item(n.Item);
    json who = json::array();
    for (const std::u16string& file : n.Activities) who.push_back(Utf8(file));
    entry["activities"] = who;
    needed.push_back(entry);
  }
  const RunTally& tally = run.Tally;
  const json document = {{"version", 1},
                         {"route", Utf8(run.Layout.RouteFolder)},
                         {"report", Utf8(run.ReportPath)},
                         {"counts",
                          {{"activities", tally.Activities},
                           {"paths", tally.Paths},
                           {"services", tally.Services},
                           {"consists", tally.Consists},
                           {"engines", tally.Locomotives},
                           {"wagons", tally.Wagons}}},
                         {"activities", activities},
                         {"missing", needed}};
  return document.dump(2) + "\n";
}

}  // namespace norwelt::cli
