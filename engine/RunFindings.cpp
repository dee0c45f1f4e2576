// Noting what a run found, and where each missing item belongs.
#include "RunFindings.h"

#include <algorithm>

#include "Names.h"
#include "RouteLayout.h"

namespace norwelt {
namespace {

// The separator goes in only once the path has text, so leading empty parts leave none; an empty
// part later on still gets its separator.
std::u16string Join(std::initializer_list<std::u16string_view> parts, char16_t separator) {
  std::u16string path;
  for (const std::u16string_view part : parts) {
    if (!path.empty()) path.push_back(separator);
    path.append(part);
  }
  return path;
}

}  // namespace

std::u16string ItemKey(const MissingItem& item) {
  std::u16string key;
  key.reserve(item.Folder.size() + item.File.size() + 4);
  // Kind and flag take one character each and the folder's length two, the 4 reserved above. An
  // engine whose folder is missing starts with "31".
  key.push_back(static_cast<char16_t>(u'0' + static_cast<int>(item.Kind)));
  key.push_back(item.FolderMissing ? u'1' : u'0');
  // The folder's length tells where it ends: a name read from a file may
  // hold any character, a NUL too.
  key.push_back(static_cast<char16_t>(item.Folder.size() >> 16));
  // Without the length, folder "AB" with file "C" and folder "A" with file "BC" would share a key.
  key.push_back(static_cast<char16_t>(item.Folder.size() & 0xFFFF));
  key.append(FoldCase(item.Folder));
  key.append(FoldCase(item.File));
  return key;
}

std::u16string ItemFolder(const MissingItem& item, std::u16string_view route, char16_t separator) {
  switch (item.Kind) {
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
  // Engines and wagons share this tree, and the route plays no part.
  return Join({folders::Trains, folders::Trainset, item.Folder}, separator);
}

std::u16string ItemPath(const MissingItem& item, std::u16string_view route, char16_t separator) {
  return Join({ItemFolder(item, route, separator), item.File}, separator);
}

// Both key sets start afresh, since the indexes in noted_ count into the previous activity's
// Missing. The returned reference holds only until Activities grows again.
ActivityFindings& RunFindings::BeginActivity(std::u16string_view file) {
  noted_.clear();
  unread_.clear();
  ActivityFindings& activity = Activities.emplace_back();
  activity.File = file;
  return activity;
}

void RunFindings::NoteUnreadable(MissingItem item) {
  if (Activities.empty()) return;
  std::vector<MissingItem>& unreadable = Activities.back().Unreadable;
  if (unread_.insert(ItemKey(item)).second) unreadable.push_back(std::move(item));
}

void GatherConsists(MissingItem& into, const MissingItem& from) {
  for (const std::u16string& consist : from.Consists) {
    // Names are compared exactly here, letter case included.
    if (std::find(into.Consists.begin(), into.Consists.end(), consist) == into.Consists.end()) {
      into.Consists.push_back(consist);
    }
  }
  into.InLooseConsist = into.InLooseConsist || from.InLooseConsist;
}

void RunFindings::NoteMissing(MissingItem item) {
  if (Activities.empty()) return;
  std::vector<MissingItem>& missing = Activities.back().Missing;
  // The size before the push is the index the item will get: 2 for the third. A known key keeps
  // its first index.
  const auto [at, added] = noted_.emplace(ItemKey(item), missing.size());
  if (added) {
    missing.push_back(std::move(item));
  } else {
    GatherConsists(missing[at->second], item);
  }
}

}  // namespace norwelt
