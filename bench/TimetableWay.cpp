// Timing the timetables' part and its floor.
#include "bench/TimetableWay.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ProcessFigures.h"
#include "bench/QuietRun.h"
#include "bench/Spread.h"
#include "engine/activities/Checks.h"
#include "engine/files/TextCodec.h"
#include "engine/timetables/CheckTimetables.h"

namespace norwelt::bench {
namespace {

namespace fs = std::filesystem;

}  // namespace

// Each round adds one entry to all four lists, so that position i is the same round in each and
// RatiosOf can pair them. With no rounds the medians are 0 and the ratios empty.
TimetableFigures MeasureTimetables(const fs::path& route, const fs::path& scratch, int rounds) {
  TimetableFigures figures;
  const auto native = MakeNativeFileSystem();
  const auto clock = MakeSystemClock();
  FrenchFormats formats;
  const fs::path report = scratch / "timetables.wri";
  const fs::path floorReport = scratch / "timetables-floor.wri";
  std::vector<double> walls, cpus, floorWalls, floorCpus;
  std::vector<std::u16string> distinct;
  std::vector<std::string> lines;
  std::size_t header = 0;
  for (int round = 0; round < rounds; ++round) {
    ReadsNoted files(*native);
    SilentDisplay display;
    CheckRun run(display, {files, *clock, formats}, report.u16string());
    SetRouteFolder(run, route.u16string());
    files.BeginRun();
    // Writes the report's header before the timer starts, so that CheckTimetables is timed for its
    // own lines alone.
    StartReport(run);
    // Done before both timed stretches and outside the timers, so that part and floor start on the
    // same terms.
    SettleWrites();
    const Spent part = Time([&] { CheckTimetables(run); });
    walls.push_back(part.wall);
    cpus.push_back(part.cpu);
    if (round == 0) {
      figures.reads = files.Reads.size();
      // The repeated paths fall away here; the list then serves the floor in every round, as do
      // the first round's report lines.
      const std::set<std::u16string> once(files.Reads.begin(), files.Reads.end());
      distinct.assign(once.begin(), once.end());
      figures.distinctFiles = distinct.size();
      figures.trains = run.Findings.TimetableCounts.Trains;
      lines = ReportLines(report);
      // The report's header is StartReport's, not the part's.
      header = std::min<std::size_t>(lines.size(), 7);
      // The header is capped at the lines there are, so this cannot go below zero: 20 lines give
      // 13 messages, 5 lines give none.
      figures.messages = lines.size() - header;
    }

    // The floor: each file read and decoded once, each line appended as the part appends it.
    const auto floorFiles = MakeNativeFileSystem();
    floorFiles->WriteReport(floorReport.u16string(), {}, true);
    std::size_t decoded = 0;
    SettleWrites();
    const Spent floor = Time([&] {
      std::string bytes;
      for (const std::u16string& path : distinct) {
        floorFiles->ReadAll(path, bytes);
        decoded += DecodeText(bytes).size();
      }
      // Starts after the header, so the floor appends exactly as many lines as were counted as
      // messages.
      for (std::size_t i = header; i < lines.size(); ++i) floorFiles->WriteReport(floorReport.u16string(), lines[i], false);
    });
    if (decoded == 0) std::fprintf(stderr, "nothing was read\n");
    floorWalls.push_back(floor.wall);
    floorCpus.push_back(floor.cpu);
  }
  figures.wall = MedianOf(walls);
  figures.cpu = MedianOf(cpus);
  figures.floorWall = MedianOf(floorWalls);
  figures.floorCpu = MedianOf(floorCpus);
  // Divided round by round, which is not the ratio of the medians: walls 2, 4, 3 over floors 1, 2,
  // 2 give 2, 2, 1.5 and a median of 2, where the medians alone would give 3 / 2 = 1.5. A round
  // whose floor took no measurable time is left out.
  figures.wallRatios = RatiosOf(walls, floorWalls);
  figures.cpuRatios = RatiosOf(cpus, floorCpus);
  return figures;
}

}  // namespace norwelt::bench
