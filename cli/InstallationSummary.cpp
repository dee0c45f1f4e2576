// The summary of an installation, from what each route's run found.
#include "cli/InstallationSummary.h"

#include <algorithm>

#include "cli/Candidates.h"
#include "cli/Installation.h"
#include "cli/Summary.h"
#include "cli/TimetableSummary.h"
#include "engine/files/TextPieces.h"

namespace norwelt::cli {
namespace {

// Turns the results of several routes into the answer for the whole installation, once as French
// lines and once as a JSON document. InstallationLines writes one state line per route while it
// sums the totals, then the overall verdict, the notes of the routes that have some, and last the
// missing items. InstallationJson starts from the same results and works out the same list of
// needs again with InstallationNeeds. A need refers to its routes by position, so it can only be
// read together with the very vector it was made from.
struct Counts {
  std::size_t Activities = 0, UnplayableActivities = 0, UnverifiedActivities = 0, Trains = 0, UnplayableTrains = 0;

  void Add(const RunFindings& findings) {
    Activities += findings.Activities.size();
    for (const ActivityFindings& a : findings.Activities) {
      // An unverified activity is counted here alone, even when Playable() is false for it, so the
      // two counts never overlap: three activities, one playable, one unplayable and one
      // unverified, give 3, 1 and 1.
      UnverifiedActivities += a.Unverified() ? 1 : 0;
      UnplayableActivities += !a.Playable() && !a.Unverified() ? 1 : 0;
    }
    for (const TimetableFindings& timetable : findings.Timetables) {
      Trains += timetable.Trains.size();
      UnplayableTrains += static_cast<std::size_t>(std::count_if(
          timetable.Trains.begin(), timetable.Trains.end(), [](const TrainFindings& t) { return !t.Playable(); }));
    }
  }
};

// "12 activités contrôlées, 2 non jouables ; 3 trains d'horaires contrôlés,
// 1 non jouable", or why the route was not checked.
std::u16string RouteState(const RouteResult& route) {
  // The failure takes the place of the counts, so that a route that could not be checked does not
  // read like one with nothing to check.
  if (!route.Checked()) return Concat(u"non contrôlé : ", route.Failure);
  Counts counts;
  counts.Add(route.Findings);
  std::u16string state;
  if (counts.Activities == 0) {
    state = u"aucune activité à contrôler";
  } else {
    state = Plural(counts.Activities, u"activité contrôlée", u"activités contrôlées");
    // "Jouable" needs both counts at zero, since an unverified activity is not known to be
    // playable. The two tests below do not exclude each other: 5 activities with 1 unplayable and
    // 2 unverified give "5 activités contrôlées, 1 non jouable, 2 non vérifiées".
    if (counts.UnplayableActivities == 0 && counts.UnverifiedActivities == 0) {
      state += counts.Activities == 1 ? u", jouable" : u", toutes jouables";
    }
    if (counts.UnplayableActivities > 0) {
      state += Concat(u", ", Plural(counts.UnplayableActivities, u"non jouable", u"non jouables"));
    }
    if (counts.UnverifiedActivities > 0) {
      state += Concat(u", ", Plural(counts.UnverifiedActivities, u"non vérifiée", u"non vérifiées"));
    }
  }
  // Trains are told even after "aucune activité à contrôler", since a route may have trains only;
  // without a train the whole part is left out.
  if (counts.Trains > 0) {
    state += Concat(u" ; ", Plural(counts.Trains, u"train d'horaire contrôlé", u"trains d'horaires contrôlés"));
    state += Concat(u", ", counts.UnplayableTrains == 0 ? std::u16string(u"tous jouables")
                                                         : Plural(counts.UnplayableTrains, u"non jouable", u"non jouables"));
  }
  return state;
}

// "2 itinéraires, 3 activités, 1 train : NORD (a.act), SUD (b.act, c.act, train T (x.timetable-or))".
std::u16string WhoNeeds(const InstallationNeed& need, const std::vector<RouteResult>& routes) {
  std::u16string who = Plural(need.Routes.size(), u"itinéraire", u"itinéraires");
  if (need.ActivityCount > 0) who += Concat(u", ", Plural(need.ActivityCount, u"activité", u"activités"));
  if (need.TrainCount > 0) who += Concat(u", ", Plural(need.TrainCount, u"train", u"trains"));
  who += u" : ";
  for (std::size_t r = 0; r < need.Routes.size(); ++r) {
    const InstallationNeed::RouteNeed& route = need.Routes[r];
    if (r > 0) who += u", ";
    // Here r is the place in this need's own list and route.Route the place among the routes
    // checked; only the second one finds the name.
    who += routes[route.Route].Name();
    who += u" (";
    for (std::size_t a = 0; a < route.Activities.size(); ++a) {
      if (a > 0) who += u", ";
      who += route.Activities[a];
    }
    if (!route.Trains.empty()) {
      // The comma is due only when an activity stands before the trains; otherwise the bracket
      // would open with it.
      if (!route.Activities.empty()) who += u", ";
      who += Concat(route.Trains.size() == 1 ? u"train " : u"trains ", TrainsText(route.Trains));
    }
    who += u")";
  }
  return who;
}

}  // namespace

std::vector<std::u16string> InstallationLines(const std::vector<RouteResult>& routes, const Hints& hints) {
  std::vector<std::u16string> lines{SummaryRule()};
  lines.push_back(Concat(u"Itinéraires : ", Decimal(routes.size())));
  std::size_t width = 0;
  for (const RouteResult& route : routes) width = std::max(width, route.Name().size());
  Counts all;
  for (const RouteResult& route : routes) {
    std::u16string line = Concat(u"  ", route.Name());
    // Pads each name to the longest one so that the colons line up. With NORD and LITTORAL the
    // width is 8, and "  NORD" grows from 6 to 10 characters; the 2 is the indent put before the
    // name.
    line.resize(2 + width, u' ');
    lines.push_back(Concat(line, Concat(u" : ", RouteState(route))));
    all.Add(route.Findings);
  }

  lines.push_back(SummaryRule());
  const auto of = [](std::size_t part, std::size_t whole) { return Concat(Decimal(part), Concat(u" sur ", Decimal(whole))); };
  if (all.UnplayableActivities == 0 && all.UnverifiedActivities == 0 && all.UnplayableTrains == 0) {
    std::u16string line = Concat(u"Toutes les activités contrôlées sont jouables : ", of(all.Activities, all.Activities));
    if (all.Trains > 0) line += Concat(u" ; tous les trains des horaires aussi : ", of(all.Trains, all.Trains));
    lines.push_back(line);
  } else {
    // The unplayable count is written even at 0, as when the only trouble is unverified
    // activities: "Activités non jouables : 0 sur 12 ; non vérifiées : 2 sur 12".
    std::u16string line = Concat(u"Activités non jouables : ", of(all.UnplayableActivities, all.Activities));
    if (all.UnverifiedActivities > 0) line += Concat(u" ; non vérifiées : ", of(all.UnverifiedActivities, all.Activities));
    if (all.Trains > 0) line += Concat(u" ; trains non jouables : ", of(all.UnplayableTrains, all.Trains));
    lines.push_back(line);
  }
  // Each route that has something to say, with what it has.
  for (const RouteResult& route : routes) {
    // Asks Playable() alone, unlike Counts::Add, so an unverified activity that is not playable
    // brings its route's notes too.
    const bool activities = std::any_of(route.Findings.Activities.begin(), route.Findings.Activities.end(),
                                        [](const ActivityFindings& a) { return !a.Playable(); });
    std::vector<std::u16string> notes;
    if (activities) AddActivityLines(notes, route.Findings, route.Name(), u"  ");
    if (route.Findings.TimetablesChecked) AddTimetableNotes(notes, route.Findings, route.Name(), u"  ");
    // The notes are gathered before the name is written, so that no route's name stands above
    // nothing.
    if (notes.empty()) continue;
    lines.push_back(std::u16string(route.Name()));
    lines.insert(lines.end(), notes.begin(), notes.end());
  }

  const std::vector<InstallationNeed> needs = InstallationNeeds(routes);
  // Without needs the summary ends here, with no rule or heading over an empty list.
  if (needs.empty()) return lines;
  lines.push_back(SummaryRule());
  lines.push_back(Concat(u"Fichiers manquants de toute l'installation, du plus demandé au moins demandé : ",
                         Decimal(needs.size())));
  for (const InstallationNeed& need : needs) {
    // The first route that needs the item gives the name and the layout for its line and its
    // candidates; WhoNeeds then names all the routes.
    const RouteResult& route = routes[need.Route];
    lines.push_back(Concat(u"  ", ItemLine(need.Item, route.Name())));
    lines.push_back(Concat(u"      ", WhoNeeds(need, routes)));
    for (std::u16string& line : CandidateLines(hints.For(need.Item, route.Layout), route.Name())) {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

std::string InstallationJson(const std::vector<RouteResult>& routes, std::u16string_view report, const Hints& hints) {
  Json documents = Json::array();
  // Becomes true once one route had its timetables checked. It must be settled over all the routes
  // before the needs are written, because it decides for every entry alike whether "trains" and
  // "trainCount" exist.
  bool timetables = false;
  for (const RouteResult& route : routes) {
    if (route.Checked()) {
      documents.push_back(RouteDocument(route, hints));
    } else {
      // A route that was not checked keeps its place in the list, with its folder and the reason
      // only.
      documents.push_back({{"route", Utf8(route.Layout.RouteFolder)}, {"error", Utf8(route.Failure)}});
    }
    timetables = timetables || route.Findings.TimetablesChecked;
  }
  Json missing = Json::array();
  for (const InstallationNeed& need : InstallationNeeds(routes)) {
    const RouteResult& route = routes[need.Route];
    Json entry = ItemJson(need.Item, route.Name());
    Json who = Json::array();
    for (const InstallationNeed::RouteNeed& r : need.Routes) {
      Json files = Json::array();
      for (const std::u16string& file : r.Activities) files.push_back(Utf8(file));
      Json routeNeed = {{"route", Utf8(routes[r.Route].Layout.RouteFolder)}, {"activities", files}};
      if (timetables) routeNeed["trains"] = TrainsJson(r.Trains);
      who.push_back(routeNeed);
    }
    entry["routes"] = who;
    entry["routeCount"] = need.Routes.size();
    entry["activityCount"] = need.ActivityCount;
    if (timetables) entry["trainCount"] = need.TrainCount;
    // With hints off the key is absent, not empty, so a reader can tell "not looked for" from
    // "none found".
    if (hints.Enabled()) entry["suggestions"] = CandidatesJson(hints.For(need.Item, route.Layout), route.Name());
    missing.push_back(entry);
  }
  return JsonText({{"version", 1}, {"report", Utf8(report)}, {"routes", documents}, {"missing", missing}});
}

}  // namespace norwelt::cli
