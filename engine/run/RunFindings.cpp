// Noting what a run found, and where each missing item belongs.
#include "engine/run/RunFindings.h"

#include "engine/files/Names.h"
#include "engine/files/NameShapes.h"
#include "engine/run/RouteLayout.h"
#include "engine/stock/StockPath.h"

namespace norwelt {
namespace {

// Hashes the path's text, not the pointer, so two places with separately allocated but equal paths
// and the same line agree. File must not be null.
std::uint64_t PlaceKey(const NamedAt& place) {
  return FnvAdd<std::uint64_t>(FnvAdd<std::uint64_t>(Fnv<std::uint64_t>::Basis, *place.File), place.Line);
}

// A separator is added only once something stands before it: an empty first part leaves no leading
// separator, while an empty last part leaves a trailing one.
std::u16string Join(std::initializer_list<std::u16string_view> parts, char16_t separator) {
  std::u16string path;
  for (const std::u16string_view part : parts) {
    if (!path.empty()) path.push_back(separator);
    path.append(part);
  }
  return path;
}

// One unit per kind, so that a key tells the kinds apart.
char16_t KindMark(MissingKind kind) {
  switch (kind) {
    case MissingKind::Path:
      return u'P';
    case MissingKind::Service:
      return u'S';
    case MissingKind::Consist:
      return u'C';
    case MissingKind::Engine:
      return u'E';
    case MissingKind::Wagon:
      break;
  }
  return u'W';
}

}  // namespace

std::u16string ItemKey(const MissingItem& item) {
  std::u16string key;
  // The 4 extra units are the kind, the folder flag and the two halves of the folder's length.
  key.reserve(item.Folder.size() + item.File.size() + 4);
  key.push_back(KindMark(item.Kind));
  key.push_back(item.FolderMissing ? u'1' : u'0');
  // The folder's length tells where it ends: a name read from a file may
  // hold any character, a NUL too.
  key.push_back(static_cast<char16_t>(item.Folder.size() >> 16));
  // The length is split into two 16-bit units: 70000 becomes 1 and 4464. It keeps folder "ab" with
  // file "c" apart from folder "a" with file "bc", whose joined text is the same.
  key.push_back(static_cast<char16_t>(item.Folder.size() & 0xFFFF));
  key.append(FoldCase(item.Folder));
  key.append(FoldCase(item.File));
  return key;
}

std::u16string InstallationItemKey(const MissingItem& item, std::u16string_view routePlace,
                                   std::u16string_view trainsPlace) {
  const bool ofRoute = item.Kind == MissingKind::Path || item.Kind == MissingKind::Service;
  // Only paths and services are tied to their route, so a wagon missed by two routes that share
  // one TRAINS folder gets one key.
  std::u16string key(ofRoute ? routePlace : trainsPlace);
  key.push_back(u'\0');
  key += ItemKey(item);
  return key;
}

std::u16string ItemFolder(MissingKind kind, std::u16string_view folder, std::u16string_view route, char16_t separator) {
  switch (kind) {
    case MissingKind::Path:
      return Join({folders::Routes, route, folders::Paths}, separator);
    case MissingKind::Service:
      return Join({folders::Routes, route, folders::Services}, separator);
    case MissingKind::Consist:
      return Join({folders::Trains, folders::Consists}, separator);
    case MissingKind::Engine:
    case MissingKind::Wagon:
      break;
  }
  // Engines and wagons arrive here, the only kinds for which the folder argument is used.
  return Join({folders::Trains, folders::Trainset, folder}, separator);
}

std::u16string ItemPath(MissingKind kind, std::u16string_view folder, std::u16string_view file,
                        std::u16string_view route, char16_t separator) {
  return Join({ItemFolder(kind, folder, route, separator), file}, separator);
}

std::u16string ItemFolder(const MissingItem& item, std::u16string_view route, char16_t separator) {
  return ItemFolder(item.Kind, item.Folder, route, separator);
}

std::u16string ItemPath(const MissingItem& item, std::u16string_view route, char16_t separator) {
  return ItemPath(item.Kind, item.Folder, item.File, route, separator);
}

void ItemNotes::NoteUnreadable(MissingItem item) {
  if (unreadable_ == nullptr) return;
  // The key is built and inserted before the item is moved from. A repeat is dropped whole, its
  // places included.
  if (unread_.insert(ItemKey(item)).second) unreadable_->push_back(std::move(item));
}

void ItemNotes::NoteMissing(MissingItem item) {
  const auto [at, added] = noted_.try_emplace(ItemKey(item));
  if (added) {
    // An index is kept rather than a pointer, because the list may move its elements as it grows.
    // Taken before the push, it is the new item's position.
    at->second.Index = missing_.size();
    at->second.Consists.insert(item.Consists.begin(), item.Consists.end());
    // The sets are filled from the item while it still holds its lists; the move below empties it.
    for (const NamedAt& place : item.Places) at->second.Places.insert(PlaceKey(place));
    missing_.push_back(std::move(item));
  } else {
    MissingItem& noted = missing_[at->second.Index];
    // The item first met stays in the list with its own spelling; a repeat adds only the consists
    // and places not yet gathered.
    GatherConsists(noted, item, at->second.Consists);
    for (NamedAt& place : item.Places) {
      if (at->second.Places.insert(PlaceKey(place)).second) noted.Places.push_back(std::move(place));
    }
  }
}

void GatherConsists(MissingItem& into, const MissingItem& from, std::unordered_set<std::u16string>& gathered) {
  for (const std::u16string& consist : from.Consists) {
    if (gathered.insert(consist).second) into.Consists.push_back(consist);
  }
  // Once true it stays true, whichever note brought it.
  into.InLooseConsist = into.InLooseConsist || from.InLooseConsist;
}

std::optional<std::uint32_t> RouteCars::Number(const CarSeen& car) {
  // The names come from files, so both are checked before they become parts of a path.
  if (!IsSafeName(car.Folder) || !IsSafeName(car.File)) return std::nullopt;
  std::u16string built = Join({folders::Trains, folders::Trainset, car.Folder, car.File}, u'/');
  std::optional<std::u16string> path = NormaliseStockPath(built);
  if (!path) return std::nullopt;
  // The number is the size of List before the push, so it is also the car's index there: the first
  // car gets 0, the next new one 1. List must therefore never be reordered or shortened on its
  // own.
  const auto [at, added] = numbers_.try_emplace(FoldCase(*path), static_cast<std::uint32_t>(List.size()));
  // The map holds the case-folded path, while List keeps the spelling first met.
  if (added) List.push_back({std::move(*path), nullptr});
  return at->second;
}

void TrainCarNotes::NoteCar(const CarSeen& car) {
  // Repeats are kept: a train naming one wagon three times gets three entries with the same
  // number, each with its own line. A car without a number is left out.
  if (const std::optional<std::uint32_t> number = route_.Number(car)) cars_.push_back({*number, car.Line});
}

}  // namespace norwelt
