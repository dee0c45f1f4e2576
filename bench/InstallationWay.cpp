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
#include "cli/Summary.h"
#include "cli/Language.h"
#include "cli/Needs.h"
#include "cli/PackList.h"
#include "cli/Page.h"
#include "cli/RouteFolders.h"
#include "cli/RouteResult.h"
#include "engine/run/SilentDisplay.h"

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
  // The walk goes to any depth because packs may nest their files; directories are visited but add
  // nothing. A missing TRAINSET folder throws here, so the installation has to exist first.
  for (const auto& entry : fs::recursive_directory_iterator(root / "TRAINS" / "TRAINSET")) {
    files += entry.is_regular_file() ? 1 : 0;
  }
  return files;
}

// What the hints' index may hold per TRAINSET file, at the peak.
constexpr double MostBytesPerFile = 150;

// What the packs' grouping and the page may add to the run, and how much
// more time per route twice the routes may take.
constexpr double MostAnswerShare = 0.10;
constexpr double MostPerRouteRatio = 1.5;

// Takes the times by value, so that sorting leaves the caller's series in round order. At least
// one time is required. An even count averages the middle two: 1, 2, 4, 9 gives 3.
double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const std::size_t n = times.size();
  return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// The parts of one norwelt-check run over some routes, without
// suggestions, in processor seconds: the routes' runs, the list of what to
// fetch, its packs, the summary and the page.
struct AnswerTimes {
  double run = 0;
  double needs = 0;
  double packs = 0;
  double summary = 0;
  double page = 0;
  std::size_t packCount = 0;
  std::size_t pageBytes = 0;
};

AnswerTimes TimeAnswers(const std::vector<std::string>& folders, const fs::path& report, Clock& clock,
                        DateFormats& formats) {
  const auto files = MakeNativeFileSystem();
  const PlatformServices services{*files, clock, formats};
  const cli::CommandFolders checked = cli::CheckedFolders(*files, folders, report.string());
  SilentDisplay display;
  AnswerTimes times;
  // The time starts once the folders are resolved, so finding the routes is charged to no part.
  double start = CpuSeconds();
  std::vector<cli::RouteResult> routes;
  for (std::size_t r = 0; r < checked.Routes.size(); ++r) {
    routes.push_back(cli::CheckOneRoute(services, display, checked.Routes[r], checked.Report, r > 0, {true}));
  }
  // Each lap ends one part and starts the next from the same reading, so no time is lost or
  // counted twice. The calls must follow the order of the work: readings of 2.0, 2.5 and 2.6 give
  // parts of 0.5 and 0.1.
  const auto lap = [&](double& part) {
    const double now = CpuSeconds();
    part = now - start;
    start = now;
  };
  lap(times.run);
  const std::vector<cli::Need> needs = cli::NeedsOf(routes);
  lap(times.needs);
  const cli::PackList packs = cli::PacksOfNeeds(needs, routes);
  lap(times.packs);
  // Building the hints and the words falls after the packs' lap, so it counts as summary time.
  const cli::Hints hints(*files, false);
  const cli::Words words = cli::WordsOf(cli::DefaultLanguage, cli::ProgramCatalogs()).value_or(cli::Words());
  const std::vector<std::u16string> lines = cli::InstallationSummaryLines(routes, needs, packs, hints, words);
  lap(times.summary);
  const std::string page = cli::PageHtml(routes, needs, packs, hints, {u"fr", u"", u"norwelt-check", checked.Report}, words);
  lap(times.page);
  times.packCount = packs.Packs.size();
  times.pageBytes = page.size() + lines.size();
  return times;
}

