// A service file, its full name and the consist that runs it.
#include "CheckSupport.h"
#include "Checks.h"
#include "Names.h"
#include "Prompt.h"
#include "TextLineReader.h"
#include "ValueOps.h"

namespace norwelt {
namespace {

// Looks the consist file up while the service file is still being read.
void CheckConsistFile(CheckRun& run) {
  // Follows a service to the consist it names. CheckService logs the service file's details, reads
  // it line by line and, at the first Train_Config, stores the consist's name in the run and calls
  // CheckConsistFile. That one takes its input from the run record, so ConsistName and ServiceFile
  // must be set before it is called. If the consist file is there and its details can be had,
  // CheckConsist goes on from it.
  run.ConsistFile = Concat(run.ConsistName, u".con");
  run.Display.ShowField(4, run.ConsistFile);
  ++run.Tally.Consists;

  const std::u16string path = JoinPath(run.Layout.ConsistsFolder, run.ConsistFile);
  // ConsistsFolder is empty when the route folder gave no simulator root; the consist then counts
  // as missing without a lookup.
  const bool exists =
      IsSafeName(run.ConsistName) && !run.Layout.ConsistsFolder.empty() && run.Files.FileExists(path);
  if (!exists) {
    run.Findings.NoteMissing({MissingKind::Consist, {}, run.ConsistFile});
    // A missing consist goes through AskUnplayable with the activity, service and consist names,
    // whereas a missing service is only logged and noted.
    AskUnplayable(run,
                  {{texts::ActivityFileLabel, run.ActivityFile},
                   {texts::ServicePromptLabel, run.ServiceFile},
                   {texts::ConsistFileLabel, run.ConsistFile}},
                  texts::ConsistMissing);
    return;
  }
  const std::optional<FileInfo> info = run.Files.Info(path);
  LogMessage(run, Separator(u'-'));
  if (!info) {
    LogUnreadable(run, run.ConsistFile);
    return;
  }
  LogMessage(run, DescribeFile(run, texts::ConsistFileLabel, run.ConsistFile, *info));
  CheckConsist(run);
}

}  // namespace

void CheckService(CheckRun& run, std::u16string_view serviceName) {
  const std::u16string_view name = Unquote(serviceName);
  run.ServiceFile = Concat(name, u".srv");
  run.Display.ShowField(3, run.ServiceFile);
  // Counted before the lookup, so missing services are in the tally.
  ++run.Tally.Services;

  const std::u16string path = JoinPath(run.Layout.ServicesFolder, run.ServiceFile);
  const bool exists = IsSafeName(name) && run.Files.FileExists(path);
  LogMessage(run, Separator(u'-'));
  if (!exists) {
    LogMessage(run, texts::ServiceMissing, run.ServiceFile);
    run.Findings.NoteMissing({MissingKind::Service, {}, run.ServiceFile});
    return;
  }
  const std::optional<FileInfo> info = run.Files.Info(path);
  if (!info) {
    LogUnreadable(run, run.ServiceFile);
    return;
  }
  LogMessage(run, DescribeFile(run, texts::ServiceFileLabel, run.ServiceFile, *info));

  TextLineReader reader(run.Files);
  if (reader.Open(path) != ReadStatus::Ok) {
    LogUnreadable(run, run.ServiceFile);
    return;
  }
  bool nameSeen = false;
  bool consistSeen = false;
  while (!reader.AtEnd()) {
    const std::u16string_view line = reader.ReadLine();
    if (!nameSeen && Contains(line, u"Name")) {
      LogMessage(run, texts::ServiceNameLabel, InnerValue(line));
      nameSeen = true;
    }
    if (!consistSeen && Contains(line, u"Train_Config")) {
      run.ConsistName = Unquote(InnerValue(line));
      LogMessage(run, texts::ConsistNameOfService, run.ConsistName);
      // Later Train_Config lines are ignored, so a service leads to at most one consist check.
      // Reading still goes on to the end, as the name may come after it.
      consistSeen = true;
      CheckConsistFile(run);
    }
  }
  reader.Close();
}

}  // namespace norwelt
