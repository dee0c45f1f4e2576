// The candidates for missing items, from the TRAINSET folder's index (its
// folders, one level below them and TRAINSET itself) and from the listing
// of the one folder that holds a consist, a path or a service; and the
// rules that say how sure each one is.
#include "engine/hints/Suggestions.h"

#include <algorithm>
#include <limits>

#include "engine/files/Names.h"
#include "engine/files/TextPieces.h"
#include "engine/hints/TrainsetIndex.h"
#include "engine/stock/StockPath.h"

namespace norwelt {
namespace {

// A question weighs at most so many files of one name on either side of
// the missing folder's name: a repaint family's hundred folders cost what
// four cost.
constexpr std::size_t Nearby = 8;

bool IsEngineOrWagon(std::u16string_view file) {
  const std::u16string_view extension = SplitName(file).Extension;
  return FoldEqual(extension, u"eng") || FoldEqual(extension, u"wag");
}

// Folders of a car that never hold one: Open Rails' own versions of the
// car's files, and the simulator's cab views and sounds.
bool HoldsNoCar(std::u16string_view folder) {
  return FoldEqual(folder, u"OpenRails") || FoldEqual(folder, u"CabView") || FoldEqual(folder, u"Sound");
}

std::vector<std::u16string> EnginesAndWagons(std::vector<std::u16string> files) {
  std::erase_if(files, [](const std::u16string& f) { return !IsEngineOrWagon(f); });
  return files;
}

// The identifiers of Identifiers, one by one.
std::vector<std::u16string_view> Tokens(std::u16string_view identifiers) {
  std::vector<std::u16string_view> tokens;
  for (std::size_t at = 0; at < identifiers.size();) {
    const std::size_t end = identifiers.find(u'\0', at);
    tokens.push_back(identifiers.substr(at, end - at));
    at = end + 1;
  }
  std::sort(tokens.begin(), tokens.end());
  return tokens;
}

// How a candidate's folder stands to the missing one by their numbers and
// short codes: it carries every number of the missing folder; it lacks
// some and has nothing of its own; or each has one the other lacks, and
// they are two things (TGV 763 and TGV 764, PKP IC and PKP PR).
enum class Agreement { Carries, Lacks, Conflicts };

Agreement Agree(std::u16string_view missing, std::u16string_view candidate) {
  const std::vector<std::u16string_view> a = Tokens(missing);
  const std::vector<std::u16string_view> b = Tokens(candidate);
  std::vector<std::u16string_view> onlyMissing, onlyCandidate;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyMissing));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyCandidate));
  if (!onlyMissing.empty() && !onlyCandidate.empty()) return Agreement::Conflicts;
  const bool lacksNumber =
      std::any_of(onlyMissing.begin(), onlyMissing.end(), [](std::u16string_view t) { return t[0] == u'#'; });
  return lacksNumber ? Agreement::Lacks : Agreement::Carries;
}

// Ties between candidates as sure and as near: the plainer reason first.
int ReasonRank(SuggestionReason reason) {
  switch (reason) {
    case SuggestionReason::SameLooseName:
      return 0;
    case SuggestionReason::SameFileElsewhere:
      return 1;
    case SuggestionReason::OneLevelDown:
      return 2;
    case SuggestionReason::OtherVersion:
      return 3;
    case SuggestionReason::NearName:
      return 4;
    case SuggestionReason::InTrainset:
      return 5;
    case SuggestionReason::OneLevelUp:
      return 6;
    case SuggestionReason::OtherLivery:
      break;
  }
  return 7;
}

SuggestionStrength StrengthOf(NearNames::Likeness like) {
  return like == NearNames::Likeness::Loose ? SuggestionStrength::Same : SuggestionStrength::Likely;
}

SuggestionReason ReasonOf(NearNames::Likeness like) {
  switch (like) {
    case NearNames::Likeness::Loose:
      return SuggestionReason::SameLooseName;
    case NearNames::Likeness::Version:
      return SuggestionReason::OtherVersion;
    case NearNames::Likeness::Near:
      break;
  }
  return SuggestionReason::NearName;
}

}  // namespace

std::u16string SuggestionPath(const Suggestion& suggestion, std::u16string_view route, char16_t separator) {
  if (suggestion.Kind != MissingKind::Engine && suggestion.Kind != MissingKind::Wagon) {
    return ItemPath(suggestion.Kind, suggestion.Folder, suggestion.File, route, separator);
  }
  // TRAINSET itself, or a folder and the one inside it.
  std::u16string path = ItemFolder(suggestion.Kind, suggestion.Folder, route, separator);
  if (suggestion.Folder.empty()) path.pop_back();
  if (!suggestion.Subfolder.empty()) {
    path.push_back(separator);
    path += suggestion.Subfolder;
  }
  path.push_back(separator);
  path += suggestion.File;
  return path;
}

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

