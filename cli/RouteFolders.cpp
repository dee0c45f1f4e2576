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
  // Each part ends in a colon so that two different places cannot run into the same text: volume
  // 1, index 23 gives "1:23:", while volume 12, index 3 gives "12:3:".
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
  // A folder that cannot be listed counts as an empty one here, so the caller sees no routes
  // rather than an error.
  for (const std::u16string& name : files.ListFolders(routesFolder).value_or(std::vector<std::u16string>{})) {
    if (IsRouteFolder(files, RouteLayout(JoinPath(routesFolder, name)))) {
      routes.push_back(name);
    } else if (skipped != nullptr) {
      skipped->push_back(name);
    }
  }
  // Callers take the first name as the example in a message and check the routes in this order, so
  // the result must not depend on the order in which the file system lists folders.
  std::sort(routes.begin(), routes.end(), NameLess);
  if (skipped != nullptr) std::sort(skipped->begin(), skipped->end(), NameLess);
  return routes;
}

// "a, b, c et 4 autres": the first names of a list.
std::u16string FirstNames(const std::vector<std::u16string>& names, const Words& words) {
  // At most ten names are spelled out. Twelve names give the first ten and a count of 2 others;
  // exactly ten give the plain list with no count.
  constexpr std::size_t Named = 10;
  std::u16string text;
  for (std::size_t i = 0; i < names.size() && i < Named; ++i) {
    if (i > 0) text += words.TrC("between the names of a list", ", ");
    text += names[i];
  }
  // This return also protects the subtraction below, which is unsigned and would wrap round for a
  // list shorter than the limit.
  if (names.size() <= Named) return text;
  const std::size_t others = names.size() - Named;
  // TRANSLATORS: {0} is a list of names, {1} how many more there are.
  return words.TrN("{0} and {1} other", "{0} and {1} others", others, text, others);
}

// The folder that holds a path, and the path's last name.
std::u16string ParentOf(const std::u16string& path) { return RouteLayout(path).RoutesFolder; }
// The name is copied into a string of its own, since the layout it is taken from is a temporary
// that ends with this statement.
std::u16string NameOf(const std::u16string& path) { return std::u16string(RouteName(RouteLayout(path))); }

// Only the last name of the path is compared, letter case aside, so "activities" matches
// ACTIVITIES.
bool Named(const std::u16string& path, std::u16string_view name) { return FoldEqual(NameOf(path), name); }

CommandError Error(ErrorCode code, std::u16string message) { return CommandError{code, std::move(message)}; }

// A path that leads nowhere: the deepest folder of it that is there, and
// the name that folder lacks.
CommandError NoSuchFolder(FileSystem& files, const std::u16string& folder, const Words& words) {
  std::u16string message = words.Tr("the folder does not exist: {0}", folder);
  std::u16string lacking = folder;
  // `lacking` stays one level below `above`, which is why it is assigned before `above` climbs.
  // For /a/b/c where only /a is there, the loop passes /a/b, stops at /a with `lacking` at /a/b,
  // and says that /a has no b folder. When no folder above is there, the message keeps its first
  // half alone.
  for (std::u16string above = ParentOf(folder); !above.empty(); lacking = above, above = ParentOf(above)) {
    if (!files.FolderExists(above)) continue;
    message += Concat(u" ", words.Tr("({0} has no {1} folder)", above, NameOf(lacking)));
    break;
  }
  return Error(ErrorCode::NoSuchFolder, std::move(message));
}

// A route's ACTIVITIES folder, or a folder inside it: the route above.
std::optional<std::u16string> RouteAbove(FileSystem& files, const std::u16string& path) {
  // The climb starts at the path itself, so the ACTIVITIES folder and whatever lies at any depth
  // inside it are both recognised.
  for (std::u16string at = path; !at.empty(); at = ParentOf(at)) {
    if (!Named(at, folders::Activities)) continue;
    const RouteLayout route(ParentOf(at));
    // The nearest folder named ACTIVITIES decides: when the folder above it is not a route, the
    // search ends with nothing instead of trying a higher one.
    if (!route.RouteFolder.empty() && IsRouteFolder(files, route)) return route.RouteFolder;
    return std::nullopt;
  }
  return std::nullopt;
}

