// The cars' part of norwelt-check's run, timed on its own, and its floor:
// each file the part reads read once, each compressed shape inflated once,
// each text decoded once, and the part's report lines appended one open,
// write and close each.
#pragma once

#include <cstddef>
#include <filesystem>

namespace norwelt::bench {

struct StockFigures {
  // The best of the rounds, wall clock and processor time, in seconds.
  double wall = 0, cpu = 0, floorWall = 0, floorCpu = 0;
  std::size_t cars = 0, messages = 0;
  // Files read by the part, how many of them were distinct, and how many
  // of those were compressed shapes.
  std::size_t reads = 0, distinctFiles = 0, shapes = 0;
  // Bytes read and inflated by the floor.
  std::size_t bytes = 0, inflated = 0;
  // The part's peak memory above what the run held before it, in MB.
  long peak = 0;
};

// The route's activities' part run first, untimed; then CheckStockPart over
// the cars it noted with a loader of its own, `rounds` times each with the
// floor after it.
StockFigures MeasureStock(const std::filesystem::path& route, const std::filesystem::path& scratch, int rounds);

}  // namespace norwelt::bench
