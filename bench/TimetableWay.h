// The timetables' part of a check, timed on its own, and its floor: the
// same files read and decoded once each, and the same report lines appended
// one open, write and close each.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace norwelt::bench {

struct TimetableFigures {
  // The medians over the rounds, wall clock and processor time, in seconds,
  // and each round's part/floor.
  double wall = 0, cpu = 0, floorWall = 0, floorCpu = 0;
  std::vector<double> wallRatios, cpuRatios;
  std::size_t trains = 0, messages = 0;
  // Files read by the part, and how many of them were distinct.
  std::size_t reads = 0, distinctFiles = 0;
};

// CheckTimetables over the route, its report begun with its header, once
// in each of `rounds` rounds with the floor after it.
TimetableFigures MeasureTimetables(const std::filesystem::path& route, const std::filesystem::path& scratch, int rounds);

}  // namespace norwelt::bench
