// The timetables' part of a run: the files of ACTIVITIES\OpenRails read
// once each, then the pool files, the timetables with each of their trains,
// and the group files, in name order, and the counts of the part.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/activities/CheckSupport.h"
#include "engine/activities/Checks.h"
#include "engine/files/Names.h"
#include "engine/files/TextLineReader.h"
#include "engine/timetables/CheckReplay.h"
#include "engine/timetables/CheckTimetables.h"
#include "engine/timetables/TimetableCells.h"
#include "engine/timetables/TimetableReader.h"
#include "engine/timetables/TrimCell.h"

namespace norwelt {
namespace {

// The files of ACTIVITIES\OpenRails that the part checks, by what they hold.
struct PartFiles {
  std::vector<std::u16string> Timetables;
  std::vector<std::u16string> Groups;
  std::vector<std::u16string> Pools;

  bool Empty() const { return Timetables.empty() && Groups.empty() && Pools.empty(); }
};

// Told by their extension, letter case aside; the others are left alone.
PartFiles SortedPartFiles(const std::vector<std::u16string>& names) {
  PartFiles files;
  for (const std::u16string& name : names) {
    const std::u16string folded = FoldCase(name);
    const auto endsWith = [&](std::u16string_view stem) {
      return folded.ends_with(std::u16string(stem) + u"-OR") || folded.ends_with(std::u16string(stem) + u"_OR");
    };
    if (endsWith(u".TIMETABLE")) {
      files.Timetables.push_back(name);
    } else if (endsWith(u".TIMETABLELIST")) {
      files.Groups.push_back(name);
    } else if (endsWith(u".POOL") || endsWith(u".TURNTABLE")) {
      files.Pools.push_back(name);
    }
  }
  for (std::vector<std::u16string>* kind : {&files.Timetables, &files.Groups, &files.Pools}) {
    std::sort(kind->begin(), kind->end(), NameLess);
  }
  return files;
}

// A file of the folder as it was read, before it is reported.
template <typename Content>
struct ReadFile {
  std::u16string Name;
  std::u16string Path;
  ReadStatus Status = ReadStatus::Ok;
  Content Data;
};

template <typename Content, typename Read>
std::vector<ReadFile<Content>> ReadAllOf(TextLineReader& reader, const std::u16string& folder,
                                        const std::vector<std::u16string>& names, Read read) {
  std::vector<ReadFile<Content>> files;
  std::vector<std::u16string_view> lines;
  for (const std::u16string& name : names) {
    ReadFile<Content>& file = files.emplace_back();
    file.Name = name;
    file.Path = JoinPath(folder, name);
    file.Status = reader.Open(file.Path);
    if (file.Status != ReadStatus::Ok) continue;
    lines.clear();
    while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
    file.Data = read(lines);
    reader.Close();
  }
  return files;
}

// The trains that commands may name: those of each timetable Open Rails
// can run, by name, and the timetables by their description, letter case
// set aside.
class TrainIndex {
 public:
  explicit TrainIndex(const std::vector<ReadFile<Timetable>>& timetables) : names_(timetables.size()) {
    for (std::size_t i = 0; i < timetables.size(); ++i) {
      const ReadFile<Timetable>& file = timetables[i];
      if (file.Status != ReadStatus::Ok || file.Data.Separator == 0 || !file.Data.MissingRows.empty()) continue;
      for (const TimetableTrain& train : file.Data.Trains) {
        // A static train has no name that a command could give.
        if (!train.Static) names_[i].insert(FoldCase(train.Name));
      }
      if (!file.Data.Description.empty()) byDescription_[FoldCase(file.Data.Description)].push_back(i);
    }
  }

  // A train of timetable `from` by its name, or of another by "name:description".
  bool Exists(std::size_t from, std::u16string_view reference) const {
    if (names_[from].contains(FoldCase(reference))) return true;
    const std::size_t colon = reference.find(u':');
    if (colon == std::u16string_view::npos) return false;
    const auto found = byDescription_.find(FoldCase(TrimCell(reference.substr(colon + 1))));
    if (found == byDescription_.end()) return false;
    const std::u16string name = FoldCase(TrimCell(reference.substr(0, colon)));
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](std::size_t i) { return names_[i].contains(name); });
  }

 private:
  std::vector<std::unordered_set<std::u16string>> names_;
  std::unordered_map<std::u16string, std::vector<std::size_t>> byDescription_;
};

