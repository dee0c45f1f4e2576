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

// The route folders of a simulator's ROUTES folder, in name order; the
// other folders there, which hold no ACTIVITIES folder, in `skipped`.
std::vector<std::u16string> RoutesIn(FileSystem& files, const std::u16string& routesFolder,
                                     std::vector<std::u16string>* skipped = nullptr) {
  std::vector<std::u16string> routes;
  for (const std::u16string& name : files.ListFolders(routesFolder).value_or(std::vector<std::u16string>{})) {
    if (IsRouteFolder(files, RouteLayout(JoinPath(routesFolder, name)))) {
      routes.push_back(name);
    } else if (skipped != nullptr) {
      skipped->push_back(name);
    }
  }
  std::sort(routes.begin(), routes.end(), NameLess);
  if (skipped != nullptr) std::sort(skipped->begin(), skipped->end(), NameLess);
  return routes;
}

// "a, b, c et 4 autres": the first names of a list.
std::u16string FirstNames(const std::vector<std::u16string>& names) {
  constexpr std::size_t Named = 10;
  std::u16string text;
  for (std::size_t i = 0; i < names.size() && i < Named; ++i) {
    if (i > 0) text += u", ";
    text += names[i];
  }
  if (names.size() > Named) text += Concat(u" et ", Concat(Decimal(names.size() - Named), u" autres"));
  return text;
}

// The folder that holds a path, and the path's last name.
std::u16string ParentOf(const std::u16string& path) { return RouteLayout(path).RoutesFolder; }
std::u16string NameOf(const std::u16string& path) { return std::u16string(RouteName(RouteLayout(path))); }

bool Named(const std::u16string& path, std::u16string_view name) { return FoldEqual(NameOf(path), name); }

CommandError Error(ErrorCode code, std::u16string message) { return CommandError{code, std::move(message)}; }

// A path that leads nowhere: the deepest folder of it that is there, and
// the name that folder lacks.
CommandError NoSuchFolder(FileSystem& files, const std::u16string& folder) {
  std::u16string message = Concat(u"le dossier n'existe pas : ", folder);
  std::u16string lacking = folder;
  for (std::u16string above = ParentOf(folder); !above.empty(); lacking = above, above = ParentOf(above)) {
    if (!files.FolderExists(above)) continue;
    message += Concat(Concat(u" (", above), Concat(u" n'a pas de dossier ", Concat(NameOf(lacking), u")")));
    break;
  }
  return Error(ErrorCode::NoSuchFolder, std::move(message));
}

// A route's ACTIVITIES folder, or a folder inside it: the route above.
std::optional<std::u16string> RouteAbove(FileSystem& files, const std::u16string& path) {
  for (std::u16string at = path; !at.empty(); at = ParentOf(at)) {
    if (!Named(at, folders::Activities)) continue;
    const RouteLayout route(ParentOf(at));
    if (!route.RouteFolder.empty() && IsRouteFolder(files, route)) return route.RouteFolder;
    return std::nullopt;
  }
  return std::nullopt;
}

// A simulator's TRAINS folder, or its CONSISTS or TRAINSET: the simulator's folder.
std::optional<std::u16string> SimulatorAboveTrains(FileSystem& files, const std::u16string& folder) {
  std::u16string trains = folder;
  if (!Named(trains, folders::Trains)) trains = ParentOf(trains);
  if (trains.empty() || !Named(trains, folders::Trains)) return std::nullopt;
  const std::u16string root = ParentOf(trains);
  if (root.empty() || !files.FolderExists(JoinPath(root, folders::Routes))) return std::nullopt;
  return root;
}

