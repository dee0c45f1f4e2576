// The checks of a run, from the activity down to each engine and wagon.
// Each works on the run record: it writes its lines with LogMessage, shows
// the file it checks in the display's field, counts it, notes what is
// missing in the run's findings and, for a missing consist or rolling
// stock, asks the unplayable-activity prompt (unless the run's prompts are
// off).
#pragma once

#include <string_view>

#include "engine/run/CheckRun.h"
#include "engine/run/Report.h"

namespace norwelt {

// The whole run over the route's activities, ending with the counts: the
// window's run, StartRun and then CheckActivityPart.
void CheckActivities(CheckRun& run);

// A run's start: the report's header (or, when the run's report appends,
// after what the file holds), the route's heading and the counts set to
// zero. False, once the view says so, when what stands at the report's
// name is no file of its own (a link that an unpacked archive carried, a
// folder): nothing must then be read, renamed or written.
bool StartRun(CheckRun& run);
// The activities' part of a started run: every activity file of the
// route's ACTIVITIES folder in name order, then the counts.
void CheckActivityPart(CheckRun& run);

// The path an activity names on its first "PathID" line.
void CheckPath(CheckRun& run, std::u16string_view pathName);
// The path file run.PathFile, which the caller has set from `name`, the
// name that the file needing it gives.
void CheckPathFile(CheckRun& run, std::u16string_view name);

// A player or traffic service, and the consist it runs.
void CheckService(CheckRun& run, std::u16string_view serviceName);

// The engines and wagons of the consist file run.ConsistFile, which the
// caller has set and found; its prompts also name run.ActivityFile and
// run.ServiceFile.
void CheckConsist(CheckRun& run);

enum class RollingStockKind { Engine, Wagon };
enum class StockContext { LooseConsist, ServiceConsist };

// One engine or wagon reference: the InnerValue of its tagged line. Its
// prompts name run.ActivityFile and, in a service's consist, the service,
// consist file and consist name that the run holds at the time.
void CheckRollingStock(CheckRun& run, RollingStockKind kind, std::u16string_view value, StockContext context);

}  // namespace norwelt
