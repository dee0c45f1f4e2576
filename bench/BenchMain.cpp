// norwelt_bench: one check run three or four ways in one process, on a small
// and a large generated installation, and the ratios between them.
//   engine: CheckActivities with a display that does nothing and answers No;
//   window: the same run through the real main window (the Qt one offscreen,
//           or on Windows the Win32 one, under Wine on any display);
//   check:  the same run through norwelt-check, its output to a file;
//   floor:  only the unavoidable work of that run: reading and decoding each
//           file as many times as the run reads it, replacing the last report
//           with the header, and appending each line of the report with one
//           open, write and close.
//   timetables: the Open Rails timetables' part of norwelt-check's run alone
//           (CheckTimetables), and its floor: each file read once and the
//           part's lines appended.
//   stock:  the cars' part of norwelt-check's run alone (CheckStockPart) over
//           installations of --stock N rolling-stock folders (200) and a
//           tenth of them, whose cars have real-sized files (GenerateRealStock),
//           and its floor: each file read once, each shape inflated once,
//           the part's lines appended.
//   norwelt_bench [--activities N] [--traffic N] [--cars N] [--trainset N] [--missing share] [--folder dir]
//                 [--timetables N] [--trains N] [--references N]
//                 [--stock N] [--mode all|engine|window|check|floor|timetables|stock|degenerate|installation]
//                 [--routes N] [--rounds N]
//                 [--keep]
// --mode runs one way alone (and the engine's, whose report the floor needs),
// for profiling; --rounds sets how many rounds run (Spread.h), each timing
// every way once (25); --keep leaves the installations to be reused by the next run.
// Then the degenerate installations (Degenerate.h) at a tenth of --references and at
// --references (100000), and the hints over TRAINSET folders of a twentieth
// and of half of it; --mode degenerate runs them alone. --mode installation
// times norwelt-check over an installation of 2 x --routes routes sharing a
// TRAINSET of 50,000 folders, or --trainset (InstallationWay.h), instead.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/activities/Checks.h"
#ifdef NORWELT_BENCH_CHECK
#include "bench/InstallationWay.h"
#include "cli/CheckCommand.h"
#endif
#include "bench/Degenerate.h"
#include "bench/Generator.h"
#include "bench/ProcessFigures.h"
#include "bench/QuietRun.h"
#include "bench/Spread.h"
#include "bench/StockWay.h"
#include "bench/TimetableWay.h"
#include "bench/WindowWay.h"
#include "engine/files/TextCodec.h"

