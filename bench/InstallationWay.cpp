// norwelt-check over a whole installation, timed in this process.
#include "bench/InstallationWay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/ProcessFigures.h"
#include "bench/Spread.h"
#include "cli/CheckCommand.h"

namespace norwelt::bench {
namespace {

namespace fs = std::filesystem;

// A way's runs, one a round.
struct Run {
  std::vector<double> wall, cpu;
  long peak = 0;  // MB, of the first run
};

// The engines, wagons and other files of the TRAINSET folder, at any depth.
std::size_t TrainsetFiles(const fs::path& root) {
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root / "TRAINS" / "TRAINSET")) {
    files += entry.is_regular_file() ? 1 : 0;
  }
  return files;
}

// What the hints' index may hold per TRAINSET file, at the peak.
constexpr double MostBytesPerFile = 150;

}  // namespace

bool MeasureInstallation(const fs::path& folder, const InstallationSize& routeSize, int routes, int rounds, bool keep) {
  const fs::path root = folder / "installation";
  InstallationSize size = routeSize;
  size.NearMissNames = true;
  std::vector<fs::path> all;
  for (int r = 1; r <= 2 * routes; ++r) {
    char name[32];
    std::snprintf(name, sizeof name, "BENCH_%02d", r);
    all.push_back(root / "ROUTES" / name);
  }
  if (!keep || !fs::exists(all.back())) {
    fs::remove_all(root);
    std::printf("Generating %d routes over %d rolling-stock folders into %s ...\n", 2 * routes, size.TrainsetFolders,
                root.string().c_str());
    all = GenerateRoutes(root, size, 2 * routes);
  }
  fs::create_directories(folder / "reports");

  const auto clock = MakeSystemClock();
  FrenchFormats formats;
  const fs::path outPath = folder / "reports" / "installation.out";
  // Half the routes given one by one; all of them by the simulator's folder.
  std::vector<std::string> half;
  for (int r = 0; r < routes; ++r) half.push_back(all[static_cast<std::size_t>(r)].string());
  const std::vector<std::string> whole = {root.string()};
  struct Way {
    const char* label;
    const std::vector<std::string>* folders;
    bool suggestions;
    Run run;
  };
  const std::vector<std::string> one = {all.front().string()};
  Way ways[] = {{"half, with", &half, true, {}}, {"half, without", &half, false, {}},
                {"all, with", &whole, true, {}}, {"all, without", &whole, false, {}},
                {"one, with", &one, true, {}},   {"one, without", &one, false, {}}};
  for (int round = 0; round < rounds; ++round) {
    // Every way once a round, in the same order; each ratio is taken within its round.
    for (Way& way : ways) {
      std::vector<std::string> args = *way.folders;
      args.insert(args.end(), {"--quiet", "--report", (folder / "reports" / "installation.wri").string()});
      if (!way.suggestions) args.push_back("--no-suggestions");
      std::FILE* outFile = OpenForWriting(outPath);
      const auto out = cli::MakeStreamOutput(outFile);
      const auto err = cli::MakeStreamOutput(stderr);
      if (round == 0) ResetPeak();
      SettleWrites();
      const auto start = std::chrono::steady_clock::now();
      const double cpu = CpuSeconds();
      {
        // A file system of its own, as a process of its own has: no way
        // finds the listings of the one before it.
        const auto files = MakeNativeFileSystem();
        cli::RunCheckCommand(args, {*files, *clock, formats}, *out, *err);
      }
      out->Flush();
      way.run.cpu.push_back(CpuSeconds() - cpu);
      way.run.wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (round == 0) way.run.peak = PeakMegabytes();
      std::fclose(outFile);
    }
  }

  // What the suggestions add, in per cent of the time without them, round by round.
  const auto share = [](const Run& with, const Run& without) {
    std::vector<double> shares = RatiosOf(with.cpu, without.cpu);
    for (double& s : shares) s = 100.0 * (s - 1.0);
    return Shown(shares, "%+.1f");
  };
  std::printf("installation: %d and %d routes of %d activities over %d rolling-stock folders with near-miss names\n",
              routes, 2 * routes, size.Activities, size.TrainsetFolders);
  for (const Way& way : ways) {
    std::printf("       %-14s wall %.3f s  cpu %.3f s  peak memory %ld MB\n", way.label, MedianOf(way.run.wall),
                MedianOf(way.run.cpu), way.run.peak);
  }
  std::printf("       suggestions add (cpu, %%): %d routes %s, %d routes %s, one route %s\n", routes,
              share(ways[0].run, ways[1].run).c_str(), 2 * routes, share(ways[2].run, ways[3].run).c_str(),
              share(ways[4].run, ways[5].run).c_str());
  std::printf("       %d routes / %d routes (cpu, 2.00 is linear): with suggestions %s, without %s\n", 2 * routes, routes,
              Shown(RatiosOf(ways[2].run.cpu, ways[0].run.cpu)).c_str(),
              Shown(RatiosOf(ways[3].run.cpu, ways[1].run.cpu)).c_str());
  const std::size_t files = TrainsetFiles(root);
  bool within = true;
  std::printf("       memory the suggestions add per TRAINSET file (%zu files), at most %.0f bytes:", files,
              MostBytesPerFile);
  for (std::size_t w = 0; w < std::size(ways); w += 2) {
    const double perFile = static_cast<double>(ways[w].run.peak - ways[w + 1].run.peak) * 1024 * 1024 /
                           static_cast<double>(std::max<std::size_t>(files, 1));
    within = within && perFile <= MostBytesPerFile;
    std::printf(" %s %.0f", ways[w].label, perFile);
  }
  std::printf(" (%s)\n", within ? "holds" : "DOES NOT HOLD");
  std::printf("       memory without suggestions per TRAINSET folder: %.0f bytes (%s)\n",
              static_cast<double>(ways[3].run.peak) * 1024 * 1024 / size.TrainsetFolders, ways[3].label);
  return within;
}

}  // namespace norwelt::bench
