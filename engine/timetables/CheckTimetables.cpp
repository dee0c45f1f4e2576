// The timetables' part of a run: the files of ACTIVITIES\OpenRails read
// once each, as Open Rails' StreamReader decodes them, then the pool files
// in the order Open Rails reads them, the timetables with each of their
// trains and the group files, in name order, and the counts of the part.
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/activities/CheckSupport.h"
#include "engine/activities/Checks.h"
#include "engine/files/NameShapes.h"
#include "engine/files/Names.h"
#include "engine/files/TextCodec.h"
#include "engine/timetables/CheckReplay.h"
#include "engine/timetables/CheckTimetables.h"
#include "engine/timetables/TimetableCells.h"
#include "engine/timetables/TimetableReader.h"

namespace norwelt {
namespace {

enum class FileKind { Timetable, Group, Pool, Turntable, Other };

struct KindOfName {
  FileKind Kind = FileKind::Other;
  // "_or" before "-or": Open Rails lists "*.pool_or" first, then "*.pool-or".
  bool Dash = false;
};

KindOfName KindOfFile(std::u16string_view name) {
  const std::u16string folded = FoldCase(name);
  for (const auto& [stem, kind] : {std::pair{u".TIMETABLE", FileKind::Timetable}, {u".TIMETABLELIST", FileKind::Group},
                                   {u".POOL", FileKind::Pool}, {u".TURNTABLE", FileKind::Turntable}}) {
    for (const bool dash : {false, true}) {
      if (folded.ends_with(std::u16string(stem) + (dash ? u"-OR" : u"_OR"))) return {kind, dash};
    }
  }
  return {};
}

// A file of the folder as it was read, before it is reported.
template <typename Content>
struct ReadFile {
  std::u16string Name;
  std::u16string Path;
  ReadStatus Status = ReadStatus::Ok;
  bool Utf16WithoutMark = false;
  bool InvalidUtf8 = false;
  Content Data;
};

// A file read as Open Rails reads it.
ReadStatus ReadOpenRailsText(FileSystem& files, const std::u16string& path, std::string& bytes,
                             StreamReaderText& text) {
  const ReadStatus status = files.ReadAll(path, bytes);
  if (status == ReadStatus::Ok) DecodeAsStreamReader(bytes, text);
  // A large file's bytes are let go of once decoded.
  if (bytes.capacity() > (std::size_t{1} << 20)) {
    std::string().swap(bytes);
  } else {
    bytes.clear();
  }
  return status;
}

template <typename Content, typename Read>
std::vector<ReadFile<Content>> ReadAllOf(FileSystem& files, const std::u16string& folder,
                                        const std::vector<std::u16string>& names, Read read) {
  std::vector<ReadFile<Content>> read_files;
  std::string bytes;
  StreamReaderText text;
  for (const std::u16string& name : names) {
    ReadFile<Content>& file = read_files.emplace_back();
    file.Name = name;
    file.Path = JoinPath(folder, name);
    file.Status = ReadOpenRailsText(files, file.Path, bytes, text);
    if (file.Status != ReadStatus::Ok) continue;
    file.Utf16WithoutMark = text.Utf16WithoutMark;
    file.InvalidUtf8 = text.InvalidUtf8;
    file.Data = read(std::move(text.Text));
  }
  return read_files;
}

// The description by which a timetable's trains are named: its #comment
// cell, or the file's name without its extension.
std::u16string DescriptionOf(const ReadFile<Timetable>& file) {
  if (const std::optional<std::u16string_view> cell = file.Data.DescriptionCell()) return std::u16string(*cell);
  return std::u16string(SplitExtension(file.Name).Stem);
}

// The pool Open Rails takes by a name: of the pools that it would take
// with their files there, the first one that has them all, otherwise the
// first one, whose missing paths each train naming it then needs.
struct PoolChoice {
  std::size_t File = 0, Pool = 0;
  bool Complete = false;
  bool Turntable = false;
};

// The trains that commands may name: the trains Open Rails builds (files
// set aside), by "name:description", each with the timetables it belongs
// to. A command names those of its own timetable, and those of any
// timetable that a group lists with it: the trains loaded together.
class TrainIndex {
 public:
  TrainIndex(const std::vector<ReadFile<Timetable>>& timetables, const std::vector<std::u16string>& descriptions,
             const std::vector<std::vector<std::size_t>>& groupsOf)
      : groupsOf_(groupsOf) {
    for (std::size_t i = 0; i < timetables.size(); ++i) {
      const ReadFile<Timetable>& file = timetables[i];
      if (file.Status != ReadStatus::Ok || !file.Data.GivesTrains()) continue;
      for (const TimetableTrain& train : file.Data.Trains) {
        if (!TrainBuilds(file.Data, train)) continue;
        const std::u16string name = TrainFullName(file.Data, train, descriptions[i]);
        // A static train's name without ":" is matched by no command.
        if (name.find(u':') != std::u16string::npos) names_[FoldCase(name)].push_back(i);
      }
    }
  }

