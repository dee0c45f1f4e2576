// The summary of a run, from what the engine found.
#include "Summary.h"

#include <algorithm>
#include <cstdio>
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
  if (findings.Activities.empty()) {
    lines.push_back(u"Aucune activité à contrôler.");
    return lines;
  }
  const auto unplayable = [](const ActivityFindings& a) { return !a.Playable() && !a.Unverified(); };
  const auto unverified = [](const ActivityFindings& a) { return a.Unverified(); };
  const std::u16string of = Concat(u" sur ", Decimal(findings.Activities.size()));
  const auto count = [&](auto which) {
    return static_cast<std::size_t>(std::count_if(findings.Activities.begin(), findings.Activities.end(), which));
  };
  if (count(unplayable) == 0 && count(unverified) == 0) {
    lines.push_back(Concat(u"Toutes les activités sont jouables : ", Concat(Decimal(findings.Activities.size()), of)));
    return lines;
  }
  // Each activity of a kind: its file and name, what became of its rename, then what it lacks.
  const auto list = [&](std::u16string_view title, auto which) {
    if (count(which) == 0) return;
    lines.push_back(Concat(title, Concat(Decimal(count(which)), of)));
    for (const ActivityFindings& activity : findings.Activities) {
      if (!which(activity)) continue;
      std::u16string heading = activity.File;
      if (!activity.Name.empty()) heading += Concat(u" : ", activity.Name);
      const std::u16string old = Concat(activity.File, u".old");
      if (activity.Renamed) heading += Concat(u" (renommée en ", Concat(old, u")"));
      if (activity.NotRenamed != RenameFailure::None) {
        heading += Concat(Concat(u" (non renommée en ", old), Concat(u" : ", Concat(RowOf(activity.NotRenamed).Why, u")")));
      }
      lines.push_back(heading);
      if (!activity.Readable) lines.push_back(u"  le fichier de l'activité ne peut pas être lu");
      for (const MissingItem& item : activity.Missing) lines.push_back(Concat(u"  ", describe(item)));
      for (const MissingItem& item : activity.Unreadable) {
        lines.push_back(Concat(Concat(u"  ", describe(item)), u" (ne peut pas être lu)"));
      }
    }
  };
  list(u"Activités non jouables : ", unplayable);
  // Nothing found missing, but what an unreadable service or consist names was not checked.
  list(u"Activités non vérifiées : ", unverified);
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
  std::size_t playable = 0;
  std::size_t unverified = 0;
  for (const ActivityFindings& a : findings.Activities) {
    json missing = json::array();
    for (const MissingItem& m : a.Missing) missing.push_back(item(m));
    json unreadable = json::array();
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
                          {"readable", a.Readable},
                          {"verified", a.Readable && a.Unreadable.empty()},
                          {"renamed", a.Renamed},
                          {"renameFailure", renameFailure != nullptr ? json(renameFailure) : json(nullptr)},
                          {"missing", missing},
                          {"unreadable", unreadable}});
    playable += a.Playable() ? 1 : 0;
    unverified += a.Unverified() ? 1 : 0;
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
                         // The activities by what is known of them.
                         {"outcomes",
                          {{"playable", playable},
                           {"unplayable", findings.Activities.size() - playable - unverified},
                           {"unverified", unverified}}},
                         {"activities", activities},
                         {"missing", needed}};
  return EscapeControls(document.dump(2)) + "\n";
}

}  // namespace norwelt::cli