// The part's state: the folder, what was read, the pools by name and the
// checks said once and again.
struct TimetablePart {
  CheckRun& Run;
  std::u16string Folder;
  std::vector<ReadFile<PoolFile>> PoolFiles;
  std::vector<ReadFile<Timetable>> Timetables;
  std::vector<ReadFile<TimetableGroup>> Groups;
  // Each pool's place in the run's findings: its file's and its own.
  std::unordered_map<std::u16string, std::pair<std::size_t, std::size_t>> Pools;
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

// The path that a #path cell, a command or a pool names, said under the line that names it.
void CheckNamedPath(TimetablePart& part, FindingsTarget& findings, std::u16string_view name) {
  CheckRun& run = part.Run;
  const std::u16string file = FileNameOf(name, PathFiles.Extension);
  part.Paths.Run(run, findings, file, Field::Path,
                 [&](FindingsTarget& recorded) { CheckPathFile(run, recorded, name, file); });
}

// A consist of a #consist cell; no service runs it.
void CheckNamedConsist(TimetablePart& part, FindingsTarget& findings, std::u16string_view name) {
  CheckRun& run = part.Run;
  const std::u16string file = FileNameOf(name, ConsistFiles.Extension);
  part.Consists.Run(run, findings, file, Field::Consist, [&](FindingsTarget& recorded) {
    const std::optional<std::u16string> path = LookUpFile(run, ConsistFiles, name, file);
    LogMessage(run, Separator(u'-'));
    if (!path) {
      LogMessage(run, texts::TimetableConsistMissing, file);
      recorded.NoteMissing({MissingKind::Consist, {}, file});
      return;
    }
    if (LogFileDescription(run, texts::ConsistFileLabel, file, *path)) CheckConsist(run, recorded, {}, file);
  });
}

void LogCommand(CheckRun& run, const CommandReference& reference) {
  std::u16string command = reference.Command;
  command += u'=';
  command += reference.Name;
  LogMessage(run, texts::TrainCommandLabel, command);
}

void CheckCommands(TimetablePart& part, const TrainIndex& trains, std::size_t timetable, const TimetableTrain& train,
                   TrainFindings& findings, FindingsTarget& notes) {
  CheckRun& run = part.Run;
  for (const std::u16string& cell : train.CommandCells) {
    for (const CommandReference& reference : CommandReferences(cell)) {
      LogCommand(run, reference);
      switch (reference.Kind) {
        case ReferenceKind::Path:
          CheckNamedPath(part, notes, reference.Name);
          break;
        case ReferenceKind::Train:
          if (!trains.Exists(timetable, reference.Name)) {
            LogMessage(run, texts::UnknownTrain, reference.Name);
            findings.UnknownTrains.push_back(reference.Name);
          }
          break;
        case ReferenceKind::Pool: {
          const auto found = part.Pools.find(FoldCase(reference.Name));
          if (found == part.Pools.end()) {
            LogMessage(run, texts::UnknownPool, reference.Name);
            findings.UnknownPools.push_back(reference.Name);
            break;
          }
          const auto [file, pool] = found->second;
          for (const MissingItem& item : run.Findings.PoolFiles[file].Pools[pool].Missing) {
            LogMessage(run, texts::PoolPathMissing, item.File);
            notes.NoteMissing(item);
          }
          break;
        }
      }
    }
  }
}

// The train's findings go to `findings`, which outlives the check.
void CheckTrain(TimetablePart& part, const TrainIndex& trains, std::size_t timetable, const TimetableTrain& train,
                TrainFindings& findings) {
  CheckRun& run = part.Run;
  LogMessage(run, Separator(u'-'));
  LogMessage(run, train.Static ? texts::StaticTrainLabel : texts::TrainLabel, train.Name);
  ++run.Findings.TimetableCounts.Trains;
  findings.Name = train.Name;
  findings.Static = train.Static;
  ItemNotes notes(findings.Missing, &findings.Unreadable);

  if (!train.PathCell.empty()) LogMessage(run, texts::TrainPathLabel, train.PathCell);
  const std::u16string_view path = PathNameOf(train.PathCell);
  if (!path.empty()) {
    CheckNamedPath(part, notes, path);
  } else if (!train.Static) {
    LogMessage(run, texts::NoTrainPath);
    findings.NoPath = true;
  }

  if (!train.ConsistCell.empty()) LogMessage(run, texts::TrainConsistsLabel, train.ConsistCell);
  const ConsistList consists = SplitConsists(train.ConsistCell);
  if (consists.Parts.empty()) {
    LogMessage(run, texts::NoTrainConsist);
    findings.NoConsist = true;
  }
  for (const ConsistPart& consist : consists.Parts) CheckNamedConsist(part, notes, consist.Name);
  if (!consists.Dropped.empty()) {
    LogMessage(run, texts::ConsistsDropped, consists.Dropped);
    findings.DroppedConsists = consists.Dropped;
  }

  CheckCommands(part, trains, timetable, train, findings, notes);
}

// The file's line of name, date and size; false, once said, when it cannot be read.
bool DescribeReadFile(CheckRun& run, std::u16string_view label, const std::u16string& name, const std::u16string& path,
                      ReadStatus status) {
  if (!LogFileDescription(run, label, name, path)) return false;
  if (status == ReadStatus::Ok) return true;
  LogUnreadable(run, name);
  return false;
}

void CheckPoolFiles(TimetablePart& part) {
  CheckRun& run = part.Run;
  for (const ReadFile<PoolFile>& file : part.PoolFiles) {
    LogMessage(run, Separator(u'='));
    PoolFileFindings& findings = run.Findings.PoolFiles.emplace_back();
    findings.File = file.Name;
    if (!DescribeReadFile(run, texts::PoolFileLabel, file.Name, file.Path, file.Status)) {
      findings.Readable = false;
      continue;
    }
    if (file.Data.Separator == 0) {
      LogMessage(run, texts::BadSeparator);
      findings.BadSeparator = true;
      continue;
    }
    const std::size_t fileIndex = run.Findings.PoolFiles.size() - 1;
    for (const Pool& pool : file.Data.Pools) {
      LogMessage(run, texts::PoolLabel, pool.Name);
      // Of two pools of one name, the first in name order is the one named.
      part.Pools.emplace(FoldCase(pool.Name), std::pair{fileIndex, findings.Pools.size()});
      PoolFindings& poolFindings = findings.Pools.emplace_back();
      poolFindings.Name = pool.Name;
      ItemNotes notes(poolFindings.Missing, nullptr);
      for (const PoolPath& path : pool.Paths) {
        LogMessage(run, path.Storage ? texts::StoragePathLabel : texts::AccessPathLabel, path.Name);
        const std::u16string_view name = PathNameOf(path.Name);
        if (!name.empty()) CheckNamedPath(part, notes, name);
      }
    }
  }
}

void CheckTimetableFiles(TimetablePart& part) {
  CheckRun& run = part.Run;
  const TrainIndex trains(part.Timetables);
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
    const Timetable& table = file.Data;
    if (table.Separator == 0) {
      LogMessage(run, texts::BadSeparator);
      findings.BadSeparator = true;
      continue;
    }
    if (!table.Description.empty()) LogMessage(run, texts::TimetableDescriptionLabel, table.Description);
    findings.Description = table.Description;
    for (const std::u16string_view row : table.MissingRows) {
      LogMessage(run, texts::MissingRow, row);
      findings.MissingRows.emplace_back(row);
    }
    if (!findings.MissingRows.empty()) continue;
    for (const TimetableTrain& train : table.Trains) CheckTrain(part, trains, i, train, findings.Trains.emplace_back());
  }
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
    if (!file.Data.Description.empty()) LogMessage(run, texts::GroupDescriptionLabel, file.Data.Description);
    for (const std::u16string& listed : file.Data.Files) {
      LogMessage(run, texts::GroupTimetableLabel, listed);
      // A listed name is looked up in the group's folder only: it cannot lead out of it.
      if (IsSafeName(listed) && run.Files.FileExists(JoinPath(part.Folder, listed))) continue;
      LogMessage(run, texts::GroupTimetableMissing, listed);
      findings.MissingFiles.push_back(listed);
    }
  }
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
  const std::optional<std::vector<std::u16string>> names = run.Files.ListFiles(run.Layout.TimetablesFolder);
  if (!names) return;
  const PartFiles files = SortedPartFiles(*names);
  if (files.Empty()) return;

  const PartScope scope(run);
  TimetablePart part{run, run.Layout.TimetablesFolder, {}, {}, {}, {}, {}, {}};
  TextLineReader reader(run.Files);
  part.PoolFiles = ReadAllOf<PoolFile>(reader, part.Folder, files.Pools, ReadPoolFile);
  part.Timetables = ReadAllOf<Timetable>(reader, part.Folder, files.Timetables, ReadTimetable);
  part.Groups = ReadAllOf<TimetableGroup>(reader, part.Folder, files.Groups, ReadTimetableGroup);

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
