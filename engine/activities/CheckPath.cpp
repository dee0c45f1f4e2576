// A path file: its date, size, name and first and last stations.
#include "engine/activities/CheckSupport.h"
#include "engine/activities/Checks.h"
#include "engine/activities/ValueOps.h"
#include "engine/files/TextLineReader.h"

namespace norwelt {

void CheckPath(CheckRun& run, std::u16string_view pathName) {
  const std::u16string_view name = Unquote(pathName);
  run.PathFile = Concat(name, PathFiles.Extension);
  CheckPathFile(run, name);
}

void CheckPathFile(CheckRun& run, std::u16string_view name) {
  CheckFoundPathFile(run, LookUpFile(run, PathFiles, name, run.PathFile));
}

void CheckFoundPathFile(CheckRun& run, const std::optional<std::u16string>& path) {
  LogMessage(run, Separator(u'-'));
  if (!path) {
    LogMessage(run, texts::PathMissing, run.PathFile);
    run.Findings.NoteMissing({MissingKind::Path, {}, run.PathFile});
    return;
  }
  TextLineReader reader(run.Files);
  if (!OpenDescribedFile(run, texts::PathFileLabel, run.PathFile, *path, reader)) return;
  bool nameSeen = false;
  bool startSeen = false;
  bool endSeen = false;
  while (!reader.AtEnd()) {
    const std::u16string_view line = reader.ReadLine();
    if (!nameSeen && Contains(line, u"Name")) {
      LogMessage(run, texts::PathNameLabel, InnerValue(line));
      nameSeen = true;
    }
    if (!startSeen && Contains(line, u"TrPathStart")) {
      LogMessage(run, texts::FirstStationLabel, Unquote(InnerValue(line)));
      startSeen = true;
    }
    if (!endSeen && Contains(line, u"TrPathEnd")) {
      LogMessage(run, texts::LastStationLabel, Unquote(InnerValue(line)));
      endSeen = true;
    }
  }
  reader.Close();
}

}  // namespace norwelt
