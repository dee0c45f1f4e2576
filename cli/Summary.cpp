// The summary of a run, from what the engine found.
#include "Summary.h"

#include <algorithm>
#include <unordered_map>

#include "CheckSupport.h"
#include "Names.h"
#include "Candidates.h"
#include "TextCodec.h"
#include "TimetableSummary.h"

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

// The activities' part: those that cannot be played, each with what it misses.
void AddActivityLines(std::vector<std::u16string>& lines, const RunFindings& findings, std::u16string_view route) {
  const auto unplayable = std::count_if(findings.Activities.begin(), findings.Activities.end(),
                                        [](const ActivityFindings& a) { return !a.Playable(); });
  const std::u16string of = Concat(u" sur ", Decimal(findings.Activities.size()));
  if (findings.Activities.empty()) {
    lines.push_back(u"Aucune activité à contrôler.");
    return;
  }
  if (unplayable == 0) {
    lines.push_back(Concat(u"Toutes les activités sont jouables : ", Concat(Decimal(findings.Activities.size()), of)));
    return;
  }
  lines.push_back(Concat(u"Activités non jouables : ", Concat(Decimal(static_cast<std::size_t>(unplayable)), of)));
  AddUnplayableActivities(lines, findings, route, {});
}

}  // namespace

void AddUnplayableActivities(std::vector<std::u16string>& lines, const RunFindings& findings,
                             std::u16string_view route, std::u16string_view indent) {
  const std::u16string inner = Concat(indent, u"  ");
  for (const ActivityFindings& activity : findings.Activities) {
    if (activity.Playable()) continue;
    std::u16string heading = Concat(indent, activity.File);
    if (!activity.Name.empty()) heading += Concat(u" : ", activity.Name);
    if (activity.Renamed) heading += Concat(u" (renommée en ", Concat(activity.File, u".old)"));
    lines.push_back(heading);
    if (!activity.Readable) lines.push_back(Concat(inner, u"le fichier de l'activité ne peut pas être lu"));
    for (const MissingItem& item : activity.Missing) lines.push_back(Concat(inner, ItemLine(item, route)));
  }
}

namespace {

// "      2 activités : a.act, b.act" and "      3 trains : A, B (x.timetable-or), C (y.timetable-or)".
void AddNeedLines(std::vector<std::u16string>& lines, const NeededItem& n) {
  if (!n.Activities.empty()) {
    std::u16string who = Concat(u"      ", Plural(n.Activities.size(), u"activité : ", u"activités : "));
    for (std::size_t i = 0; i < n.Activities.size(); ++i) {
      if (i > 0) who += u", ";
      who += n.Activities[i];
    }
    lines.push_back(who);
  }
  if (!n.Trains.empty()) {
    lines.push_back(Concat(Concat(u"      ", Plural(n.Trains.size(), u"train : ", u"trains : ")), TrainsText(n.Trains)));
  }
}

}  // namespace

std::u16string TrainsText(const std::vector<TrainRef>& trains) {
  std::u16string text;
  for (std::size_t i = 0; i < trains.size(); ++i) {
    if (i > 0) text += u", ";
    text += trains[i].Train;
    if (i + 1 == trains.size() || trains[i + 1].Timetable != trains[i].Timetable) {
      text += Concat(u" (", Concat(trains[i].Timetable, u")"));
    }
  }
  return text;
}

std::u16string Plural(std::size_t n, std::u16string_view one, std::u16string_view many) {
  return Concat(Decimal(n), Concat(u" ", n == 1 ? one : many));
}

std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(ShownText(text)); }

std::u16string KindLine(std::u16string_view word, std::u16string_view text) {
  std::u16string line(word);
  line.resize(std::max<std::size_t>(line.size(), 10), u' ');
  line += u" : ";
  line += text;
  return line;
}

std::u16string ItemLine(const MissingItem& item, std::u16string_view route) {
  std::u16string line = KindLine(RowOf(item.Kind).Word, ItemPath(item, route, NativeSeparator));
  if (item.FolderMissing) line += u" (dossier manquant)";
  line += ConsistsOf(item);
  return line;
}

Json ItemJson(const MissingItem& m, std::u16string_view route) {
  Json entry{{"kind", RowOf(m.Kind).Key},
             {"path", Utf8(ItemPath(m, route, u'/'))},
             {"folder", Utf8(ItemFolder(m, route, u'/'))},
             {"file", Utf8(m.File)},
             {"folderMissing", m.FolderMissing}};
  if (m.Kind == MissingKind::Engine || m.Kind == MissingKind::Wagon) {
    Json consists = Json::array();
    for (const std::u16string& consist : m.Consists) consists.push_back(Utf8(consist));
    entry["consists"] = consists;
    entry["inLooseConsist"] = m.InLooseConsist;
  }
  return entry;
}