// A simulator's TRAINS folder, or its CONSISTS or TRAINSET: the simulator's folder.
std::optional<std::u16string> SimulatorAboveTrains(FileSystem& files, const std::u16string& folder) {
  std::u16string trains = folder;
  // One step up at most: the folder is TRAINS itself or lies directly in it. Any direct child
  // passes, whatever its name, but a folder deeper down, such as TRAINS/TRAINSET/x, gives nothing.
  if (!Named(trains, folders::Trains)) trains = ParentOf(trains);
  if (trains.empty() || !Named(trains, folders::Trains)) return std::nullopt;
  const std::u16string root = ParentOf(trains);
  // The name TRAINS alone proves little, so a ROUTES folder must lie beside it before the parent
  // is called a simulator's folder.
  if (root.empty() || !files.FolderExists(JoinPath(root, folders::Routes))) return std::nullopt;
  return root;
}

// Why a folder given is neither a route nor a simulator folder, said for
// what it is, with what to give instead where that can be known.
CommandError NotARoute(FileSystem& files, const std::u16string& folder, const Words& words) {
  // The cases run from the most telling to the least, and the first that fits is the answer. What
  // is missing or is a file must be settled first, as the later cases look inside the folder or at
  // its neighbours.
  if (!files.FolderExists(folder)) {
    if (!files.FileExists(folder)) return NoSuchFolder(files, folder, words);
    // The search starts at the folder that holds the file, so a file given from inside a route's
    // ACTIVITIES folder still leads to the name of its route.
    if (const std::optional<std::u16string> route = RouteAbove(files, ParentOf(folder))) {
      return Error(ErrorCode::NotAFolder, words.Tr("{0} is a file, not a folder: give its route's folder, {1}", folder, *route));
    }
    // TRANSLATORS: {1}{2}name is a route's folder, "ROUTES\name".
    return Error(ErrorCode::NotAFolder,
                 words.Tr("{0} is a file, not a folder: give a route's folder ({1}{2}name) or the simulator's", folder,
                          folders::Routes, std::u16string(1, NativeSeparator)));
  }
  if (const std::optional<std::u16string> route = RouteAbove(files, folder)) {
    return Error(ErrorCode::ActivitiesFolder,
                 Named(folder, folders::Activities)
                     ? words.Tr("{0} is the {1} folder of a route: give the route itself, {2}", folder,
                                folders::Activities, *route)
                     : words.Tr("{0} is in the {1} folder of a route: give the route itself, {2}", folder,
                                folders::Activities, *route));
  }
  if (const std::optional<std::u16string> root = SimulatorAboveTrains(files, folder)) {
    return Error(ErrorCode::TrainsFolder,
                 Named(folder, folders::Trains)
                     ? words.Tr("{0} is the simulator's {1} folder, which holds no route: give the simulator's folder, "
                                "{2}, or that of one of its routes",
                                folder, folders::Trains, *root)
                     : words.Tr("{0} is in the simulator's {1} folder, which holds no route: give the simulator's "
                                "folder, {2}, or that of one of its routes",
                                folder, folders::Trains, *root));
  }
  // From here on the folder exists and nothing above it explains the mistake, so each remaining
  // message opens with this reason and adds what was found inside.
  const std::u16string reason = NoActivitiesFolderText(folder, words);
  // The folder given is tried as a ROUTES folder itself, with the same test for a route as the
  // normal lookup uses.
  const std::vector<std::u16string> routes = RoutesIn(files, folder);
  if (!routes.empty()) {
    const RouteLayout first(JoinPath(folder, routes.front()));
    if (first.SimulatorRoot.empty()) {
      return Error(ErrorCode::RoutesFolder,
                   words.Tr("{0}: it is a folder of routes, which are {1}; give the simulator's folder, or that of one "
                            "of them, for example {2}",
                            reason, FirstNames(routes, words), first.RouteFolder));
    }
    return Error(ErrorCode::RoutesFolder,
                 words.Tr("{0}: it is a folder of routes, which are {1}; give the simulator's folder, {2}, or that of "
                          "one of them, for example {3}",
                          reason, FirstNames(routes, words), first.SimulatorRoot, first.RouteFolder));
  }
  // Simulators one level down: the folder they were unpacked or installed in.
  std::vector<std::u16string> simulators;
  for (const std::u16string& name : files.ListFolders(folder).value_or(std::vector<std::u16string>{})) {
    // Holding a ROUTES folder is enough to be listed here; whether there are routes in it is only
    // found out when the user gives that folder.
    if (files.FolderExists(JoinPath(JoinPath(folder, name), folders::Routes))) simulators.push_back(name);
  }
  if (!simulators.empty()) {
    // Sorting comes before the message, which offers the first name as its example.
    std::sort(simulators.begin(), simulators.end(), NameLess);
    return Error(ErrorCode::AboveSimulator,
                 words.Tr("{0}: it is not a simulator's folder, but it holds some, one level down: {1}; give one of "
                          "them, for example {2}",
                          reason, FirstNames(simulators, words), JoinPath(folder, simulators.front())));
  }
  return Error(ErrorCode::NotARoute,
               words.Tr("{0}: it is neither a route nor a simulator's folder (it has no {1} folder)", reason,
                        folders::Routes));
}

