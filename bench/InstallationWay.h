// The installation way of norwelt_bench: norwelt-check over a generated
// installation of many routes that share one TRAINSET folder of many
// folders with near-miss names, with and without its suggestions, for a
// number of routes and for twice as many, and the peak of its memory.
#pragma once

#include <filesystem>

#include "bench/Generator.h"

namespace norwelt::bench {

// Generates the installation of 2 * routes routes under folder (unless
// keep finds it there), then prints the figures of `routes` routes, of all
// of them and of one, with and without suggestions: what the suggestions
// add to the check's time, the time of twice as many routes over that of
// `routes`, and the peak memory of each: every way once in each of
// `rounds` rounds, each ratio taken within its round (Spread.h).
// Then, in this process and without suggestions, the parts of the answer
// (the list of what to fetch, its packs, the summary, the page) against the
// routes' runs, each the median of `rounds`. Returns false when the
// suggestions add more than 150 bytes per file of the TRAINSET folder to
// the peak, when the packs and the page add more than 10 % to the run, or
// when their time per route for twice the routes is over 1.5 times that
// for `routes`.
bool MeasureInstallation(const std::filesystem::path& folder, const InstallationSize& routeSize, int routes, int rounds,
                         bool keep);

}  // namespace norwelt::bench
