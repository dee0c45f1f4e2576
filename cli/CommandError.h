// Why norwelt-check could not do all it was asked: a code that scripts
// read (the JSON document's "errors") and the words standard error says.
#pragma once

#include <string>

namespace norwelt::cli {

enum class ErrorCode {
  // The options could not be read.
  BadArguments,
  // A route or file argument that is empty.
  EmptyArgument,
  // On Windows, a quoted folder ending in a backslash: the quote that
  // closed it reached the program as part of it.
  TrailingQuote,
  PathTooLong,
  // What the route argument names: nothing, a file, a route's ACTIVITIES
  // or a simulator's TRAINS folder, a folder above the simulator's, its
  // ROUTES folder, or a folder that is none of these.
  NoSuchFolder,
  NotAFolder,
  ActivitiesFolder,
  TrainsFolder,
  AboveSimulator,
  RoutesFolder,
  NotARoute,
  // A simulator folder without a route to check.
  NoRoutes,
  // The report, or a file that --junit or --sarif names, would lie in a
  // route checked or its simulator's TRAINS folder, or cannot be written.
  ReportInRoute,
  ReportInTrains,
  ReportNotWritable,
  OutputFileNotWritable,
  // A route that could not be checked to its end.
  RouteNotChecked,
  // A line of the report could not be written.
  ReportIncomplete,
};

struct CommandError {
  ErrorCode Code = ErrorCode::BadArguments;
  std::u16string Message;
};

}  // namespace norwelt::cli