  bool Loaded(std::size_t from, std::u16string_view name) const {
    const auto found = names_.find(FoldCase(name));
    if (found == names_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&](std::size_t of) {
      if (of == from) return true;
      const std::vector<std::size_t>& a = groupsOf_[from];
      const std::vector<std::size_t>& b = groupsOf_[of];
      return std::find_first_of(a.begin(), a.end(), b.begin(), b.end()) != a.end();
    });
  }

 private:
  std::unordered_map<std::u16string, std::vector<std::size_t>> names_;
  const std::vector<std::vector<std::size_t>>& groupsOf_;
};

// The part's state: the folder, what was read, the pools by name, what
// makes every timetable of the folder fail, and the checks said once and
// again.
struct TimetablePart {
  CheckRun& Run;
  std::u16string Folder;
  std::vector<ReadFile<PoolFile>> PoolFiles;
  std::vector<bool> Turntables;
  std::vector<ReadFile<Timetable>> Timetables;
  std::vector<std::u16string> Descriptions;
  std::vector<ReadFile<TimetableGroup>> Groups;
  // For each timetable, the groups that list it.
  std::vector<std::vector<std::size_t>> GroupsOf;
  std::unordered_map<std::u16string, PoolChoice> Pools;
  std::vector<std::u16string> FolderFaults;
  // For each timetable, whether reading it stops Open Rails with an error of its own.
  std::vector<bool> Fails;
  CheckReplay Paths;
  CheckReplay Consists;
};

// The run's counts and prompts as the part needs them, given back however it ends.
class PartScope {
 public:
  explicit PartScope(CheckRun& run) : run_(run), activities_(run.Tally) {
    run_.Tally = RunTally{};
    run_.PromptsOff = true;
  }
  ~PartScope() {
    TimetableTally& counts = run_.Findings.TimetableCounts;
    counts.Paths = run_.Tally.Paths;
    counts.Consists = run_.Tally.Consists;
    counts.Locomotives = run_.Tally.Locomotives;
    counts.Wagons = run_.Tally.Wagons;
    run_.Tally = activities_;
    run_.PromptsOff = false;
  }
  PartScope(const PartScope&) = delete;
  PartScope& operator=(const PartScope&) = delete;

 private:
  CheckRun& run_;
  RunTally activities_;
};

// How deep below the simulator's root each folder that names are combined
// with lies: ROUTES\route\PATHS, TRAINS\CONSISTS, ROUTES\route\ACTIVITIES\OpenRails.
constexpr std::size_t PathsDepth = 3, ConsistsDepth = 2, TimetablesDepth = 4;

std::u16string_view Parent(std::u16string_view path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return path.substr(0, i - 1);
  }
  return {};
}

// A name in subfolders, as Path.Combine takes it (Sub\S.pat, ..\x.pat),
// looked up component by component, never leading out of the simulator's
// root; nothing when it is not there or may not be looked up.
std::optional<std::u16string> LookUpBelow(CheckRun& run, std::u16string_view base, std::size_t depth,
                                          std::u16string_view file) {
  const std::optional<RelativeName> relative = RelativeNameOf(file);
  if (!relative || relative->Up > depth) return std::nullopt;
  std::u16string path(base);
  for (std::size_t k = 0; k < relative->Up; ++k) path = Parent(path);
  for (const std::u16string& name : relative->Names) path = JoinPath(path, name);
  if (!run.Files.FileExists(path)) return std::nullopt;
  return path;
}

// One plain name, the way every other check looks it up.
bool IsPlainName(std::u16string_view name) { return name.find_first_of(u"\\/*?") == std::u16string_view::npos; }