// What keeps the system from even looking at the route's folders, said for
// the user: a path longer than the system takes.
std::optional<CommandError> RoutePathProblem(const RouteLayout& layout, const Words& words) {
  // The ACTIVITIES path is longer than the route's own, so a route folder that just fits can still
  // fail here. The number of characters told is that of the path that failed the test, while the
  // path shown is the route's.
  for (const std::u16string* path : {&layout.RouteFolder, &layout.ActivitiesFolder}) {
    if (!PathTooLong(*path)) continue;
    return Error(ErrorCode::PathTooLong, words.Tr("the route's path is longer than the system takes ({0} characters): {1}",
                                                  path->size(), layout.RouteFolder));
  }
  return std::nullopt;
}

// The place of a folder, or its spelling, letter case aside, when the file
// system cannot tell it.
std::u16string PlaceOf(FileSystem& files, const std::u16string& folder) {
  const std::optional<PlaceIdentity> place = files.IdentityOf(folder);
  // The question mark keeps the fallback apart from real places: their text begins with a digit,
  // so a spelling can never equal an identity.
  return place ? PlaceText(*place) : Concat(u"?", FoldCase(folder));
}

// The routes that the folders given stand for, each once.
class RouteList {
 public:
  // The list writes its routes and notices straight into the caller's `folders` and keeps only
  // references, so all three arguments must outlive it.
  RouteList(FileSystem& files, CommandFolders& folders, const Words& words)
      : files_(files), folders_(folders), words_(words) {}

