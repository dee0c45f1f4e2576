// The suggestions of one norwelt-check run: for each item of the list of
// what to fetch, the files of the installation that may be it, looked for
// once, when every route has been checked. After each route's run the
// rolling-stock listings that the file system holds for it go into the
// index of the shared TRAINSET folder, so that it reads only the folders
// that no route looked into.
#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/Needs.h"
#include "cli/RouteResult.h"
#include "engine/hints/Suggestions.h"

namespace norwelt::cli {

class Hints {
 public:
  // Off (--no-suggestions), nothing is looked for and every answer is empty.
  Hints(FileSystem& files, bool enabled) : enabled_(enabled), suggestions_(files) {}

  bool Enabled() const { return enabled_; }
  // Right after a route's run, before the next one starts.
  void Note(const RouteResult& route);
  // Looks for the candidates of every item of the list, each once: those,
  // and only those, have candidates.
  void Resolve(const std::vector<Need>& needs, std::span<const RouteResult> routes);
  // The candidates of a need, best first; `routes` are those of the list
  // that holds it, the whole installation's or one route's alone.
  const std::vector<Suggestion>& For(const Need& need, std::span<const RouteResult> routes) const;
  // The same for the cars' files of the list.
  void Resolve(const std::vector<CarFileNeed>& needs, std::span<const RouteResult> routes);
  const std::vector<FileSuggestion>& For(const CarFileNeed& need, std::span<const RouteResult> routes) const;

 private:
  bool enabled_;
  Suggestions suggestions_;
  // By KeyOf.
  std::unordered_map<std::u16string, std::vector<Suggestion>> known_;
  std::unordered_map<std::u16string, std::vector<FileSuggestion>> knownFiles_;
};

}  // namespace norwelt::cli
