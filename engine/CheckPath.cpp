// The activity's path file: its date, size, name and first and last stations.
#include "CheckSupport.h"
#include "Checks.h"
#include "Names.h"
#include "TextLineReader.h"
#include "ValueOps.h"

namespace norwelt {

// Checks one path file and logs its details, name and end stations. It counts the path and shows
// its name before looking for the file, so missing paths are in the tally too. A missing file is
// noted in the findings; one that cannot be read goes to LogUnreadable.
void CheckPath(CheckRun& run, std::u16string_view pathName) {
  const std::u16string_view name = Unquote(pathName);
  run.PathFile = Concat(name, u".pat");
  run.Display.ShowField(2, run.PathFile);
  ++run.Tally.Paths;

  const std::u16string path = JoinPath(run.Layout.PathsFolder, run.PathFile);
  // The name is tested first, so an unsafe one is never looked up and is reported as missing.
  const bool exists = IsSafeName(name) && run.Files.FileExists(path);
  LogMessage(run, Separator(u'-'));
  if (!exists) {
    LogMessage(run, texts::PathMissing, run.PathFile);
    run.Findings.NoteMissing({MissingKind::Path, {}, run.PathFile});
    return;
  }
  const std::optional<FileInfo> info = run.Files.Info(path);
  if (!info) {
    LogUnreadable(run, run.PathFile);
    return;
  }
  LogMessage(run, DescribeFile(run, texts::PathFileLabel, run.PathFile, *info));

  TextLineReader reader(run.Files);
  if (reader.Open(path) != ReadStatus::Ok) {
    LogUnreadable(run, run.PathFile);
    return;
  }
  bool nameSeen = false;
  bool startSeen = false;
  bool endSeen = false;
  while (!reader.AtEnd()) {
    const std::u16string_view line = reader.ReadLine();
    // Only the first match of each kind is logged. The tests are independent, so one line can
    // serve several.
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
