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
bool CheckReferences(CheckRun& run, TextLineReader& reader, const std::u16string& path, RollingStockKind kind) {
  if (reader.Open(path) != ReadStatus::Ok) return false;
  const std::u16string_view tag = kind == RollingStockKind::Engine ? u"EngineData" : u"WagonData";
  while (!reader.AtEnd()) {
    const std::u16string_view line = reader.ReadLine();
    if (Contains(line, tag)) CheckRollingStock(run, kind, InnerValue(line), StockContext::ServiceConsist);
  }
  reader.Close();
  return true;
}

// Said in the report, and noted: the engines and wagons it names were not
// all checked, so the activity is not known to be playable.
void LogConsistUnreadable(CheckRun& run) {
  LogUnreadable(run, run.ConsistFile);
  run.Findings.NoteUnreadable({MissingKind::Consist, {}, run.ConsistFile});
}

}  // namespace

void CheckConsist(CheckRun& run) { CheckConsistAt(run, JoinPath(run.Layout.ConsistsFolder, run.ConsistFile)); }

void CheckConsistAt(CheckRun& run, const std::u16string& path) {
  TextLineReader reader(run.Files);

  run.ConsistRawName.clear();
  if (reader.Open(path) != ReadStatus::Ok) {
    LogConsistUnreadable(run);
    return;
  }
  while (!reader.AtEnd()) {
    const std::u16string_view line = reader.ReadLine();
    if (Contains(line, u"Name")) {
      run.ConsistRawName = InnerRaw(line);
      LogMessage(run, texts::ConsistNameLabel, Trim(run.ConsistRawName));
      break;
    }
  }
  reader.Close();

  if (!CheckReferences(run, reader, path, RollingStockKind::Engine) ||
      !CheckReferences(run, reader, path, RollingStockKind::Wagon)) {
    LogConsistUnreadable(run);
    return;
  }
  LogMessage(run, texts::Blank);
}

}  // namespace norwelt
