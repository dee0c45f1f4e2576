// What the benchmark reads of its own process from the system: processor
// time and the peak of its memory. One file per system, chosen by CMake.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace norwelt::bench {

// Processor time of this process, user and system: steadier than the wall
// clock on a machine that other work shares.
double CpuSeconds();
// The system's share of it: the file system calls.
double SystemSeconds();

// The peak of resident memory since the last ResetPeak, in megabytes.
// Windows has no reset of it, so there each way's figure is at least the one before.
long PeakMegabytes();
// Memory freed by earlier work is handed back first, so that it does not
// count. Only the first run of each way measures its peak, on memory handed
// back: the later ones run on memory already at hand, as a program does from
// its second run on, and give the best times.
void ResetPeak();

// Waits until what the ways so far wrote is on the disk, so that the
// write-back of one way's report is not charged to the next way timed.
void SettleWrites();

// What one piece of work took, by the wall clock and the processor.
struct Spent {
  double wall, cpu;
};

template <typename Work>
Spent Time(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = CpuSeconds();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), CpuSeconds() - cpu};
}

// A file opened for writing by its path, whatever characters it holds; null when it cannot be.
std::FILE* OpenForWriting(const std::filesystem::path& path);

}  // namespace norwelt::bench