  void Add(RouteLayout layout) {
    NamedRoute route{std::move(layout), {}, {}};
    // The layout was moved into `route` above, so from here on it is read from there and no longer
    // from the parameter.
    route.RoutePlace = PlaceOf(files_, route.Layout.RouteFolder);
    // emplace leaves an existing entry as it was, so `same` gives the first spelling kept for this
    // place, which the notice then names.
    const auto [same, added] = byPlace_.emplace(route.RoutePlace, route.Layout.RouteFolder);
    if (!added) {
      // The same folder given twice with the same spelling is dropped without a word; only a
      // different spelling, through a link for instance, earns a notice.
      if (same->second != route.Layout.RouteFolder) {
        folders_.Notices.push_back(
            words_.Tr("{0} is the same route as {1}: it is checked once", route.Layout.RouteFolder, same->second));
      }
      return;
    }
    // Only a route whose place is new gets this far, so two names that fold alike are two folders,
    // such as Nordland and NORDLAND where the file system tells case apart. The notice does not
    // stop the route from being added.
    const auto [alike, first] = byName_.emplace(FoldCase(route.Layout.RouteFolder), route.Layout.RouteFolder);
    if (!first) {
      folders_.Notices.push_back(
          words_.Tr("{0} and {1} differ only in letter case: both are checked, but Windows could keep only one of them",
                    alike->second, route.Layout.RouteFolder));
    }
    // Without a TRAINS path the place stays empty, rather than becoming the place of an empty
    // path.
    route.TrainsPlace = route.Layout.TrainsFolder.empty() ? std::u16string() : PlaceOf(files_, route.Layout.TrainsFolder);
    folders_.Routes.push_back(std::move(route));
  }

 private:
  FileSystem& files_;
  CommandFolders& folders_;
  const Words& words_;
  // The routes kept, by their place and by their name, letter case folded.
  std::unordered_map<std::u16string, std::u16string> byPlace_;
  // Used only for the notice about letter case; whether a route is a duplicate is decided by its
  // place.
  std::unordered_map<std::u16string, std::u16string> byName_;
};

// Where the report (or the page) would lie, against the places of the
// routes checked: the folders that would hold it and those above them, and
// the file itself when it is there, looked at once. A TRAINS folder that
// several routes share is looked at once.
// "the report cannot be written", or the page, or a CI's file.
std::u16string CannotBeWritten(WrittenFile what, const Words& words) {
  // The result is the opening of a sentence, to which callers add the reason and the path. The
  // report leaves the switch and takes the text at the end, which also serves as the fallback.
  switch (what) {
    case WrittenFile::Report:
      break;
    case WrittenFile::Junit:
      return words.TrC("a file the command writes", "the JUnit file cannot be written");
    case WrittenFile::Sarif:
      return words.TrC("a file the command writes", "the SARIF file cannot be written");
    case WrittenFile::Page:
      return words.TrC("a file the command writes", "the page cannot be written");
  }
  return words.TrC("a file the command writes", "the report cannot be written");
}

// Made once for each file to be written and then asked about each route in turn. The constructor
// gathers the identities of the file and the folders above it, so the file's own side of the
// comparison is not looked up again for every route.
class ReportPlace {
 public:
  ReportPlace(FileSystem& files, const std::u16string& report)
      : files_(files), report_(report), places_(files.FoldersAbove(report)), itself_(files.IdentityOf(report)) {
    // The file's own identity goes last, because SameFileAs takes the first entry for the folder
    // that holds the file.
    if (itself_) places_.push_back(*itself_);
  }

  // The same file as `other`'s: one identity, or, neither being there yet,
  // the same name in the same folder.
  bool SameFileAs(const ReportPlace& other) const {
    // When just one of the two files exists, the comparison is between an identity and nothing,
    // which is unequal, so they count as different files.
    if (itself_ || other.itself_) return itself_ == other.itself_;
    const auto name = [](const std::u16string& path) {
      std::size_t cut = path.size();
      while (cut > 0 && !IsPathSeparator(path[cut - 1])) --cut;
      // With no separator in the path, `cut` reaches 0 and the whole path is the name. Folding
      // makes Out.html and out.html one name, even where the file system would keep both.
      return FoldCase(std::u16string_view(path).substr(cut));
    };
    const std::size_t held = itself_ ? 1 : 0;
    const std::size_t otherHeld = other.itself_ ? 1 : 0;
    // The sizes are tested first because front() on an empty list is undefined. If no folder is
    // known for either file, the two are taken as different.
    return places_.size() > held && other.places_.size() > otherHeld && places_.front() == other.places_.front() &&
           name(report_) == name(other.report_);
  }

