// The route folders of a command, and the report's place.
#include "cli/RouteFolders.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/files/Names.h"
#include "engine/files/TextCodec.h"
#include "engine/files/TextPieces.h"

namespace norwelt::cli {
namespace {

// A place as text, for keys and comparisons.
std::u16string PlaceText(const PlaceIdentity& place) {
  std::u16string text;
  for (const std::uint64_t part : {place.Volume, place.Index}) {
    text += Decimal(part);
    text += u':';
  }
  return text;
}

// The route folders of a simulator's ROUTES folder, in name order.
std::vector<std::u16string> RoutesIn(FileSystem& files, const std::u16string& routesFolder) {
  std::vector<std::u16string> routes;
  for (const std::u16string& name : files.ListFolders(routesFolder).value_or(std::vector<std::u16string>{})) {
    if (IsRouteFolder(files, RouteLayout(JoinPath(routesFolder, name)))) routes.push_back(name);
  }
  std::sort(routes.begin(), routes.end(), NameLess);
  return routes;
}

// Why a folder is no route; for a simulator's ROUTES folder, given by
// mistake, with the routes it holds and what to give instead.
std::u16string NotARoute(FileSystem& files, const std::u16string& folder) {
  std::u16string reason = Concat(Concat(u"pas de dossier ", folders::Activities), Concat(u" lisible dans ", folder));
  const std::vector<std::u16string> routes = RoutesIn(files, folder);
  if (routes.empty()) return reason;
  constexpr std::size_t Named = 10;
  reason += u" : c'est un dossier des itinéraires, qui sont ";
  for (std::size_t i = 0; i < routes.size() && i < Named; ++i) {
    if (i > 0) reason += u", ";
    reason += routes[i];
  }
  if (routes.size() > Named) reason += Concat(u" et ", Concat(Decimal(routes.size() - Named), u" autres"));
  const RouteLayout first(JoinPath(folder, routes.front()));
  reason += u" ; donnez le dossier du simulateur";
  if (!first.SimulatorRoot.empty()) reason += Concat(u", ", first.SimulatorRoot);
  reason += Concat(u", ou celui de l'un d'eux, par exemple ", first.RouteFolder);
  return reason;
}

// What keeps the system from even looking at the route's folders, said for
// the user: a path longer than the system takes.
std::optional<std::u16string> RoutePathProblem(const RouteLayout& layout) {
  for (const std::u16string* path : {&layout.RouteFolder, &layout.ActivitiesFolder}) {
    if (!PathTooLong(*path)) continue;
    return Concat(Concat(u"le chemin de l'itinéraire est plus long que le système ne l'accepte (", Decimal(path->size())),
                  Concat(u" caractères) : ", layout.RouteFolder));
  }
  return std::nullopt;
}

// The place of a folder, or its spelling, letter case aside, when the file
// system cannot tell it.
std::u16string PlaceOf(FileSystem& files, const std::u16string& folder) {
  const std::optional<PlaceIdentity> place = files.IdentityOf(folder);
  return place ? PlaceText(*place) : Concat(u"?", FoldCase(folder));
}

// The routes that the folders given stand for, each once.
class RouteList {
 public:
  explicit RouteList(FileSystem& files, CommandFolders& folders) : files_(files), folders_(folders) {}

  void Add(RouteLayout layout) {
    NamedRoute route{std::move(layout), {}, {}};
    route.RoutePlace = PlaceOf(files_, route.Layout.RouteFolder);
    const auto [same, added] = byPlace_.emplace(route.RoutePlace, route.Layout.RouteFolder);
    if (!added) {
      if (same->second != route.Layout.RouteFolder) {
        folders_.Notices.push_back(Concat(Concat(route.Layout.RouteFolder, u" est le même itinéraire que "),
                                          Concat(same->second, u" : il n'est contrôlé qu'une fois")));
      }
      return;
    }
    const auto [alike, first] = byName_.emplace(FoldCase(route.Layout.RouteFolder), route.Layout.RouteFolder);
    if (!first) {
      folders_.Notices.push_back(Concat(Concat(Concat(alike->second, u" et "), route.Layout.RouteFolder),
                                        u" ne diffèrent que par la casse : les deux sont contrôlés, mais Windows ne "
                                        u"pourrait en garder qu'un"));
    }
    route.TrainsPlace = route.Layout.TrainsFolder.empty() ? std::u16string() : PlaceOf(files_, route.Layout.TrainsFolder);
    folders_.Routes.push_back(std::move(route));
  }

