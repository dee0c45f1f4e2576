// A service file, its full name and the consist that runs it.
#include "engine/activities/CheckSupport.h"
#include "engine/activities/Checks.h"
#include "engine/activities/Prompt.h"
#include "engine/activities/ValueOps.h"
#include "engine/files/TextLineReader.h"

namespace norwelt {
namespace {

// Looks the consist file up while the service file is still being read.
void CheckConsistFile(CheckRun& run) {
  const std::optional<std::u16string> path = LookUpNamedFile(run, ConsistFiles, run.ConsistName, run.ConsistFile);
  if (!path) {
    run.Findings.NoteMissing({MissingKind::Consist, {}, run.ConsistFile});
    AskUnplayable(run,
                  {{texts::ActivityFileLabel, run.ActivityFile},
                   {texts::ServicePromptLabel, run.ServiceFile},
                   {texts::ConsistFileLabel, run.ConsistFile}},
                  texts::ConsistMissing);
    return;
  }
  LogMessage(run, Separator(u'-'));
  if (LogFileDescription(run, texts::ConsistFileLabel, run.ConsistFile, *path)) {
    CheckConsist(run);
  } else {
    run.Findings.NoteUnreadable({MissingKind::Consist, {}, run.ConsistFile});
  }
}

}  // namespace

void CheckService(CheckRun& run, std::u16string_view serviceName) {
  const std::optional<std::u16string> path =
      LookUpNamedFile(run, ServiceFiles, Unquote(serviceName), run.ServiceFile);
  LogMessage(run, Separator(u'-'));
  if (!path) {
    LogMessage(run, texts::ServiceMissing, run.ServiceFile);
    run.Findings.NoteMissing({MissingKind::Service, {}, run.ServiceFile});
    return;
  }
  TextLineReader reader(run.Files);
  if (!OpenDescribedFile(run, texts::ServiceFileLabel, run.ServiceFile, *path, reader)) {
    // Its consist was not checked: the activity is not known to be playable.
    run.Findings.NoteUnreadable({MissingKind::Service, {}, run.ServiceFile});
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
      consistSeen = true;
      CheckConsistFile(run);
    }
  }
  reader.Close();
}

}  // namespace norwelt
