// The six counts of a run, which its summary gives.
#pragma once

#include <cstdint>

namespace norwelt {

struct RunTally {
  std::uint64_t Activities = 0;
  std::uint64_t Paths = 0;
  std::uint64_t Services = 0;
  std::uint64_t Consists = 0;
  std::uint64_t Locomotives = 0;
  std::uint64_t Wagons = 0;
};

}  // namespace norwelt