namespace {

namespace fs = std::filesystem;
using namespace norwelt;
using namespace norwelt::bench;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The time one way took: wall clock, processor time, and the system's share of it.
struct Timing {
  double wall = 0, cpu = 0, system = 0;
};

// One way's timings, one a round.
struct Series {
  std::vector<double> wall, cpu, system;
  void Add(const Timing& t) {
    wall.push_back(t.wall);
    cpu.push_back(t.cpu);
    system.push_back(t.system);
  }
};

template <typename Work>
Timing Time(Work&& work) {
  const auto start = Clock::now();
  const double cpu = CpuSeconds();
  const double system = SystemSeconds();
  work();
  return {Seconds(Clock::now() - start), CpuSeconds() - cpu, SystemSeconds() - system};
}

struct Figures {
  Series engine, window, check, floor;
  std::size_t messages = 0, reads = 0;
  long enginePeak = 0, windowPeak = 0, checkPeak = 0;  // MB
};

// The report's header, written when the report is created; its lines are no messages.
constexpr std::size_t HeaderLines = 7;

// Which ways to run; "all" but for profiling one of them.
std::string Mode = "all";
int References = 100000;
// Rounds of the four ways: enough that two runs on a quiet machine give
// medians within 3 % of each other.
int Rounds = 25;

Figures Measure(const fs::path& route, const fs::path& scratch) {
  Figures figures;
  const auto native = MakeNativeFileSystem();
  const auto clock = MakeSystemClock();
  FrenchFormats formats;
  const fs::path engineReport = scratch / "engine.wri";
  std::vector<std::u16string> reads;

  // The engine first, as it notes what the run reads for the floor.
  const auto engine = [&](bool first) {
    // Only the first run notes it, and is not timed; the others run on the
    // file system itself.
    ReadsNoted recording(*native);
    SilentDisplay display;
    CheckRun run(display, {first ? static_cast<FileSystem&>(recording) : *native, *clock, formats},
                 engineReport.u16string());
    SetRouteFolder(run, route.u16string());
    if (first) ResetPeak();
    const Timing timing = Time([&] { CheckActivities(run); });
    if (!first) figures.engine.Add(timing);
    if (first) figures.enginePeak = PeakMegabytes();
    if (first) {
      reads = std::move(recording.Reads);
      figures.messages = ReportLines(engineReport).size() - HeaderLines;
      figures.reads = reads.size();
    }
  };

  const auto window = [&](bool first) {
    TimedWindow form({*native, *clock, formats}, (scratch / "window.wri").u16string(), route.u16string());
    if (first) ResetPeak();
    figures.window.Add(Time([&] { form.ClickRun(); }));
    if (first) figures.windowPeak = PeakMegabytes();
  };

  // norwelt-check as a route's CI job runs it, its standard output sent to a file.
  const auto check = [&](bool first) {
#ifdef NORWELT_BENCH_CHECK
    const fs::path outPath = scratch / "check.out";
    std::FILE* outFile = OpenForWriting(outPath);
    const auto out = cli::MakeStreamOutput(outFile);
    const auto err = cli::MakeStreamOutput(stderr);
    const std::vector<std::string> args = {route.string(), "--report", (scratch / "check.wri").string()};
    if (first) ResetPeak();
    figures.check.Add(Time([&] {
      cli::RunCheckCommand(args, {*native, *clock, formats}, *out, *err);
      std::fflush(outFile);
    }));
    if (first) figures.checkPeak = PeakMegabytes();
    std::fclose(outFile);
#else
    (void)first;
#endif
  };

  const auto floor = [&] {
    // Loaded here and let go of after, so that the peaks of the other ways do not count it.
    const std::vector<std::string> lines = ReportLines(engineReport);
    const auto files = MakeNativeFileSystem();
    const std::u16string report = (scratch / "floor.wri").u16string();
    std::size_t decoded = 0;
    figures.floor.Add(Time([&] {
      std::string bytes;
      for (const std::u16string& path : reads) {
        files->ReadAll(path, bytes);
        decoded += DecodeText(bytes).size();
      }
      // The header replaces the last report in one write, as the run does.
      std::string header;
      for (std::size_t i = 0; i < HeaderLines && i < lines.size(); ++i) header += lines[i];
      files->WriteReport(report, header, true);
      for (std::size_t i = HeaderLines; i < lines.size(); ++i) files->WriteReport(report, lines[i], false);
    }));
    if (decoded == 0) std::fprintf(stderr, "nothing was read\n");
  };

  engine(true);
  // Every way once a round, in the same order: a change of the machine's
  // load between rounds moves all the ways of a round alike, and each ratio
  // is taken within its round.
  for (int round = 0; round < Rounds; ++round) {
    SettleWrites();
    engine(false);
    SettleWrites();
    if (Mode == "all" || Mode == "window") window(round == 0);
    SettleWrites();
    if (Mode == "all" || Mode == "check") check(round == 0);
    SettleWrites();
    if (Mode == "all" || Mode == "floor") floor();
  }
  return figures;
}

// Times as their medians over the rounds; ratios as their medians, with
// their lowest and highest, each taken within its round.
void Print(const char* label, const Figures& f) {
  const auto ratio = [](const std::vector<double>& a, const std::vector<double>& b) {
    return Shown(RatiosOf(a, b));
  };
  const double engineWall = MedianOf(f.engine.wall);
  std::printf("%-6s %zu messages, %zu file reads; peak memory: engine %ld MB, window %ld MB, check %ld MB\n", label,
              f.messages, f.reads, f.enginePeak, f.windowPeak, f.checkPeak);
  std::printf("       wall: engine %.3f s  window %.3f s  floor %.3f s | window/engine %s  engine/floor %s | "
              "%.0f messages/s\n",
              engineWall, MedianOf(f.window.wall), MedianOf(f.floor.wall), ratio(f.window.wall, f.engine.wall).c_str(),
              ratio(f.engine.wall, f.floor.wall).c_str(),
              engineWall > 0 ? static_cast<double>(f.messages) / engineWall : 0.0);
  std::printf("       cpu:  engine %.3f s  window %.3f s  floor %.3f s | window/engine %s  engine/floor %s\n",
              MedianOf(f.engine.cpu), MedianOf(f.window.cpu), MedianOf(f.floor.cpu),
              ratio(f.window.cpu, f.engine.cpu).c_str(), ratio(f.engine.cpu, f.floor.cpu).c_str());
  std::printf("       of which system: engine %.3f s  window %.3f s  floor %.3f s\n", MedianOf(f.engine.system),
              MedianOf(f.window.system), MedianOf(f.floor.system));
  std::printf("       check: wall %.3f s  cpu %.3f s | check/engine wall %s  cpu %s\n", MedianOf(f.check.wall),
              MedianOf(f.check.cpu), ratio(f.check.wall, f.engine.wall).c_str(), ratio(f.check.cpu, f.engine.cpu).c_str());
}

// The cars' part over a small and a large installation of real-sized cars:
// false when it takes more than 1.2 times its floor, reads a file twice, or
// takes more than 1.5 times as long per car in the large one as in the small.
bool TimeStock(const fs::path& folder, int stockFolders, bool keep) {
  bool within = true;
  fs::create_directories(folder / "reports");
    const fs::path smallStock = folder / "stock-small" / "ROUTES" / "BENCH";
    const fs::path largeStock = folder / "stock-large" / "ROUTES" / "BENCH";
    if (!keep || !fs::exists(largeStock)) {
      bench::GenerateRealStock(folder / "stock-small", std::max(1, stockFolders / 10), 0.002);
      bench::GenerateRealStock(folder / "stock-large", stockFolders, 0.002);
    }
    const StockFigures ss = MeasureStock(smallStock, folder / "reports", Rounds);
    const StockFigures ls = MeasureStock(largeStock, folder / "reports", Rounds);
    for (const auto& [label, t] : {std::pair{"small", ss}, std::pair{"large", ls}}) {
      std::printf("%-6s cars: %zu cars, %zu messages, %zu file reads of %zu files (%zu shapes), %.1f MB read, %.1f MB "
                  "inflated or decoded | wall %.3f s, floor %.3f s, part/floor %.2f | cpu %.3f s, floor %.3f s, "
                  "part/floor %.2f | peak +%ld MB\n",
                  label, t.cars, t.messages, t.reads, t.distinctFiles, t.shapes, static_cast<double>(t.bytes) / 1e6,
                  static_cast<double>(t.inflated) / 1e6, t.wall, t.floorWall, t.wall / t.floorWall, t.cpu, t.floorCpu,
                  t.cpu / t.floorCpu, t.peak);
      // Within 1.2 times its floor, by the wall clock or the processor's time (the other may carry another's work).
      if (std::min(t.wall / t.floorWall, t.cpu / t.floorCpu) > 1.2) within = false;
      if (t.reads != t.distinctFiles) within = false;
      // A part that followed no car, or read no file, measured nothing.
      if (t.cars == 0 || t.distinctFiles == 0) {
        std::printf("%-6s cars: nothing followed\n", label);
        within = false;
      }
    }
    const auto perCar = [&](double largeTime, double smallTime) {
      return (largeTime / static_cast<double>(ls.cars)) / (smallTime / static_cast<double>(ss.cars));
    };
    // Linear: by the wall clock or the processor's time, as above.
    const bool linear = std::min(perCar(ls.wall, ss.wall), perCar(ls.cpu, ss.cpu)) <= 1.5;
    std::printf("cars' time per car, large / small: wall %.2f, cpu %.2f%s%s\n", perCar(ls.wall, ss.wall),
                perCar(ls.cpu, ss.cpu), within ? "" : " (above 1.2 times the floor, or a file read twice)",
                linear ? "" : " (not linear: above 1.5)");
    return within && linear;
}

}  // namespace

