// Where a missing file may already be: for a missing item, up to three
// files of the same installation that it may stand for, best first, each
// with why it was chosen and how sure that is. The answers come from
// indexes built once: from the folder listings that the runs left in the
// file system (TakeHeldListings) and, at the first question that needs
// them, for the folders that no run looked into, listings read then and
// kept nowhere else; a question looks only at a bounded number of names,
// whatever the size of the installation. Nothing is ever renamed or
// touched, and what is missing stays missing.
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

class TrainsetIndex;

enum class SuggestionReason {
  // An engine or a wagon: a file of the same name in another rolling-stock
  // folder whose numbers agree with the missing folder's.
  SameFileElsewhere,
  // The same name once letter case, accents, spaces, "_" and "-" are set aside.
  SameLooseName,
  // A name a few edits away, with the same numbers and short codes.
  NearName,
  // The same name with another version at its end (X_v2 for X).
  OtherVersion,
  // An engine or a wagon one folder too deep: a pack unzipped into a folder
  // of its own name, or a multipack's variants left in their subfolders.
  OneLevelDown,
  // An engine or a wagon lying in TRAINSET itself, its pack unzipped
  // without its folder.
  InTrainset,
  // An engine or a wagon of the same name in a folder that lacks some of
  // the missing folder's numbers: a sibling of the same family, a stand-in.
  OtherLivery,
  // A file of a car's SOUND or CABVIEW folder lying in the car's folder
  // itself, its pack unzipped without that folder.
  OneLevelUp,
};

// How sure a candidate is: the same file, likely the same, or another one
// that may stand in for it.
enum class SuggestionStrength { Same, Likely, StandIn };

// An existing file, of the missing item's kind.
struct Suggestion {
  MissingKind Kind = MissingKind::Path;
  // The rolling-stock folder of an engine or a wagon, empty for one lying
  // in TRAINSET itself and for the other kinds; the folder inside it that
  // holds the file one level down, or empty. Names as stored.
  std::u16string Folder;
  std::u16string Subfolder;
  std::u16string File;
  SuggestionReason Reason = SuggestionReason::NearName;
  SuggestionStrength Strength = SuggestionStrength::Likely;
};

inline constexpr std::size_t MaxSuggestions = 3;

// Where the suggested file lies, as ItemPath writes a missing item's place.
std::u16string SuggestionPath(const Suggestion& suggestion, std::u16string_view route, char16_t separator);

// An existing file that a car's missing file may be.
struct FileSuggestion {
  // Below the simulator's root, "/" between names, its own name as stored.
  std::u16string Path;
  SuggestionReason Reason = SuggestionReason::NearName;
  SuggestionStrength Strength = SuggestionStrength::Likely;
};

class Suggestions {
 public:
  explicit Suggestions(FileSystem& files);
  ~Suggestions();
  Suggestions(const Suggestions&) = delete;
  Suggestions& operator=(const Suggestions&) = delete;

  // The candidates for an item that a run of `route` (its run folders set)
  // found missing:
  // - an engine or a wagon: in its own folder or in the folders its name
  //   may stand for, the file under another spelling, another version or a
  //   near name; the same file in other rolling-stock folders whose
  //   numbers and short codes agree with the missing folder's (a folder
  //   lacking some of them only as a stand-in), one folder down, or in
  //   TRAINSET itself; the surest first, then the nearest folder names;
  // - a consist, a path or a service: the files of its folder of the same
  //   loose name, then those of another version, then those of a near
  //   name, the fewest edits first.
  // Always files that exist, of the item's extension, written as stored;
  // ties in name order.
  std::vector<Suggestion> For(const MissingItem& item, const RouteLayout& route);

  // The candidates for a file that a car names and that is missing at
  // `path` (below the simulator's root `root`, "/" between names): the
  // files of its folder of the same loose name, then of another version,
  // then of a near name, as for a consist; and for a file of a car's SOUND,
  // CABVIEW or CABVIEW3D folder, the file of the same loose name in the
  // car's folder itself. Same as For otherwise.
  std::vector<FileSuggestion> ForCarFile(std::u16string_view root, std::u16string_view path);

  // Puts the engines and wagons of the route's rolling-stock folders whose
  // listings the file system holds now into the index of its TRAINSET
  // folder, which the first question about an engine or a wagon finishes:
  // called after each route's run, it leaves that question to read only
  // the folders no run has looked into, and keeps nothing but the index.
  void TakeHeldListings(const RouteLayout& route);

  // The memory held by the indexes of TRAINSET folders, for the benchmark.
  std::size_t TrainsetBytes() const;

 private:
  const NearNames& Listing(const std::u16string& folder);
  TrainsetIndex& Pending(const std::u16string& folder);
  void AddFolder(TrainsetIndex& trainset, std::uint32_t folder, const std::u16string& path, FolderNames names);
  const TrainsetIndex& TrainsetAt(const std::u16string& folder);
  std::vector<Suggestion> ForRollingStock(const MissingItem& item, const TrainsetIndex& trainset);

  FileSystem& files_;
  // By the folder's path.
  std::unordered_map<std::u16string, std::unique_ptr<NearNames>> listings_;
  // By the TRAINSET folder's path: its index, being filled until the first
  // question finishes it.
  std::unordered_map<std::u16string, std::unique_ptr<TrainsetIndex>> trainsets_;
};

}  // namespace norwelt