  // `what` is the file: the report, the page or a CI's file.
  std::optional<CommandError> RefusedFor(const NamedRoute& route, WrittenFile what, const Words& words) {
    const RouteLayout& layout = route.Layout;
    // Since every folder above the file is among its places, a report at NORDLAND/out/r.wri is
    // caught by the route folder NORDLAND itself. The other folders are listed as well because
    // each may be a link to somewhere else. Listing their files is the costlier test and runs only
    // when the places do not match.
    if (AnyIn(PlacesOf({&layout.RouteFolder, &layout.ActivitiesFolder, &layout.TimetablesFolder, &layout.PathsFolder,
                        &layout.ServicesFolder})) ||
        IsFileOf({&layout.ActivitiesFolder, &layout.TimetablesFolder, &layout.PathsFolder, &layout.ServicesFolder})) {
      return Error(ErrorCode::ReportInRoute,
                   words.Tr("{0} in the route checked: {1}", CannotBeWritten(what, words), report_));
    }
    // A TRAINS place already looked at is passed over, which is right only because the caller
    // stops at the first refusal: a later route with the same TRAINS folder would not be refused
    // again. This must follow the test of the route's own folders, which differ for each route.
    if (!trainsSeen_.insert(route.TrainsPlace).second) return std::nullopt;
    // Only the files of CONSISTS are compared one by one; for TRAINS and TRAINSET it is the
    // folders above the report that count.
    if (AnyIn(PlacesOf({&layout.TrainsFolder, &layout.ConsistsFolder, &layout.TrainsetFolder})) ||
        IsFileOf({&layout.ConsistsFolder})) {
      return Error(ErrorCode::ReportInTrains, words.Tr("{0} in the simulator's {1} folder: {2}",
                                                       CannotBeWritten(what, words), folders::Trains, report_));
    }
    return std::nullopt;
  }

 private:
  std::vector<PlaceIdentity> PlacesOf(std::initializer_list<const std::u16string*> folders) {
    std::vector<PlaceIdentity> places;
    for (const std::u16string* folder : folders) {
      if (folder->empty()) continue;
      // A folder without an identity, one that is not there for instance, is left out and so can
      // match nothing.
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
    // A file that is not there yet has no identity that a link could share, so the folders need
    // not be listed.
    if (!itself_) return false;
    for (const std::u16string* folder : folders) {
      if (folder->empty()) continue;
      for (const std::u16string& name : files_.ListFiles(*folder).value_or(std::vector<std::u16string>{})) {
        // `itself_` holds a value at this point, so a listed file whose identity cannot be told
        // never matches.
        if (files_.IdentityOf(JoinPath(*folder, name)) == itself_) return true;
      }
    }
    return false;
  }

  FileSystem& files_;
  // A copy, unlike the reference to the file system, so the path may go away after construction.
  const std::u16string report_;
  std::vector<PlaceIdentity> places_;
  std::optional<PlaceIdentity> itself_;
  // The TRAINS places already compared with this one file. Another file to be written needs a
  // ReportPlace of its own, or its test against TRAINS would be skipped.
  std::unordered_set<std::u16string> trainsSeen_;
};

}  // namespace

std::u16string ArgText(const std::string& arg) {
#ifdef _WIN32
  // The bytes are read as UTF-8, so on Windows the caller must hand the arguments over in that
  // encoding and not in a code page.
  return Utf8ToUtf16(arg);
#else
  return NameToText(arg);
#endif
}

std::optional<QuotedPath> BentByAQuote(std::u16string_view arg) {
  // The first quote splits the argument: NORDLAND" --report r.wri gives the path NORDLAND and the
  // swallowed text --report r.wri. Only spaces are dropped after the quote. An argument without a
  // quote gives nothing, which tells it from one that ends in a quote.
  const std::size_t quote = arg.find(u'"');
  if (quote == std::u16string_view::npos) return std::nullopt;
  std::u16string_view rest = arg.substr(quote + 1);
  while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
  return QuotedPath{std::u16string(arg.substr(0, quote)), std::u16string(rest)};
}

