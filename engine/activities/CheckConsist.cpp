// A consist file read three times: its name, then every engine, then every
// wagon, so that engines are always reported before wagons.
#include "engine/activities/CheckSupport.h"
#include "engine/activities/Checks.h"
#include "engine/activities/ValueOps.h"
#include "engine/files/Names.h"
#include "engine/files/TextLineReader.h"

namespace norwelt {
namespace {

// One pass over the references of one kind; false when the file could not be read.
bool CheckReferences(CheckRun& run, FindingsTarget& findings, TextLineReader& reader,
                     const std::shared_ptr<const std::u16string>& path, RollingStockKind kind,
                     const ServiceConsist& consist) {
  if (reader.Open(*path) != ReadStatus::Ok) return false;
  const std::u16string_view tag = kind == RollingStockKind::Engine ? u"EngineData" : u"WagonData";
  ServiceConsist at = consist;
  for (std::uint32_t number = 0; !reader.AtEnd(); ++number) {
    const std::u16string_view line = reader.ReadLine();
    if (!Contains(line, tag)) continue;
    at.Line = number;
    NamedHere here(findings, path, reader.LineNumber());
    CheckRollingStock(run, here, kind, InnerValue(line), &at);
  }
  reader.Close();
  return true;
}

// Said in the report, and noted: the engines and wagons it names were not
// all checked, so the activity is not known to be playable.
void LogConsistUnreadable(CheckRun& run, FindingsTarget& findings, const std::u16string& consistFile) {
  LogUnreadable(run, consistFile);
  findings.NoteUnreadable({MissingKind::Consist, {}, consistFile});
}

}  // namespace

void CheckConsist(CheckRun& run, FindingsTarget& findings, const std::u16string& serviceFile,
                  const std::u16string& consistFile) {
  CheckConsistAt(run, findings, serviceFile, consistFile, JoinPath(run.Layout.ConsistsFolder, consistFile));
}

void CheckConsistAt(CheckRun& run, FindingsTarget& findings, const std::u16string& serviceFile,
                    const std::u16string& consistFile, const std::u16string& path) {
  TextLineReader reader(run.Files);

  std::u16string rawName;
  if (reader.Open(path) != ReadStatus::Ok) {
    LogConsistUnreadable(run, findings, consistFile);
    return;
  }
  while (!reader.AtEnd()) {
    const std::u16string_view line = reader.ReadLine();
    if (Contains(line, u"Name")) {
      rawName = InnerRaw(line);
      LogMessage(run, texts::ConsistNameLabel, Trim(rawName));
      break;
    }
  }
  reader.Close();

  const ServiceConsist consist{serviceFile, consistFile, rawName};
  const auto file = std::make_shared<const std::u16string>(path);
  if (!CheckReferences(run, findings, reader, file, RollingStockKind::Engine, consist) ||
      !CheckReferences(run, findings, reader, file, RollingStockKind::Wagon, consist)) {
    LogConsistUnreadable(run, findings, consistFile);
    return;
  }
  LogMessage(run, texts::Blank);
}

}  // namespace norwelt
