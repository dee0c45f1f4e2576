// A path file: its date, size, name and first and last stations.
#include "engine/activities/CheckSupport.h"
#include "engine/activities/Checks.h"
#include "engine/activities/ValueOps.h"
#include "engine/files/TextLineReader.h"

namespace norwelt {

// Turns a path name into a file name, looks the file up and scans it for three facts to log.
// Control runs down one chain: CheckPath strips the quotes and adds the extension, CheckPathFile
// does the lookup, which also shows and counts the file, and CheckFoundPathFile logs and reads. A
// caller that already holds a lookup result can enter at the last step, which counts nothing
// itself.
void CheckPath(CheckRun& run, FindingsTarget& findings, std::u16string_view pathName) {
  const std::u16string_view name = Unquote(pathName);
  CheckPathFile(run, findings, name, Concat(name, PathFiles.Extension));
}

void CheckPathFile(CheckRun& run, FindingsTarget& findings, std::u16string_view name, const std::u16string& fileName) {
  CheckFoundPathFile(run, findings, LookUpFile(run, PathFiles, name, fileName), fileName);
}

void CheckFoundPathFile(CheckRun& run, FindingsTarget& findings, const std::optional<std::u16string>& path,
                        const std::u16string& fileName) {
  LogMessage(run, Separator(u'-'));
  if (!path) {
    LogMessage(run, texts::PathMissing, fileName);
    findings.NoteMissing({MissingKind::Path, {}, fileName});
    return;
  }
  TextLineReader reader(run.Files);
  if (!OpenDescribedFile(run, texts::PathFileLabel, fileName, *path, reader)) return;
  // Each flag lets only the first line with its tag be logged. The three tests are independent, so
  // a single line that holds several tags serves each of them.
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
