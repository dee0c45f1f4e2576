// The check run: every activity file of the route, then the counts.
#include <algorithm>
#include <optional>

#include "engine/activities/CheckSupport.h"
#include "engine/activities/Checks.h"
#include "engine/activities/ValueOps.h"
#include "engine/files/Names.h"
#include "engine/files/TextLineReader.h"
#include "engine/run/Outcomes.h"

namespace norwelt {
namespace {

bool IsActivityFile(std::u16string_view name) { return FoldCase(name).ends_with(u".ACT"); }
// An activity renamed so that the simulator no longer lists it: name.act.old.
bool IsOldActivityFile(std::u16string_view name) { return FoldCase(name).ends_with(u".ACT.OLD"); }

}  // namespace

bool StartRun(CheckRun& run) {
  run.Files.BeginRun();
  run.Findings = RunFindings{};
  StartReport(run);
  if (run.ReportRefused) {
    run.Display.ShowStatus(run.Status);
    run.Display.Repaint();
    return false;
  }
  LogMessage(run, Separator(u'='));
  LogMessage(run, texts::RouteHeading);
  LogMessage(run, run.Layout.RouteFolder);
  run.Tally = RunTally{};
  LogMessage(run, Separator(u'='));
  LogMessage(run, texts::ActivitiesHeading);
  LogMessage(run, run.Layout.ActivitiesFolder);
  return true;
}

namespace {

void LogSummary(CheckRun& run) {
  const RunTally& tally = run.Tally;
  LogMessage(run, Separator(u'='));
  const std::pair<std::u16string_view, std::uint64_t> counts[] = {
      {texts::CountActivities, tally.Activities}, {texts::CountPaths, tally.Paths},
      {texts::CountServices, tally.Services},     {texts::CountConsists, tally.Consists},
      {texts::CountEngines, tally.Locomotives},   {texts::CountWagons, tally.Wagons}};
  for (const auto& [label, count] : counts) {
    // The leading space stands where a sign would be.
    LogMessage(run, label, Concat(u" ", Decimal(count)));
  }
  LogMessage(run, texts::ClosingLine);
  // The closing line sends the user to the report: when the report could
  // not be written, the view must not end on that.
  ShowReportFailure(run);
}

// The six tests of one line, in their fixed order, noting into the
// activity's findings and, when the run notes cars, each train's cars.
struct ActivityLineTests {
  ActivityFindings& Activity;
  ItemNotes Notes{Activity.Missing, &Activity.Unreadable};
  bool NameSeen = false;
  bool PathSeen = false;
  bool PlayerServiceSeen = false;
  // Where the loose consists' cars go, once the first is met.
  std::optional<std::size_t> LooseTrain{};

  // `named` hands on to Notes with the line that names the service or car.
  void Service(CheckRun& run, FindingsTarget& named, TrainRole role, std::u16string_view service) {
    if (!run.NotesCars) return CheckService(run, named, service);
    ActivityTrain& train = Activity.Trains.emplace_back();
    train.Role = role;
    train.Service.assign(Unquote(service));
    TrainCarNotes cars(named, run.Findings.Cars, train.Cars);
    CheckService(run, cars, service);
  }

  void Loose(CheckRun& run, FindingsTarget& named, RollingStockKind kind, std::u16string_view value) {
    if (!run.NotesCars) return CheckRollingStock(run, named, kind, value, nullptr);
    if (!LooseTrain) {
      LooseTrain = Activity.Trains.size();
      Activity.Trains.emplace_back().Role = TrainRole::Loose;
    }
    TrainCarNotes cars(named, run.Findings.Cars, Activity.Trains[*LooseTrain].Cars);
    CheckRollingStock(run, cars, kind, value, nullptr);
  }