bool IsRouteFolder(FileSystem& files, const RouteLayout& layout) {
  // The root is tested first, so a path that does not lie deep enough to have one is turned down
  // without asking the file system.
  return !layout.SimulatorRoot.empty() && files.FolderExists(layout.ActivitiesFolder);
}

namespace {

// An argument as the path it means. On Windows a quote that a backslash
// kept is taken off when it ended the command line, and said when it
// swallowed what followed.
std::optional<CommandError> PathOf(const std::string& arg, std::u16string_view option, std::u16string& path,
                                   const Words& words) {
  // `path` is set before any test, so it holds the raw text even when an error is returned;
  // callers must look at the error first.
  path = ArgText(arg);
  if (path.empty()) {
    return Error(ErrorCode::EmptyArgument,
                 option.empty() ? words.Tr("an empty argument (\"\") was given in place of a route's folder")
                                : words.Tr("an empty argument (\"\") was given to {0} in place of a file", option));
  }
  // Elsewhere a quote is an ordinary character of a file name, so the argument is kept as it is.
  if (NativeSeparator != u'\\') return std::nullopt;
  const std::optional<QuotedPath> bent = BentByAQuote(path);
  if (!bent) return std::nullopt;
  // Nothing followed the quote, so no other argument was lost: NORDLAND" simply becomes NORDLAND
  // and the command goes on.
  if (bent->Swallowed.empty() && !bent->Path.empty()) {
    path = bent->Path;
    return std::nullopt;
  }
  // What is left cannot be repaired, since the options after the quote never arrived as arguments.
  // An argument that begins with the quote comes here too, with an empty path.
  std::u16string given = bent->Path;
  while (!given.empty() && given.back() == u' ') given.pop_back();
  return Error(ErrorCode::TrailingQuote,
               words.Tr("the quote that closes \"{0}\\\" was taken for a character of the path (a backslash before a "
                        "quote keeps it), and the path took the rest of the command line with it: {1}; give the path "
                        "without a backslash at its end: \"{0}\"",
                        given, bent->Swallowed));
}

}  // namespace

std::u16string NoActivitiesFolderText(std::u16string_view folder, const Words& words) {
  // Kept as a fragment without a full stop, since NotARoute puts it before a colon and a longer
  // explanation.
  return words.Tr("no readable {0} folder in {1}", folders::Activities, folder);
}

CommandError NotWritable(ReportWrite::Outcome outcome, std::u16string_view path, WrittenFile what, const Words& words) {
  const std::u16string cannot = CannotBeWritten(what, words);
  switch (outcome) {
    // Neither outcome has a reason of its own to tell, so both fall to the general message at the
    // end. The error code is the same for every outcome; only the text differs.
    case ReportWrite::Written:
    case ReportWrite::Failed:
      break;
    case ReportWrite::NotOwnFile:
      return Error(ErrorCode::ReportNotWritable,
                   words.Tr("{0}, it is not a file of its own (a link, a folder, a pipe...): {1}", cannot, path));
    case ReportWrite::NoFolder:
      return Error(ErrorCode::ReportNotWritable, words.Tr("{0}, its folder does not exist: {1}", cannot, path));
    case ReportWrite::Denied:
      return Error(ErrorCode::ReportNotWritable,
                   words.Tr("{0}, the system refuses it (rights, a read-only medium): {1}", cannot, path));
  }
  return Error(ErrorCode::ReportNotWritable, words.Tr("{0}: {1}", cannot, path));
}

