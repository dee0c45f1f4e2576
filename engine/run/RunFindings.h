// What a run found, as data: each activity with the files it misses and,
// when the run checks them, each Open Rails timetable with its trains and
// what each one misses, for the programs that give the whole answer at
// once rather than a prompt at a time. The checks note it as they go, each
// into the target it is handed; it lasts until the next run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/run/RouteLayout.h"
#include "engine/stock/CarReport.h"
#include "engine/stock/TrainStart.h"

namespace norwelt {

enum class MissingKind { Path, Service, Consist, Engine, Wagon };

// Where a file's name was read: the file that names it (an activity, a
// service, a consist, a timetable, a pool file), as the run found it, and
// the line, from 1.
// The file's path is shared by every place of it: a consist that names
// hundreds of cars, a timetable of many trains.
struct NamedAt {
  std::shared_ptr<const std::u16string> File;
  std::size_t Line = 0;
};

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
  // Each place that names it, once, in the order met.
  std::vector<NamedAt> Places;
};

// Two notes name the same missing item when their kind and whether the
// folder is missing agree, and their folder and file names are equal once
// letter case is set aside, as the simulator's file system takes names:
// the same key.
std::u16string ItemKey(const MissingItem& item);
// Across the routes of one installation: a path or a service belongs to its
// route, the rest lies in the TRAINS folder that the simulator's routes
// share. Two notes name the same item of the installation when they have
// one ItemKey and were found in the same route folder, or for the others
// below the same TRAINS folder: the same key. `routePlace` and
// `trainsPlace` tell those folders apart, the same text for one folder
// however it was reached.
std::u16string InstallationItemKey(const MissingItem& item, std::u16string_view routePlace,
                                   std::u16string_view trainsPlace);

// The folder that should hold the item, under the simulator's root, joined
// with `separator`: ROUTES\route\PATHS, TRAINS\CONSISTS, TRAINS\TRAINSET\folder.
std::u16string ItemFolder(const MissingItem& item, std::u16string_view route, char16_t separator);
// The same with the item's file name.
std::u16string ItemPath(const MissingItem& item, std::u16string_view route, char16_t separator);
// The same for a file of that kind, in that rolling-stock folder for an
// engine or a wagon, whether it is missing or not.
std::u16string ItemFolder(MissingKind kind, std::u16string_view folder, std::u16string_view route, char16_t separator);
std::u16string ItemPath(MissingKind kind, std::u16string_view folder, std::u16string_view file,
                        std::u16string_view route, char16_t separator);
// Adds to `into` the consists of `from` that it lacks, for the same item.
// `gathered` holds the names of into's consists: whoever gathers keeps it
// beside the item, so that each consist is looked for in constant time,
// however many name the item.
void GatherConsists(MissingItem& into, const MissingItem& from, std::unordered_set<std::u16string>& gathered);

// An engine or a wagon that a consist of the train being checked names (or
// a loose consist of the activity), found or not: its TRAINSET folder and
// file as named, and its line in the consist file, which gives the train's
// order (a consist's engines and wagons are read in two passes). Its names
// are valid for the call that hands it over.
struct CarSeen {
  MissingKind Kind = MissingKind::Engine;  // Engine or Wagon
  std::u16string_view Folder;
  std::u16string_view File;
  std::uint32_t Line = 0;
};

// A car of a train: its number among the route's cars (RouteCars), and its
// line in its consist.
struct CarPlace {
  std::uint32_t Car = 0;
  std::uint32_t Line = 0;
};

// A car that the route's trains use, once however many name it.
struct RouteCar {
  // Below the simulator's root with "/": TRAINS/TRAINSET/<folder>/<file>.
  std::u16string File;
  // What Open Rails makes of it, once the run's cars' part has followed it.
  std::shared_ptr<const CarReport> Report;
};

// The route's cars, each once (its path, letter case aside), numbered in
// the order met.
class RouteCars {
 public:
  // The car's number; nothing for a name that cannot be looked up (it is
  // missing, and said so, anyway).
  std::optional<std::uint32_t> Number(const CarSeen& car);
  std::vector<RouteCar> List;

 private:
  std::unordered_map<std::u16string, std::uint32_t> numbers_;
};

// A train of an activity as Open Rails builds it: the player's, a traffic
// service's, or the activity's loose consists; its cars as noted.
struct ActivityTrain {
  TrainRole Role = TrainRole::Player;
  // The service file, empty for the loose consists.
  std::u16string Service;
  std::vector<CarPlace> Cars;
};

