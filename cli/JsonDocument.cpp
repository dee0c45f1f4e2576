// Version 2 of the JSON document, from the command's answer.
#include "cli/JsonDocument.h"

#include <span>

#include "cli/FrenchSummary.h"
#include "cli/JsonPieces.h"
#include "engine/files/TextCodec.h"
#include "engine/files/TextPieces.h"

namespace norwelt::cli {
namespace {

const char* OutcomeKey(Outcome outcome) {
  switch (outcome) {
    case Outcome::Playable:
      return "playable";
    case Outcome::Unplayable:
      break;
    case Outcome::Unverified:
      return "unverified";
  }
  return "unplayable";
}

const char* ErrorKey(ErrorCode code) {
  switch (code) {
    case ErrorCode::BadArguments:
      break;
    case ErrorCode::EmptyArgument:
      return "emptyArgument";
    case ErrorCode::TrailingQuote:
      return "trailingQuote";
    case ErrorCode::PathTooLong:
      return "pathTooLong";
    case ErrorCode::NoSuchFolder:
      return "noSuchFolder";
    case ErrorCode::NotAFolder:
      return "notAFolder";
    case ErrorCode::ActivitiesFolder:
      return "activitiesFolder";
    case ErrorCode::TrainsFolder:
      return "trainsFolder";
    case ErrorCode::AboveSimulator:
      return "aboveSimulator";
    case ErrorCode::RoutesFolder:
      return "routesFolder";
    case ErrorCode::NotARoute:
      return "notARoute";
    case ErrorCode::NoRoutes:
      return "noRoutes";
    case ErrorCode::ReportInRoute:
      return "reportInRoute";
    case ErrorCode::ReportInTrains:
      return "reportInTrains";
    case ErrorCode::ReportNotWritable:
      return "reportNotWritable";
    case ErrorCode::OutputFileNotWritable:
      return "outputFileNotWritable";
    case ErrorCode::RouteNotChecked:
      return "routeNotChecked";
    case ErrorCode::ReportIncomplete:
      return "reportIncomplete";
  }
  return "badArguments";
}

const char* FailureKey(RouteFailure failure) {
  switch (failure) {
    case RouteFailure::None:
    case RouteFailure::NoActivitiesFolder:
      break;
    case RouteFailure::ReportRefused:
      return "reportRefused";
    case RouteFailure::InternalError:
      return "internalError";
  }
  return "noActivitiesFolder";
}

Json ErrorJson(const CommandError& error) { return {{"code", ErrorKey(error.Code)}, {"message", Utf8(error.Message)}}; }

Json CountsJson(const OutcomeCounts& counts) {
  return {{"total", counts.Total()},
          {"playable", counts.Playable},
          {"unplayable", counts.Unplayable},
          {"unverified", counts.Unverified}};
}

// Below the simulator's root, with "/": ROUTES/name and what lies in it.
std::u16string RoutePath(std::u16string_view route) { return Concat(Concat(folders::Routes, u"/"), route); }
std::u16string InRoute(std::u16string_view route, std::initializer_list<std::u16string_view> names) {
  std::u16string path = RoutePath(route);
  for (const std::u16string_view name : names) path += Concat(u"/", name);
  return path;
}

// Every kind has the same keys, so that a reader needs no case by kind.
Json ItemJson(const MissingItem& m, std::u16string_view route) {
  return {{"kind", KindKey(m.Kind)},
          {"path", Utf8(ItemPath(m, route, u'/'))},
          {"folder", Utf8(ItemFolder(m, route, u'/'))},
          {"file", Utf8(m.File)},
          {"folderMissing", m.FolderMissing},
          {"consists", Texts(m.Consists)},
          {"inLooseConsist", m.InLooseConsist}};
}

Json Items(const std::vector<MissingItem>& items, std::u16string_view route) {
  Json list = Json::array();
  for (const MissingItem& item : items) list.push_back(ItemJson(item, route));
  return list;
}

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

Json ActivityJson(const ActivityFindings& a, std::u16string_view route) {
  const Outcome outcome = OutcomeOf(a);
  return {{"file", Utf8(a.File)},
          {"path", Utf8(InRoute(route, {folders::Activities, a.File}))},
          {"name", Utf8(a.Name)},
          {"outcome", OutcomeKey(outcome)},
          {"playable", outcome == Outcome::Playable},
          {"verified", a.Readable && a.Unreadable.empty()},
          {"readable", a.Readable},
          {"renamed", a.Renamed},
          {"renameFailure", RenameFailureKey(a.NotRenamed)},
          {"missing", Items(a.Missing, route)},
          {"unreadable", Items(a.Unreadable, route)}};
}

// The activities renamed to .old: each as an activity, and whether it got its name back.
Json OldActivitiesJson(const RunFindings& findings, std::u16string_view route) {
  Json activities = Json::array();
  for (const ActivityFindings& a : findings.OldActivities) {
    Json entry = ActivityJson(a, route);
    entry.erase("renamed");
    entry.erase("renameFailure");
    entry["restored"] = a.Restored;
    entry["restoreFailure"] = RenameFailureKey(a.NotRestored);
    entry["restoredFile"] = Utf8(std::u16string_view(a.File).substr(0, a.File.size() - 4));
    activities.push_back(entry);
  }
  return {{"checked", findings.OldActivitiesChecked}, {"activities", activities}};
}

// What Open Rails drops of a #consist cell, part by part as "+" joins them.
Json DroppedJson(std::u16string_view dropped) {
  Json parts = Json::array();
  for (std::size_t start = 0; start <= dropped.size();) {
    const std::size_t end = std::min(dropped.find(u'+', start), dropped.size());
    std::u16string_view part = dropped.substr(start, end - start);
    while (!part.empty() && part.front() == u' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == u' ') part.remove_suffix(1);
    if (!part.empty()) parts.push_back(Utf8(part));
    start = end + 1;
  }
  return parts;
}

Json TrainJson(const TrainFindings& train, std::u16string_view route) {
  const Outcome outcome = OutcomeOf(train);
  return {{"name", Utf8(train.Name)},
          {"static", train.Static},
          {"outcome", OutcomeKey(outcome)},
          {"playable", outcome == Outcome::Playable},
          {"verified", train.Unreadable.empty()},
          {"noPath", train.NoPath},
          {"noConsist", train.NoConsist},
          {"missing", Items(train.Missing, route)},
          {"unreadable", Items(train.Unreadable, route)},
          {"unknownTrains", Texts(train.UnknownTrains)},
          {"unknownPools", Texts(train.UnknownPools)},
          {"unknownStartPool", train.UnknownStartPool},
          {"startUnreadable", train.StartUnreadable},
          {"droppedConsists", DroppedJson(train.DroppedConsists)},
          {"menuStart", train.MenuStart.empty() ? Json() : Json(Utf8(train.MenuStart))}};
}

Json TimetablesJson(const RunFindings& findings, std::u16string_view route) {
  const auto path = [&](const std::u16string& file) {
    return Utf8(InRoute(route, {folders::Activities, folders::OpenRails, file}));
  };
  Json timetables = Json::array();
  for (const TimetableFindings& t : findings.Timetables) {
    Json trains = Json::array();
    for (const TrainFindings& train : t.Trains) trains.push_back(TrainJson(train, route));
    const Outcome outcome = OutcomeOf(t);
    timetables.push_back({{"file", Utf8(t.File)},
                          {"path", path(t.File)},
                          {"description", Utf8(t.Description)},
                          {"outcome", OutcomeKey(outcome)},
                          {"playable", outcome == Outcome::Playable},
                          {"readable", t.Readable},
                          {"badSeparator", t.BadSeparator},
                          {"missingRows", Texts(t.MissingRows)},
                          {"cannotRun", Texts(t.CannotRun)},
                          {"warnings", Texts(t.Warnings)},
                          {"trains", trains}});
  }
  Json groups = Json::array();
  for (const TimetableGroupFindings& g : findings.TimetableGroups) {
    const Outcome outcome = OutcomeOf(g);
    groups.push_back({{"file", Utf8(g.File)},
                      {"path", path(g.File)},
                      {"outcome", OutcomeKey(outcome)},
                      {"playable", outcome == Outcome::Playable},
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
                         {"path", path(f.File)},
                         {"readable", f.Readable},
                         {"badSeparator", f.BadSeparator},
                         {"fault", f.Fault.empty() ? Json() : Json(Utf8(f.Fault))},
                         {"pools", pools}});
  }
  const TimetableTally& counts = findings.TimetableCounts;
  return {{"checked", findings.TimetablesChecked},
          {"unlisted", findings.TimetablesUnlisted},
          {"counts",
           {{"timetables", counts.Timetables},
            {"trains", counts.Trains},
            {"paths", counts.Paths},
            {"consists", counts.Consists},
            {"engines", counts.Locomotives},
            {"wagons", counts.Wagons}}},
          {"files", timetables},
          {"groups", groups},
          {"poolFiles", poolFiles}};
}

// The simulators' roots, each once, and each route's among them.
struct Simulators {
  std::vector<std::u16string> Roots;
  std::vector<std::size_t> OfRoute;

  explicit Simulators(std::span<const RouteResult> routes) {
    for (const RouteResult& route : routes) {
      const std::u16string& root = route.Layout.SimulatorRoot;
      const auto at = std::find(Roots.begin(), Roots.end(), root);
      OfRoute.push_back(static_cast<std::size_t>(at - Roots.begin()));
      if (at == Roots.end()) Roots.push_back(root);
    }
  }
};

Json RouteJson2(const RouteResult& route, std::size_t simulator) {
  const std::u16string_view name = route.Name();
  const RunTally& tally = route.Tally;
  const RunOutcome& outcome = route.Outcome;
  Json activities = Json::array();
  for (const ActivityFindings& a : route.Findings.Activities) activities.push_back(ActivityJson(a, name));
  return {{"name", Utf8(name)},
          {"simulator", simulator},
          {"path", Utf8(RoutePath(name))},
          {"checked", route.Checked()},
          {"error", route.Checked() ? Json()
                                    : Json{{"code", FailureKey(route.End.Failure)}, {"message", Utf8(route.Failure)}}},
          {"outcome", route.Checked() ? OutcomeKey(outcome.Overall()) : "notChecked"},
          {"counts",
           {{"activities", tally.Activities},
            {"paths", tally.Paths},
            {"services", tally.Services},
            {"consists", tally.Consists},
            {"engines", tally.Locomotives},
            {"wagons", tally.Wagons}}},
          {"outcomes",
           {{"activities", CountsJson(outcome.Activities)},
            {"trains", CountsJson(outcome.Trains)},
            {"timetables", CountsJson(outcome.Timetables)},
            {"timetableGroups", CountsJson(outcome.Groups)}}},
          {"activities", activities},
          {"timetables", TimetablesJson(route.Findings, name)},
          {"oldActivities", OldActivitiesJson(route.Findings, name)}};
}

Json NeedJson(const Need& need, std::span<const RouteResult> routes, const Simulators& simulators, const Hints& hints) {
  const std::u16string_view name = routes[need.Route].Name();
  Json entry = ItemJson(need.Item, name);
  entry["simulator"] = simulators.OfRoute[need.Route];
  Json who = Json::array();
  for (const Need::RouteNeed& r : need.Routes) {
    Json trains = Json::array();
    for (const TrainRef& train : r.Trains) trains.push_back({{"timetable", Utf8(train.Timetable)}, {"train", Utf8(train.Train)}});
    who.push_back({{"route", r.Route}, {"activities", Texts(r.Activities)}, {"trains", trains}});
  }
  entry["neededBy"] = who;
  entry["routeCount"] = need.Routes.size();
  entry["activityCount"] = need.ActivityCount;
  entry["trainCount"] = need.TrainCount;
  entry["suggestions"] = CandidatesJson(hints.For(need, routes), name);
  return entry;
}

const char* StatusOutcome(int status, const RunOutcome& all) {
  if (status == 2) return "notChecked";
  return OutcomeKey(all.Overall());
}

}  // namespace

std::string CommandJson(const CommandAnswer& answer, const Hints& hints) {
  const std::span<const RouteResult> routes(answer.Routes);
  const Simulators simulators(routes);
  Json roots = Json::array();
  for (const std::u16string& root : simulators.Roots) roots.push_back({{"root", Utf8(root)}});
  Json routeList = Json::array();
  RunOutcome all;
  std::size_t checked = 0;
  std::size_t renamed = 0;
  for (std::size_t r = 0; r < routes.size(); ++r) {
    routeList.push_back(RouteJson2(routes[r], simulators.OfRoute[r]));
    all.Add(routes[r].Outcome);
    if (routes[r].Checked()) ++checked;
    for (const ActivityFindings& a : routes[r].Findings.Activities) renamed += a.Renamed ? 1 : 0;
  }
  Json missing = Json::array();
  for (const Need& need : answer.Needs) missing.push_back(NeedJson(need, routes, simulators, hints));
  Json notices = Json::array();
  for (const std::u16string& notice : answer.Notices) notices.push_back({{"message", Utf8(notice)}});
  Json errors = Json::array();
  for (const CommandError& error : answer.Errors) errors.push_back(ErrorJson(error));
  const Json document = {
      {"version", JsonVersion},
      {"status", answer.Status},
      {"outcome", StatusOutcome(answer.Status, all)},
      // Every path below is relative to its simulator's root, with "/", but
      // the roots' and the report's, which are absolute, as the system writes them.
      {"paths", {{"relativeTo", "simulatorRoot"}, {"separator", "/"}}},
      {"asked",
       {{"timetables", answer.Timetables},
        {"suggestions", answer.Suggestions},
        {"rename", answer.Rename},
        {"old", answer.Old},
        {"restore", answer.Restore}}},
      {"report", {{"path", Utf8(answer.AbsoluteReport)}, {"written", answer.ReportWritten}}},
      {"simulators", roots},
      {"totals",
       {{"routes", routes.size()},
        {"routesChecked", checked},
        {"activities", CountsJson(all.Activities)},
        {"trains", CountsJson(all.Trains)},
        {"timetables", CountsJson(all.Timetables)},
        {"timetableGroups", CountsJson(all.Groups)},
        {"renamed", renamed},
        {"oldActivities", CountsJson(all.OldActivities)},
        {"restored", all.Restored},
        {"missing", answer.Needs.size()}}},
      {"routes", routeList},
      {"missing", missing},
      {"notices", notices},
      {"errors", errors}};
  return JsonText(document);
}

}  // namespace norwelt::cli