// The path that a #path cell, a command or a pool names, said under the line that names it.
void CheckNamedPath(TimetablePart& part, FindingsTarget& findings, std::u16string_view name) {
  CheckRun& run = part.Run;
  const std::u16string file = FileNameOf(name, PathFiles.Extension);
  part.Paths.Run(run, findings, file, Field::Path, [&](FindingsTarget& recorded) {
    if (IsPlainName(name)) return CheckPathFile(run, recorded, name, file);
    run.Display.ShowField(Field::Path, file);
    ++run.Tally.Paths;
    CheckFoundPathFile(run, recorded, LookUpBelow(run, run.Layout.PathsFolder, PathsDepth, file), file);
  });
}

// A consist of a #consist cell; no service runs it.
void CheckNamedConsist(TimetablePart& part, FindingsTarget& findings, std::u16string_view name) {
  CheckRun& run = part.Run;
  const std::u16string file = FileNameOf(name, ConsistFiles.Extension);
  part.Consists.Run(run, findings, file, Field::Consist, [&](FindingsTarget& recorded) {
    std::optional<std::u16string> path;
    if (IsPlainName(name)) {
      path = LookUpFile(run, ConsistFiles, name, file);
    } else {
      run.Display.ShowField(Field::Consist, file);
      ++run.Tally.Consists;
      path = LookUpBelow(run, run.Layout.ConsistsFolder, ConsistsDepth, file);
    }
    LogMessage(run, Separator(u'-'));
    if (!path) {
      LogMessage(run, texts::TimetableConsistMissing, file);
      recorded.NoteMissing({MissingKind::Consist, {}, file});
      return;
    }
    if (LogFileDescription(run, texts::ConsistFileLabel, file, *path)) CheckConsistAt(run, recorded, {}, file, *path);
  });
}

std::u16string RowNumber(std::size_t row) { return Decimal(row + 1); }

std::u16string FaultText(const CellFault& fault, std::u16string_view train) {
  std::u16string_view kind;
  switch (fault.Kind) {
    case CellFaultKind::MissingValue: kind = texts::FaultMissingValue; break;
    case CellFaultKind::NoQualifier: kind = texts::FaultNoQualifier; break;
    case CellFaultKind::BeforeForms: kind = texts::FaultBeforeForms; break;
    case CellFaultKind::StableWithoutPath: kind = texts::FaultStableWithoutPath; break;
    case CellFaultKind::OnlyDollars: kind = texts::FaultOnlyDollars; break;
    case CellFaultKind::IllegalCharacter: kind = texts::FaultIllegalCharacter; break;
    case CellFaultKind::StaticFormsWithoutDescription: kind = texts::FaultStaticForms; break;
  }
  std::u16string text = Concat(kind, fault.Text);
  text += texts::FaultTrain;
  text += train;
  text += texts::FaultRow;
  text += RowNumber(fault.Row);
  text += u')';
  return text;
}

std::u16string ShortRowText(const Timetable& table, const ShortRow& row) {
  std::u16string text = Concat(texts::ShortRowLine, RowNumber(row.Row));
  text += texts::ShortRowEnds;
  text += Decimal(row.Column + 1);
  if (row.Train) text += Concat(texts::ShortRowTrain, table.Name(table.Trains[*row.Train]));
  return text;
}

std::u16string_view MenuText(MenuProblem problem) {
  switch (problem) {
    case MenuProblem::Unreadable: return texts::MenuUnreadable;
    case MenuProblem::NoDescription: return texts::MenuNoDescription;
    case MenuProblem::OtherDescription: return texts::MenuOtherDescription;
    case MenuProblem::ColonInDescription: return texts::MenuColonInDescription;
    case MenuProblem::ColonInName: return texts::MenuColonInName;
    case MenuProblem::Quote: return texts::MenuQuote;
    case MenuProblem::Backslash: return texts::MenuBackslash;
    case MenuProblem::Spaces: return texts::MenuSpaces;
    case MenuProblem::None: break;
  }
  return {};
}

void CannotRun(CheckRun& run, TimetableFindings& findings, std::u16string reason) {
  LogMessage(run, texts::CannotRun, reason);
  findings.CannotRun.push_back(std::move(reason));
}

