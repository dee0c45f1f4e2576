// The degenerate installations of norwelt_bench: one activity naming many
// distinct missing files, many unplayable activities renamed in one run, a
// timetable of many #note rows, one missing engine that many consists
// name, the hints over TRAINSET folders of many folders, and the memory of
// one large timetable.
#pragma once

#include <filesystem>

namespace norwelt::bench {

// Times the engine on each, at a tenth of `references` and at `references`,
// both sizes once in each of `rounds` rounds, the ratio being each round's
// and its median held (the shared engine in memory at a hundredth and a tenth), and the hints of
// a route's missing items over TRAINSET folders of a twentieth and of half
// of `references` folders; prints the time per unit of each and their
// ratio, which must stay flat (time growing with the input, not with its
// square); and the memory of a run per megabyte of a timetable, which must
// stay under a bound at a tenth of the largest file and at the largest.
// Returns false when a ratio or a bound does not hold.
bool TimeDegenerate(const std::filesystem::path& folder, int references, int rounds);

}  // namespace norwelt::bench