// Why a folder given is neither a route nor a simulator folder, said for
// what it is, with what to give instead where that can be known.
CommandError NotARoute(FileSystem& files, const std::u16string& folder) {
  if (!files.FolderExists(folder)) {
    if (!files.FileExists(folder)) return NoSuchFolder(files, folder);
    std::u16string message = Concat(folder, u" est un fichier, pas un dossier : donnez ");
    if (const std::optional<std::u16string> route = RouteAbove(files, ParentOf(folder))) {
      message += Concat(u"le dossier de son itinéraire, ", *route);
    } else {
      message += Concat(Concat(u"le dossier d'un itinéraire (", folders::Routes),
                        Concat(std::u16string(1, NativeSeparator), u"nom) ou celui du simulateur"));
    }
    return Error(ErrorCode::NotAFolder, std::move(message));
  }
  if (const std::optional<std::u16string> route = RouteAbove(files, folder)) {
    return Error(ErrorCode::ActivitiesFolder,
                 Concat(Concat(folder, Concat(Named(folder, folders::Activities) ? u" est le dossier " : u" est dans le dossier ",
                                               folders::Activities)),
                        Concat(u" d'un itinéraire : donnez l'itinéraire lui-même, ", *route)));
  }
  if (const std::optional<std::u16string> root = SimulatorAboveTrains(files, folder)) {
    return Error(ErrorCode::TrainsFolder,
                 Concat(Concat(folder, Concat(Named(folder, folders::Trains) ? u" est le dossier " : u" est dans le dossier ",
                                               folders::Trains)),
                        Concat(Concat(u" du simulateur, qui ne contient pas d'itinéraire : donnez le dossier du "
                                      u"simulateur, ",
                                      *root),
                               u", ou celui de l'un de ses itinéraires")));
  }
  const std::u16string reason =
      Concat(Concat(u"pas de dossier ", folders::Activities), Concat(u" lisible dans ", folder));
  const std::vector<std::u16string> routes = RoutesIn(files, folder);
  if (!routes.empty()) {
    const RouteLayout first(JoinPath(folder, routes.front()));
    std::u16string message = Concat(reason, Concat(u" : c'est un dossier des itinéraires, qui sont ", FirstNames(routes)));
    message += u" ; donnez le dossier du simulateur";
    if (!first.SimulatorRoot.empty()) message += Concat(u", ", first.SimulatorRoot);
    message += Concat(u", ou celui de l'un d'eux, par exemple ", first.RouteFolder);
    return Error(ErrorCode::RoutesFolder, std::move(message));
  }
  // Simulators one level down: the folder they were unpacked or installed in.
  std::vector<std::u16string> simulators;
  for (const std::u16string& name : files.ListFolders(folder).value_or(std::vector<std::u16string>{})) {
    if (files.FolderExists(JoinPath(JoinPath(folder, name), folders::Routes))) simulators.push_back(name);
  }
  if (!simulators.empty()) {
    std::sort(simulators.begin(), simulators.end(), NameLess);
    return Error(ErrorCode::AboveSimulator,
                 Concat(Concat(reason, Concat(u" : ce n'est pas le dossier d'un simulateur, mais il en contient, un "
                                              u"niveau plus bas : ",
                                              FirstNames(simulators))),
                        Concat(u" ; donnez l'un d'eux, par exemple ", JoinPath(folder, simulators.front()))));
  }
  return Error(ErrorCode::NotARoute,
               Concat(reason, Concat(Concat(u" : ce n'est ni un itinéraire ni le dossier d'un simulateur (il n'a pas de "
                                            u"dossier ",
                                            folders::Routes),
                                     u")")));
}