std::vector<NeededItem> NeededItems(const RunFindings& findings) {
  std::vector<NeededItem> needed;
  std::unordered_map<std::u16string, std::size_t> known;
  const auto note = [&](const MissingItem& item) -> NeededItem& {
    const auto [at, added] = known.emplace(ItemKey(item), needed.size());
    if (added) {
      needed.push_back(NeededItem{item, {}, {}});
    } else {
      GatherConsists(needed[at->second].Item, item);
    }
    return needed[at->second];
  };
  for (const ActivityFindings& activity : findings.Activities) {
    for (const MissingItem& item : activity.Missing) {
      std::vector<std::u16string>& who = note(item).Activities;
      if (who.empty() || who.back() != activity.File) who.push_back(activity.File);
    }
  }
  // A train notes each item once.
  for (const TimetableFindings& timetable : findings.Timetables) {
    for (const TrainFindings& train : timetable.Trains) {
      for (const MissingItem& item : train.Missing) note(item).Trains.push_back(TrainRef{timetable.File, train.Name});
    }
  }
  std::stable_sort(needed.begin(), needed.end(), [](const NeededItem& a, const NeededItem& b) {
    if (a.Needs() != b.Needs()) return a.Needs() > b.Needs();
    if (a.Item.Kind != b.Item.Kind) return a.Item.Kind < b.Item.Kind;
    if (a.Item.Folder != b.Item.Folder) return NameLess(a.Item.Folder, b.Item.Folder);
    return NameLess(a.Item.File, b.Item.File);
  });
  return needed;
}

std::vector<std::u16string> SummaryLines(const RouteResult& result, const Hints& hints) {
  const RunFindings& findings = result.Findings;
  const std::u16string_view route = result.Name();
  std::vector<std::u16string> lines{Separator(u'=')};
  AddActivityLines(lines, findings, route);
  AddTimetableLines(lines, findings, route);
  const std::vector<NeededItem> needed = NeededItems(findings);
  if (needed.empty()) return lines;
  lines.push_back(Separator(u'='));
  lines.push_back(Concat(u"Fichiers manquants, du plus demandé au moins demandé : ", Decimal(needed.size())));
  for (const NeededItem& n : needed) {
    lines.push_back(Concat(u"  ", ItemLine(n.Item, route)));
    AddNeedLines(lines, n);
    for (std::u16string& line : CandidateLines(hints.For(n.Item, result.Layout), route)) lines.push_back(std::move(line));
  }
  return lines;
}

Json RouteDocument(const RouteResult& result, const Hints& hints) {
  const RunFindings& findings = result.Findings;
  const std::u16string_view route = result.Name();
  Json activities = Json::array();
  for (const ActivityFindings& a : findings.Activities) {
    Json missing = Json::array();
    for (const MissingItem& m : a.Missing) missing.push_back(ItemJson(m, route));
    activities.push_back({{"file", Utf8(a.File)},
                          {"name", Utf8(a.Name)},
                          {"playable", a.Playable()},
                          {"readable", a.Readable},
                          {"renamed", a.Renamed},
                          {"missing", missing}});
  }
  Json needed = Json::array();
  for (const NeededItem& n : NeededItems(findings)) {
    Json entry = ItemJson(n.Item, route);
    Json who = Json::array();
    for (const std::u16string& file : n.Activities) who.push_back(Utf8(file));
    entry["activities"] = who;
    if (findings.TimetablesChecked) entry["trains"] = TrainsJson(n.Trains);
    if (hints.Enabled()) entry["suggestions"] = CandidatesJson(hints.For(n.Item, result.Layout), route);
    needed.push_back(entry);
  }
  const RunTally& tally = result.Tally;
  Json document = {{"version", 1},
                   {"route", Utf8(result.Layout.RouteFolder)},
                   {"report", Utf8(result.ReportPath)},
                   {"counts",
                    {{"activities", tally.Activities},
                     {"paths", tally.Paths},
                     {"services", tally.Services},
                     {"consists", tally.Consists},
                     {"engines", tally.Locomotives},
                     {"wagons", tally.Wagons}}},
                   {"activities", activities}};
  // Beside the activities, only when the run looked for timetables, so that
  // a run of the activities alone gives the document it always gave.
  if (findings.TimetablesChecked) AddTimetablesJson(document, findings, route);
  document["missing"] = needed;
  return document;
}

std::string SummaryJson(const RouteResult& result, const Hints& hints) { return RouteDocument(result, hints).dump(2) + "\n"; }

}  // namespace norwelt::cli
