// The benchmark's own figures on Linux: getrusage, and /proc for the memory peak.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/ProcessFigures.h"

namespace norwelt::bench {

namespace {

// The second field counts microseconds: 2 s and 500000 give 2.5.
double TimevalSeconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return TimevalSeconds(usage.ru_utime) + TimevalSeconds(usage.ru_stime);
}

double SystemSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return TimevalSeconds(usage.ru_stime);
}

// VmHWM, which clear_refs resets.
long PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The label is six characters long; atol skips the blanks after it and stops at the unit. The
    // value is in kilobytes, so 204800 gives 200, and a part of a megabyte is dropped.
    if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6) / 1024;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

void ResetPeak() {
  // Trimming comes first because the reset sets the peak to what is resident at that moment.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

void SettleWrites() { ::sync(); }

std::FILE* OpenForWriting(const std::filesystem::path& path) { return std::fopen(path.c_str(), "wb"); }

}  // namespace norwelt::bench