 private:
  FileSystem& files_;
  CommandFolders& folders_;
  // The routes kept, by their place and by their name, letter case folded.
  std::unordered_map<std::u16string, std::u16string> byPlace_;
  std::unordered_map<std::u16string, std::u16string> byName_;
};

// What the command writes besides standard output: the report, or the page.
enum class Written { Report, Page };

// Where the report (or the page) would lie, against the places of the
// routes checked: the folders that would hold it and those above them, and
// the file itself when it is there, looked at once. A TRAINS folder that
// several routes share is looked at once.
class ReportPlace {
 public:
  ReportPlace(FileSystem& files, const std::u16string& report, Written what)
      : files_(files), report_(report), what_(what), places_(files.FoldersAbove(report)), itself_(files.IdentityOf(report)) {
    if (itself_) places_.push_back(*itself_);
  }

  // The same file as `other`'s: one identity, or, neither being there yet,
  // the same name in the same folder.
  bool SameFileAs(const ReportPlace& other) const {
    if (itself_ || other.itself_) return itself_ == other.itself_;
    const auto name = [](const std::u16string& path) {
      std::size_t cut = path.size();
      while (cut > 0 && !IsPathSeparator(path[cut - 1])) --cut;
      return FoldCase(std::u16string_view(path).substr(cut));
    };
    const std::size_t held = itself_ ? 1 : 0;
    const std::size_t otherHeld = other.itself_ ? 1 : 0;
    return places_.size() > held && other.places_.size() > otherHeld && places_.front() == other.places_.front() &&
           name(report_) == name(other.report_);
  }

  std::optional<std::u16string> RefusedFor(const NamedRoute& route) {
    const RouteLayout& layout = route.Layout;
    if (AnyIn(PlacesOf({&layout.RouteFolder, &layout.ActivitiesFolder, &layout.TimetablesFolder, &layout.PathsFolder,
                        &layout.ServicesFolder})) ||
        IsFileOf({&layout.ActivitiesFolder, &layout.TimetablesFolder, &layout.PathsFolder, &layout.ServicesFolder})) {
      return Concat(what_ == Written::Report ? u"le rapport ne peut pas être écrit dans l'itinéraire contrôlé : "
                                             : u"la page ne peut pas être écrite dans l'itinéraire contrôlé : ",
                    report_);
    }
    if (!trainsSeen_.insert(route.TrainsPlace).second) return std::nullopt;
    if (AnyIn(PlacesOf({&layout.TrainsFolder, &layout.ConsistsFolder, &layout.TrainsetFolder})) ||
        IsFileOf({&layout.ConsistsFolder})) {
      return Concat(Concat(what_ == Written::Report ? u"le rapport ne peut pas être écrit dans le dossier "
                                                    : u"la page ne peut pas être écrite dans le dossier ",
                           folders::Trains),
                    Concat(u" du simulateur : ", report_));
    }
    return std::nullopt;
  }

 private:
  std::vector<PlaceIdentity> PlacesOf(std::initializer_list<const std::u16string*> folders) {
    std::vector<PlaceIdentity> places;
    for (const std::u16string* folder : folders) {
      if (folder->empty()) continue;
      if (const std::optional<PlaceIdentity> place = files_.IdentityOf(*folder)) places.push_back(*place);
    }
    return places;
  }