// What Open Rails makes of the cars of an activity or a timetable's train,
// once the run has followed them (Outcomes.h says what it makes of them).
struct StockFindings {
  bool Followed = false;
  // Whether the player's train of an activity starts; a timetable's train
  // is traffic until the timetable starts, and always "starts" here.
  TrainStart Start = TrainStart::Starts;
  // What the player meets, each with the cars (numbers among the route's)
  // that give it, in the order of Consequence.
  std::vector<TrainEffect> Effects;
  // The traffic trains Open Rails removes, every car left out: an
  // activity's by their service files, a timetable's train by its name.
  std::vector<std::u16string> Removed;
  // The cars whose account may lack something (a file that could not be read).
  std::vector<std::uint32_t> Unverified;

  bool Degraded() const { return !Effects.empty() || !Removed.empty(); }
};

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
  // For an activity renamed to .old and found playable again: given back
  // its .act name (a restore asked for), or why not.
  bool Restored = false;
  RenameFailure NotRestored = RenameFailure::None;
  // Each once, in the order the run met them.
  std::vector<MissingItem> Missing;
  // The services and consists it needs that are there but could not be
  // read (compressed, too large, no right to read): what they name was not
  // checked. Each once, in the order met.
  std::vector<MissingItem> Unreadable;
  // Its trains' cars, when the run notes them (norwelt-check's cars' part).
  std::vector<ActivityTrain> Trains;
  StockFindings Stock;
};

struct TrainFindings {
  // The column's header, as the timetable writes it.
  std::u16string Name;
  bool Static = false;
  // Its #path cell, or #consist cell, names nothing.
  bool NoPath = false;
  bool NoConsist = false;
  // What Open Rails drops of the #consist cell, from the "$" word on that
  // is not "$reverse"; its consists are not needed.
  std::u16string DroppedConsists;
  // Paths, consists, engines and wagons, the paths of its commands and of
  // its pools: each once, in the order the run met them.
  std::vector<MissingItem> Missing;
  // The trains and pools its commands name that do not exist, as written.
  std::vector<std::u16string> UnknownTrains;
  std::vector<std::u16string> UnknownPools;
  // The consists it needs that are there but could not be read.
  std::vector<MissingItem> Unreadable;
  // Open Rails leaves it out: its start time cannot be read.
  bool StartUnreadable = false;
  // The pool its own #start takes it from ("$pool=") does not exist, or is
  // no pool Open Rails takes: it cannot start as the player's train.
  bool UnknownStartPool = false;
  // Why the Open Rails menu cannot start it, or nothing: said, but the
  // train is no less playable.
  std::u16string MenuStart;
  // Its cars, when the run notes them, and what Open Rails makes of them.
  std::vector<CarPlace> Cars;
  StockFindings Stock;
};

struct TimetableFindings {
  std::u16string File;
  // The text by which other timetables name this one's trains.
  std::u16string Description;
  bool Readable = true;
  // Its first character is none of Open Rails' separators.
  bool BadSeparator = false;
  // Of "#path", "#consist" and "#start", the rows it lacks: Open Rails
  // cannot run it. Its trains are then not checked.
  std::vector<std::u16string> MissingRows;
  // Why Open Rails, reading it, stops with an error and cannot run it
  // (a short row, a command without its value, a pool file of its folder
  // that it cannot read, no train to drive...): each as the report says it.
  std::vector<std::u16string> CannotRun;
  // What Open Rails reads otherwise than the file seems to say (bytes that
  // are no UTF-8), said without making it unplayable.
  std::vector<std::u16string> Warnings;
  std::vector<TrainFindings> Trains;

  // Open Rails can run it.
  bool Runnable() const { return Readable && !BadSeparator && MissingRows.empty() && CannotRun.empty(); }
};

// A group file, with the timetable files it lists that are not there.
struct TimetableGroupFindings {
  std::u16string File;
  bool Readable = true;
  std::vector<std::u16string> MissingFiles;
  // Why Open Rails cannot run the group though its files are there: a
  // listed file it cannot read or run, no timetable with a train to drive.
  std::vector<std::u16string> CannotRun;
};

struct PoolFindings {
  std::u16string Name;
  // Its storage and access paths that are missing.
  std::vector<MissingItem> Missing;
  // Why Open Rails takes no pool of it whatever files are there, or nothing.
  std::u16string Invalid;
};

struct PoolFileFindings {
  std::u16string File;
  bool Readable = true;
  bool BadSeparator = false;
  // Where reading it stops with an error, so that no timetable of the
  // folder can be run, or nothing.
  std::u16string Fault;
  std::vector<PoolFindings> Pools;
};

// The counts of the timetables' part of a run.
struct TimetableTally {
  std::uint64_t Timetables = 0;
  std::uint64_t Trains = 0;
  std::uint64_t Paths = 0;
  std::uint64_t Consists = 0;
  std::uint64_t Locomotives = 0;
  std::uint64_t Wagons = 0;
};

