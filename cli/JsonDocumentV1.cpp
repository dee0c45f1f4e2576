// Version 1 of the JSON document, kept as it was for the scripts that read it.
#include "cli/JsonDocument.h"

#include <span>

#include "cli/ItemWords.h"
#include "cli/JsonPieces.h"
#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

// Version 1 knows no degraded activity or train: one that plays, its cars
// short of a file or two, is playable.
bool PlayableV1(Outcome outcome) { return outcome == Outcome::Playable || outcome == Outcome::Degraded; }

// kind, path, folder, file, folderMissing, and for an engine or a wagon its consists.
Json ItemJson(const MissingItem& m, std::u16string_view route) {
  // The JSON object keeps its keys in the order they are added, so callers can put "activities" or
  // "routes" after these. '/' is passed as the separator for both path and folder, whatever the
  // platform uses.
  Json entry{{"kind", KindKey(m.Kind)},
             {"path", Utf8(ItemPath(m, route, u'/'))},
             {"folder", Utf8(ItemFolder(m, route, u'/'))},
             {"file", Utf8(m.File)},
             {"folderMissing", m.FolderMissing}};
  // A path, a service or a consist gets neither key, so a reader has to test for them and not
  // expect an empty list.
  if (m.Kind == MissingKind::Engine || m.Kind == MissingKind::Wagon) {
    entry["consists"] = Texts(m.Consists);
    entry["inLooseConsist"] = m.InLooseConsist;
  }
  return entry;
}

Json Items(const std::vector<MissingItem>& items, std::u16string_view route) {
  // Begins as an array, because a default Json is null: with nothing in `items` the result is [],
  // and a reader can loop over it untested.
  Json list = Json::array();
  for (const MissingItem& item : items) list.push_back(ItemJson(item, route));
  return list;
}

// [{"path", "reason", "strength", "why"}], best first.
Json CandidatesJson(const std::vector<Suggestion>& candidates, std::u16string_view route, const Words& words) {
  // Nothing is sorted here: the order is that of `candidates`. The reason goes out twice, as a
  // fixed key for programs and as a text made with `words`.
  Json list = Json::array();
  for (const Suggestion& s : candidates) {
    list.push_back({{"path", Utf8(SuggestionPath(s, route, u'/'))},
                    {"reason", ReasonKey(s.Reason)},
                    {"strength", StrengthKey(s.Strength)},
                    {"why", Utf8(ReasonText(s.Reason, words))}});
  }
  return list;
}

// [{"timetable": file, "train": name}].
Json TrainsJson(const std::vector<TrainRef>& trains) {
  Json list = Json::array();
  for (const TrainRef& train : trains) list.push_back({{"timetable", Utf8(train.Timetable)}, {"train", Utf8(train.Train)}});
  return list;
}