void LogCommand(CheckRun& run, const CommandReference& reference) {
  std::u16string command = reference.Command;
  command += u'=';
  command += reference.Name;
  LogMessage(run, texts::TrainCommandLabel, command);
}

void CheckPoolNamed(TimetablePart& part, const CommandReference& reference, TrainFindings& findings,
                    FindingsTarget& notes) {
  CheckRun& run = part.Run;
  const auto found = part.Pools.find(FoldCase(reference.Name));
  if (found == part.Pools.end()) {
    LogMessage(run, texts::UnknownPool, reference.Name);
    findings.UnknownPools.push_back(reference.Name);
    if (reference.Pool == PoolUse::Start) findings.UnknownStartPool = true;
    return;
  }
  // A pool whose paths are missing is none to Open Rails: the train needs them.
  for (const MissingItem& item : run.Findings.PoolFiles[found->second.File].Pools[found->second.Pool].Missing) {
    LogMessage(run, texts::PoolPathMissing, item.File);
    notes.NoteMissing(item);
  }
}

// The train's findings go to the last of `ofTimetable`'s trains, added here.
void CheckTrain(TimetablePart& part, std::size_t timetable, TrainCellReader& cells, std::size_t index,
                const MenuReading& menu, TimetableFindings& ofTimetable) {
  CheckRun& run = part.Run;
  const Timetable& table = part.Timetables[timetable].Data;
  const TimetableTrain& train = table.Trains[index];
  const std::u16string name(table.Name(train));
  LogMessage(run, Separator(u'-'));
  LogMessage(run, train.Static ? texts::StaticTrainLabel : texts::TrainLabel, name);
  ++run.Findings.TimetableCounts.Trains;
  TrainFindings& findings = ofTimetable.Trains.emplace_back();
  findings.Name = name;
  findings.Static = train.Static;
  ItemNotes notes(findings.Missing, &findings.Unreadable);
  const TrainReading reading = cells.Read(index);
  // What the train's cells name, as named on their rows; its commands' on
  // the row of its header, their rows being many.
  const auto file = std::make_shared<const std::u16string>(part.Timetables[timetable].Path);
  NamedHere onPathRow(notes, file, table.PathRow + 1);
  NamedHere onConsistRow(notes, file, table.ConsistRow + 1);
  NamedHere onHeader(notes, file, 1);

  if (!reading.PathCell.empty()) LogMessage(run, texts::TrainPathLabel, reading.PathCell);
  if (reading.PathName.empty()) {
    LogMessage(run, texts::NoTrainPath);
    findings.NoPath = true;
  } else if (!HasIllegalPathCharacter(reading.PathName)) {
    CheckNamedPath(part, onPathRow, reading.PathName);
  }

  if (!reading.ConsistCell.empty()) LogMessage(run, texts::TrainConsistsLabel, reading.ConsistCell);
  if (reading.Consists.Parts.empty()) {
    LogMessage(run, texts::NoTrainConsist);
    findings.NoConsist = true;
  }
  // Its cars, when the run notes them.
  TrainCarNotes cars(onConsistRow, run.Findings.Cars, findings.Cars);
  FindingsTarget& consists = run.NotesCars ? static_cast<FindingsTarget&>(cars) : onConsistRow;
  for (const ConsistPart& consist : reading.Consists.Parts) {
    if (!HasIllegalPathCharacter(consist.Name)) CheckNamedConsist(part, consists, consist.Name);
  }
  if (!reading.Consists.Dropped.empty()) {
    LogMessage(run, texts::ConsistsDropped, reading.Consists.Dropped);
    findings.DroppedConsists = reading.Consists.Dropped;
  }
  if (reading.ReadOn && !reading.Consists.Parts.empty() && !reading.StartReadable) {
    LogMessage(run, texts::StartUnreadable, reading.StartCell);
    findings.StartUnreadable = true;
  }

  for (const CommandReference& reference : reading.References) {
    LogCommand(run, reference);
    switch (reference.Kind) {
      case ReferenceKind::Path:
        CheckNamedPath(part, onHeader, reference.Name);
        break;
      case ReferenceKind::Train:
        if (!reference.Found) {
          LogMessage(run, texts::UnknownTrain, reference.Name);
          findings.UnknownTrains.push_back(reference.Name);
        }
        break;
      case ReferenceKind::Pool:
        CheckPoolNamed(part, reference, findings, onHeader);
        break;
    }
  }
  for (const CellFault& fault : reading.Faults) CannotRun(run, ofTimetable, FaultText(fault, name));

  if (reading.Builds && !train.Static) {
    const MenuProblem problem = MenuStartProblem(table, train, menu, part.Descriptions[timetable]);
    if (problem != MenuProblem::None) {
      std::u16string why(MenuText(problem));
      if (problem == MenuProblem::Unreadable) why += RowNumber(*menu.FailedRow);
      LogMessage(run, texts::MenuCannotStart, why);
      findings.MenuStart = std::move(why);
    }
  }
}