// What keeps the system from even looking at the route's folders, said for
// the user: a path longer than the system takes.
std::optional<CommandError> RoutePathProblem(const RouteLayout& layout) {
  for (const std::u16string* path : {&layout.RouteFolder, &layout.ActivitiesFolder}) {
    if (!PathTooLong(*path)) continue;
    return Error(ErrorCode::PathTooLong,
                 Concat(Concat(u"le chemin de l'itinéraire est plus long que le système ne l'accepte (", Decimal(path->size())),
                        Concat(u" caractères) : ", layout.RouteFolder)));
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

// Where the report (or the page) would lie, against the places of the
// routes checked: the folders that would hold it and those above them, and
// the file itself when it is there, looked at once. A TRAINS folder that
// several routes share is looked at once.
// " ne peut pas être écrit", or "écrite" after a feminine name.
std::u16string_view Written(std::u16string_view kind) {
  return kind.starts_with(u"la ") ? u" ne peut pas être écrite" : u" ne peut pas être écrit";
}

class ReportPlace {
 public:
  ReportPlace(FileSystem& files, const std::u16string& report)
      : files_(files), report_(report), places_(files.FoldersAbove(report)), itself_(files.IdentityOf(report)) {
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

  // `kind` names the file when it is not the report: "le fichier JUnit",
  // "la page".
  std::optional<CommandError> RefusedFor(const NamedRoute& route, std::u16string_view kind) {
    const RouteLayout& layout = route.Layout;
    const std::u16string what = kind.empty() ? std::u16string(u"le rapport") : std::u16string(kind);
    if (AnyIn(PlacesOf({&layout.RouteFolder, &layout.ActivitiesFolder, &layout.TimetablesFolder, &layout.PathsFolder,
                        &layout.ServicesFolder})) ||
        IsFileOf({&layout.ActivitiesFolder, &layout.TimetablesFolder, &layout.PathsFolder, &layout.ServicesFolder})) {
      return Error(ErrorCode::ReportInRoute,
                   Concat(what, Concat(Written(kind), Concat(u" dans l'itinéraire contrôlé : ", report_))));
    }
    if (!trainsSeen_.insert(route.TrainsPlace).second) return std::nullopt;
    if (AnyIn(PlacesOf({&layout.TrainsFolder, &layout.ConsistsFolder, &layout.TrainsetFolder})) ||
        IsFileOf({&layout.ConsistsFolder})) {
      return Error(ErrorCode::ReportInTrains,
                   Concat(Concat(what, Concat(Written(kind), Concat(u" dans le dossier ", folders::Trains))),
                          Concat(u" du simulateur : ", report_)));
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
  const std::u16string report_;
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

std::optional<QuotedPath> BentByAQuote(std::u16string_view arg) {
  const std::size_t quote = arg.find(u'"');
  if (quote == std::u16string_view::npos) return std::nullopt;
  std::u16string_view rest = arg.substr(quote + 1);
  while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
  return QuotedPath{std::u16string(arg.substr(0, quote)), std::u16string(rest)};
}

bool IsRouteFolder(FileSystem& files, const RouteLayout& layout) {
  return !layout.SimulatorRoot.empty() && files.FolderExists(layout.ActivitiesFolder);
}

namespace {

// An argument as the path it means. On Windows a quote that a backslash
// kept is taken off when it ended the command line, and said when it
// swallowed what followed.
std::optional<CommandError> PathOf(const std::string& arg, std::u16string_view option, std::u16string& path) {
  path = ArgText(arg);
  if (path.empty()) {
    return Error(ErrorCode::EmptyArgument,
                 option.empty() ? std::u16string(u"un argument vide (\"\") a été donné à la place du dossier d'un itinéraire")
                                : Concat(Concat(u"un argument vide (\"\") a été donné à ", option), u" à la place d'un fichier"));
  }
  if (NativeSeparator != u'\\') return std::nullopt;
  const std::optional<QuotedPath> bent = BentByAQuote(path);
  if (!bent) return std::nullopt;
  if (bent->Swallowed.empty() && !bent->Path.empty()) {
    path = bent->Path;
    return std::nullopt;
  }
  std::u16string given = bent->Path;
  while (!given.empty() && given.back() == u' ') given.pop_back();
  return Error(ErrorCode::TrailingQuote,
               Concat(Concat(Concat(u"le guillemet qui ferme \"", given), u"\\\" a été pris pour un caractère du chemin (une "
                                                                        u"barre oblique inverse avant un guillemet le garde), "
                                                                        u"et le chemin a emporté la suite de la ligne de "
                                                                        u"commande : "),
                      Concat(Concat(bent->Swallowed, u" ; donnez le chemin sans barre oblique inverse à la fin : \""),
                             Concat(given, u"\""))));
}

}  // namespace

CommandError NotWritable(ReportWrite::Outcome outcome, std::u16string_view path, std::u16string_view kind) {
  const std::u16string what = kind.empty() ? std::u16string(u"le rapport") : std::u16string(kind);
  switch (outcome) {
    case ReportWrite::Written:
    case ReportWrite::Failed:
      break;
    case ReportWrite::NotOwnFile:
      return Error(ErrorCode::ReportNotWritable,
                   Concat(what, Concat(Written(kind), Concat(u", ce n'est pas un fichier à lui seul (un lien, un "
                                       u"dossier, un tube...) : ",
                                       path))));
    case ReportWrite::NoFolder:
      return Error(ErrorCode::ReportNotWritable,
                   Concat(what, Concat(Written(kind), Concat(u", son dossier n'existe pas : ", path))));
    case ReportWrite::Denied:
      return Error(ErrorCode::ReportNotWritable,
                   Concat(what, Concat(Written(kind), Concat(u", le système le refuse (droits, support en lecture "
                                       u"seule) : ",
                                       path))));
  }
  return Error(ErrorCode::ReportNotWritable, Concat(what, Concat(Written(kind), Concat(u" : ", path))));
}

CommandFolders CheckedFolders(FileSystem& files, const std::vector<std::string>& routeArgs, const std::string& reportArg,
                              const OutputFiles& outputs) {
  CommandFolders folders;
  std::vector<RouteLayout> given;
  for (const std::string& arg : routeArgs) {
    std::u16string path;
    if ((folders.Error = PathOf(arg, {}, path))) return folders;
    given.emplace_back(AbsolutePath(path));
    if ((folders.Error = RoutePathProblem(given.back()))) return folders;
  }
  if ((folders.Error = PathOf(reportArg, u"--report", folders.Report))) return folders;
  if (!outputs.Junit.empty() && (folders.Error = PathOf(outputs.Junit, u"--junit", folders.Junit))) return folders;
  if (!outputs.Sarif.empty() && (folders.Error = PathOf(outputs.Sarif, u"--sarif", folders.Sarif))) return folders;
  if (outputs.Page && (folders.Error = PathOf(*outputs.Page, u"--html", folders.Page))) return folders;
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
    std::vector<std::u16string> skipped;
    const std::vector<std::u16string> names = RoutesIn(files, routesFolder, &skipped);
    if (names.empty()) {
      folders.Error = Error(ErrorCode::NoRoutes, Concat(Concat(u"aucun itinéraire (un dossier avec un dossier ", folders::Activities),
                                                        Concat(u") dans ", routesFolder)));
      return folders;
    }
    for (const std::u16string& name : skipped) {
      folders.Notices.push_back(Concat(Concat(JoinPath(routesFolder, name), u" n'a pas de dossier "),
                                       Concat(folders::Activities, u" : ce n'est pas un itinéraire, il est laissé de côté")));
    }
    for (const std::u16string& name : names) routes.Add(RouteLayout(JoinPath(routesFolder, name)));
  }
  const std::pair<const std::u16string*, std::u16string_view> written[] = {
      {&folders.Report, {}},
      {&folders.Junit, u"le fichier JUnit"},
      {&folders.Sarif, u"le fichier SARIF"},
      {&folders.Page, u"la page"}};
  for (const auto& [path, kind] : written) {
    if (path->empty()) continue;
    ReportPlace place(files, *path);
    for (const NamedRoute& route : folders.Routes) {
      std::optional<CommandError> problem = RoutePathProblem(route.Layout);
      if (!problem) problem = place.RefusedFor(route, kind);
      if (problem) {
        folders.Error = std::move(problem);
        return folders;
      }
    }
  }
  if (!folders.Page.empty() && ReportPlace(files, folders.Page).SameFileAs(ReportPlace(files, folders.Report))) {
    folders.Error = Error(ErrorCode::ReportNotWritable,
                          Concat(u"la page et le rapport ne peuvent pas être le même fichier : ", folders.Page));
  }
  return folders;
}

}  // namespace norwelt::cli