  bool AnyIn(const std::vector<PlaceIdentity>& guarded) const {
    return std::any_of(places_.begin(), places_.end(), [&](const PlaceIdentity& place) {
      return std::find(guarded.begin(), guarded.end(), place) != guarded.end();
    });
  }

  // The report is one of the folders' files, as a link of theirs leads to it.
  bool IsFileOf(std::initializer_list<const std::u16string*> folders) {
    if (!itself_) return false;
    for (const std::u16string* folder : folders) {
      if (folder->empty()) continue;
      for (const std::u16string& name : files_.ListFiles(*folder).value_or(std::vector<std::u16string>{})) {
        if (files_.IdentityOf(JoinPath(*folder, name)) == itself_) return true;
      }
    }
    return false;
  }

  FileSystem& files_;
  const std::u16string& report_;
  Written what_;
  std::vector<PlaceIdentity> places_;
  std::optional<PlaceIdentity> itself_;
  std::unordered_set<std::u16string> trainsSeen_;
};

}  // namespace

std::u16string ArgText(const std::string& arg) {
#ifdef _WIN32
  return Utf8ToUtf16(arg);
#else
  return NameToText(arg);
#endif
}

bool IsRouteFolder(FileSystem& files, const RouteLayout& layout) {
  return !layout.SimulatorRoot.empty() && files.FolderExists(layout.ActivitiesFolder);
}

CommandFolders CheckedFolders(FileSystem& files, const std::vector<std::string>& routeArgs, const std::string& reportArg,
                              const std::optional<std::string>& pageArg) {
  CommandFolders folders;
  if (std::any_of(routeArgs.begin(), routeArgs.end(), [](const std::string& r) { return r.empty(); })) {
    folders.Error = u"le dossier de l'itinéraire donné est vide";
    return folders;
  }
  if (reportArg.empty()) {
    folders.Error = u"le fichier du rapport donné est vide";
    return folders;
  }
  if (pageArg && pageArg->empty()) {
    folders.Error = u"le fichier de la page donné est vide";
    return folders;
  }
  std::vector<RouteLayout> given;
  for (const std::string& arg : routeArgs) {
    given.emplace_back(AbsolutePath(ArgText(arg)));
    if (const std::optional<std::u16string> problem = RoutePathProblem(given.back())) {
      folders.Error = *problem;
      return folders;
    }
  }
  RouteList routes(files, folders);
  for (RouteLayout& layout : given) {
    if (IsRouteFolder(files, layout)) {
      routes.Add(std::move(layout));
      continue;
    }
    const std::u16string routesFolder = JoinPath(layout.RouteFolder, folders::Routes);
    if (!files.FolderExists(routesFolder)) {
      folders.Error = NotARoute(files, layout.RouteFolder);
      return folders;
    }
    const std::vector<std::u16string> names = RoutesIn(files, routesFolder);
    if (names.empty()) {
      folders.Error = Concat(Concat(u"aucun itinéraire (un dossier avec un dossier ", folders::Activities),
                             Concat(u") dans ", routesFolder));
      return folders;
    }
    for (const std::u16string& name : names) routes.Add(RouteLayout(JoinPath(routesFolder, name)));
  }
  folders.Report = ArgText(reportArg);
  if (pageArg) folders.Page = ArgText(*pageArg);
  ReportPlace report(files, folders.Report, Written::Report);
  std::optional<ReportPlace> page;
  if (pageArg) page.emplace(files, folders.Page, Written::Page);
  for (const NamedRoute& route : folders.Routes) {
    std::optional<std::u16string> problem = RoutePathProblem(route.Layout);
    if (!problem) problem = report.RefusedFor(route);
    if (!problem && page) problem = page->RefusedFor(route);
    if (problem) {
      folders.Error = *problem;
      return folders;
    }
  }
  if (page && page->SameFileAs(report)) {
    folders.Error = Concat(u"la page et le rapport ne peuvent pas être le même fichier : ", folders.Page);
  }
  return folders;
}

}  // namespace norwelt::cli