// The file's line of name, date and size; false, once said, when it cannot be read.
bool DescribeReadFile(CheckRun& run, std::u16string_view label, const std::u16string& name, const std::u16string& path,
                      ReadStatus status) {
  if (!LogFileDescription(run, label, name, path)) return false;
  if (status == ReadStatus::Ok) return true;
  LogUnreadable(run, name);
  return false;
}

// A file without a byte-order mark that other readers take for UTF-16, or
// whose bytes are no UTF-8: what Open Rails reads is said.
template <typename Content>
void LogEncoding(CheckRun& run, const ReadFile<Content>& file) {
  if (file.Utf16WithoutMark) {
    LogMessage(run, texts::ReadAsUtf8);
  } else if (file.InvalidUtf8) {
    LogMessage(run, texts::NotUtf8);
  }
}

std::u16string PoolFaultText(const std::u16string& file, const PoolFileFault& fault) {
  std::u16string text = Concat(texts::PoolFileFaultIn, file);
  text += texts::PoolFileFaultAt;
  text += RowNumber(fault.Row);
  switch (fault.What) {
    case PoolFault::NameWithoutValue: text += texts::PoolFaultName; break;
    case PoolFault::StorageWithoutValue: text += texts::PoolFaultStorage; break;
    case PoolFault::StorageOnLastLine: text += texts::PoolFaultStorageLast; break;
    case PoolFault::RowWithoutValue: text += texts::PoolFaultValue; break;
  }
  return text;
}

void FolderFault(TimetablePart& part, PoolFileFindings& findings, std::u16string reason) {
  LogMessage(part.Run, texts::PoolFileFault, reason);
  if (findings.Fault.empty()) findings.Fault = reason;
  part.FolderFaults.push_back(std::move(reason));
}

void RegisterPool(TimetablePart& part, const Pool& pool, PoolChoice choice) {
  const std::u16string key = FoldCase(pool.Name);
  const auto [at, added] = part.Pools.emplace(key, choice);
  // A pool Open Rails would not take yet gives way to a later one it takes.
  if (!added && !at->second.Complete && choice.Complete && at->second.Turntable == choice.Turntable) at->second = choice;
}

