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
    case SuggestionReason::OneLevelUp:
      return "oneLevelUp";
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

// The cars of a list, by their files.
Json CarsJson(const std::vector<std::uint32_t>& numbers, const RouteCars& cars) {
  Json list = Json::array();
  for (const std::uint32_t number : numbers) list.push_back(Utf8(cars.List[number].File));
  return list;
}

// [{"consequence", "cars"}], then each traffic train removed, every car left out.
Json DegradedJson(const StockFindings& stock, const RouteCars& cars, bool activity) {
  Json list = Json::array();
  for (const TrainEffect& effect : stock.Effects) {
    list.push_back({{"consequence", ConsequenceKey(effect.What)}, {"cars", CarsJson(effect.Cars, cars)}});
  }
  for (const std::u16string& removed : stock.Removed) {
    Json entry = {{"consequence", "trainRemoved"}};
    if (activity) entry["service"] = Utf8(removed);
    list.push_back(entry);
  }
  return list;
}

// Beside what each activity or train had, when the run followed its cars.
void AddStockJson(Json& entry, const StockFindings& stock, const RouteCars& cars, bool activity) {
  if (!stock.Followed) return;
  entry["degraded"] = DegradedJson(stock, cars, activity);
  entry["startFailure"] = StartKey(stock.Start);
  entry["unverifiedCars"] = CarsJson(stock.Unverified, cars);
}

// Playable, degraded ones too: "playable" reads as before.
bool PlayableKey(Outcome outcome) { return outcome == Outcome::Playable || outcome == Outcome::Degraded; }

// Verified: nothing it needs could not be read, its cars' files neither.
bool VerifiedKey(const StockFindings& stock) { return stock.Unverified.empty() && stock.Start != TrainStart::Unknown; }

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
    Json entry = {{"file", Utf8(a.File)},
                  {"name", Utf8(a.Name)},
                  {"playable", PlayableKey(OutcomeOf(a))},
                  {"verified", a.Readable && a.Unreadable.empty() && VerifiedKey(a.Stock)},
                  {"readable", a.Readable},
                  {"renamed", a.Renamed},
                  {"renameFailure", RenameFailureKey(a.NotRenamed)},
                  {"missing", Items(a.Missing, route)},
                  {"unreadable", unreadable}};
    AddStockJson(entry, a.Stock, findings.Cars, true);
    activities.push_back(entry);
  }
  return activities;
}

