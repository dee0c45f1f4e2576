// The JSON document, from the outcomes and the list of what to fetch.
#include "cli/JsonDocument.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <span>

#include "cli/FrenchSummary.h"
#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

using Json = nlohmann::ordered_json;

// A text of the run in UTF-8, names' kept bytes as their characters.
std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(ShownText(text)); }

const char* KindKey(MissingKind kind) {
  switch (kind) {
    case MissingKind::Path:
      return "path";
    case MissingKind::Service:
      return "service";
    case MissingKind::Consist:
      return "consist";
    case MissingKind::Engine:
      return "engine";
    case MissingKind::Wagon:
      break;
  }
  return "wagon";
}

Json RenameFailureKey(RenameFailure failure) {
  switch (failure) {
    case RenameFailure::None:
      break;
    case RenameFailure::TargetExists:
      return "targetExists";
    case RenameFailure::Denied:
      return "denied";
    case RenameFailure::Failed:
      return "failed";
    case RenameFailure::ReportNotWritable:
      return "reportNotWritable";
  }
  return nullptr;
}

const char* ReasonKey(SuggestionReason reason) {
  switch (reason) {
    case SuggestionReason::SameFileElsewhere:
      return "sameFileElsewhere";
    case SuggestionReason::SameLooseName:
      return "sameLooseName";
    case SuggestionReason::OtherVersion:
      return "otherVersion";
    case SuggestionReason::OneLevelDown:
      return "oneLevelDown";
    case SuggestionReason::InTrainset:
      return "inTrainset";
    case SuggestionReason::OtherLivery:
      return "otherLivery";
    case SuggestionReason::NearName:
      break;
  }
  return "nearName";
}

const char* StrengthKey(SuggestionStrength strength) {
  switch (strength) {
    case SuggestionStrength::Same:
      return "same";
    case SuggestionStrength::Likely:
      return "likely";
    case SuggestionStrength::StandIn:
      break;
  }
  return "standIn";
}

