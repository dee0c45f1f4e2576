// The checks of a run, from the activity down to each engine and wagon.
// Each works on the run record: it writes its lines with LogMessage, shows
// the file it checks in the display's field, counts it, notes what is
// missing in the run's findings and, for a missing consist or rolling
// stock, asks the unplayable-activity prompt (unless the run's prompts are
// off).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/run/CheckRun.h"
#include "engine/run/Report.h"

namespace norwelt {

// The whole run over the route's activities, ending with the counts.
void CheckActivities(CheckRun& run);

// The path an activity names on its first "PathID" line.
void CheckPath(CheckRun& run, std::u16string_view pathName);
// The path file run.PathFile, which the caller has set from `name`, the
// name that the file needing it gives.
void CheckPathFile(CheckRun& run, std::u16string_view name);
// The same once the caller has looked it up: at `path`, or missing.
void CheckFoundPathFile(CheckRun& run, const std::optional<std::u16string>& path);

// A player or traffic service, and the consist it runs.
void CheckService(CheckRun& run, std::u16string_view serviceName);

// The engines and wagons of the consist file run.ConsistFile, which the
// caller has set and found; its prompts also name run.ActivityFile and
// run.ServiceFile.
void CheckConsist(CheckRun& run);
// The same for the consist file at `path`, which the caller has found.
void CheckConsistAt(CheckRun& run, const std::u16string& path);

enum class RollingStockKind { Engine, Wagon };
enum class StockContext { LooseConsist, ServiceConsist };

// One engine or wagon reference: the InnerValue of its tagged line. Its
// prompts name run.ActivityFile and, in a service's consist, the service,
// consist file and consist name that the run holds at the time.
void CheckRollingStock(CheckRun& run, RollingStockKind kind, std::u16string_view value, StockContext context);

}  // namespace norwelt