int main(int argc, char* argv[]) {
  const WindowToolkit toolkit(argc, argv);

  // A share of 0.2 % missing references gives some hundreds of prompts; each
  // one redraws the whole view, as the user must see the exact state.
  bench::InstallationSize large{180, 25, 30, 3000, 0.002, 1, 30, 300};
  fs::path folder = fs::temp_directory_path() / "norwelt-bench";
  bool keep = false;
  int routes = 8;
  int trainset = 0;  // given: the installation mode's TRAINSET too
  int stockFolders = 200;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--keep") == 0) keep = true;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--keep") {
      --i;
      continue;
    }
    const char* value = argv[i + 1];
    if (option == "--activities") large.Activities = std::atoi(value);
    else if (option == "--traffic") large.TrafficPerActivity = std::atoi(value);
    else if (option == "--cars") large.CarsPerConsist = std::atoi(value);
    else if (option == "--trainset") large.TrainsetFolders = trainset = std::atoi(value);
    else if (option == "--missing") large.MissingShare = std::atof(value);
    else if (option == "--folder") folder = value;
    else if (option == "--mode") Mode = value;
    else if (option == "--rounds") Rounds = std::max(1, std::atoi(value));
    else if (option == "--timetables") large.Timetables = std::atoi(value);
    else if (option == "--trains") large.TrainsPerTimetable = std::atoi(value);
    else if (option == "--references") References = std::max(10, std::atoi(value));
    else if (option == "--routes") routes = std::max(1, std::atoi(value));
    else if (option == "--stock") stockFolders = std::max(10, std::atoi(value));
  }
  std::printf("%d rounds, every way once in each: a time is its median over them; a ratio, taken within each round, "
              "its median (lowest-highest)\n",
              Rounds);
  if (Mode == "degenerate") return bench::TimeDegenerate(folder / "degenerate", References, Rounds) ? 0 : 1;
  if (Mode == "stock") {
    const bool within = TimeStock(folder, stockFolders, keep);
    if (!keep) fs::remove_all(folder);
    return within ? 0 : 1;
  }