// What would steer a terminal that shows the document (SteersTheScreen),
// escaped as JSON allows any character: nlohmann::json escapes the
// controls below U+0020 itself and writes the others as they are. They can
// only stand inside a string, where an escape means the same.
std::string EscapeSteering(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size();) {
    const auto byte = [&](std::size_t k) { return k < json.size() ? static_cast<unsigned char>(json[k]) : 0u; };
    const unsigned lead = byte(i);
    std::size_t length = 1;
    unsigned code = lead;
    if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
      code = ((lead & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
    } else if (lead >= 0xC0 && lead < 0xE0) {
      length = 2;
      code = ((lead & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
    } else if (lead >= 0xF0) {
      length = 4;
      code = 0x10000;  // beyond the units that steer
    }
    if (code >= 0x20 && code < 0x10000 && SteersTheScreen(static_cast<char16_t>(code))) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", code);
      out += escape;
    } else {
      out.append(json, i, length);
    }
    i += length;
  }
  return out;
}

// The document as JSON text, indented, and a line end.
std::string JsonText(const Json& document) { return EscapeSteering(document.dump(2)) + "\n"; }

Json Texts(const std::vector<std::u16string>& texts) {
  Json list = Json::array();
  for (const std::u16string& text : texts) list.push_back(Utf8(text));
  return list;
}

// kind, path, folder, file, folderMissing, and for an engine or a wagon its consists.
Json ItemJson(const MissingItem& m, std::u16string_view route) {
  Json entry{{"kind", KindKey(m.Kind)},
             {"path", Utf8(ItemPath(m, route, u'/'))},
             {"folder", Utf8(ItemFolder(m, route, u'/'))},
             {"file", Utf8(m.File)},
             {"folderMissing", m.FolderMissing}};
  if (m.Kind == MissingKind::Engine || m.Kind == MissingKind::Wagon) {
    entry["consists"] = Texts(m.Consists);
    entry["inLooseConsist"] = m.InLooseConsist;
  }
  return entry;
}

Json Items(const std::vector<MissingItem>& items, std::u16string_view route) {
  Json list = Json::array();
  for (const MissingItem& item : items) list.push_back(ItemJson(item, route));
  return list;
}

// [{"path", "reason", "strength", "why"}], best first.
Json CandidatesJson(const std::vector<Suggestion>& candidates, std::u16string_view route) {
  Json list = Json::array();
  for (const Suggestion& s : candidates) {
    list.push_back({{"path", Utf8(SuggestionPath(s, route, u'/'))},
                    {"reason", ReasonKey(s.Reason)},
                    {"strength", StrengthKey(s.Strength)},
                    {"why", Utf8(ReasonText(s.Reason))}});
  }
  return list;
}

// [{"timetable": file, "train": name}].
Json TrainsJson(const std::vector<TrainRef>& trains) {
  Json list = Json::array();
  for (const TrainRef& train : trains) list.push_back({{"timetable", Utf8(train.Timetable)}, {"train", Utf8(train.Train)}});
  return list;
}

const char* PackKindKey(PackKind kind) {
  switch (kind) {
    case PackKind::RollingStockFolder:
      return "rollingStockFolder";
    case PackKind::Consist:
      return "consist";
    case PackKind::RouteFiles:
      break;
  }
  return "routeFiles";
}

// {"activities": n, "trains": n}, and "routes" in an installation's.
Json UnitCounts(const std::vector<std::size_t>& refs, const PackList& packs, bool installation, bool trains) {
  std::size_t activityCount = 0;
  std::size_t trainCount = 0;
  std::vector<bool> routes;
  std::size_t routeCount = 0;
  for (const std::size_t ref : refs) {
    const NeedingUnit& unit = packs.Units[ref];
    ++(unit.Train ? trainCount : activityCount);
    if (routes.size() <= unit.Route) routes.resize(unit.Route + 1);
    if (!routes[unit.Route]) ++routeCount;
    routes[unit.Route] = true;
  }
  Json counts = Json::object();
  if (installation) counts["routes"] = routeCount;
  counts["activities"] = activityCount;
  if (trains) counts["trains"] = trainCount;
  return counts;
}

// One route's units: {"activities": [file], "trains": [{"timetable", "train"}]}.
Json RouteUnits(const std::vector<const NeedingUnit*>& units, bool trains) {
  Json activities = Json::array();
  Json trainList = Json::array();
  for (const NeedingUnit* unit : units) {
    if (unit->Train) {
      trainList.push_back({{"timetable", Utf8(unit->File)}, {"train", Utf8(unit->Name)}});
    } else {
      activities.push_back(Utf8(unit->File));
    }
  }
  Json who = {{"activities", activities}};
  if (trains) who["trains"] = trainList;
  return who;
}

// The units of one route's document, or by route in an installation's:
// [{"route", "activities", "trains"}] in the order checked.
Json UnitsJson(const std::vector<std::size_t>& refs, const PackList& packs, std::span<const RouteResult> routes,
               bool installation, bool trains) {
  std::vector<std::vector<const NeedingUnit*>> byRoute(routes.size());
  for (const std::size_t ref : refs) byRoute[packs.Units[ref].Route].push_back(&packs.Units[ref]);
  if (!installation) return RouteUnits(byRoute.front(), trains);
  Json list = Json::array();
  for (std::size_t r = 0; r < routes.size(); ++r) {
    if (byRoute[r].empty()) continue;
    Json who = {{"route", Utf8(routes[r].Layout.RouteFolder)}};
    who.update(RouteUnits(byRoute[r], trains));
    list.push_back(who);
  }
  return list;
}

// [{"kind", "name", "folderMissing", "files", "neededBy", "neededByCount",
// "bringsBack", "bringsBackCount"}], those that bring back most first.
Json PacksJson(const PackList& packs, const std::vector<Need>& needs, std::span<const RouteResult> routes,
               bool installation, bool trains) {
  Json list = Json::array();
  for (const Pack& pack : packs.Packs) {
    const Need& first = needs[pack.Needs.front()];
    const std::u16string_view route = routes[first.Route].Name();
    Json files = Json::array();
    for (const std::size_t need : pack.Needs) {
      files.push_back(Utf8(ItemPath(needs[need].Item, routes[needs[need].Route].Name(), u'/')));
    }
    Json entry = {{"kind", PackKindKey(pack.Kind)}};
    switch (pack.Kind) {
      case PackKind::RollingStockFolder:
        entry["name"] = Utf8(ItemFolder(first.Item, route, u'/'));
        entry["folderMissing"] = FolderMissing(pack, needs);
        break;
      case PackKind::Consist:
        entry["name"] = Utf8(ItemPath(first.Item, route, u'/'));
        break;
      case PackKind::RouteFiles:
        entry["name"] = Utf8(route);
        entry["route"] = Utf8(routes[first.Route].Layout.RouteFolder);
        break;
    }
    entry["files"] = files;
    entry["neededBy"] = UnitsJson(pack.NeedingUnits, packs, routes, installation, trains);
    entry["neededByCount"] = UnitCounts(pack.NeedingUnits, packs, installation, trains);
    entry["bringsBack"] = UnitsJson(pack.BringsBackUnits, packs, routes, installation, trains);
    entry["bringsBackCount"] = UnitCounts(pack.BringsBackUnits, packs, installation, trains);
    list.push_back(entry);
  }
  return list;
}

Json ActivitiesJson(const RunFindings& findings, std::u16string_view route) {
  Json activities = Json::array();
  for (const ActivityFindings& a : findings.Activities) {
    Json unreadable = Json::array();
    for (const MissingItem& m : a.Unreadable) {
      unreadable.push_back({{"kind", KindKey(m.Kind)},
                            {"path", Utf8(ItemPath(m, route, u'/'))},
                            {"folder", Utf8(ItemFolder(m, route, u'/'))},
                            {"file", Utf8(m.File)}});
    }
    activities.push_back({{"file", Utf8(a.File)},
                          {"name", Utf8(a.Name)},
                          {"playable", OutcomeOf(a) == Outcome::Playable},
                          {"verified", a.Readable && a.Unreadable.empty()},
                          {"readable", a.Readable},
                          {"renamed", a.Renamed},
                          {"renameFailure", RenameFailureKey(a.NotRenamed)},
                          {"missing", Items(a.Missing, route)},
                          {"unreadable", unreadable}});
  }
  return activities;
}

// "timetables", "timetableGroups", "poolFiles" and "timetableCounts".
void AddTimetablesJson(Json& document, const RunFindings& findings, std::u16string_view route) {
  Json timetables = Json::array();
  for (const TimetableFindings& t : findings.Timetables) {
    Json trains = Json::array();
    for (const TrainFindings& train : t.Trains) {
      trains.push_back({{"name", Utf8(train.Name)},
                        {"static", train.Static},
                        {"playable", OutcomeOf(train) == Outcome::Playable},
                        {"verified", train.Unreadable.empty()},
                        {"noPath", train.NoPath},
                        {"noConsist", train.NoConsist},
                        {"missing", Items(train.Missing, route)},
                        {"unreadable", Items(train.Unreadable, route)},
                        {"unknownTrains", Texts(train.UnknownTrains)},
                        {"unknownPools", Texts(train.UnknownPools)},
                        {"unknownStartPool", train.UnknownStartPool},
                        {"startUnreadable", train.StartUnreadable},
                        {"droppedConsists", Utf8(train.DroppedConsists)},
                        {"menuStart", train.MenuStart.empty() ? Json() : Json(Utf8(train.MenuStart))}});
    }
    timetables.push_back({{"file", Utf8(t.File)},
                          {"description", Utf8(t.Description)},
                          {"playable", OutcomeOf(t) == Outcome::Playable},
                          {"readable", t.Readable},
                          {"badSeparator", t.BadSeparator},
                          {"missingRows", Texts(t.MissingRows)},
                          {"cannotRun", Texts(t.CannotRun)},
                          {"warnings", Texts(t.Warnings)},
                          {"trains", trains}});
  }
  Json groups = Json::array();
  for (const TimetableGroupFindings& g : findings.TimetableGroups) {
    groups.push_back({{"file", Utf8(g.File)},
                      {"playable", OutcomeOf(g) == Outcome::Playable},
                      {"readable", g.Readable},
                      {"missingFiles", Texts(g.MissingFiles)},
                      {"cannotRun", Texts(g.CannotRun)}});
  }
  Json poolFiles = Json::array();
  for (const PoolFileFindings& f : findings.PoolFiles) {
    Json pools = Json::array();
    for (const PoolFindings& pool : f.Pools) {
      pools.push_back({{"name", Utf8(pool.Name)},
                       {"missing", Items(pool.Missing, route)},
                       {"invalid", pool.Invalid.empty() ? Json() : Json(Utf8(pool.Invalid))}});
    }
    poolFiles.push_back({{"file", Utf8(f.File)},
                         {"readable", f.Readable},
                         {"badSeparator", f.BadSeparator},
                         {"fault", f.Fault.empty() ? Json() : Json(Utf8(f.Fault))},
                         {"pools", pools}});
  }
  const TimetableTally& counts = findings.TimetableCounts;
  // Only when ACTIVITIES\OpenRails is there but could not be listed.
  if (findings.TimetablesUnlisted) document["timetablesUnlisted"] = true;
  document["timetables"] = timetables;
  document["timetableGroups"] = groups;
  document["poolFiles"] = poolFiles;
  document["timetableCounts"] = {{"timetables", counts.Timetables}, {"trains", counts.Trains},
                                 {"paths", counts.Paths},           {"consists", counts.Consists},
                                 {"engines", counts.Locomotives},   {"wagons", counts.Wagons}};
}

Json RouteDocument(const RouteResult& route, const std::vector<Need>& needs, const PackList& packs, const Hints& hints) {
  const RunFindings& findings = route.Findings;
  const std::u16string_view name = route.Name();
  const std::span<const RouteResult> alone(&route, 1);
  Json needed = Json::array();
  for (const Need& need : needs) {
    Json entry = ItemJson(need.Item, name);
    entry["activities"] = Texts(need.Routes.front().Activities);
    if (findings.TimetablesChecked) entry["trains"] = TrainsJson(need.Routes.front().Trains);
    if (hints.Enabled()) entry["suggestions"] = CandidatesJson(hints.For(need, alone), name);
    needed.push_back(entry);
  }
  const RunTally& tally = route.Tally;
  const OutcomeCounts& outcomes = route.Outcome.Activities;
  Json document = {{"version", JsonVersion},
                   {"route", Utf8(route.Layout.RouteFolder)},
                   {"report", Utf8(route.ReportPath)},
                   {"counts",
                    {{"activities", tally.Activities},
                     {"paths", tally.Paths},
                     {"services", tally.Services},
                     {"consists", tally.Consists},
                     {"engines", tally.Locomotives},
                     {"wagons", tally.Wagons}}},
                   {"activities", ActivitiesJson(findings, name)},
                   // The activities by what is known of them.
                   {"outcomes",
                    {{"playable", outcomes.Playable}, {"unplayable", outcomes.Unplayable}, {"unverified", outcomes.Unverified}}}};
  // Beside the activities, only when the run looked for timetables, so that
  // a run of the activities alone gives the document it always gave.
  if (findings.TimetablesChecked) AddTimetablesJson(document, findings, name);
  document["missing"] = needed;
  document["packs"] = PacksJson(packs, needs, alone, false, findings.TimetablesChecked);
  return document;
}

}  // namespace