void CheckPoolFiles(TimetablePart& part) {
  CheckRun& run = part.Run;
  // The valid pools' names, for the turntables that would take one again.
  std::unordered_map<std::u16string, bool> poolNames;
  for (std::size_t f = 0; f < part.PoolFiles.size(); ++f) {
    const ReadFile<PoolFile>& file = part.PoolFiles[f];
    LogMessage(run, Separator(u'='));
    PoolFileFindings& findings = run.Findings.PoolFiles.emplace_back();
    findings.File = file.Name;
    if (!DescribeReadFile(run, texts::PoolFileLabel, file.Name, file.Path, file.Status)) {
      findings.Readable = false;
      part.FolderFaults.push_back(Concat(texts::PoolFileUnread, file.Name));
      continue;
    }
    LogEncoding(run, file);
    if (file.Data.Separator == 0) {
      LogMessage(run, texts::BadSeparator);
      findings.BadSeparator = true;
      part.FolderFaults.push_back(Concat(texts::PoolFileUnread, file.Name));
      continue;
    }
    const std::size_t fileIndex = run.Findings.PoolFiles.size() - 1;
    for (const Pool& pool : file.Data.Pools) {
      LogMessage(run, texts::PoolLabel, pool.Name);
      const std::size_t poolIndex = findings.Pools.size();
      PoolFindings& poolFindings = findings.Pools.emplace_back();
      poolFindings.Name = pool.Name;
      ItemNotes notes(poolFindings.Missing, nullptr);
      const auto poolFile = std::make_shared<const std::u16string>(file.Path);
      if (pool.Invalid != PoolInvalid::None) {
        const std::u16string_view why = pool.Invalid == PoolInvalid::NoName ? texts::PoolNoName : texts::PoolNoAccess;
        LogMessage(run, texts::PoolNotTaken, why);
        poolFindings.Invalid = why;
      }
      for (const PoolPath& path : pool.Paths) {
        LogMessage(run, path.Storage ? texts::StoragePathLabel : texts::AccessPathLabel, path.Name);
        // A storage or access path is taken whole, as LoadPath combines it.
        if (!HasIllegalPathCharacter(path.Name)) {
          NamedHere onRow(notes, poolFile, path.Row + 1);
          CheckNamedPath(part, onRow, path.Name);
        } else if (pool.Invalid == PoolInvalid::None) {
          FolderFault(part, findings, Concat(texts::FaultIllegalCharacter, path.Name));
        }
      }
      if (pool.Invalid != PoolInvalid::None) continue;
      const bool complete = poolFindings.Missing.empty();
      const bool turntable = part.Turntables[f];
      const std::u16string key = FoldCase(pool.Name);
      if (!turntable) {
        poolNames.emplace(key, true);
      } else if (poolNames.contains(key)) {
        FolderFault(part, findings, Concat(texts::TurntableNamedLikePool, pool.Name));
      }
      RegisterPool(part, pool, PoolChoice{fileIndex, poolIndex, complete, turntable});
    }
    if (file.Data.Fault) FolderFault(part, findings, PoolFaultText(file.Name, *file.Data.Fault));
  }
}

// Whether a timetable gives Open Rails a train to drive: one it builds that is not static.
bool HasTrainToDrive(const Timetable& table) {
  return table.GivesTrains() && std::any_of(table.Trains.begin(), table.Trains.end(), [&](const TimetableTrain& t) {
           return !t.Static && TrainBuilds(table, t);
         });
}

void CheckTimetableFiles(TimetablePart& part) {
  CheckRun& run = part.Run;
  const TrainIndex trains(part.Timetables, part.Descriptions, part.GroupsOf);
  for (std::size_t i = 0; i < part.Timetables.size(); ++i) {
    const ReadFile<Timetable>& file = part.Timetables[i];
    run.Display.BeginTimetable(i + 1, part.Timetables.size(), file.Name);
    LogMessage(run, Separator(u'='));
    ++run.Findings.TimetableCounts.Timetables;
    TimetableFindings& findings = run.Findings.Timetables.emplace_back();
    findings.File = file.Name;
    if (!DescribeReadFile(run, texts::TimetableFileLabel, file.Name, file.Path, file.Status)) {
      findings.Readable = false;
      continue;
    }
    LogEncoding(run, file);
    if (file.InvalidUtf8) findings.Warnings.emplace_back(texts::NotUtf8);
    const Timetable& table = file.Data;
    if (table.Separator == 0) {
      LogMessage(run, texts::BadSeparator);
      findings.BadSeparator = true;
      continue;
    }
    if (const std::optional<std::u16string_view> description = table.DescriptionCell()) {
      if (!description->empty()) LogMessage(run, texts::TimetableDescriptionLabel, *description);
      findings.Description = *description;
    }
    for (const std::u16string_view row : table.MissingRows) {
      LogMessage(run, texts::MissingRow, row);
      findings.MissingRows.emplace_back(row);
    }
    if (!findings.MissingRows.empty()) continue;
    for (const std::u16string& fault : part.FolderFaults) CannotRun(run, findings, fault);
    if (table.FirstShortRow) CannotRun(run, findings, ShortRowText(table, *table.FirstShortRow));
    const std::size_t before = findings.CannotRun.size();

    const MenuReading menu = ReadAsMenu(table);
    TrainCellReader cells(table, part.Descriptions[i],
                          [&trains, i](std::u16string_view name) { return trains.Loaded(i, name); });
    for (std::size_t t = 0; t < table.Trains.size(); ++t) CheckTrain(part, i, cells, t, menu, findings);
    TimetableFindings& checked = run.Findings.Timetables.back();
    part.Fails[i] = table.FirstShortRow || checked.CannotRun.size() > before;
    if (!HasTrainToDrive(table)) CannotRun(run, checked, std::u16string(texts::NoTrainToDrive));
  }
}

