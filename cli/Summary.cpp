// The summary of a run, from what the engine found.
#include "cli/Summary.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "cli/Candidates.h"
#include "cli/TimetableSummary.h"
#include "engine/activities/CheckSupport.h"
#include "engine/files/Names.h"
#include "engine/files/TextCodec.h"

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

struct RenameFailureRow {
  std::u16string_view Why;  // in the French summary
  const char* Key;          // in the JSON document
};

const RenameFailureRow& RowOf(RenameFailure failure) {
  static const RenameFailureRow rows[] = {{u"", nullptr},
                                          {u"un fichier ou un dossier de ce nom existe déjà", "targetExists"},
                                          {u"le système le refuse (droits, support en lecture seule)", "denied"},
                                          {u"erreur du système", "failed"},
                                          {u"le rapport ne pouvait plus être écrit", "reportNotWritable"}};
  return rows[static_cast<int>(failure)];
}

// The C1 controls and the bidirectional overrides and isolates, which
// nlohmann::json writes as they are, escaped as JSON allows any character:
// a terminal that shows the document cannot be steered by a name. They
// can only stand inside a string, where an escape means the same.
std::string EscapeControls(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(json[k]); };
    unsigned code = 0;
    std::size_t length = 0;
    if (byte(i) == 0xC2 && i + 1 < json.size() && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) {
      code = byte(i + 1);
      length = 2;
    } else if (byte(i) == 0xE2 && i + 2 < json.size() && (byte(i + 1) == 0x80 || byte(i + 1) == 0x81)) {
      code = 0x2000u | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
      if ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)) length = 3;
    }
    if (length == 0) {
      out.push_back(json[i]);
      continue;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", code);
    out += escape;
    i += length - 1;
  }
  return out;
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

void AddActivityLines(std::vector<std::u16string>& lines, const RunFindings& findings, std::u16string_view route,
                      std::u16string_view indent) {
  if (findings.Activities.empty()) {
    lines.push_back(Concat(indent, u"Aucune activité à contrôler."));
    return;
  }
  const auto unplayable = [](const ActivityFindings& a) { return !a.Playable() && !a.Unverified(); };
  const auto unverified = [](const ActivityFindings& a) { return a.Unverified(); };
  const std::u16string of = Concat(u" sur ", Decimal(findings.Activities.size()));
  const auto count = [&](auto which) {
    return static_cast<std::size_t>(std::count_if(findings.Activities.begin(), findings.Activities.end(), which));
  };
  if (count(unplayable) == 0 && count(unverified) == 0) {
    lines.push_back(Concat(indent, Concat(u"Toutes les activités sont jouables : ",
                                          Concat(Decimal(findings.Activities.size()), of))));
    return;
  }
  const std::u16string inner = Concat(indent, u"  ");
  // Each activity of a kind: its file and name, what became of its rename, then what it lacks.
  const auto list = [&](std::u16string_view title, auto which) {
    if (count(which) == 0) return;
    lines.push_back(Concat(indent, Concat(title, Concat(Decimal(count(which)), of))));
    for (const ActivityFindings& activity : findings.Activities) {
      if (!which(activity)) continue;
      std::u16string heading = Concat(indent, activity.File);
      if (!activity.Name.empty()) heading += Concat(u" : ", activity.Name);
      const std::u16string old = Concat(activity.File, u".old");
      if (activity.Renamed) heading += Concat(u" (renommée en ", Concat(old, u")"));
      if (activity.NotRenamed != RenameFailure::None) {
        heading += Concat(Concat(u" (non renommée en ", old), Concat(u" : ", Concat(RowOf(activity.NotRenamed).Why, u")")));
      }
      lines.push_back(heading);
      if (!activity.Readable) lines.push_back(Concat(inner, u"le fichier de l'activité ne peut pas être lu"));
      for (const MissingItem& item : activity.Missing) lines.push_back(Concat(inner, ItemLine(item, route)));
      for (const MissingItem& item : activity.Unreadable) {
        lines.push_back(Concat(Concat(inner, ItemLine(item, route)), u" (ne peut pas être lu)"));
      }
    }
  };
  list(u"Activités non jouables : ", unplayable);
  // Nothing found missing, but what an unreadable service or consist names was not checked.
  list(u"Activités non vérifiées : ", unverified);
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

std::string JsonText(const Json& document) { return EscapeControls(document.dump(2)) + "\n"; }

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
  // Beside each item, the consists it names, for GatherConsists.
  std::vector<std::unordered_set<std::u16string>> consists;
  const auto note = [&](const MissingItem& item) -> NeededItem& {
    const auto [at, added] = known.emplace(ItemKey(item), needed.size());
    if (added) {
      needed.push_back(NeededItem{item, {}, {}});
      consists.emplace_back(item.Consists.begin(), item.Consists.end());
    } else {
      GatherConsists(needed[at->second].Item, item, consists[at->second]);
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
  AddActivityLines(lines, findings, route, {});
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
  std::size_t playable = 0;
  std::size_t unverified = 0;
  for (const ActivityFindings& a : findings.Activities) {
    Json missing = Json::array();
    for (const MissingItem& m : a.Missing) missing.push_back(ItemJson(m, route));
    Json unreadable = Json::array();
    for (const MissingItem& m : a.Unreadable) {
      unreadable.push_back({{"kind", RowOf(m.Kind).Key},
                            {"path", Utf8(ItemPath(m, route, u'/'))},
                            {"folder", Utf8(ItemFolder(m, route, u'/'))},
                            {"file", Utf8(m.File)}});
    }
    const char* renameFailure = RowOf(a.NotRenamed).Key;
    activities.push_back({{"file", Utf8(a.File)},
                          {"name", Utf8(a.Name)},
                          {"playable", a.Playable()},
                          {"verified", a.Readable && a.Unreadable.empty()},
                          {"readable", a.Readable},
                          {"renamed", a.Renamed},
                          {"renameFailure", renameFailure != nullptr ? Json(renameFailure) : Json(nullptr)},
                          {"missing", missing},
                          {"unreadable", unreadable}});
    playable += a.Playable() ? 1 : 0;
    unverified += a.Unverified() ? 1 : 0;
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
                   {"activities", activities},
                   // The activities by what is known of them.
                   {"outcomes",
                    {{"playable", playable},
                     {"unplayable", findings.Activities.size() - playable - unverified},
                     {"unverified", unverified}}}};
  // Beside the activities, only when the run looked for timetables, so that
  // a run of the activities alone gives the document it always gave.
  if (findings.TimetablesChecked) AddTimetablesJson(document, findings, route);
  document["missing"] = needed;
  return document;
}

std::string SummaryJson(const RouteResult& result, const Hints& hints) { return JsonText(RouteDocument(result, hints)); }

}  // namespace norwelt::cli