std::string RouteJson(const RouteResult& route, const std::vector<Need>& needs, const PackList& packs,
                      const Hints& hints) {
  return JsonText(RouteDocument(route, needs, packs, hints));
}

std::string InstallationJson(const std::vector<RouteResult>& routes, const std::vector<Need>& needs,
                             const PackList& packs, std::u16string_view report, const Hints& hints) {
  Json documents = Json::array();
  bool timetables = false;
  for (const RouteResult& route : routes) {
    if (route.Checked()) {
      const std::span<const RouteResult> alone(&route, 1);
      const std::vector<Need> routeNeeds = NeedsOf(alone);
      documents.push_back(RouteDocument(route, routeNeeds, PacksOfNeeds(routeNeeds, alone), hints));
    } else {
      documents.push_back({{"route", Utf8(route.Layout.RouteFolder)}, {"error", Utf8(route.Failure)}});
    }
    timetables = timetables || route.Findings.TimetablesChecked;
  }
  Json missing = Json::array();
  for (const Need& need : needs) {
    const RouteResult& route = routes[need.Route];
    Json entry = ItemJson(need.Item, route.Name());
    Json who = Json::array();
    for (const Need::RouteNeed& r : need.Routes) {
      Json routeNeed = {{"route", Utf8(routes[r.Route].Layout.RouteFolder)}, {"activities", Texts(r.Activities)}};
      if (timetables) routeNeed["trains"] = TrainsJson(r.Trains);
      who.push_back(routeNeed);
    }
    entry["routes"] = who;
    entry["routeCount"] = need.Routes.size();
    entry["activityCount"] = need.ActivityCount;
    if (timetables) entry["trainCount"] = need.TrainCount;
    if (hints.Enabled()) entry["suggestions"] = CandidatesJson(hints.For(need, routes), route.Name());
    missing.push_back(entry);
  }
  return JsonText({{"version", JsonVersion},
                   {"report", Utf8(report)},
                   {"routes", documents},
                   {"missing", missing},
                   {"packs", PacksJson(packs, needs, routes, true, timetables)}});
}

}  // namespace norwelt::cli