struct RunFindings {
  // False when the route had no ACTIVITIES folder that could be listed.
  bool ActivitiesListed = false;
  // The activity files the run set out to check.
  std::size_t ActivityCount = 0;
  std::vector<ActivityFindings> Activities;

  // The run checked the activities renamed to .old too (their own part,
  // after the timetables'), each as an activity.
  bool OldActivitiesChecked = false;
  std::vector<ActivityFindings> OldActivities;

  // The run looked for the route's timetables (ACTIVITIES\OpenRails).
  bool TimetablesChecked = false;
  // That folder is there but could not be listed: its timetables were not checked.
  bool TimetablesUnlisted = false;
  std::vector<TimetableFindings> Timetables;
  std::vector<TimetableGroupFindings> TimetableGroups;
  std::vector<PoolFileFindings> PoolFiles;
  TimetableTally TimetableCounts;

  // The cars of every train, when the run notes them; StockChecked once
  // the cars' part has followed them.
  RouteCars Cars;
  bool StockChecked = false;
};

// Where a check notes what it finds: the lists of the one activity, train
// or pool it is checking, which its caller hands it. A check writes to the
// target it is handed and to no other.
class FindingsTarget {
 public:
  virtual ~FindingsTarget() = default;
  // A file needed that is not there.
  virtual void NoteMissing(MissingItem item) = 0;
  // A file needed that is there but could not be read: what it names was
  // not checked.
  virtual void NoteUnreadable(MissingItem item) = 0;
  // An engine or a wagon of the train being checked, found or not: kept
  // by the targets that keep a train's cars, passed on by those that hand
  // on, let go by the others.
  virtual void NoteCar(const CarSeen& car) = 0;
};

// A target that hands each item on with the place that names it, unless a
// check nearer the name has said where already: the caller that reads the
// line naming a file wraps the target it hands the check of that file.
class NamedHere final : public FindingsTarget {
 public:
  NamedHere(FindingsTarget& inner, std::shared_ptr<const std::u16string> file, std::size_t line)
      : inner_(inner), file_(std::move(file)), line_(line) {}
  void NoteMissing(MissingItem item) override { inner_.NoteMissing(Placed(std::move(item))); }
  void NoteUnreadable(MissingItem item) override { inner_.NoteUnreadable(Placed(std::move(item))); }
  void NoteCar(const CarSeen& car) override { inner_.NoteCar(car); }

 private:
  MissingItem Placed(MissingItem item) const {
    if (item.Places.empty()) item.Places.push_back({file_, line_});
    return item;
  }
  FindingsTarget& inner_;
  std::shared_ptr<const std::u16string> file_;
  std::size_t line_;
};

// The target of one activity's, train's or pool's lists: each item once
// (ItemKey), in the order met, the consists and places that name one item
// gathered.
// Its lists outlive it.
class ItemNotes final : public FindingsTarget {
 public:
  // Without a list for them (a pool's paths), unreadable files are not kept.
  ItemNotes(std::vector<MissingItem>& missing, std::vector<MissingItem>* unreadable)
      : missing_(missing), unreadable_(unreadable) {}
  void NoteMissing(MissingItem item) override;
  void NoteUnreadable(MissingItem item) override;
  // Its lists hold no cars.
  void NoteCar(const CarSeen&) override {}

 private:
  std::vector<MissingItem>& missing_;
  std::vector<MissingItem>* unreadable_;
  // Each missing item by key: where it is in its list, and the consists it
  // names; the unreadable ones' keys.
  struct Noted {
    std::size_t Index = 0;
    std::unordered_set<std::u16string> Consists;
    // By the hash of the place's path and line.
    std::unordered_set<std::uint64_t> Places;
  };
  std::unordered_map<std::u16string, Noted> noted_;
  std::unordered_set<std::u16string> unread_;
};

// The target of one train's cars: each car it names goes into `cars`
// (numbered among the route's), its missing and unreadable files to `inner`.
class TrainCarNotes final : public FindingsTarget {
 public:
  TrainCarNotes(FindingsTarget& inner, RouteCars& route, std::vector<CarPlace>& cars)
      : inner_(inner), route_(route), cars_(cars) {}
  void NoteMissing(MissingItem item) override { inner_.NoteMissing(std::move(item)); }
  void NoteUnreadable(MissingItem item) override { inner_.NoteUnreadable(std::move(item)); }
  void NoteCar(const CarSeen& car) override;

 private:
  FindingsTarget& inner_;
  RouteCars& route_;
  std::vector<CarPlace>& cars_;
};

}  // namespace norwelt