// Whether Open Rails, running a group, can read and run a file it lists,
// and what it gives: its place among the folder's timetables, when it is
// one of them, or its own reading.
struct ListedFile {
  bool Readable = true;
  bool Runs = true;
  bool GivesTrain = false;
};

ListedFile ListedTimetable(TimetablePart& part, std::u16string_view listed, const std::u16string& path) {
  ListedFile verdict;
  for (std::size_t i = 0; i < part.Timetables.size(); ++i) {
    if (!IsPlainName(listed) || !FoldEqual(WithoutTrailingDotsAndSpaces(listed), part.Timetables[i].Name)) continue;
    const TimetableFindings& findings = part.Run.Findings.Timetables[i];
    verdict.Readable = findings.Readable && !findings.BadSeparator;
    verdict.Runs = !part.Fails[i];
    verdict.GivesTrain = verdict.Readable && HasTrainToDrive(part.Timetables[i].Data);
    return verdict;
  }
  // Another file: a pool file, the group itself, a timetable of a subfolder.
  std::string bytes;
  StreamReaderText text;
  if (ReadOpenRailsText(part.Run.Files, path, bytes, text) != ReadStatus::Ok) return {false, false, false};
  const Timetable table = ReadTimetable(std::move(text.Text));
  verdict.Readable = table.Separator != 0;
  verdict.Runs = !table.FirstShortRow;
  verdict.GivesTrain = verdict.Readable && HasTrainToDrive(table);
  return verdict;
}

void CheckGroupFiles(TimetablePart& part) {
  CheckRun& run = part.Run;
  for (const ReadFile<TimetableGroup>& file : part.Groups) {
    LogMessage(run, Separator(u'='));
    TimetableGroupFindings& findings = run.Findings.TimetableGroups.emplace_back();
    findings.File = file.Name;
    if (!DescribeReadFile(run, texts::GroupFileLabel, file.Name, file.Path, file.Status)) {
      findings.Readable = false;
      continue;
    }
    LogEncoding(run, file);
    const auto cannotRun = [&](std::u16string reason) {
      LogMessage(run, texts::GroupCannotRun, reason);
      findings.CannotRun.push_back(std::move(reason));
    };
    if (!file.Data.Description.empty()) LogMessage(run, texts::GroupDescriptionLabel, file.Data.Description);
    bool train = false;
    for (const std::u16string& listed : file.Data.Files) {
      LogMessage(run, texts::GroupTimetableLabel, listed);
      // Path.Combine throws, and the group reads no file at all.
      if (HasIllegalPathCharacter(listed)) {
        cannotRun(Concat(texts::FaultIllegalCharacter, listed));
        break;
      }
      const std::optional<std::u16string> path = IsPlainName(listed) && IsSafeName(listed)
                                                     ? std::optional(JoinPath(part.Folder, listed))
                                                     : LookUpBelow(run, part.Folder, TimetablesDepth, listed);
      if (!path || !run.Files.FileExists(*path)) {
        LogMessage(run, texts::GroupTimetableMissing, listed);
        findings.MissingFiles.push_back(listed);
        continue;
      }
      const ListedFile verdict = ListedTimetable(part, listed, *path);
      if (!verdict.Readable) {
        cannotRun(Concat(texts::GroupFileUnread, listed));
      } else if (!verdict.Runs) {
        cannotRun(Concat(texts::GroupFileNotRun, listed));
      }
      train = train || verdict.GivesTrain;
    }
    for (const std::u16string& fault : part.FolderFaults) cannotRun(fault);
    if (!train) cannotRun(std::u16string(texts::GroupNoTrainToDrive));
  }
}

// For each timetable, the groups that list it by its own name.
std::vector<std::vector<std::size_t>> GroupsOf(const TimetablePart& part) {
  std::unordered_map<std::u16string, std::size_t> timetables;
  for (std::size_t i = 0; i < part.Timetables.size(); ++i) timetables.emplace(FoldCase(part.Timetables[i].Name), i);
  std::vector<std::vector<std::size_t>> groups(part.Timetables.size());
  for (std::size_t g = 0; g < part.Groups.size(); ++g) {
    for (const std::u16string& listed : part.Groups[g].Data.Files) {
      if (!IsPlainName(listed)) continue;
      const auto found = timetables.find(FoldCase(WithoutTrailingDotsAndSpaces(listed)));
      if (found != timetables.end() && (groups[found->second].empty() || groups[found->second].back() != g)) {
        groups[found->second].push_back(g);
      }
    }
  }
  return groups;
}

