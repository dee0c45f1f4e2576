// The benchmark's own figures on Windows: GetProcessTimes and the process's memory counters.
#include <windows.h>
#include <psapi.h>

#include "bench/ProcessFigures.h"

namespace norwelt::bench {

namespace {

double FiletimeSeconds(const FILETIME& t) {
  return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
}

}  // namespace

double CpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return FiletimeSeconds(kernel) + FiletimeSeconds(user);
}

double SystemSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return FiletimeSeconds(kernel);
}

// The peak of the working set since the process started.
long PeakMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<long>(counters.PeakWorkingSetSize >> 20);
}

void ResetPeak() {}

// Windows writes a closed file's pages back on its own; nothing waits for it here.
void SettleWrites() {}

std::FILE* OpenForWriting(const std::filesystem::path& path) { return _wfopen(path.c_str(), L"wb"); }

}  // namespace norwelt::bench