Json ActivitiesJson(const RunFindings& findings, std::u16string_view route) {
  Json activities = Json::array();
  for (const ActivityFindings& a : findings.Activities) {
    Json unreadable = Json::array();
    for (const MissingItem& m : a.Unreadable) {
      // Written out with four keys: unlike the items of "missing", and unlike a train's
      // "unreadable", these carry no "folderMissing" and no consists.
      unreadable.push_back({{"kind", KindKey(m.Kind)},
                            {"path", Utf8(ItemPath(m, route, u'/'))},
                            {"folder", Utf8(ItemFolder(m, route, u'/'))},
                            {"file", Utf8(m.File)}});
    }
    // "verified" tells whether the check was complete, not whether it passed: a readable activity
    // with one missing engine and nothing unreadable is verified, and still lists the engine.
    activities.push_back({{"file", Utf8(a.File)},
                          {"name", Utf8(a.Name)},
                          {"playable", PlayableV1(OutcomeOf(a))},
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
      // A train's "verified" depends on `Unreadable` alone; a start that could not be read has its
      // own key. With no text, "menuStart" is null while "droppedConsists" is an empty string.
      trains.push_back({{"name", Utf8(train.Name)},
                        {"static", train.Static},
                        {"playable", PlayableV1(OutcomeOf(train))},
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
    // A timetable has no "verified" of its own; that is told train by train.
    timetables.push_back({{"file", Utf8(t.File)},
                          {"description", Utf8(t.Description)},
                          {"playable", PlayableV1(OutcomeOf(t))},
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
                      {"playable", PlayableV1(OutcomeOf(g))},
                      {"readable", g.Readable},
                      {"missingFiles", Texts(g.MissingFiles)},
                      {"cannotRun", Texts(g.CannotRun)}});
  }
  Json poolFiles = Json::array();
  for (const PoolFileFindings& f : findings.PoolFiles) {
    Json pools = Json::array();
    for (const PoolFindings& pool : f.Pools) {
      // "invalid" is null when the pool has no such text, the same form as the file's "fault"
      // below, so one test for null serves both.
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
  // These assignments set the order of the keys in the document; "timetablesUnlisted", when
  // present, comes before them.
  document["timetables"] = timetables;
  document["timetableGroups"] = groups;
  document["poolFiles"] = poolFiles;
  document["timetableCounts"] = {{"timetables", counts.Timetables}, {"trains", counts.Trains},
                                 {"paths", counts.Paths},           {"consists", counts.Consists},
                                 {"engines", counts.Locomotives},   {"wagons", counts.Wagons}};
}

// One route's part, used both as a whole document and as an element of an installation's "routes".
// `needs` must be this route's own: only the front entry of each need's `Routes` is read, so that
// list may not be empty, and needs gathered over several routes could show another route's
// activities.
Json RouteDocument(const RouteResult& route, const std::vector<Need>& needs, const Hints& hints, const Words& words) {
  const RunFindings& findings = route.Findings;
  const std::u16string_view name = route.Name();
  // A span over the caller's `route`, with no copy made; hints.For gets the same one-route list
  // that the needs belong to.
  const std::span<const RouteResult> alone(&route, 1);
  Json needed = Json::array();
  for (const Need& need : needs) {
    Json entry = ItemJson(need.Item, name);
    entry["activities"] = Texts(need.Routes.front().Activities);
    // Follows the same flag as the "timetables" key, so both are there or neither is.
    if (findings.TimetablesChecked) entry["trains"] = TrainsJson(need.Routes.front().Trains);
    // With hints off the key is left out; with hints on and nothing found it is an empty list, so
    // a reader can tell the two cases apart.
    if (hints.Enabled()) entry["suggestions"] = CandidatesJson(hints.For(need, alone), name, words);
    needed.push_back(entry);
  }
  const RunTally& tally = route.Tally;
  // Degraded joins playable in "outcomes", in keeping with PlayableV1: 5 playable and 2 degraded
  // activities are written as 7 playable.
  const OutcomeCounts& outcomes = route.Outcome.Activities;
  Json document = {{"version", JsonVersion1},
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
                    {{"playable", outcomes.Playable + outcomes.Degraded}, {"unplayable", outcomes.Unplayable}, {"unverified", outcomes.Unverified}}}};
  // Beside the activities, only when the run looked for timetables, so that
  // a run of the activities alone gives the document it always gave.
  if (findings.TimetablesChecked) AddTimetablesJson(document, findings, name);
  // Added last, so it follows the timetable keys when there are any.
  document["missing"] = needed;
  return document;
}

}  // namespace

// Does not ask route.Checked(): the "error" form of a failed route is written by InstallationJson
// only.
std::string RouteJson(const RouteResult& route, const std::vector<Need>& needs, const Hints& hints, const Words& words) {
  return JsonText(RouteDocument(route, needs, hints, words));
}

std::string InstallationJson(const std::vector<RouteResult>& routes, const std::vector<Need>& needs,
                             std::u16string_view report, const Hints& hints, const Words& words) {
  Json documents = Json::array();
  bool timetables = false;
  for (const RouteResult& route : routes) {
    // A failed route keeps its place in the list with two keys, so one failure does not cost the
    // answer for the others. A checked one has its needs worked out over itself alone, because
    // `needs` covers the whole installation.
    if (route.Checked()) {
      documents.push_back(RouteDocument(route, NeedsOf(std::span<const RouteResult>(&route, 1)), hints, words));
    } else {
      documents.push_back({{"route", Utf8(route.Layout.RouteFolder)}, {"error", Utf8(route.Failure)}});
    }
    // True once one route looked for timetables. This loop has to end before the needs are
    // written, since the flag then holds for all of them: with timetables checked in one route of
    // three, each need still gets "trains" and "trainCount".
    timetables = timetables || route.Findings.TimetablesChecked;
  }
  Json missing = Json::array();
  for (const Need& need : needs) {
    // `need.Route`, like `r.Route` below, is a position in `routes`, so `needs` must have been
    // made from this same list in this order. The item's path is written for this one route, even
    // when several need it.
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
    if (hints.Enabled()) entry["suggestions"] = CandidatesJson(hints.For(need, routes), route.Name(), words);
    missing.push_back(entry);
  }
  // This "report" is the run's; each checked route's document has its own beside it.
  return JsonText({{"version", JsonVersion1}, {"report", Utf8(report)}, {"routes", documents}, {"missing", missing}});
}

}  // namespace norwelt::cli
