// The whole answer as one JSON document, for other tools: its objects, its
// versions and its writer, here and nowhere else (the pieces both versions
// share are in JsonPieces.h). Version 2 has one shape for one route or
// many, and for a command that could check nothing; version 1, one route's
// document or an installation's, is kept as it was for the scripts that
// read it. docs/norwelt-check-2.schema.json describes version 2.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandError.h"
#include "cli/Hints.h"
#include "cli/Needs.h"
#include "cli/PackList.h"
#include "cli/RouteResult.h"
#include "cli/Words.h"

namespace norwelt::cli {

// A version changes only when a reader of the one before would read the
// document wrong; within a version, keys are only added.
inline constexpr int JsonVersion = 2;
inline constexpr int JsonVersion1 = 1;

// What the command answers, in every form it takes.
struct CommandAnswer {
  std::vector<RouteResult> Routes;
  // The list of what to fetch over all the routes, and its packs.
  std::vector<Need> Needs;
  PackList Packs;
  // The report's path as given, and as the command made it absolute.
  std::u16string Report;
  std::u16string AbsoluteReport;
  // Its header was written: the report tells the run.
  bool ReportWritten = false;
  std::vector<std::u16string> Notices;
  std::vector<CommandError> Errors;
  // The exit status.
  int Status = 0;
  // What was asked for: the timetables, the suggestions, the cars, --rename.
  bool Timetables = true;
  bool Suggestions = true;
  // The cars followed to their files (not --no-stock); degraded counted
  // as unplayable in the status (--strict).
  bool Stock = true;
  bool Strict = false;
  bool Rename = false;
  bool Old = false;
  bool Restore = false;
  // The language of its texts for people (a candidate's "why", the errors
  // and notices); its keys are the same in every language.
  Words Language;
};

// Version 2: the command's whole answer.
std::string CommandJson(const CommandAnswer& answer, const Hints& hints);

// Version 1: one route's document (`needs` are the route's own), and an
// installation's (`report` is the report file of the run).
// A candidate's "why" is in the language of `words`.
std::string RouteJson(const RouteResult& route, const std::vector<Need>& needs, const Hints& hints, const Words& words);
std::string InstallationJson(const std::vector<RouteResult>& routes, const std::vector<Need>& needs,
                             std::u16string_view report, const Hints& hints, const Words& words);

}  // namespace norwelt::cli
