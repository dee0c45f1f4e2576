// The degenerate installations of norwelt_bench: one activity naming many
// distinct missing files, many unplayable activities renamed in one run, a
// timetable of many #note rows, one missing engine that many consists
// name, and the memory of one large timetable.
#pragma once

#include <filesystem>

namespace norwelt::bench {

// Times the engine on each, at a tenth of `references` and at `references`,
// and prints the time per reference of each and their ratio, which must
// stay flat (time growing with the references, not with their square); and
// the memory of a run per megabyte of a timetable, which must stay under a
// bound at a tenth of the largest file and at the largest. Returns false
// when a ratio or a bound does not hold.
bool TimeDegenerate(const std::filesystem::path& folder, int references);

}  // namespace norwelt::bench
