// The folders norwelt-check is given, checked before the report is
// touched: its arguments as text, what a route folder is, the routes that
// the folders given stand for (each folder once, told by the file system
// rather than by its spelling), and where the report may not be written.
// The rules of a route folder are here and nowhere else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CommandError.h"
#include "cli/Words.h"
#include "engine/files/Platform.h"
#include "engine/run/RouteLayout.h"

namespace norwelt::cli {

// An argument as text: off Windows its bytes are kept whole, as names are.
std::u16string ArgText(const std::string& arg);

// A path that Windows' command line rules bent: quoted, it ended in a
// backslash, which kept the closing quote as a character of the argument
// ("C:\MSTS\ROUTES\NORDLAND\" --report r.wri reaches the program as
// C:\MSTS\ROUTES\NORDLAND" --report r.wri). The path before that quote,
// and what the quote swallowed after it, empty when it was the last
// argument. No Windows path holds a quote, so only on Windows is it read so.
struct QuotedPath {
  std::u16string Path;
  std::u16string Swallowed;
};
std::optional<QuotedPath> BentByAQuote(std::u16string_view arg);

// A route folder: two levels below a simulator's root (ROUTES\name), with
// an ACTIVITIES folder, which its run may still fail to list.
bool IsRouteFolder(FileSystem& files, const RouteLayout& layout);

// A route to check, with where it and its TRAINS folder lie as the file
// system tells it: the same place for every spelling of one folder.
struct NamedRoute {
  RouteLayout Layout;
  std::u16string RoutePlace;
  std::u16string TrainsPlace;
};

struct CommandFolders {
  // In the order given, those of a simulator folder in name order; each
  // folder once.
  std::vector<NamedRoute> Routes;
  // The report's path as given, and the page's (--html), empty without one.
  std::u16string Report;
  // Where the --junit and --sarif files go, as given; empty when not asked for.
  std::u16string Junit;
  std::u16string Sarif;
  // Where the page goes (--html), as given; empty when not asked for.
  std::u16string Page;
  // What standard error tells before the runs, the command going on: a
  // folder given again under another spelling, two route folders whose
  // names differ only in letter case, a folder of a simulator's ROUTES
  // that is left out for it has no ACTIVITIES folder.
  std::vector<std::u16string> Notices;
  // Why nothing can be checked; nothing when every folder is right.
  std::optional<CommandError> Error;
};

// The files besides the report that the command writes (--junit, --sarif),
// as given, empty when not asked for.
struct OutputFiles {
  std::string Junit;
  std::string Sarif;
  // --html, when given (an empty one is refused).
  std::optional<std::string> Page;
};

// The command's route folders and report checked: neither empty; each
// route argument a route folder, standing for itself, or a simulator folder
// (one that holds ROUTES), standing for every route folder of its ROUTES;
// no path longer than the system takes; and the report outside every
// route checked and its simulator's TRAINS folder, since there it would
// overwrite the very files the run reads or renames. Places are compared
// as the file system tells them apart, each path found as the lookups find
// it: the folders that would hold the report and every folder above them,
// and the report itself when it is there, against the route's folders and
// TRAINS, CONSISTS and TRAINSET (each where its link leads), and against
// every file of the folders whose files the run reads. The --junit and
// --sarif files and the page obey the report's rules; the page is not the
// report. A folder that is no route is
// said for what it is: nothing there, a file, a route's ACTIVITIES folder,
// the simulator's TRAINS folder, a folder above a simulator's, its ROUTES
// folder; with what to give instead where that can be known. Errors and
// notices are said in `words` (English when not given).
CommandFolders CheckedFolders(FileSystem& files, const std::vector<std::string>& routeArgs, const std::string& reportArg,
                              const OutputFiles& outputs = {}, const Words& words = Words());

// The files the command writes.
enum class WrittenFile { Report, Junit, Sarif, Page };
// Why one of them could not be written, from what became of its first
// write, in the language of `words`.
CommandError NotWritable(ReportWrite::Outcome outcome, std::u16string_view path, WrittenFile what, const Words& words);

// Why a folder is no route: it holds no ACTIVITIES folder that can be read.
std::u16string NoActivitiesFolderText(std::u16string_view folder, const Words& words);

}  // namespace norwelt::cli
