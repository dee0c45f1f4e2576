// What a run found, as data: each activity with the files it misses, for
// the programs that give the whole answer at once rather than a prompt at
// a time. The checks note it as they go; it lasts until the next run.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // For an engine or a wagon: the consist files that name it, and whether
  // a loose consist of the activity does, in the order met.
  std::vector<std::u16string> Consists;
  bool InLooseConsist = false;
};

// Two notes name the same missing item when their kind and whether the
// folder is missing agree, and their folder and file names are equal once
// letter case is set aside, as the simulator's file system takes names:
// the same key.
std::u16string ItemKey(const MissingItem& item);

// The folder that should hold the item, under the simulator's root, joined
// with `separator`: ROUTES\route\PATHS, TRAINS\CONSISTS, TRAINS\TRAINSET\folder.
std::u16string ItemFolder(const MissingItem& item, std::u16string_view route, char16_t separator);
// The same with the item's file name.
std::u16string ItemPath(const MissingItem& item, std::u16string_view route, char16_t separator);
// Adds to `into` the consists of `from` that it lacks, for the same item.
void GatherConsists(MissingItem& into, const MissingItem& from);

// Why an activity whose rename was asked for was not renamed.
enum class RenameFailure {
  None,
  TargetExists,  // a file or folder of the new name is there, in some letter case
  Denied,        // the system refused: no right to write there, or read-only
  Failed,        // another error of the system
  // The report could no longer be written, and the run renames nothing
  // that its report would not tell (CheckRun::RenamesNeedReport).
  ReportNotWritable,
};

struct ActivityFindings {
  std::u16string File;
  // The full name from the activity's "Name" line, without its quotes.
  std::u16string Name;
  bool Readable = true;
  bool Renamed = false;
  RenameFailure NotRenamed = RenameFailure::None;
  // Each once, in the order the run met them.
  std::vector<MissingItem> Missing;
  // The services and consists it needs that are there but could not be
  // read (compressed, too large, no right to read): what they name was not
  // checked. Each once, in the order met.
  std::vector<MissingItem> Unreadable;

  // Nothing it needs is missing, and all of it could be checked.
  bool Playable() const { return Readable && Missing.empty() && Unreadable.empty(); }
  // Nothing found missing, but not everything could be checked: not known to be playable.
  bool Unverified() const { return Readable && Missing.empty() && !Unreadable.empty(); }
};

struct RunFindings {
  // False when the route had no ACTIVITIES folder that could be listed.
  bool ActivitiesListed = false;
  // The activity files the run set out to check.
  std::size_t ActivityCount = 0;
  std::vector<ActivityFindings> Activities;

  // The findings of the activity file that the run begins to check.
  ActivityFindings& BeginActivity(std::u16string_view file);
  // Notes a missing item for the activity being checked, once; the
  // consists that name it are gathered.
  void NoteMissing(MissingItem item);
  // Notes a file the activity needs that is there but could not be read, once.
  void NoteUnreadable(MissingItem item);

 private:
  // The current activity's missing items by key.
  std::unordered_map<std::u16string, std::size_t> noted_;
  // The keys of its unreadable files.
  std::unordered_set<std::u16string> unread_;
};

}  // namespace norwelt
