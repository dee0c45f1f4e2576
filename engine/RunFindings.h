// What a run found, as data: each activity with the files it misses, for
// the programs that give the whole answer at once rather than a prompt at
// a time. The checks note it as they go; it lasts until the next run.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace norwelt {

enum class MissingKind { Path, Service, Consist, Engine, Wagon };

// A file the activity needs and that is not there.
struct MissingItem {
  MissingItem(MissingKind kind, std::u16string_view folder, std::u16string_view file, bool folderMissing = false)
      : Kind(kind), Folder(folder), File(file), FolderMissing(folderMissing) {}

  MissingKind Kind = MissingKind::Path;
  // The rolling-stock folder's name for an engine or a wagon; empty for the
  // others, whose folder the kind tells.
  std::u16string Folder;
  std::u16string File;
  // For an engine or a wagon: its whole folder is missing, not only the file.
  bool FolderMissing = false;
  bool operator==(const MissingItem&) const = default;
};

struct ActivityFindings {
  std::u16string File;
  // The full name from the activity's "Name" line, without its quotes.
  std::u16string Name;
  bool Readable = true;
  bool Renamed = false;
  // Each once, in the order the run met them.
  std::vector<MissingItem> Missing;

  bool Playable() const { return Readable && Missing.empty(); }
};

// What makes two missing items of one activity the same item, noted once:
// items with equal keys are the same. The one place that says so.
std::u16string SameItemKey(const MissingItem& item);

struct RunFindings {
  // False when the route had no ACTIVITIES folder that could be listed.
  bool ActivitiesListed = false;
  // The activity files the run set out to check.
  std::size_t ActivityCount = 0;
  std::vector<ActivityFindings> Activities;

  // Notes a missing item for the activity being checked (the last one),
  // unless it has been noted for it already. One activity may name hundreds
  // of thousands: each is looked up by its key, in constant time.
  void NoteMissing(MissingItem item);

 private:
  // The keys of the items noted for the activity Activities[keyed_ - 1].
  std::unordered_set<std::u16string> keys_;
  std::size_t keyed_ = 0;
};

}  // namespace norwelt
