// Version 2 of the JSON document, from the command's answer.
#include "cli/JsonDocument.h"

#include <span>

#include "cli/ItemWords.h"
#include "cli/JsonPieces.h"
#include "engine/files/TextCodec.h"
#include "engine/files/TextPieces.h"

namespace norwelt::cli {
namespace {

// Builds the JSON document of a whole command from its answer. CommandJson numbers the simulators,
// writes each route with its activities, timetables and cars, sums the outcomes on the way, and
// then adds the needs, packs and car files. These later parts point to routes, simulators and
// missing items by their place in the arrays, so those arrays must keep the order of the answer.
// Enum values become fixed keys through small switch functions, whatever the language, while texts
// for people come from Words or stand ready in the answer.
const char* OutcomeKey(Outcome outcome) {
  switch (outcome) {
    case Outcome::Playable:
      return "playable";
    case Outcome::Degraded:
      return "degraded";
    case Outcome::Unplayable:
      break;
    case Outcome::Unverified:
      return "unverified";
  }
  return "unplayable";
}

// The key is the part of an error that a program can compare; ErrorJson puts the message for
// people beside it. A code without a case of its own comes out as "badArguments".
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

// Meant for a route that was not checked: None does not give null here but the same key as
// NoActivitiesFolder. RouteJson2 writes the null error of a checked route itself and does not call
// this then.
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

// Both the files listed under a car and the car files to fetch take their "kind" from here, so a
// reader can match the two lists by the same words.
const char* StockKindKey(StockFileKind kind) {
  switch (kind) {
    case StockFileKind::Include:
      return "include";
    case StockFileKind::Override:
      return "override";
    case StockFileKind::Shape:
      return "shape";
    case StockFileKind::FreightShape:
      return "freightShape";
    case StockFileKind::InsideShape:
      return "insideShape";
    case StockFileKind::CouplerShape:
      return "couplerShape";
    case StockFileKind::Texture:
      return "texture";
    case StockFileKind::Sound:
      return "sound";
    case StockFileKind::Wave:
      return "wave";
    case StockFileKind::Cab:
      return "cab";
    case StockFileKind::CabTexture:
      return "cabTexture";
    case StockFileKind::Descriptor:
      break;
  }
  return "descriptor";
}

// Returns Json and not a plain string, because None has to come out as null; a const char* could
// not carry that into the document.
Json ConsequenceKey(Consequence what) {
  switch (what) {
    case Consequence::None:
      break;
    case Consequence::Fatal:
      return "fatal";
    case Consequence::CarDropped:
      return "carDropped";
    case Consequence::Invisible:
      return "invisible";
    case Consequence::PartNotDrawn:
      return "partNotDrawn";
    case Consequence::GreyTexture:
      return "greyTexture";
    case Consequence::Silent:
      return "silent";
    case Consequence::NoCab:
      return "noCab";
  }
  return nullptr;
}

// A status without a case of its own reads "unverified", which claims neither that the car loads
// nor that it is dropped.
const char* CarStatusKey(CarStatus status) {
  switch (status) {
    case CarStatus::Loaded:
      return "loaded";
    case CarStatus::Dropped:
      return "dropped";
    case CarStatus::Unverified:
      break;
  }
  return "unverified";
}

// Null means that no reason is known for a drop, as for a car that loads. The status beside it in
// CarsOfRouteJson tells what became of the car.
Json DropKey(DropReason why) {
  switch (why) {
    case DropReason::None:
      break;
    case DropReason::CarFileMissing:
      return "carFileMissing";
    case DropReason::IncludeMissing:
      return "includeMissing";
    case DropReason::Malformed:
      return "malformed";
    case DropReason::IncludesTooDeep:
      return "includesTooDeep";
    case DropReason::EngineTypeMissing:
      return "engineTypeMissing";
    case DropReason::EngineTypeUnknown:
      return "engineTypeUnknown";
    case DropReason::CabViewBroken:
      return "cabViewBroken";
  }
  return nullptr;
}

// Null stands both for a train that starts and for one whose start is unknown. The two are told
// apart by "verified", which VerifiedKey makes false for Unknown.
Json StartKey(TrainStart start) {
  switch (start) {
    case TrainStart::Starts:
    case TrainStart::Unknown:
      break;
    case TrainStart::NoPlayerLocomotive:
      return "noPlayerLocomotive";
    case TrainStart::NoCarLeft:
      return "noCarLeft";
  }
  return nullptr;
}

Json ErrorJson(const CommandError& error) { return {{"code", ErrorKey(error.Code)}, {"message", Utf8(error.Message)}}; }

Json CountsJson(const OutcomeCounts& counts) {
  return {{"total", counts.Total()},
          {"playable", counts.Playable},
          {"degraded", counts.Degraded},
          {"unplayable", counts.Unplayable},
          {"unverified", counts.Unverified}};
}

// Below the simulator's root, with "/": ROUTES/name and what lies in it.
std::u16string RoutePath(std::u16string_view route) { return Concat(Concat(folders::Routes, u"/"), route); }
// Each name gets its own "/" before it, so an empty list gives the route's folder itself. Route
// NORD with the names ACTIVITIES and a.act gives ROUTES/NORD/ACTIVITIES/a.act.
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
  // Starts as an array, since a default Json is null: a list without items must be written as []
  // so that a reader can loop over it without a test.
  Json list = Json::array();
  for (const MissingItem& item : items) list.push_back(ItemJson(item, route));
  return list;
}

Json CandidatesJson(const std::vector<Suggestion>& candidates, std::u16string_view route, const Words& words) {
  Json list = Json::array();
  for (const Suggestion& s : candidates) {
    // The reason is written twice, as a key that stays the same in every language and as a
    // sentence in the language of the answer. The candidates keep the order they came in.
    list.push_back({{"path", Utf8(SuggestionPath(s, route, u'/'))},
                    {"reason", ReasonKey(s.Reason)},
                    {"strength", StrengthKey(s.Strength)},
                    {"why", Utf8(ReasonText(s.Reason, words))}});
  }
  return list;
}

// The cars of a list, by their files.
Json CarsJson(const std::vector<std::uint32_t>& numbers, const RouteCars& cars) {
  Json list = Json::array();
  // The numbers are places in the route's own car list and are not checked against its size, so
  // the findings and the cars passed in must come from the same route.
  for (const std::uint32_t number : numbers) list.push_back(Utf8(cars.List[number].File));
  return list;
}

// [{"consequence", "cars"}], then each traffic train removed, every car left out.
Json DegradedJson(const StockFindings& stock, const RouteCars& cars, bool activity) {
  Json list = Json::array();
  for (const TrainEffect& effect : stock.Effects) {
    list.push_back({{"consequence", ConsequenceKey(effect.What)}, {"cars", CarsJson(effect.Cars, cars)}});
  }
  // A removed train is told by one entry of its own, without "cars". Only an activity's entry
  // names the service; for a timetable's train the consequence stands alone.
  for (const std::u16string& removed : stock.Removed) {
    Json entry = {{"consequence", "trainRemoved"}};
    if (activity) entry["service"] = Utf8(removed);
    list.push_back(entry);
  }
  return list;
}

// What the player meets of an activity's or a train's cars; null when the
// run did not follow them.
Json StockOfJson(const StockFindings& stock, const RouteCars& cars, bool activity) {
  if (!stock.Followed) return nullptr;
  return {{"degraded", DegradedJson(stock, cars, activity)},
          {"startFailure", StartKey(stock.Start)},
          {"unverifiedCars", CarsJson(stock.Unverified, cars)}};
}

// Playable, degraded ones too.
bool PlayableKey(Outcome outcome) { return outcome == Outcome::Playable || outcome == Outcome::Degraded; }

// Verified: nothing it needs could not be read, its cars' files neither.
bool VerifiedKey(const StockFindings& stock) { return stock.Unverified.empty() && stock.Start != TrainStart::Unknown; }

// "playable" follows from the outcome, while "verified" is a question of its own: the activity
// could be read, none of its items was unreadable, and its cars and start are known. So an
// activity can be playable and yet not verified, when one of its cars could not be judged.
// OldActivitiesJson starts from this object too and removes what does not fit, so a key added here
// shows up there as well.
Json ActivityJson(const ActivityFindings& a, std::u16string_view route, const RouteCars& cars) {
  const Outcome outcome = OutcomeOf(a);
  return {{"file", Utf8(a.File)},
          {"path", Utf8(InRoute(route, {folders::Activities, a.File}))},
          {"name", Utf8(a.Name)},
          {"outcome", OutcomeKey(outcome)},
          {"playable", PlayableKey(outcome)},
          {"verified", a.Readable && a.Unreadable.empty() && VerifiedKey(a.Stock)},
          {"readable", a.Readable},
          {"renamed", a.Renamed},
          {"renameFailure", RenameFailureKey(a.NotRenamed)},
          {"missing", Items(a.Missing, route)},
          {"unreadable", Items(a.Unreadable, route)},
          {"stock", StockOfJson(a.Stock, cars, true)}};
}

// The activities renamed to .old: each as an activity, and whether it got its name back.
Json OldActivitiesJson(const RunFindings& findings, std::u16string_view route) {
  Json activities = Json::array();
  for (const ActivityFindings& a : findings.OldActivities) {
    Json entry = ActivityJson(a, route, findings.Cars);
    // These keys tell of the renaming to .old and of cars, and are taken out of the activity's
    // object; the restore keys below take their place.
    entry.erase("renamed");
    entry.erase("renameFailure");
    entry.erase("stock");
    entry["restored"] = a.Restored;
    entry["restoreFailure"] = RenameFailureKey(a.NotRestored);
    // Cuts the four characters of ".old": a.act.old has 9 characters and leaves the first 5,
    // a.act. This holds only for names that end so, which the list of old activities has to
    // ensure.
    entry["restoredFile"] = Utf8(std::u16string_view(a.File).substr(0, a.File.size() - 4));
    activities.push_back(entry);
  }
  return {{"checked", findings.OldActivitiesChecked}, {"activities", activities}};
}

// What Open Rails drops of a #consist cell, part by part as "+" joins them.
Json DroppedJson(std::u16string_view dropped) {
  Json parts = Json::array();
  // The bound is <= so that the text after the last "+" is reached by the same path as the others;
  // an empty text takes one turn and adds nothing.
  for (std::size_t start = 0; start <= dropped.size();) {
    // When no "+" is left, find gives npos and min turns it into the end of the text. For "a + b"
    // the first end is 2 and the second is 5, the size.
    const std::size_t end = std::min(dropped.find(u'+', start), dropped.size());
    std::u16string_view part = dropped.substr(start, end - start);
    while (!part.empty() && part.front() == u' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == u' ') part.remove_suffix(1);
    // Parts that hold only spaces are left out, as from "a++b" or a "+" at the end.
    if (!part.empty()) parts.push_back(Utf8(part));
    // Steps over the "+". After the last part this is one past the size, which ends the loop: in
    // "a + b" start goes 0, 3, 6.
    start = end + 1;
  }
  return parts;
}

// Has the keys of an activity where the two agree, and the faults that only a timetable's train
// can have. "menuStart" is null when there is no text for it, and the false given to StockOfJson
// keeps service names out of the removed trains.
Json TrainJson(const TrainFindings& train, std::u16string_view route, const RouteCars& cars) {
  const Outcome outcome = OutcomeOf(train);
  return {{"name", Utf8(train.Name)},
          {"static", train.Static},
          {"outcome", OutcomeKey(outcome)},
          {"playable", PlayableKey(outcome)},
          {"verified", train.Unreadable.empty() && VerifiedKey(train.Stock)},
          {"noPath", train.NoPath},
          {"noConsist", train.NoConsist},
          {"missing", Items(train.Missing, route)},
          {"unreadable", Items(train.Unreadable, route)},
          {"unknownTrains", Texts(train.UnknownTrains)},
          {"unknownPools", Texts(train.UnknownPools)},
          {"unknownStartPool", train.UnknownStartPool},
          {"startUnreadable", train.StartUnreadable},
          {"droppedConsists", DroppedJson(train.DroppedConsists)},
          {"menuStart", train.MenuStart.empty() ? Json() : Json(Utf8(train.MenuStart))},
          {"stock", StockOfJson(train.Stock, cars, false)}};
}

Json TimetablesJson(const RunFindings& findings, std::u16string_view route) {
  // Timetables, groups and pool files all lie in the same folder below the route's activities, so
  // one function writes the path of all three.
  const auto path = [&](const std::u16string& file) {
    return Utf8(InRoute(route, {folders::Activities, folders::OpenRails, file}));
  };
  Json timetables = Json::array();
  for (const TimetableFindings& t : findings.Timetables) {
    Json trains = Json::array();
    // Every train needs the cars of the whole route, because its stock findings name cars by their
    // number in that one list.
    for (const TrainFindings& train : t.Trains) trains.push_back(TrainJson(train, route, findings.Cars));
    const Outcome outcome = OutcomeOf(t);
    timetables.push_back({{"file", Utf8(t.File)},
                          {"path", path(t.File)},
                          {"description", Utf8(t.Description)},
                          {"outcome", OutcomeKey(outcome)},
                          {"playable", PlayableKey(outcome)},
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
      // "invalid" is null when the pool has no such text, so a reader tests for null and not for
      // an empty string; "fault" of the file below works the same way.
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
  // These counts are taken as the run tallied them and are not counted again from the lists above.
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
  // In the order in which the routes first name them; the place of a root here is the number that
  // the whole document uses for that simulator.
  std::vector<std::u16string> Roots;
  // One entry per route, in the order of the routes, so it is read with the same index as they
  // are.
  std::vector<std::size_t> OfRoute;

  explicit Simulators(std::span<const RouteResult> routes) {
    for (const RouteResult& route : routes) {
      const std::u16string& root = route.Layout.SimulatorRoot;
      // Roots are compared as exact text, so the same folder spelled in two ways would count as
      // two simulators.
      const auto at = std::find(Roots.begin(), Roots.end(), root);
      // The place is taken before the root is added: when find reaches the end, its distance is
      // the size, which is just where push_back puts the new root. The roots A, B, A give the
      // numbers 0, 1, 0.
      OfRoute.push_back(static_cast<std::size_t>(at - Roots.begin()));
      if (at == Roots.end()) Roots.push_back(root);
    }
  }
};

// Each car of the route as Open Rails loads it, by its file below the
// simulator's root.
Json CarsOfRouteJson(const RunFindings& findings) {
  Json cars = Json::array();
  for (const RouteCar& car : findings.Cars.List) {
    // A car without a report is left out, so places in this array are not the car numbers used by
    // the findings; a reader has to match cars by "file".
    if (car.Report == nullptr) continue;
    const CarReport& report = *car.Report;
    Json files = Json::array();
    for (const StockFileNote& note : report.Files) {
      files.push_back({{"kind", StockKindKey(note.Kind)},
                       {"path", Utf8(note.Path)},
                       {"found", note.Found},
                       {"read", note.Read},
                       {"named", note.Named},
                       {"consequence", ConsequenceKey(note.What)}});
    }
    cars.push_back({{"file", Utf8(car.File)},
                    {"status", CarStatusKey(report.Status)},
                    {"why", DropKey(report.Why)},
                    {"drivable", report.Drivable},
                    {"files", files}});
  }
  return {{"checked", findings.StockChecked}, {"cars", cars}};
}

// A route that was not checked gets the same keys as the others, so a reader needs no second form
// for it: "checked" is false, "error" is filled and "outcome" is "notChecked". For a checked route
// "error" is null. The simulator is given as a number, so the caller must have numbered the roots
// before.
Json RouteJson2(const RouteResult& route, std::size_t simulator) {
  const std::u16string_view name = route.Name();
  const RunTally& tally = route.Tally;
  const RunOutcome& outcome = route.Outcome;
  Json activities = Json::array();
  for (const ActivityFindings& a : route.Findings.Activities) {
    activities.push_back(ActivityJson(a, name, route.Findings.Cars));
  }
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
          {"stock", CarsOfRouteJson(route.Findings)},
          {"oldActivities", OldActivitiesJson(route.Findings, name)}};
}

Json NeedJson(const Need& need, std::span<const RouteResult> routes, const Simulators& simulators, const Hints& hints,
              const Words& words) {
  const std::u16string_view name = routes[need.Route].Name();
  // An item needed by several routes is written once, with the path it has in the first of them;
  // the simulator below is that route's too.
  Json entry = ItemJson(need.Item, name);
  entry["simulator"] = simulators.OfRoute[need.Route];
  Json who = Json::array();
  for (const Need::RouteNeed& r : need.Routes) {
    Json trains = Json::array();
    for (const TrainRef& train : r.Trains) trains.push_back({{"timetable", Utf8(train.Timetable)}, {"train", Utf8(train.Train)}});
    // The route is given by its place in the document's "routes", not by name, since two
    // simulators may each have a route of the same name.
    who.push_back({{"route", r.Route}, {"activities", Texts(r.Activities)}, {"trains", trains}});
  }
  entry["neededBy"] = who;
  entry["routeCount"] = need.Routes.size();
  entry["activityCount"] = need.ActivityCount;
  entry["trainCount"] = need.TrainCount;
  entry["suggestions"] = CandidatesJson(hints.For(need, routes), name, words);
  return entry;
}

// [{"path", "reason", "strength", "why"}] of a car's file, best first.
Json FileCandidatesJson(const std::vector<FileSuggestion>& candidates, const Words& words) {
  Json list = Json::array();
  for (const FileSuggestion& s : candidates) {
    // The path is written as it stands, whereas CandidatesJson has to build its paths from the
    // route's name.
    list.push_back({{"path", Utf8(s.Path)},
                    {"reason", ReasonKey(s.Reason)},
                    {"strength", StrengthKey(s.Strength)},
                    {"why", Utf8(ReasonText(s.Reason, words))}});
  }
  return list;
}

// A car's file to fetch: where Open Rails looks first, what its absence
// does, the cars that name it and who meets it.
Json CarFileJson(const CarFileNeed& need, std::span<const RouteResult> routes, const Simulators& simulators,
                 const Hints& hints, const Words& words) {
  // The last "/" parts folder and file: TRAINS/TRAINSET/X/a.s gives TRAINS/TRAINSET/X and a.s.
  // Without a "/" the folder is empty and the whole path is the file.
  const std::size_t slash = need.Path.rfind(u'/');
  // A view, so that the two parts are cut without copies; it points into need.Path, which outlives
  // this call's work.
  const std::u16string_view path(need.Path);
  Json who = Json::array();
  for (const Need::RouteNeed& r : need.Routes) {
    Json trains = Json::array();
    for (const TrainRef& train : r.Trains) trains.push_back({{"timetable", Utf8(train.Timetable)}, {"train", Utf8(train.Train)}});
    who.push_back({{"route", r.Route}, {"activities", Texts(r.Activities)}, {"trains", trains}});
  }
  return {{"kind", StockKindKey(need.Kind)},
          {"path", Utf8(path)},
          {"folder", Utf8(slash == std::u16string::npos ? std::u16string_view() : path.substr(0, slash))},
          {"file", Utf8(slash == std::u16string::npos ? path : path.substr(slash + 1))},
          {"consequence", ConsequenceKey(need.What)},
          {"cars", Texts(need.Cars)},
          {"simulator", simulators.OfRoute[need.Route]},
          {"neededBy", who},
          {"routeCount", need.Routes.size()},
          {"activityCount", need.ActivityCount},
          {"trainCount", need.TrainCount},
          {"suggestions", FileCandidatesJson(hints.For(need, routes), words)}};
}

// PacksJson switches over the same kinds to choose a pack's name, so a new kind needs a case in
// both places.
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

// [{"route", "activities", "trains"}] by route, in the order checked, and
// {"routes", "activities", "trains"}: the units of a pack's list.
Json UnitsJson(const std::vector<std::size_t>& refs, const PackList& packs, std::size_t routeCount) {
  // One list per route, filled in whatever order the units come. Reading them by route afterwards
  // gives the order checked: with three routes, a unit of route 2 followed by one of route 0 is
  // written as 0, then 2.
  std::vector<Json> activities(routeCount, Json::array());
  std::vector<Json> trains(routeCount, Json::array());
  for (const std::size_t ref : refs) {
    // The refs are places in packs.Units, and the unit's route must be below routeCount, as
    // neither index is checked.
    const NeedingUnit& unit = packs.Units[ref];
    if (unit.Train) {
      trains[unit.Route].push_back({{"timetable", Utf8(unit.File)}, {"train", Utf8(unit.Name)}});
    } else {
      activities[unit.Route].push_back(Utf8(unit.File));
    }
  }
  Json list = Json::array();
  for (std::size_t r = 0; r < routeCount; ++r) {
    // Routes without a unit are skipped, so "route" has to be read from the entry and not from its
    // place in the list.
    if (activities[r].empty() && trains[r].empty()) continue;
    list.push_back({{"route", r}, {"activities", activities[r]}, {"trains", trains[r]}});
  }
  return list;
}

Json UnitCounts(const std::vector<std::size_t>& refs, const PackList& packs) {
  std::size_t activityCount = 0;
  std::size_t trainCount = 0;
  std::vector<bool> seen;
  std::size_t routeCount = 0;
  for (const std::size_t ref : refs) {
    const NeedingUnit& unit = packs.Units[ref];
    // Each unit raises exactly one of the two counts, so together they give the number of refs.
    ++(unit.Train ? trainCount : activityCount);
    // Grows only as far as the highest route met, and the new places start as false. Units of the
    // routes 0, 2 and 2 give a size of 1, then 3, and a count of two routes, because the third
    // finds its place already marked.
    if (seen.size() <= unit.Route) seen.resize(unit.Route + 1);
    if (!seen[unit.Route]) ++routeCount;
    seen[unit.Route] = true;
  }
  return {{"routes", routeCount}, {"activities", activityCount}, {"trains", trainCount}};
}

// What a player downloads, those that bring back most first: each pack
// with its files (places in "missing"), who needs it and whom it alone
// brings back.
Json PacksJson(const PackList& packs, const std::vector<Need>& needs, std::span<const RouteResult> routes,
               const Simulators& simulators) {
  Json list = Json::array();
  for (const Pack& pack : packs.Packs) {
    // The simulator and the name of a pack are taken from its first need alone, so a pack must
    // hold at least one; front() of an empty list is undefined.
    const Need& first = needs[pack.Needs.front()];
    const std::u16string_view route = routes[first.Route].Name();
    Json files = Json::array();
    // These numbers serve as places in the document's "missing" only because CommandJson writes
    // that array from the same needs, in order and without leaving one out.
    for (const std::size_t need : pack.Needs) files.push_back(need);
    Json entry = {{"kind", PackKindKey(pack.Kind)}, {"simulator", simulators.OfRoute[first.Route]}};
    switch (pack.Kind) {
      case PackKind::RollingStockFolder:
        entry["name"] = Utf8(ItemFolder(first.Item, route, u'/'));
        // Only a rolling stock folder can be missing as a whole, and this is judged over all the
        // pack's needs, not the first one; the other kinds write false so that the key is there
        // for each kind.
        entry["folderMissing"] = FolderMissing(pack, needs);
        break;
      case PackKind::Consist:
        // A consist pack is named by the path of its file, where a rolling stock pack is named by
        // a folder.
        entry["name"] = Utf8(ItemPath(first.Item, route, u'/'));
        entry["folderMissing"] = false;
        break;
      case PackKind::RouteFiles:
        // As the player finds the route: by its name.
        entry["name"] = Utf8(route);
        entry["folderMissing"] = false;
        break;
    }
    entry["missing"] = files;
    entry["neededBy"] = UnitsJson(pack.NeedingUnits, packs, routes.size());
    entry["neededByCount"] = UnitCounts(pack.NeedingUnits, packs);
    entry["bringsBack"] = UnitsJson(pack.BringsBackUnits, packs, routes.size());
    entry["bringsBackCount"] = UnitCounts(pack.BringsBackUnits, packs);
    list.push_back(entry);
  }
  return list;
}

// Status 2 is answered before the outcomes are looked at, so that a run which ended that way does
// not take its word from counts that may be empty.
const char* StatusOutcome(int status, const RunOutcome& all) {
  if (status == 2) return "notChecked";
  return OutcomeKey(all.Overall());
}

}  // namespace

std::string CommandJson(const CommandAnswer& answer, const Hints& hints) {
  const std::span<const RouteResult> routes(answer.Routes);
  // Must come before the routes, needs and packs, which all write simulator numbers taken from it.
  // It reads the same span as they do, so its entries match the routes by index.
  const Simulators simulators(routes);
  Json roots = Json::array();
  for (const std::u16string& root : simulators.Roots) roots.push_back({{"root", Utf8(root)}});
  Json routeList = Json::array();
  RunOutcome all;
  std::size_t checked = 0;
  std::size_t renamed = 0;
  for (std::size_t r = 0; r < routes.size(); ++r) {
    routeList.push_back(RouteJson2(routes[r], simulators.OfRoute[r]));
    // Adds up every route, also one that was not checked; "routesChecked" in the totals tells how
    // many really were.
    all.Add(routes[r].Outcome);
    if (routes[r].Checked()) ++checked;
    // Counts the renames that were made, not those asked for: an activity whose rename failed has
    // Renamed false and keeps its reason in its own entry.
    for (const ActivityFindings& a : routes[r].Findings.Activities) renamed += a.Renamed ? 1 : 0;
  }
  Json missing = Json::array();
  // One entry per need, in the order of answer.Needs; sorting or skipping here would break the
  // numbers that the packs hold.
  for (const Need& need : answer.Needs) missing.push_back(NeedJson(need, routes, simulators, hints, answer.Language));
  Json carFiles = Json::array();
  // Unlike the needs and the packs, which come ready in the answer, the car files are worked out
  // here from the routes. The list is kept because the totals need its size as well.
  const std::vector<CarFileNeed> carNeeds = CarFileNeedsOf(routes);
  for (const CarFileNeed& need : carNeeds) carFiles.push_back(CarFileJson(need, routes, simulators, hints, answer.Language));
  Json notices = Json::array();
  for (const std::u16string& notice : answer.Notices) notices.push_back({{"message", Utf8(notice)}});
  Json errors = Json::array();
  for (const CommandError& error : answer.Errors) errors.push_back(ErrorJson(error));
  // A braced list whose elements are all pairs that begin with a string becomes an object, and
  // other lists become arrays. An entry added here must therefore be a key with one value, or the
  // whole document would turn into an array.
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
        {"stock", answer.Stock},
        {"strict", answer.Strict},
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
        {"missing", answer.Needs.size()},
        {"carFilesMissing", carNeeds.size()}}},
      {"routes", routeList},
      {"missing", missing},
      {"packs", PacksJson(answer.Packs, answer.Needs, routes, simulators)},
      {"carFiles", carFiles},
      {"notices", notices},
      {"errors", errors}};
  return JsonText(document);
}

}  // namespace norwelt::cli
