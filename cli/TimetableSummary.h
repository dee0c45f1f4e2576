// The timetables' part of the summary: the timetables, trains, groups and
// pool files that have something to say, in French and in JSON.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/Summary.h"
#include "cli/SummaryItems.h"

namespace norwelt::cli {

// After the activities' lines, when the run checked timetables: a count of
// the unplayable ones, then each timetable with what it lacks and each of
// its trains that misses something, or names what does not exist, with
// that; then the groups that lack a timetable and the pool files that
// cannot be read.
void AddTimetableLines(std::vector<std::u16string>& lines, const RunFindings& findings, std::u16string_view route);
// The same without the heading and its count: each timetable, group and
// pool file that has something to say, its lines after `indent`.
void AddTimetableNotes(std::vector<std::u16string>& lines, const RunFindings& findings, std::u16string_view route,
                       std::u16string_view indent);

// The trains that need an item: [{"timetable": file, "train": name}].
Json TrainsJson(const std::vector<TrainRef>& trains);

// "timetables", "timetableGroups", "poolFiles" and "timetableCounts".
void AddTimetablesJson(Json& document, const RunFindings& findings, std::u16string_view route);

}  // namespace norwelt::cli
