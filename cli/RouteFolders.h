// The folders norwelt-check is given, checked before the report is
// touched: its arguments as text, what a route folder is, the routes that
// the folders given stand for (each folder once, told by the file system
// rather than by its spelling), and where the report may not be written.
// The rules of a route folder are here and nowhere else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/files/Platform.h"
#include "engine/run/RouteLayout.h"

namespace norwelt::cli {

// An argument as text: off Windows its bytes are kept whole, as names are.
std::u16string ArgText(const std::string& arg);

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
  std::u16string Page;
  // What standard error tells before the runs, the command going on: a
  // folder given again under another spelling, two route folders whose
  // names differ only in letter case.
  std::vector<std::u16string> Notices;
  // Why nothing can be checked; empty when every folder is right.
  std::u16string Error;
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
// every file of the folders whose files the run reads. The page, when one
// is asked for, follows the same rules, and is not the report.
CommandFolders CheckedFolders(FileSystem& files, const std::vector<std::string>& routeArgs, const std::string& reportArg,
                              const std::optional<std::string>& pageArg = std::nullopt);

}  // namespace norwelt::cli