TrainsetIndex& Suggestions::Pending(const std::u16string& folder) {
  std::unique_ptr<TrainsetIndex>& trainset = trainsets_[folder];
  if (!trainset) {
    FolderNames top;
    if (!folder.empty()) top = files_.ReadFolder(folder).value_or(FolderNames{});
    trainset = std::make_unique<TrainsetIndex>(std::move(top.Folders));
    std::sort(top.Files.begin(), top.Files.end(), NameLess);
    trainset->Add(TrainsetIndex::None, {}, EnginesAndWagons(std::move(top.Files)));
  }
  return *trainset;
}

// A folder's engines and wagons, and those of its subfolders that may hold cars.
void Suggestions::AddFolder(TrainsetIndex& trainset, std::uint32_t f, const std::u16string& path, FolderNames names) {
  std::sort(names.Files.begin(), names.Files.end(), NameLess);
  trainset.Add(f, {}, EnginesAndWagons(std::move(names.Files)));
  std::sort(names.Folders.begin(), names.Folders.end(), NameLess);
  for (const std::u16string& sub : names.Folders) {
    if (HoldsNoCar(sub)) continue;
    std::vector<std::u16string> files = files_.ReadFolder(JoinPath(path, sub)).value_or(FolderNames{}).Files;
    std::sort(files.begin(), files.end(), NameLess);
    trainset.Add(f, sub, EnginesAndWagons(std::move(files)));
  }
}

void Suggestions::TakeHeldListings(const RouteLayout& route) {
  const std::u16string& folder = route.TrainsetFolder;
  if (folder.empty()) return;
  TrainsetIndex& trainset = Pending(folder);
  if (trainset.Finished()) return;
  files_.HeldListings(folder, {[&](const std::u16string& name) {
                                 const std::uint32_t f = trainset.FolderNamed(name);
                                 return f != TrainsetIndex::None && !trainset.Added(f);
                               },
                               [&](const std::u16string& name, FolderNames names) {
                                 AddFolder(trainset, trainset.FolderNamed(name), JoinPath(folder, name), std::move(names));
                               }});
}

std::size_t Suggestions::TrainsetBytes() const {
  std::size_t bytes = 0;
  for (const auto& [folder, index] : trainsets_) bytes += index->Bytes();
  return bytes;
}

const TrainsetIndex& Suggestions::TrainsetAt(const std::u16string& folder) {
  TrainsetIndex& trainset = Pending(folder);
  if (trainset.Finished()) return trainset;
  // The folders no run looked into, read now and kept nowhere else.
  for (std::uint32_t f = 0; f < trainset.Folders().Size(); ++f) {
    if (trainset.Added(f)) continue;
    const std::u16string path = JoinPath(folder, trainset.Folders().Name(f));
    AddFolder(trainset, f, path, files_.ReadFolder(path).value_or(FolderNames{}));
  }
  trainset.Finish();
  return trainset;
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
    found.push_back({item.Kind, {}, {}, std::u16string(listing.Name(match.Index)), ReasonOf(match.Like),
                     StrengthOf(match.Like)});
  }
  return found;
}