  // `line` is the file's line `number`; what it names is noted as named there.
  void Run(CheckRun& run, std::u16string_view line, const std::shared_ptr<const std::u16string>& file,
           std::size_t number) {
    NamedHere here(Notes, file, number);
    if (!NameSeen && Contains(line, u"Name")) {
      LogMessage(run, texts::ActivityNameLabel, InnerValue(line));
      Activity.Name = Unquote(InnerValue(line));
      NameSeen = true;
    }
    if (!PathSeen && Contains(line, u"PathID")) {
      const std::u16string_view path = InnerValue(line);
      LogMessage(run, texts::ActivityPathLabel, path);
      PathSeen = true;
      CheckPath(run, here, path);
    }
    const bool playerService = Contains(line, u"Player_Service_Definition");
    if (!PlayerServiceSeen && playerService) {
      const std::u16string_view service = TailValue(line);
      LogMessage(run, Separator(u'-'));
      LogMessage(run, texts::PlayerServiceLabel, service);
      PlayerServiceSeen = true;
      Service(run, here, TrainRole::Player, service);
      LogMessage(run, Separator(u'-'));
    }
    if (!playerService && Contains(line, u"Service_Definition")) {
      const std::u16string_view service = Unquote(CutLastWord(TailValue(line)));
      LogMessage(run, Separator(u'-'));
      LogMessage(run, texts::TrafficServiceLabel, service);
      Service(run, here, TrainRole::Traffic, service);
      LogMessage(run, Separator(u'-'));
    }
    if (Contains(line, u"EngineData")) Loose(run, here, RollingStockKind::Engine, InnerValue(line));
    if (Contains(line, u"WagonData")) Loose(run, here, RollingStockKind::Wagon, InnerValue(line));
  }
};

void ReadActivity(CheckRun& run, ActivityFindings& activity, const std::u16string& path) {
  TextLineReader reader(run.Files);
  if (reader.Open(path) != ReadStatus::Ok) {
    activity.Readable = false;
    LogUnreadable(run, run.ActivityFile);
    LogMessage(run, texts::Blank);
    return;
  }
  ActivityLineTests tests{activity};
  const auto file = std::make_shared<const std::u16string>(path);
  while (!reader.AtEnd()) {
    const std::u16string_view line = reader.ReadLine();
    tests.Run(run, line, file, reader.LineNumber());
  }
  if (!run.LooseHeadingShown) LogMessage(run, texts::NoLooseConsists);
  LogMessage(run, texts::Blank);
  reader.Close();
}

RenameFailure FailureOf(RenameStatus status) {
  switch (status) {
    case RenameStatus::Done:
      break;
    case RenameStatus::TargetExists:
      return RenameFailure::TargetExists;
    case RenameStatus::Denied:
      return RenameFailure::Denied;
    case RenameStatus::Failed:
      return RenameFailure::Failed;
  }
  return RenameFailure::None;
}

// The activity file to its name with ".old"; the findings say whether it
// was renamed, and why not.
void RenameActivity(CheckRun& run, ActivityFindings& found, const std::u16string& name, const std::u16string& path) {
  const std::u16string renamed = Concat(name, texts::OldSuffix);
  if (run.RenamesNeedReport && run.ReportFailed) {
    found.NotRenamed = RenameFailure::ReportNotWritable;
  } else {
    found.NotRenamed = FailureOf(run.Files.RenameNoReplace(path, JoinPath(run.Layout.ActivitiesFolder, renamed)));
    found.Renamed = found.NotRenamed == RenameFailure::None;
  }
  if (!found.Renamed) LogMessage(run, texts::RenameFailed, renamed);
}

void CheckActivity(CheckRun& run, const std::u16string& name, std::size_t number) {
  run.ActivityFile = name;
  run.Display.BeginActivity(number, run.Findings.ActivityCount);
  run.Display.ShowField(Field::Activity, name);
  ++run.Tally.Activities;
  run.RenameRequested = false;
  run.StopRequested = false;
  run.LooseHeadingShown = false;
  ActivityFindings& activity = run.Findings.Activities.emplace_back();
  activity.File = name;

  const std::u16string path = JoinPath(run.Layout.ActivitiesFolder, name);
  const std::optional<FileInfo> info = run.Files.Info(path);
  LogMessage(run, Separator(u'='));
  if (!info) {
    activity.Readable = false;
    LogUnreadable(run, name);
    LogMessage(run, texts::Blank);
    return;
  }
  LogMessage(run, DescribeFile(run, texts::ActivityFileLabel, name, *info));
  ReadActivity(run, activity, path);

  if (run.RenameRequested) RenameActivity(run, activity, name, path);
}

// One .act.old file, checked as an activity with the prompts off; given
// back its .act name when it is playable again and a restore was asked for.
void CheckOldActivity(CheckRun& run, const std::u16string& name, std::size_t number, std::size_t count, bool restore) {
  run.ActivityFile = name;
  run.Display.BeginActivity(number, count);
  run.Display.ShowField(Field::Activity, name);
  run.LooseHeadingShown = false;
  ActivityFindings& activity = run.Findings.OldActivities.emplace_back();
  activity.File = name;
  const std::u16string path = JoinPath(run.Layout.ActivitiesFolder, name);
  const std::optional<FileInfo> info = run.Files.Info(path);
  LogMessage(run, Separator(u'='));
  if (!info) {
    activity.Readable = false;
    LogUnreadable(run, name);
  } else {
    LogMessage(run, DescribeFile(run, texts::ActivityFileLabel, name, *info));
    ReadActivity(run, activity, path);
  }
  // Its cars are not followed: it is never degraded.
  switch (OutcomeOf(activity)) {
    case Outcome::Playable:
    case Outcome::Degraded:
      break;
    case Outcome::Unplayable:
      LogMessage(run, texts::OldStillUnplayable);
      return;
    case Outcome::Unverified:
      LogMessage(run, texts::OldNotVerified);
      return;
  }
  LogMessage(run, texts::OldPlayableAgain);
  if (!restore) return;
  const std::u16string restored = name.substr(0, name.size() - texts::OldSuffix.size());
  if (run.RenamesNeedReport && run.ReportFailed) {
    activity.NotRestored = RenameFailure::ReportNotWritable;
  } else {
    activity.NotRestored = FailureOf(run.Files.RenameNoReplace(path, JoinPath(run.Layout.ActivitiesFolder, restored)));
    activity.Restored = activity.NotRestored == RenameFailure::None;
  }
  LogMessage(run, activity.Restored ? texts::OldRestored : texts::RenameFailed, restored);
}

}  // namespace

void CheckOldActivityPart(CheckRun& run, bool restore) {
  // The run's start found no report of its own at the report's name: nothing is read.
  if (run.ReportRefused || run.Layout.SimulatorRoot.empty()) return;
  std::optional<std::vector<std::u16string>> files = run.Files.ListFiles(run.Layout.ActivitiesFolder);
  if (!files) return;
  std::erase_if(*files, [](const std::u16string& name) { return !IsOldActivityFile(name); });
  std::sort(files->begin(), files->end(), NameLess);
  run.Findings.OldActivitiesChecked = true;
  // Its counts are its own: the activities' stay those of the activities.
  const RunTally activities = run.Tally;
  const bool prompts = run.PromptsOff;
  run.PromptsOff = true;
  LogMessage(run, Separator(u'='));
  LogMessage(run, texts::OldActivitiesHeading);
  LogMessage(run, run.Layout.ActivitiesFolder);
  std::size_t restored = 0;
  for (std::size_t i = 0; i < files->size(); ++i) {
    CheckOldActivity(run, (*files)[i], i + 1, files->size(), restore);
    if (run.Findings.OldActivities.back().Restored) ++restored;
  }
  LogMessage(run, Separator(u'='));
  LogMessage(run, texts::CountOldActivities, Decimal(files->size()));
  if (restore) LogMessage(run, texts::CountRestored, Decimal(restored));
  run.Tally = activities;
  run.PromptsOff = prompts;
  ShowReportFailure(run);
}

void CheckActivities(CheckRun& run) {
  if (StartRun(run)) CheckActivityPart(run);
}

void CheckActivityPart(CheckRun& run) {
  // Without a simulator root the route folder is no route: nothing is looked up.
  std::optional<std::vector<std::u16string>> files;
  if (!run.Layout.SimulatorRoot.empty()) files = run.Files.ListFiles(run.Layout.ActivitiesFolder);
  if (!files) {
    LogMessage(run, texts::NoActivitiesFolder);
  } else {
    std::erase_if(*files, [](const std::u16string& name) { return !IsActivityFile(name); });
    std::sort(files->begin(), files->end(), NameLess);
    run.Findings.ActivitiesListed = true;
    run.Findings.ActivityCount = files->size();
    for (std::size_t i = 0; i < files->size(); ++i) {
      CheckActivity(run, (*files)[i], i + 1);
      if (run.StopRequested) break;
    }
  }
  LogSummary(run);
}

}  // namespace norwelt