// The packs' grouping and the page against the run, for `routes` and twice
// as many, the rounds taking turns; each part's median.
bool MeasureAnswers(const std::vector<std::string>& half, const std::vector<std::string>& whole, int routes,
                    const fs::path& report, int rounds) {
  const auto clock = MakeSystemClock();
  FrenchFormats formats;
  struct Series {
    std::vector<double> run, packs, page, answer;
    AnswerTimes last;
  };
  Series series[2];
  for (int round = 0; round < rounds; ++round) {
    for (int step = 0; step < 2; ++step) {
      // Round 0 runs half then whole, round 1 whole then half, and so on, so that a drift of the
      // machine does not weigh on one size alone.
      const int which = (step + round) % 2;
      const AnswerTimes t = TimeAnswers(which == 0 ? half : whole, report, *clock, formats);
      series[which].run.push_back(t.run);
      series[which].packs.push_back(t.packs);
      series[which].page.push_back(t.page);
      series[which].answer.push_back(t.needs + t.packs + t.summary + t.page);
      series[which].last = t;
    }
  }
  bool within = true;
  std::printf("installation's answer (cpu, median of %d rounds, without suggestions):\n", rounds);
  for (int which = 0; which < 2; ++which) {
    const Series& s = series[which];
    const double run = Median(s.run);
    const double packs = Median(s.packs);
    const double page = Median(s.page);
    // Needs and summary are printed but not held to the limit. With a run of 2 s, packs of 0.05 s
    // and a page of 0.09 s the share is 0.07, within 0.10.
    const double share = (packs + page) / run;
    within = within && share <= MostAnswerShare;
    std::printf("       %2d routes: run %.3f s, needs+packs+summary+page %.3f s; packs %.4f s (%zu packs) %+.1f %%, "
                "page %.4f s (%zu bytes) %+.1f %%; together %+.1f %% (at most %+.0f %%)\n",
                which == 0 ? routes : 2 * routes, run, Median(s.answer), packs, s.last.packCount, 100 * packs / run,
                page, s.last.pageBytes, 100 * page / run, 100 * share, 100 * MostAnswerShare);
  }
  // Halving the larger median is right only while the whole has exactly twice the routes of the
  // half. Medians of 2.4 s and 1 s give 1.2.
  const auto perRoute = [&](const std::vector<double>& large, const std::vector<double>& small) {
    return (Median(large) / 2) / Median(small);
  };
  const double runRatio = perRoute(series[1].run, series[0].run);
  const double packsRatio = perRoute(series[1].packs, series[0].packs);
  const double pageRatio = perRoute(series[1].page, series[0].page);
  // The run's own ratio is printed for comparison and decides nothing; the verdict printed below
  // also covers the shares checked above.
  within = within && packsRatio <= MostPerRouteRatio && pageRatio <= MostPerRouteRatio;
  std::printf("       time per route, %d routes / %d routes (1.00 is linear, at most %.1f): run %.2f, packs %.2f, "
              "page %.2f (%s)\n",
              2 * routes, routes, MostPerRouteRatio, runRatio, packsRatio, pageRatio, within ? "holds" : "DOES NOT HOLD");
  return within;
}

}  // namespace

bool MeasureInstallation(const fs::path& folder, const InstallationSize& routeSize, int routes, int rounds, bool keep) {
  const fs::path root = folder / "installation";
  InstallationSize size = routeSize;
  // Forced on in a copy, whatever the caller's size says, because the suggestions need near misses
  // to have names to find.
  size.NearMissNames = true;
  std::vector<fs::path> all;
  // These names must match the generator's, since a kept installation is found and used by them
  // without calling GenerateRoutes.
  for (int r = 1; r <= 2 * routes; ++r) {
    char name[32];
    std::snprintf(name, sizeof name, "BENCH_%02d", r);
    all.push_back(root / "ROUTES" / name);
  }
  // Only the last route's folder is looked for. A kept installation is used as it was generated,
  // so a changed routeSize calls for a run without keep.
  if (!keep || !fs::exists(all.back())) {
    // Clears routes left by a larger installation, which the runs given the whole root would
    // otherwise check too.
    fs::remove_all(root);
    std::printf("Generating %d routes over %d rolling-stock folders into %s ...\n", 2 * routes, size.TrainsetFolders,
                root.string().c_str());
    all = GenerateRoutes(root, size, 2 * routes);
  }
  // Outside root, so the reports survive a new generation; the folder must exist before an output
  // file is opened in it.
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
  // Order matters: the figures below index this array, each way with suggestions at an even place
  // and its twin without them right after it. Places 0 and 1 are half, 2 and 3 all, 4 and 5 one
  // route.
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
      // This and the wait for the disk come before the clocks are read, so neither is charged to
      // the way.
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
      // Flushed before the clocks are read again, so that output still buffered counts as the
      // run's work.
      out->Flush();
      way.run.cpu.push_back(CpuSeconds() - cpu);
      way.run.wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (round == 0) way.run.peak = PeakMegabytes();
      std::fclose(outFile);
    }
  }

  // What the suggestions add, in per cent of the time without them, round by round.
  const auto share = [](const Run& with, const Run& without) {
    // A run of 1.2 s against 1.0 s without suggestions is a ratio of 1.2, shown as +20.0; a
    // negative figure means the run with suggestions was the quicker.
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
  // Steps from pair to pair. 12 MB more over 100000 files is about 126 bytes each, within the
  // limit. Peaks are whole megabytes, so a small TRAINSET makes the figure coarse: over 5000 files
  // a single megabyte is already 210 bytes. The floor of one file avoids dividing by zero.
  for (std::size_t w = 0; w < std::size(ways); w += 2) {
    const double perFile = static_cast<double>(ways[w].run.peak - ways[w + 1].run.peak) * 1024 * 1024 /
                           static_cast<double>(std::max<std::size_t>(files, 1));
    within = within && perFile <= MostBytesPerFile;
    std::printf(" %s %.0f", ways[w].label, perFile);
  }
  std::printf(" (%s)\n", within ? "holds" : "DOES NOT HOLD");
  // The whole peak is divided here, the program's own memory included; the figure is printed only
  // and does not touch the verdict.
  std::printf("       memory without suggestions per TRAINSET folder: %.0f bytes (%s)\n",
              static_cast<double>(ways[3].run.peak) * 1024 * 1024 / size.TrainsetFolders, ways[3].label);
  // Measured and printed even when the memory limit has failed, since the two verdicts are joined
  // only afterwards.
  const bool answers = MeasureAnswers(half, whole, routes, folder / "reports" / "answers.wri", rounds);
  return within && answers;
}

}  // namespace norwelt::bench
