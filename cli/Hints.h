// The suggestions of one norwelt-check run: for each missing item, the
// files of the installation that may be it, looked for once for the whole
// run, when every route has been checked. After each route's run the
// rolling-stock listings that the file system holds for it go into the
// index of the shared TRAINSET folder, so that it reads only the folders
// that no route looked into.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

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
  // Looks for the candidates of every missing item of the routes, each once.
  void Resolve(const std::vector<RouteResult>& routes);
  // The candidates of an item of that route, best first.
  const std::vector<Suggestion>& For(const MissingItem& item, const RouteLayout& route) const;

 private:
  bool enabled_;
  Suggestions suggestions_;
  // By InstallationItemKey.
  std::unordered_map<std::u16string, std::vector<Suggestion>> known_;
};

}  // namespace norwelt::cli