// "timetables", "timetableGroups", "poolFiles" and "timetableCounts".
void AddTimetablesJson(Json& document, const RunFindings& findings, std::u16string_view route) {
  Json timetables = Json::array();
  for (const TimetableFindings& t : findings.Timetables) {
    Json trains = Json::array();
    for (const TrainFindings& train : t.Trains) {
      Json entry = {{"name", Utf8(train.Name)},
                        {"static", train.Static},
                        {"playable", PlayableKey(OutcomeOf(train))},
                        {"verified", train.Unreadable.empty() && VerifiedKey(train.Stock)},
                        {"noPath", train.NoPath},
                        {"noConsist", train.NoConsist},
                        {"missing", Items(train.Missing, route)},
                        {"unreadable", Items(train.Unreadable, route)},
                        {"unknownTrains", Texts(train.UnknownTrains)},
                        {"unknownPools", Texts(train.UnknownPools)},
                        {"unknownStartPool", train.UnknownStartPool},
                        {"startUnreadable", train.StartUnreadable},
                        {"droppedConsists", Utf8(train.DroppedConsists)},
                        {"menuStart", train.MenuStart.empty() ? Json() : Json(Utf8(train.MenuStart))}};
      AddStockJson(entry, train.Stock, findings.Cars, false);
      trains.push_back(entry);
    }
    timetables.push_back({{"file", Utf8(t.File)},
                          {"description", Utf8(t.Description)},
                          {"playable", PlayableKey(OutcomeOf(t))},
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

// [{"path", "reason", "strength", "why"}] of a car's file, best first.
Json FileCandidatesJson(const std::vector<FileSuggestion>& candidates) {
  Json list = Json::array();
  for (const FileSuggestion& s : candidates) {
    list.push_back({{"path", Utf8(s.Path)},
                    {"reason", ReasonKey(s.Reason)},
                    {"strength", StrengthKey(s.Strength)},
                    {"why", Utf8(ReasonText(s.Reason))}});
  }
  return list;
}

// kind, path, folder, file, consequence and cars of a car's file to fetch.
Json CarFileJson(const CarFileNeed& need) {
  const std::size_t slash = need.Path.rfind(u'/');
  const std::u16string_view path(need.Path);
  return {{"kind", StockKindKey(need.Kind)},
          {"path", Utf8(path)},
          {"folder", Utf8(slash == std::u16string::npos ? std::u16string_view() : path.substr(0, slash))},
          {"file", Utf8(slash == std::u16string::npos ? path : path.substr(slash + 1))},
          {"consequence", ConsequenceKey(need.What)},
          {"cars", Texts(need.Cars)}};
}

// Each car of the route as Open Rails loads it, and the route's list of the
// cars' files to fetch.
Json StockJson(const RouteResult& route, const Hints& hints) {
  const std::span<const RouteResult> alone(&route, 1);
  Json cars = Json::array();
  for (const RouteCar& car : route.Findings.Cars.List) {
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
  Json missing = Json::array();
  for (const CarFileNeed& need : CarFileNeedsOf(alone)) {
    Json entry = CarFileJson(need);
    entry["activities"] = Texts(need.Routes.front().Activities);
    entry["trains"] = TrainsJson(need.Routes.front().Trains);
    if (hints.Enabled()) entry["suggestions"] = FileCandidatesJson(hints.For(need, alone));
    missing.push_back(entry);
  }
  return {{"cars", cars}, {"missing", missing}};
}

Json RouteDocument(const RouteResult& route, const std::vector<Need>& needs, const Hints& hints) {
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
                   // The activities by what is known of them; the degraded among the playable.
                   {"outcomes",
                    {{"playable", outcomes.Playable + outcomes.Degraded},
                     {"unplayable", outcomes.Unplayable},
                     {"unverified", outcomes.Unverified},
                     {"degraded", outcomes.Degraded}}}};
  // Beside the activities, only when the run looked for timetables, so that
  // a run of the activities alone gives the document it always gave.
  if (findings.TimetablesChecked) AddTimetablesJson(document, findings, name);
  // Only when the run followed the cars (not --no-stock).
  if (findings.StockChecked) document["stock"] = StockJson(route, hints);
  document["missing"] = needed;
  return document;
}

}  // namespace

std::string RouteJson(const RouteResult& route, const std::vector<Need>& needs, const Hints& hints) {
  return JsonText(RouteDocument(route, needs, hints));
}

std::string InstallationJson(const std::vector<RouteResult>& routes, const std::vector<Need>& needs,
                             std::u16string_view report, const Hints& hints) {
  Json documents = Json::array();
  bool timetables = false;
  bool stock = false;
  for (const RouteResult& route : routes) {
    if (route.Checked()) {
      documents.push_back(RouteDocument(route, NeedsOf(std::span<const RouteResult>(&route, 1)), hints));
    } else {
      documents.push_back({{"route", Utf8(route.Layout.RouteFolder)}, {"error", Utf8(route.Failure)}});
    }
    timetables = timetables || route.Findings.TimetablesChecked;
    stock = stock || route.Findings.StockChecked;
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
  Json document = {{"version", JsonVersion}, {"report", Utf8(report)}, {"routes", documents}, {"missing", missing}};
  // The cars' files to fetch for the whole installation, each once.
  if (stock) {
    Json files = Json::array();
    for (const CarFileNeed& need : CarFileNeedsOf(routes)) {
      Json entry = CarFileJson(need);
      Json who = Json::array();
      for (const Need::RouteNeed& r : need.Routes) {
        who.push_back({{"route", Utf8(routes[r.Route].Layout.RouteFolder)},
                       {"activities", Texts(r.Activities)},
                       {"trains", TrainsJson(r.Trains)}});
      }
      entry["routes"] = who;
      entry["routeCount"] = need.Routes.size();
      entry["activityCount"] = need.ActivityCount;
      entry["trainCount"] = need.TrainCount;
      if (hints.Enabled()) entry["suggestions"] = FileCandidatesJson(hints.For(need, routes));
      files.push_back(entry);
    }
    document["stock"] = {{"missing", files}};
  }
  return JsonText(document);
}

}  // namespace norwelt::cli
