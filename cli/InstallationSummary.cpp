// The summary of an installation, from what each route's run found.
#include "InstallationSummary.h"

#include <algorithm>

#include "CheckSupport.h"
#include "Installation.h"
#include "Summary.h"

namespace norwelt::cli {
namespace {

std::size_t Unplayable(const RunFindings& findings) {
  return static_cast<std::size_t>(std::count_if(findings.Activities.begin(), findings.Activities.end(),
                                                [](const ActivityFindings& a) { return !a.Playable(); }));
}

// "12 activités contrôlées, 2 non jouables", or why the route was not checked.
std::u16string RouteState(const RouteResult& route) {
  if (!route.Checked()) return Concat(u"non contrôlé : ", route.Failure);
  const std::size_t checked = route.Findings.Activities.size();
  if (checked == 0) return u"aucune activité à contrôler";
  std::u16string state = Plural(checked, u"activité contrôlée", u"activités contrôlées");
  const std::size_t unplayable = Unplayable(route.Findings);
  if (unplayable == 0) return Concat(state, checked == 1 ? u", jouable" : u", toutes jouables");
  return Concat(state, Concat(u", ", Plural(unplayable, u"non jouable", u"non jouables")));
}

// "2 itinéraires, 3 activités : NORD (a.act), SUD (b.act, c.act)".
std::u16string WhoNeeds(const InstallationNeed& need, const std::vector<RouteResult>& routes) {
  std::u16string who = Concat(Plural(need.Routes.size(), u"itinéraire, ", u"itinéraires, "),
                              Plural(need.ActivityCount, u"activité : ", u"activités : "));
  for (std::size_t r = 0; r < need.Routes.size(); ++r) {
    if (r > 0) who += u", ";
    who += routes[need.Routes[r].Route].Name();
    who += u" (";
    const std::vector<std::u16string>& activities = need.Routes[r].Activities;
    for (std::size_t a = 0; a < activities.size(); ++a) {
      if (a > 0) who += u", ";
      who += activities[a];
    }
    who += u")";
  }
  return who;
}

}  // namespace

std::vector<std::u16string> InstallationLines(const std::vector<RouteResult>& routes, const Hints& hints) {
  std::vector<std::u16string> lines{Separator(u'=')};
  lines.push_back(Concat(u"Itinéraires : ", Decimal(routes.size())));
  std::size_t width = 0;
  for (const RouteResult& route : routes) width = std::max(width, route.Name().size());
  std::size_t activities = 0, unplayable = 0;
  for (const RouteResult& route : routes) {
    std::u16string line = Concat(u"  ", route.Name());
    line.resize(2 + width, u' ');
    lines.push_back(Concat(line, Concat(u" : ", RouteState(route))));
    activities += route.Findings.Activities.size();
    unplayable += Unplayable(route.Findings);
  }

  lines.push_back(Separator(u'='));
  if (unplayable == 0) {
    lines.push_back(Concat(u"Toutes les activités contrôlées sont jouables : ",
                           Concat(Decimal(activities), Concat(u" sur ", Decimal(activities)))));
    return lines;
  }
  lines.push_back(Concat(u"Activités non jouables : ", Concat(Decimal(unplayable), Concat(u" sur ", Decimal(activities)))));
  for (const RouteResult& route : routes) {
    if (Unplayable(route.Findings) == 0) continue;
    lines.push_back(std::u16string(route.Name()));
    AppendUnplayable(route.Findings, route.Name(), u"  ", lines);
  }

  const std::vector<InstallationNeed> needs = InstallationNeeds(routes);
  if (needs.empty()) return lines;
  lines.push_back(Separator(u'='));
  lines.push_back(Concat(u"Fichiers manquants de toute l'installation, du plus demandé au moins demandé : ",
                         Decimal(needs.size())));
  for (const InstallationNeed& need : needs) {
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
  for (const RouteResult& route : routes) {
    if (route.Checked()) {
      documents.push_back(RouteDocument(route, hints));
    } else {
      documents.push_back({{"route", Utf8(route.Layout.RouteFolder)}, {"error", Utf8(route.Failure)}});
    }
  }
  Json missing = Json::array();
  for (const InstallationNeed& need : InstallationNeeds(routes)) {
    const RouteResult& route = routes[need.Route];
    Json entry = ItemJson(need.Item, route.Name());
    Json who = Json::array();
    for (const InstallationNeed::RouteNeed& r : need.Routes) {
      Json files = Json::array();
      for (const std::u16string& file : r.Activities) files.push_back(Utf8(file));
      who.push_back({{"route", Utf8(routes[r.Route].Layout.RouteFolder)}, {"activities", files}});
    }
    entry["routes"] = who;
    entry["routeCount"] = need.Routes.size();
    entry["activityCount"] = need.ActivityCount;
    if (hints.Enabled()) entry["suggestions"] = CandidatesJson(hints.For(need.Item, route.Layout), route.Name());
    missing.push_back(entry);
  }
  const Json document = {{"version", 1}, {"report", Utf8(report)}, {"routes", documents}, {"missing", missing}};
  return document.dump(2) + "\n";
}

}  // namespace norwelt::cli