CommandFolders CheckedFolders(FileSystem& files, const std::vector<std::string>& routeArgs, const std::string& reportArg,
                              const OutputFiles& outputs, const Words& words) {
  // The first problem found is put in Error and ends the work, leaving the other members filled
  // only in part, so they mean something only when Error is empty.
  CommandFolders folders;
  std::vector<RouteLayout> given;
  for (const std::string& arg : routeArgs) {
    std::u16string path;
    // The assignment is the test: PathOf gives nothing on success, which leaves Error empty and
    // the condition false.
    if ((folders.Error = PathOf(arg, {}, path, words))) return folders;
    // Made absolute so that the folders above can be found by climbing the path, even when the
    // argument was a bare name or a dot.
    given.emplace_back(AbsolutePath(path));
    if ((folders.Error = RoutePathProblem(given.back(), words))) return folders;
  }
  if ((folders.Error = PathOf(reportArg, u"--report", folders.Report, words))) return folders;
  // For these two an empty text means not asked for. The page is optional instead, so an empty
  // --html reaches PathOf and is refused.
  if (!outputs.Junit.empty() && (folders.Error = PathOf(outputs.Junit, u"--junit", folders.Junit, words))) return folders;
  if (!outputs.Sarif.empty() && (folders.Error = PathOf(outputs.Sarif, u"--sarif", folders.Sarif, words))) return folders;
  if (outputs.Page && (folders.Error = PathOf(*outputs.Page, u"--html", folders.Page, words))) return folders;
  RouteList routes(files, folders, words);
  for (RouteLayout& layout : given) {
    // Being a route is tested before holding ROUTES, so a route folder that happens to contain a
    // folder of that name still stands for itself.
    if (IsRouteFolder(files, layout)) {
      routes.Add(std::move(layout));
      continue;
    }
    const std::u16string routesFolder = JoinPath(layout.RouteFolder, folders::Routes);
    if (!files.FolderExists(routesFolder)) {
      folders.Error = NotARoute(files, layout.RouteFolder, words);
      return folders;
    }
    std::vector<std::u16string> skipped;
    const std::vector<std::u16string> names = RoutesIn(files, routesFolder, &skipped);
    // The skipped folders are told only once at least one route is found; with none, this error
    // replaces the notices.
    if (names.empty()) {
      folders.Error = Error(ErrorCode::NoRoutes, words.Tr("no route (a folder with an {0} folder) in {1}",
                                                          folders::Activities, routesFolder));
      return folders;
    }
    for (const std::u16string& name : skipped) {
      folders.Notices.push_back(words.Tr("{0} has no {1} folder: it is no route, it is left out",
                                         JoinPath(routesFolder, name), folders::Activities));
    }
    for (const std::u16string& name : names) routes.Add(RouteLayout(JoinPath(routesFolder, name)));
  }
  // The pairs point into `folders`, so a path is read where it is kept. Their order decides which
  // file is named when several are badly placed.
  const std::pair<const std::u16string*, WrittenFile> written[] = {{&folders.Report, WrittenFile::Report},
                                                                     {&folders.Junit, WrittenFile::Junit},
                                                                     {&folders.Sarif, WrittenFile::Sarif},
                                                                     {&folders.Page, WrittenFile::Page}};
  for (const auto& [path, what] : written) {
    if (path->empty()) continue;
    ReportPlace place(files, *path);
    for (const NamedRoute& route : folders.Routes) {
      // The length was tested above for the folders given, but routes found inside a simulator's
      // ROUTES are longer paths not yet tested. It must come before RefusedFor, which asks the
      // file system about them. The report's path is never empty here, so every route gets this
      // test.
      std::optional<CommandError> problem = RoutePathProblem(route.Layout, words);
      if (!problem) problem = place.RefusedFor(route, what, words);
      if (problem) {
        folders.Error = std::move(problem);
        return folders;
      }
    }
  }
  // Both places are looked up anew, after the tests against the routes. Neither file needs to
  // exist: the same name in the same folder is enough to refuse.
  if (!folders.Page.empty() && ReportPlace(files, folders.Page).SameFileAs(ReportPlace(files, folders.Report))) {
    folders.Error =
        Error(ErrorCode::ReportNotWritable, words.Tr("the page and the report cannot be the same file: {0}", folders.Page));
  }
  return folders;
}

}  // namespace norwelt::cli
