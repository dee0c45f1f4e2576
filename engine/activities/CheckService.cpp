// A service file, its full name and the consist that runs it.
#include "engine/activities/CheckSupport.h"
#include "engine/activities/Checks.h"
#include "engine/activities/Prompt.h"
#include "engine/activities/ValueOps.h"
#include "engine/files/TextLineReader.h"

namespace norwelt {
namespace {

// Looks the consist file up while the service file is still being read.
void CheckConsistFile(CheckRun& run, FindingsTarget& findings, const std::u16string& serviceFile,
                      std::u16string_view consistName) {
  // LookUpNamedFile fills this name even when it finds nothing, so the missing item and the prompt
  // can both give it.
  std::u16string consistFile;
  const std::optional<std::u16string> path = LookUpNamedFile(run, ConsistFiles, consistName, consistFile);
  if (!path) {
    findings.NoteMissing({MissingKind::Consist, {}, consistFile});
    AskUnplayable(run,
                  {{texts::ActivityFileLabel, run.ActivityFile},
                   {texts::ServicePromptLabel, serviceFile},
                   {texts::ConsistFileLabel, consistFile}},
                  texts::ConsistMissing);
    return;
  }
  LogMessage(run, Separator(u'-'));
  // On failure the log line has already been written by LogFileDescription, so only the findings
  // are left to update. The file exists, which is why it is noted as unreadable and not as
  // missing.
  if (LogFileDescription(run, texts::ConsistFileLabel, consistFile, *path)) {
    CheckConsist(run, findings, serviceFile, consistFile);
  } else {
    findings.NoteUnreadable({MissingKind::Consist, {}, consistFile});
  }
}

}  // namespace

// The consist is checked from inside the reading loop, at the line that names it. If the "Name"
// line comes after "Train_Config", the service's name is therefore logged after all the consist's
// lines.
void CheckService(CheckRun& run, FindingsTarget& findings, std::u16string_view serviceName) {
  std::u16string serviceFile;
  const std::optional<std::u16string> path = LookUpNamedFile(run, ServiceFiles, Unquote(serviceName), serviceFile);
  LogMessage(run, Separator(u'-'));
  if (!path) {
    LogMessage(run, texts::ServiceMissing, serviceFile);
    findings.NoteMissing({MissingKind::Service, {}, serviceFile});
    return;
  }
  TextLineReader reader(run.Files);
  if (!OpenDescribedFile(run, texts::ServiceFileLabel, serviceFile, *path, reader)) {
    // Its consist was not checked: the activity is not known to be playable.
    findings.NoteUnreadable({MissingKind::Service, {}, serviceFile});
    return;
  }
  bool nameSeen = false;
  bool consistSeen = false;
  // Made once, before the loop. A copy of this pointer keeps the path's text alive even after the
  // function returns.
  const auto file = std::make_shared<const std::u16string>(*path);
  while (!reader.AtEnd()) {
    const std::u16string_view line = reader.ReadLine();
    if (!nameSeen && Contains(line, u"Name")) {
      LogMessage(run, texts::ServiceNameLabel, InnerValue(line));
      nameSeen = true;
    }
    if (!consistSeen && Contains(line, u"Train_Config")) {
      // A copy and not a view, so the name does not depend on the storage behind `line` while the
      // consist is being checked.
      const std::u16string consistName(Unquote(InnerValue(line)));
      LogMessage(run, texts::ConsistNameOfService, consistName);
      consistSeen = true;
      // The consist check gets this object as its findings target in place of `findings`. It is
      // made here, while the reader's line number is still that of the "Train_Config" line.
      NamedHere here(findings, file, reader.LineNumber());
      CheckConsistFile(run, here, serviceFile, consistName);
    }
  }
  reader.Close();
}

}  // namespace norwelt