#ifdef NORWELT_BENCH_CHECK
  if (Mode == "installation") {
    const bool within = MeasureInstallation(folder, {40, 25, 30, trainset > 0 ? trainset : 50000, 0.005, 1}, routes,
                                            Rounds, keep);
    if (!keep) fs::remove_all(folder);
    return within ? 0 : 1;
  }
#endif
  bench::InstallationSize small = large;
  small.Activities = std::max(1, large.Activities / 10);
  small.Timetables = std::max(1, large.Timetables / 10);

  // With --keep the installations stay for the next run, which reuses them.
  const fs::path smallRoute = folder / "small" / "ROUTES" / "BENCH";
  const fs::path largeRoute = folder / "large" / "ROUTES" / "BENCH";
  if (!keep || !fs::exists(largeRoute)) {
    fs::remove_all(folder);
    std::printf("Generating into %s ...\n", folder.string().c_str());
    bench::GenerateInstallation(folder / "small", small);
    bench::GenerateInstallation(folder / "large", large);
  }
  fs::create_directories(folder / "reports");

  const Figures s = Measure(smallRoute, folder / "reports");
  Print("small", s);
  const Figures l = Measure(largeRoute, folder / "reports");
  Print("large", l);
  const auto perMessage = [&](double largeTime, double smallTime) {
    return (largeTime / static_cast<double>(l.messages)) / (smallTime / static_cast<double>(s.messages));
  };
  // The small and the large installation are not timed in the same rounds: a ratio of medians.
  std::printf("time per message, large / small: wall %.2f, cpu %.2f\n",
              perMessage(MedianOf(l.engine.wall), MedianOf(s.engine.wall)),
              perMessage(MedianOf(l.engine.cpu), MedianOf(s.engine.cpu)));
  if (Mode == "all" || Mode == "timetables") {
    const TimetableFigures st = MeasureTimetables(smallRoute, folder / "reports", Rounds);
    const TimetableFigures lt = MeasureTimetables(largeRoute, folder / "reports", Rounds);
    for (const auto& [label, t, f] : {std::tuple{"small", st, s}, std::tuple{"large", lt, l}}) {
      std::printf("%-6s timetables: %zu trains, %zu messages, %zu file reads of %zu files | wall %.3f s, floor %.3f s, "
                  "part/floor %s | cpu %.3f s, floor %.3f s, part/floor %s | check/(engine + part) wall %.2f\n",
                  label, t.trains, t.messages, t.reads, t.distinctFiles, t.wall, t.floorWall, Shown(t.wallRatios).c_str(),
                  t.cpu, t.floorCpu, Shown(t.cpuRatios).c_str(),
                  MedianOf(f.check.wall) / (MedianOf(f.engine.wall) + t.wall));
    }
    const auto perTrain = [&](double largeTime, double smallTime) {
      return (largeTime / static_cast<double>(lt.trains)) / (smallTime / static_cast<double>(st.trains));
    };
    std::printf("timetables' time per train, large / small: wall %.2f, cpu %.2f\n", perTrain(lt.wall, st.wall),
                perTrain(lt.cpu, st.cpu));
  }
  const bool within = Mode != "all" || TimeStock(folder, stockFolders, keep);
  const bool flat = Mode != "all" || bench::TimeDegenerate(folder / "degenerate", References, Rounds);
  if (!keep) fs::remove_all(folder);
  return flat && within ? 0 : 1;
}
