// The suggestions of one norwelt-check run: for each missing item, the
// files of the installation that may be it. They are looked for right
// after the run of the route that found the item, while the file system
// still holds that run's folder listings, and once for the whole run: an
// item that several routes miss is looked for at the first.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "RouteResult.h"
#include "Suggestions.h"

namespace norwelt::cli {

class Hints {
 public:
  // Off (--no-suggestions), nothing is looked for and every answer is empty.
  Hints(FileSystem& files, bool enabled) : enabled_(enabled), suggestions_(files) {}

  bool Enabled() const { return enabled_; }
  // Looks for the candidates of the route's missing items that are not known yet.
  void Note(const RouteResult& route);
  // The candidates of an item of that route, best first.
  const std::vector<Suggestion>& For(const MissingItem& item, const RouteLayout& route) const;

 private:
  bool enabled_;
  Suggestions suggestions_;
  // By InstallationItemKey.
  std::unordered_map<std::u16string, std::vector<Suggestion>> known_;
};

}  // namespace norwelt::cli
