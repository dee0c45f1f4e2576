// The candidates for missing items, from the TRAINSET folder's listings
// (its folders, and the files of each, with one index of every file name)
// and from the listing of the one folder that holds a consist, a path or a
// service.
#include "engine/hints/Suggestions.h"

#include <algorithm>
#include <limits>

#include "engine/files/NameShapes.h"
#include "engine/files/Names.h"

namespace norwelt {
namespace {

std::uint64_t FoldedHash(std::u16string_view name) { return FoldedNameHash<std::uint64_t>(name); }

std::vector<std::u16string> Sorted(std::vector<std::u16string> names) {
  std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) { return NameLess(a, b); });
  return names;
}

}  // namespace

std::u16string SuggestionPath(const Suggestion& suggestion, std::u16string_view route, char16_t separator) {
  return ItemPath(suggestion.Kind, suggestion.Folder, suggestion.File, route, separator);
}

// The rolling-stock folders, and their files folder by folder.
struct Suggestions::Trainset {
  explicit Trainset(std::vector<std::u16string> folders) : Folders(std::move(folders), false) {}

  // The files of a folder, by the folder's index in Folders.
  std::pair<std::uint32_t, std::uint32_t> FilesOf(std::uint32_t folder) const {
    return {FirstFile[folder], FirstFile[folder + 1]};
  }

  NearNames Folders;
  // Folder after folder, each folder's in name order.
  std::vector<std::u16string> Files;
  // Where each folder's files start, with one end more; each file's folder.
  std::vector<std::uint32_t> FirstFile;
  std::vector<std::uint32_t> FolderOf;
  // Every file by its name with letter case folded: the hash, the file.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> ByName;
};

Suggestions::Suggestions(FileSystem& files) : files_(files) {}
Suggestions::~Suggestions() = default;

const NearNames& Suggestions::Listing(const std::u16string& folder) {
  std::unique_ptr<NearNames>& listing = listings_[folder];
  if (!listing) {
    std::vector<std::u16string> names;
    if (!folder.empty()) names = files_.ListFiles(folder).value_or(std::vector<std::u16string>{});
    listing = std::make_unique<NearNames>(std::move(names), true);
  }
  return *listing;
}

void Suggestions::TakeHeldListings(const RouteLayout& route) {
  const std::u16string& folder = route.TrainsetFolder;
  if (folder.empty() || trainsets_.count(folder) != 0) return;
  auto& held = held_[folder];
  files_.HeldListings(folder, {[&](const std::u16string& name) { return held.count(name) == 0; },
                               [&](const std::u16string& name, std::vector<std::u16string> files) {
                                 held.emplace(name, std::move(files));
                               }});
}

const Suggestions::Trainset& Suggestions::TrainsetAt(const std::u16string& folder) {
  std::unique_ptr<Trainset>& trainset = trainsets_[folder];
  if (trainset) return *trainset;
  std::vector<std::u16string> folders;
  if (!folder.empty()) folders = files_.ListFolders(folder).value_or(std::vector<std::u16string>{});
  trainset = std::make_unique<Trainset>(std::move(folders));
  Trainset& t = *trainset;
  auto held = std::move(held_[folder]);
  held_.erase(folder);
  // A folder's files as a run found them, or as it holds them now.
  const auto filesOf = [&](const std::u16string& name) {
    if (const auto found = held.find(name); found != held.end()) return std::move(found->second);
    return files_.ListFiles(JoinPath(folder, name)).value_or(std::vector<std::u16string>{});
  };
  const std::vector<std::u16string>& names = t.Folders.Names();
  t.FirstFile.reserve(names.size() + 1);
  for (std::uint32_t f = 0; f < names.size(); ++f) {
    t.FirstFile.push_back(static_cast<std::uint32_t>(t.Files.size()));
    for (std::u16string& file : Sorted(filesOf(names[f]))) {
      t.ByName.emplace_back(FoldedHash(file), static_cast<std::uint32_t>(t.Files.size()));
      t.FolderOf.push_back(f);
      t.Files.push_back(std::move(file));
    }
  }
  t.FirstFile.push_back(static_cast<std::uint32_t>(t.Files.size()));
  std::sort(t.ByName.begin(), t.ByName.end());
  return t;
}

std::vector<Suggestion> Suggestions::For(const MissingItem& item, const RouteLayout& route) {
  std::vector<Suggestion> found;
  switch (item.Kind) {
    case MissingKind::Engine:
    case MissingKind::Wagon:
      return ForRollingStock(item, TrainsetAt(route.TrainsetFolder));
    case MissingKind::Consist:
    case MissingKind::Path:
    case MissingKind::Service:
      break;
  }
  const std::u16string& folder = item.Kind == MissingKind::Consist ? route.ConsistsFolder
                                 : item.Kind == MissingKind::Path  ? route.PathsFolder
                                                                   : route.ServicesFolder;
  const NearNames& listing = Listing(folder);
  for (const NearNames::Match& match : listing.Find(item.File)) {
    if (found.size() == MaxSuggestions) break;
    found.push_back({item.Kind, {}, listing.Names()[match.Index],
                     match.Edits == 0 ? SuggestionReason::SameLooseName : SuggestionReason::NearName});
  }
  return found;
}

std::vector<Suggestion> Suggestions::ForRollingStock(const MissingItem& item, const Trainset& trainset) {
  std::vector<Suggestion> found;
  const std::vector<std::u16string>& folders = trainset.Folders.Names();
  const auto offer = [&](std::uint32_t file, SuggestionReason reason) {
    if (found.size() < MaxSuggestions) found.push_back({item.Kind, folders[trainset.FolderOf[file]], trainset.Files[file], reason});
  };

  // The same file in other folders, the folder whose name is nearest the
  // missing one's first: a repaint or another version of the same stock.
  struct Elsewhere {
    std::size_t edits;
    std::uint32_t file;
  };
  std::vector<Elsewhere> elsewhere;
  const std::u16string looseFolder = LooseName(item.Folder);
  const std::uint64_t hash = FoldedHash(item.File);
  const auto first = std::lower_bound(trainset.ByName.begin(), trainset.ByName.end(),
                                      std::pair<std::uint64_t, std::uint32_t>(hash, 0));
  for (auto at = first; at != trainset.ByName.end() && at->first == hash; ++at) {
    if (!FoldEqual(trainset.Files[at->second], item.File)) continue;
    const std::u16string looseOther = LooseName(folders[trainset.FolderOf[at->second]]);
    const std::size_t most = std::max(looseFolder.size(), looseOther.size());
    elsewhere.push_back({BoundedEdits(looseFolder, looseOther, most), at->second});
  }
  std::stable_sort(elsewhere.begin(), elsewhere.end(), [](const Elsewhere& a, const Elsewhere& b) {
    return a.edits != b.edits ? a.edits < b.edits : a.file < b.file;
  });
  for (const Elsewhere& e : elsewhere) offer(e.file, SuggestionReason::SameFileElsewhere);

  // The file under another spelling of its name, in the folder itself or
  // in those that the folder's name may stand for.
  for (const NearNames::Match& match : trainset.Folders.Find(item.Folder)) {
    if (found.size() == MaxSuggestions) break;
    const auto [begin, end] = trainset.FilesOf(match.Index);
    for (std::uint32_t file = begin; file < end; ++file) {
      if (!FoldEqual(trainset.Files[file], item.File) && SameLooseName(trainset.Files[file], item.File, true)) {
        offer(file, match.Edits == 0 ? SuggestionReason::SameLooseName : SuggestionReason::NearName);
        break;
      }
    }
  }
  return found;
}

}  // namespace norwelt
