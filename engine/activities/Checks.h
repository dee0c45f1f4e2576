// The checks of a run, from the activity down to each engine and wagon.
// Each works on the run record: it writes its lines with LogMessage, shows
// the file it checks in the display's field, counts it, notes what is
// missing in the findings target it is handed (the activity's or the
// train's lists) and, for a missing consist or rolling stock, asks the
// unplayable-activity prompt (unless the run's prompts are off). What a
// check hands the checks it calls, it hands as their arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// The part of the activities renamed to .old (name.act.old), after the
// others: each checked as an activity, without a prompt, said playable
// again or not; with `restore`, each playable again renamed back to its
// .act name, never replacing a file (in any letter case), and only while
// the report can be written when the run's renames need it.
void CheckOldActivityPart(CheckRun& run, bool restore);

// The path an activity names on its first "PathID" line.
void CheckPath(CheckRun& run, FindingsTarget& findings, std::u16string_view pathName);
// The path file `fileName`, which the caller has made from `name`, the name
// that the file needing it gives.
void CheckPathFile(CheckRun& run, FindingsTarget& findings, std::u16string_view name, const std::u16string& fileName);
// The same once the caller has looked it up: at `path`, or missing.
void CheckFoundPathFile(CheckRun& run, FindingsTarget& findings, const std::optional<std::u16string>& path,
                        const std::u16string& fileName);

// A player or traffic service, and the consist it runs.
void CheckService(CheckRun& run, FindingsTarget& findings, std::u16string_view serviceName);

// The engines and wagons of the consist file `consistFile` (found in
// TRAINS\CONSISTS by the caller), which the service file `serviceFile`
// runs: their prompts name both and the activity (run.ActivityFile).
void CheckConsist(CheckRun& run, FindingsTarget& findings, const std::u16string& serviceFile,
                  const std::u16string& consistFile);
// The same for the consist file at `path`, which the caller has found
// (in a subfolder of TRAINS\CONSISTS, say).
void CheckConsistAt(CheckRun& run, FindingsTarget& findings, const std::u16string& serviceFile,
                    const std::u16string& consistFile, const std::u16string& path);

enum class RollingStockKind { Engine, Wagon };

// The consist of a service, as the prompts of its engines and wagons name it.
struct ServiceConsist {
  std::u16string_view ServiceFile;
  std::u16string_view ConsistFile;
  // The consist's name as its file writes it, spaces kept.
  std::u16string_view RawName;
  // The line of the consist file that names the engine or wagon being
  // checked: the place of the car in the train.
  std::uint32_t Line = 0;
};

// One engine or wagon reference: the InnerValue of its tagged line, in the
// service's consist `consist`, or with nullptr in a loose consist of the
// activity. Its prompts name run.ActivityFile and the consist. The car is
// noted in `findings`, found or not, for the targets that keep a train's cars.
void CheckRollingStock(CheckRun& run, FindingsTarget& findings, RollingStockKind kind, std::u16string_view value,
                       const ServiceConsist* consist);

}  // namespace norwelt
