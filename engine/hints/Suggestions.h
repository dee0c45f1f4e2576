// Where a missing file may already be: for a missing item, up to three
// files of the same installation that it may stand for, best first, each
// with why it was chosen. The answers come from indexes built once, at the
// first question that needs them, over the folder listings that the runs
// left in the file system (TakeHeldListings) and, for the folders that no
// run looked into, listings read then; a question looks only at names of
// about its length in one listing. Nothing is ever renamed or touched, and
// what is missing stays missing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/files/Platform.h"
#include "engine/hints/NearNames.h"
#include "engine/run/RouteLayout.h"
#include "engine/run/RunFindings.h"

namespace norwelt {

enum class SuggestionReason {
  // An engine or a wagon: a file of the same name in another rolling-stock folder.
  SameFileElsewhere,
  // The same name once letter case, accents, spaces, "_" and "-" are set aside.
  SameLooseName,
  // A name a few edits away, with the same numbers and short codes.
  NearName,
};

// An existing file, of the missing item's kind.
struct Suggestion {
  MissingKind Kind = MissingKind::Path;
  // The rolling-stock folder of an engine or a wagon; empty for the others.
  std::u16string Folder;
  std::u16string File;
  SuggestionReason Reason = SuggestionReason::NearName;
};

inline constexpr std::size_t MaxSuggestions = 3;

// Where the suggested file lies, as ItemPath writes a missing item's place.
std::u16string SuggestionPath(const Suggestion& suggestion, std::u16string_view route, char16_t separator);

class Suggestions {
 public:
  explicit Suggestions(FileSystem& files);
  ~Suggestions();
  Suggestions(const Suggestions&) = delete;
  Suggestions& operator=(const Suggestions&) = delete;

  // The candidates for an item that a run of `route` (its run folders set)
  // found missing:
  // - an engine or a wagon: the same file name in other rolling-stock
  //   folders, those of the nearest folder names first; then a file of the
  //   same loose name in the folder itself or in a folder of the same loose
  //   name, then in those of a near name;
  // - a consist, a path or a service: the files of its folder of the same
  //   loose name, then those of a near name, the fewest edits first.
  // Always files that exist, of the item's extension; ties in name order.
  std::vector<Suggestion> For(const MissingItem& item, const RouteLayout& route);

  // Keeps the files of the route's rolling-stock folders whose listings
  // the file system holds now, for the index that the first question about
  // an engine or a wagon builds: called after each route's run, it leaves
  // that index to read only the folders no run has looked into.
  void TakeHeldListings(const RouteLayout& route);

 private:
  struct Trainset;
  const NearNames& Listing(const std::u16string& folder);
  const Trainset& TrainsetAt(const std::u16string& folder);
  std::vector<Suggestion> ForRollingStock(const MissingItem& item, const Trainset& trainset);

  FileSystem& files_;
  // By the folder's path.
  std::unordered_map<std::u16string, std::unique_ptr<NearNames>> listings_;
  std::unordered_map<std::u16string, std::unique_ptr<Trainset>> trainsets_;
  // By the TRAINSET folder's path: the files of its folders, by their names, until its index is built.
  std::unordered_map<std::u16string, std::unordered_map<std::u16string, std::vector<std::u16string>>> held_;
};

}  // namespace norwelt