std::vector<Suggestion> Suggestions::ForRollingStock(const MissingItem& item, const TrainsetIndex& trainset) {
  const std::u16string looseFolder = LooseStem(item.Folder);
  const std::u16string folderIdentifiers = Identifiers(item.Folder);
  const NameParts missing = SplitName(item.File);
  const std::u16string looseFile = LooseStem(missing.Stem);
  const std::u16string fileIdentifiers = Identifiers(missing.Stem);

  struct Candidate {
    std::uint32_t file;
    SuggestionReason reason;
    SuggestionStrength strength;
    std::size_t folderEdits;
  };
  std::vector<Candidate> candidates;
  const auto offer = [&](std::uint32_t file, SuggestionReason reason, SuggestionStrength strength) {
    for (Candidate& c : candidates) {
      if (c.file != file) continue;
      if (strength < c.strength) c = {file, reason, strength, c.folderEdits};
      return;
    }
    std::size_t edits = std::numeric_limits<std::size_t>::max();
    for (const std::u16string_view name : {trainset.FolderOf(file), trainset.SubOf(file)}) {
      if (name.empty()) continue;
      const std::u16string loose = LooseStem(name);
      edits = std::min(edits, BoundedEdits(looseFolder, loose, std::max(looseFolder.size(), loose.size())));
    }
    candidates.push_back({file, reason, strength, edits});
  };

  // A file of the missing name elsewhere: the same file where its place's
  // numbers agree with the missing folder's.
  const auto elsewhere = [&](std::uint32_t file) {
    const std::u16string_view folder = trainset.FolderOf(file);
    const std::u16string_view sub = trainset.SubOf(file);
    if (folder.empty()) return offer(file, SuggestionReason::InTrainset, SuggestionStrength::Likely);
    if (sub.empty() && FoldEqual(folder, item.Folder)) return;
    const bool named = LooseStem(folder) == looseFolder || (!sub.empty() && LooseStem(sub) == looseFolder);
    const Agreement agreement =
        named ? Agreement::Carries : Agree(folderIdentifiers, Identifiers(folder) + Identifiers(sub));
    if (agreement == Agreement::Conflicts) return;
    if (agreement == Agreement::Lacks) return offer(file, SuggestionReason::OtherLivery, SuggestionStrength::StandIn);
    offer(file, sub.empty() ? SuggestionReason::SameFileElsewhere : SuggestionReason::OneLevelDown,
          SuggestionStrength::Same);
  };

  // The folder itself and those its name may stand for: the file under
  // another spelling or another version there, and in the car's own
  // folder a file a slip of the hand away (one edit, so that a coach of
  // one type never stands for another: Mk1_BSK, Mk1_RMB).
  const bool slips = EditBound(looseFile.size()) > 0;
  for (const NearNames::Match& match : trainset.Folders().Find(item.Folder)) {
    const bool sameFolder = match.Like == NearNames::Likeness::Loose;
    const auto [begin, end] = trainset.FilesOf(match.Index);
    for (std::uint32_t file = begin; file < end; ++file) {
      const std::u16string_view name = trainset.NameOf(file);
      if (FoldEqual(name, item.File)) {
        elsewhere(file);
        continue;
      }
      const NameParts parts = SplitName(name);
      if (!trainset.SubOf(file).empty() || !FoldEqual(parts.Extension, missing.Extension)) continue;
      const std::u16string loose = LooseStem(parts.Stem);
      if (loose == looseFile) {
        offer(file, sameFolder ? SuggestionReason::SameLooseName : SuggestionReason::NearName,
              sameFolder ? SuggestionStrength::Same : SuggestionStrength::Likely);
      } else if (LooseStem(WithoutVersion(parts.Stem)) == LooseStem(WithoutVersion(missing.Stem))) {
        offer(file, SuggestionReason::OtherVersion, SuggestionStrength::Likely);
      } else if (sameFolder && slips && BoundedEdits(looseFile, loose, 1) <= 1 &&
                 Identifiers(parts.Stem) == fileIdentifiers) {
        offer(file, SuggestionReason::NearName, SuggestionStrength::Likely);
      }
    }
  }

  // The same file in other folders: those holding each of the missing
  // folder's numbers, and those whose names stand nearest the missing one.
  for (const std::u16string_view number : Tokens(folderIdentifiers)) {
    if (number[0] != u'#') continue;
    for (const std::uint32_t file : trainset.NamedWithNumber(item.File, number, looseFolder, Nearby)) elsewhere(file);
  }
  for (const std::uint32_t file : trainset.Named(item.File, looseFolder, Nearby)) elsewhere(file);

  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.strength != b.strength) return a.strength < b.strength;
    if (a.folderEdits != b.folderEdits) return a.folderEdits < b.folderEdits;
    if (a.reason != b.reason) return ReasonRank(a.reason) < ReasonRank(b.reason);
    return a.file < b.file;
  });
  std::vector<Suggestion> found;
  for (const Candidate& c : candidates) {
    if (found.size() == MaxSuggestions) break;
    found.push_back({item.Kind, std::u16string(trainset.FolderOf(c.file)), std::u16string(trainset.SubOf(c.file)),
                     std::u16string(trainset.NameOf(c.file)), c.reason, c.strength});
  }
  return found;
}

std::vector<FileSuggestion> Suggestions::ForCarFile(std::u16string_view root, std::u16string_view path) {
  std::vector<FileSuggestion> found;
  const std::optional<std::u16string> normal = NormaliseStockPath(path);
  if (!normal) return found;
  const std::u16string_view folder = DirectoryPart(*normal);
  const std::u16string_view name = FileNamePart(*normal);
  const auto in = [](std::u16string_view at, std::u16string_view file) {
    return at.empty() ? std::u16string(file) : Concat(Concat(at, u"/"), file);
  };
  const NearNames& listing = Listing(NativeStockPath(root, folder));
  for (const NearNames::Match& match : listing.Find(name)) {
    if (found.size() == MaxSuggestions) break;
    found.push_back({in(folder, listing.Name(match.Index)), ReasonOf(match.Like), StrengthOf(match.Like)});
  }
  // TRAINS/TRAINSET/<car>/<SOUND or CABVIEW or CABVIEW3D>/<file>.
  const std::u16string_view sub = FileNamePart(folder);
  const std::u16string_view car = DirectoryPart(folder);
  const std::u16string_view trainset = DirectoryPart(car);
  const bool carsOwn = FoldEqual(sub, u"SOUND") || FoldEqual(sub, u"CABVIEW") || FoldEqual(sub, u"CABVIEW3D");
  if (!carsOwn || !FoldEqual(FileNamePart(trainset), folders::Trainset) ||
      !FoldEqual(DirectoryPart(trainset), folders::Trains)) {
    return found;
  }
  const NearNames& above = Listing(NativeStockPath(root, car));
  for (const NearNames::Match& match : above.Find(name)) {
    if (match.Like != NearNames::Likeness::Loose) break;
    found.push_back({in(car, above.Name(match.Index)), SuggestionReason::OneLevelUp, SuggestionStrength::Same});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const FileSuggestion& a, const FileSuggestion& b) { return a.Strength < b.Strength; });
  if (found.size() > MaxSuggestions) found.resize(MaxSuggestions);
  return found;
}

}  // namespace norwelt
