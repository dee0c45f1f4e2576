// Noting what a run found, and where each missing item belongs.
#include "engine/run/RunFindings.h"

#include <algorithm>

#include "engine/files/Names.h"
#include "engine/run/RouteLayout.h"

namespace norwelt {
namespace {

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
  key.push_back(static_cast<char16_t>(u'0' + static_cast<int>(item.Kind)));
  key.push_back(item.FolderMissing ? u'1' : u'0');
  // The folder's length tells where it ends: a name read from a file may
  // hold any character, a NUL too.
  key.push_back(static_cast<char16_t>(item.Folder.size() >> 16));
  key.push_back(static_cast<char16_t>(item.Folder.size() & 0xFFFF));
  key.append(FoldCase(item.Folder));
  key.append(FoldCase(item.File));
  return key;
}

std::u16string InstallationItemKey(const MissingItem& item, const RouteLayout& route) {
  const bool ofRoute = item.Kind == MissingKind::Path || item.Kind == MissingKind::Service;
  std::u16string key = FoldCase(ofRoute ? route.RouteFolder : route.TrainsFolder);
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

void RunFindings::NewTarget(Target target) {
  // clear() walks every bucket, and a large table keeps them: one target
  // of many items before many small ones would cost their product.
  if (noted_.bucket_count() > 64) {
    noted_ = {};
  } else {
    noted_.clear();
  }
  if (unread_.bucket_count() > 64) {
    unread_ = {};
  } else {
    unread_.clear();
  }
  target_ = target;
}

ActivityFindings& RunFindings::BeginActivity(std::u16string_view file) {
  NewTarget(Target::Activity);
  ActivityFindings& activity = Activities.emplace_back();
  activity.File = file;
  return activity;
}

TimetableFindings& RunFindings::BeginTimetable(std::u16string_view file) {
  NewTarget(Target::None);
  TimetableFindings& timetable = Timetables.emplace_back();
  timetable.File = file;
  return timetable;
}

TrainFindings& RunFindings::BeginTrain(std::u16string_view name) {
  NewTarget(Target::Train);
  // A train belongs to the last timetable begun.
  if (Timetables.empty()) Timetables.emplace_back();
  TrainFindings& train = Timetables.back().Trains.emplace_back();
  train.Name = name;
  return train;
}

PoolFileFindings& RunFindings::BeginPoolFile(std::u16string_view file) {
  NewTarget(Target::None);
  PoolFileFindings& pools = PoolFiles.emplace_back();
  pools.File = file;
  return pools;
}

PoolFindings& RunFindings::BeginPool(std::u16string_view name) {
  NewTarget(Target::Pool);
  if (PoolFiles.empty()) PoolFiles.emplace_back();
  PoolFindings& pool = PoolFiles.back().Pools.emplace_back();
  pool.Name = name;
  return pool;
}

bool TimetableFindings::Playable() const {
  return Runnable() && std::all_of(Trains.begin(), Trains.end(), [](const TrainFindings& t) { return t.Playable(); });
}

void RunFindings::NoteUnreadable(MissingItem item) {
  if (captureUnreadable_ != nullptr) captureUnreadable_->push_back(item);
  std::vector<MissingItem>* unreadable = TargetUnreadable();
  if (unreadable == nullptr) return;
  if (unread_.insert(ItemKey(item)).second) unreadable->push_back(std::move(item));
}

void GatherConsists(MissingItem& into, const MissingItem& from, std::unordered_set<std::u16string>& gathered) {
  for (const std::u16string& consist : from.Consists) {
    if (gathered.insert(consist).second) into.Consists.push_back(consist);
  }
  into.InLooseConsist = into.InLooseConsist || from.InLooseConsist;
}

std::vector<MissingItem>* RunFindings::TargetItems() {
  switch (target_) {
    case Target::Activity:
      return Activities.empty() ? nullptr : &Activities.back().Missing;
    case Target::Train:
      return Timetables.empty() || Timetables.back().Trains.empty() ? nullptr : &Timetables.back().Trains.back().Missing;
    case Target::Pool:
      return PoolFiles.empty() || PoolFiles.back().Pools.empty() ? nullptr : &PoolFiles.back().Pools.back().Missing;
    case Target::None:
      break;
  }
  return nullptr;
}

std::vector<MissingItem>* RunFindings::TargetUnreadable() {
  switch (target_) {
    case Target::Activity:
      return Activities.empty() ? nullptr : &Activities.back().Unreadable;
    case Target::Train:
      return Timetables.empty() || Timetables.back().Trains.empty() ? nullptr
                                                                    : &Timetables.back().Trains.back().Unreadable;
    case Target::Pool:
    case Target::None:
      break;
  }
  return nullptr;
}

void RunFindings::NoteMissing(MissingItem item) {
  if (capture_ != nullptr) capture_->push_back(item);
  std::vector<MissingItem>* target = TargetItems();
  if (target == nullptr) return;
  std::vector<MissingItem>& missing = *target;
  const auto [at, added] = noted_.try_emplace(ItemKey(item));
  if (added) {
    at->second.Index = missing.size();
    at->second.Consists.insert(item.Consists.begin(), item.Consists.end());
    missing.push_back(std::move(item));
  } else {
    GatherConsists(missing[at->second.Index], item, at->second.Consists);
  }
}

bool EverythingPlayable(const RunFindings& findings) {
  return !findings.TimetablesUnlisted &&
         std::all_of(findings.Activities.begin(), findings.Activities.end(),
                     [](const ActivityFindings& a) { return a.Playable(); }) &&
         std::all_of(findings.Timetables.begin(), findings.Timetables.end(),
                     [](const TimetableFindings& t) { return t.Playable(); }) &&
         std::all_of(findings.TimetableGroups.begin(), findings.TimetableGroups.end(),
                     [](const TimetableGroupFindings& g) { return g.Playable(); });
}

}  // namespace norwelt