void LogCounts(CheckRun& run) {
  const TimetableTally& counts = run.Findings.TimetableCounts;
  LogMessage(run, Separator(u'='));
  const std::pair<std::u16string_view, std::uint64_t> lines[] = {
      {texts::CountTimetables, counts.Timetables}, {texts::CountTrains, counts.Trains},
      {texts::CountPaths, run.Tally.Paths},         {texts::CountConsists, run.Tally.Consists},
      {texts::CountEngines, run.Tally.Locomotives}, {texts::CountWagons, run.Tally.Wagons}};
  for (const auto& [label, count] : lines) LogMessage(run, label, Concat(u" ", Decimal(count)));
}

}  // namespace

void CheckTimetables(CheckRun& run) {
  // The run's start found no report of its own at the report's name: nothing is read.
  if (run.ReportRefused) return;
  run.Findings.TimetablesChecked = true;
  if (run.Layout.SimulatorRoot.empty()) return;
  const std::u16string& folder = run.Layout.TimetablesFolder;
  const std::optional<std::vector<std::u16string>> names = run.Files.ListFiles(folder);
  if (!names) {
    // A folder there that cannot be listed is said: its timetables are not checked.
    if (run.Files.FolderExists(folder)) {
      LogMessage(run, Separator(u'='));
      LogMessage(run, texts::TimetablesHeading);
      LogMessage(run, texts::TimetablesFolderUnlisted, folder);
      run.Findings.TimetablesUnlisted = true;
      ShowReportFailure(run);
    }
    return;
  }
  std::vector<std::u16string> timetables, groups;
  // Pools, then turntables (Poolholder), "_or" before "-or", each by name.
  std::vector<std::pair<int, std::u16string>> pools;
  for (const std::u16string& name : *names) {
    const KindOfName kind = KindOfFile(name);
    switch (kind.Kind) {
      case FileKind::Timetable: timetables.push_back(name); break;
      case FileKind::Group: groups.push_back(name); break;
      case FileKind::Pool: pools.emplace_back(kind.Dash ? 1 : 0, name); break;
      case FileKind::Turntable: pools.emplace_back(kind.Dash ? 3 : 2, name); break;
      case FileKind::Other: break;
    }
  }
  if (timetables.empty() && groups.empty() && pools.empty()) return;
  std::sort(timetables.begin(), timetables.end(), NameLess);
  std::sort(groups.begin(), groups.end(), NameLess);
  std::sort(pools.begin(), pools.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : NameLess(a.second, b.second);
  });

  const PartScope scope(run);
  TimetablePart part{run, folder, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  std::vector<std::u16string> poolNames, turntableNames;
  for (const auto& [order, name] : pools) {
    (order < 2 ? poolNames : turntableNames).push_back(name);
    part.Turntables.push_back(order >= 2);
  }
  part.PoolFiles = ReadAllOf<PoolFile>(run.Files, folder, poolNames, ReadPoolFile);
  for (ReadFile<PoolFile>& file : ReadAllOf<PoolFile>(run.Files, folder, turntableNames, ReadTurntableFile)) {
    part.PoolFiles.push_back(std::move(file));
  }
  part.Timetables = ReadAllOf<Timetable>(run.Files, folder, timetables, ReadTimetable);
  part.Groups = ReadAllOf<TimetableGroup>(run.Files, folder, groups,
                                          [](std::u16string text) { return ReadTimetableGroup(text); });
  for (const ReadFile<Timetable>& file : part.Timetables) part.Descriptions.push_back(DescriptionOf(file));
  part.GroupsOf = GroupsOf(part);
  part.Fails.assign(part.Timetables.size(), false);

  LogMessage(run, Separator(u'='));
  LogMessage(run, texts::TimetablesHeading);
  LogMessage(run, part.Folder);
  CheckPoolFiles(part);
  CheckTimetableFiles(part);
  CheckGroupFiles(part);
  LogCounts(run);
  ShowReportFailure(run);
}

}  // namespace norwelt
