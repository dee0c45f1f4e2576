// The checks of a run, from the activity down to each engine and wagon.
// Each works on the run record and reports only through LogMessage and
// the unplayable-activity prompt.
#pragma once

#include <string_view>

#include "CheckRun.h"

namespace norwelt {

// The whole run over the route's activities, ending with the counts.
void CheckActivities(CheckRun& run);

// The path an activity names on its first "PathID" line.
void CheckPath(CheckRun& run, std::u16string_view pathName);

// A player or traffic service, and the consist it runs.
void CheckService(CheckRun& run, std::u16string_view serviceName);

// The engines and wagons of the consist file ConsistFile.
void CheckConsist(CheckRun& run);

enum class RollingStockKind { Engine, Wagon };
enum class StockContext { LooseConsist, ServiceConsist };

// One engine or wagon reference: the InnerValue of its tagged line.
void CheckRollingStock(CheckRun& run, RollingStockKind kind, std::u16string_view value, StockContext context);

}  // namespace norwelt
