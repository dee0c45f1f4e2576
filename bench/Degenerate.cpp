// The degenerate cases timed one after the other, each at two sizes in one
// run, both sizes in every round, so that their ratio says how the time
// grows; the hints over large
// TRAINSET folders; and the memory a run takes per megabyte of one large
// timetable, at two sizes.
#include "bench/Degenerate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bench/Generator.h"
#include "bench/ProcessFigures.h"
#include "bench/Spread.h"
#include "engine/activities/Checks.h"
#include "engine/run/SilentDisplay.h"
#include "engine/hints/Suggestions.h"
#include "engine/timetables/CheckTimetables.h"
#ifdef NORWELT_BENCH_CHECK
#include "cli/Needs.h"
#endif

namespace norwelt::bench {
namespace {

namespace fs = std::filesystem;

// The time per reference above which a ratio is no longer flat: a
// quadratic cost gives ten at ten times the references.
constexpr double FlatRatio = 1.5;
// The most memory a run may take per megabyte of its largest timetable:
// its decoded text, its cells' places, its bytes while they are decoded.
constexpr double MegabytesPerMegabyte = 12;

// One degenerate case at one size: what it made, how many units it holds,
// and the run over it.
struct Sized {
  fs::path route;
  std::size_t units = 0;
};

struct Degenerate {
  const char* label;
  const char* unit;
  Sized (*generate)(const fs::path&, int);
  Answer answer;
  // The engine's part of the run: the activities', or the timetables'.
  void (*check)(CheckRun&);
  // What the run must have done, to be sure that it did the work timed.
  std::size_t (*done)(const RunFindings&);
  std::size_t (*expected)(int);
};

std::size_t MissingItems(const RunFindings& f) { return f.Activities.empty() ? 0 : f.Activities[0].Missing.size(); }

std::size_t Renamed(const RunFindings& f) {
  std::size_t renamed = 0;
  for (const ActivityFindings& a : f.Activities) renamed += a.Renamed ? 1 : 0;
  return renamed;
}

std::size_t Trains(const RunFindings& f) { return f.TimetableCounts.Trains; }

std::size_t Same(int n) { return static_cast<std::size_t>(n); }
std::size_t Tenth(int n) { return static_cast<std::size_t>(std::max(1, n / 10)); }

// A tenth as many trains as #note rows of one cell each: a cost per row and train grows tenfold.
Sized RepeatedNotes(const fs::path& root, int n) {
  return {GenerateRepeatedNotes(root, std::max(1, n / 10), n), static_cast<std::size_t>(n + n / 10)};
}

Sized ManyMissing(const fs::path& root, int n) { return {GenerateManyMissing(root, n), static_cast<std::size_t>(n)}; }
Sized ManyUnplayable(const fs::path& root, int n) {
  return {GenerateManyUnplayable(root, n), static_cast<std::size_t>(n)};
}

void Timetables(CheckRun& run) { CheckTimetables(run); }

// Seconds of one run of the engine over the route.
double TimeRun(const Degenerate& d, const fs::path& route, const fs::path& report, int size) {
  const auto files = MakeNativeFileSystem();
  const auto clock = MakeSystemClock();
  FrenchFormats formats;
  SilentDisplay display(d.answer);
  CheckRun run(display, {*files, *clock, formats}, report.u16string());
  SetRouteFolder(run, route.u16string());
  SettleWrites();
  const auto start = std::chrono::steady_clock::now();
  d.check(run);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (d.done(run.Findings) != d.expected(size)) {
    std::printf("       the run did %zu of %zu\n", d.done(run.Findings), d.expected(size));
  }
  return seconds;
}

bool Holds(const char* what, double ratio, int large, int small) {
  const bool holds = ratio <= FlatRatio;
  std::printf("       %s, %d / %d: %.2f (%s: flat is at most %.1f)\n", what, large, small, ratio,
              holds ? "holds" : "DOES NOT HOLD", FlatRatio);
  return holds;
}

// The activities' cases, and the timetables' (after the hints, whose
// figures weigh less on a heap that these have not grown yet).
const Degenerate ActivityCases[] = {
    {"one activity naming that many distinct missing wagons", "reference", ManyMissing, Answer::No, CheckActivities,
     MissingItems, Same},
    {"that many unplayable activities, renamed", "activity", ManyUnplayable, Answer::Yes, CheckActivities, Renamed,
     Same},
};
const Degenerate TimetableCases[] = {
    {"a timetable of that many #note rows of one cell, and a tenth as many trains", "row or train", RepeatedNotes,
     Answer::No, Timetables, Trains, Tenth},
};

// What a run renamed goes back to its name, so that the next round finds
// the same route.
void Unrename(const fs::path& route) {
  std::vector<fs::path> renamed;
  for (const fs::directory_entry& entry : fs::directory_iterator(route / "ACTIVITIES")) {
    if (entry.path().extension() == ".old") renamed.push_back(entry.path());
  }
  for (const fs::path& path : renamed) fs::rename(path, fs::path(path).replace_extension());
}

// Both sizes in every round, so that each round's ratio compares runs made
// under the same load; the ratio's median must stay flat.
template <std::size_t N>
bool TimeEngineCases(const fs::path& folder, const int sizes[2], const Degenerate (&cases)[N], int rounds) {
  bool flat = true;
  for (const Degenerate& d : cases) {
    std::printf("degenerate: %s\n", d.label);
    Sized sized[2];
    for (int i = 0; i < 2; ++i) {
      const fs::path root = folder / std::to_string(sizes[i]);
      fs::remove_all(root);
      sized[i] = d.generate(root, sizes[i]);
    }
    std::vector<double> perUnit[2];
    for (int round = 0; round < rounds; ++round) {
      for (int i = 0; i < 2; ++i) {
        const double seconds = TimeRun(d, sized[i].route, folder / "degenerate.wri", sizes[i]);
        perUnit[i].push_back(seconds / static_cast<double>(sized[i].units));
        if (d.answer == Answer::Yes) Unrename(sized[i].route);
      }
    }
    for (int i = 0; i < 2; ++i) {
      const double median = MedianOf(perUnit[i]);
      std::printf("       %7d: %.3f s, %.2f us per %s\n", sizes[i], median * static_cast<double>(sized[i].units),
                  median * 1e6, d.unit);
      fs::remove_all(folder / std::to_string(sizes[i]));
    }
    const std::vector<double> ratios = RatiosOf(perUnit[1], perUnit[0]);
    const bool holds = MedianOf(ratios) <= FlatRatio;
    flat = flat && holds;
    std::printf("       time per %s, %d / %d: %s (%s: flat is at most %.1f)\n", d.unit, sizes[1], sizes[0],
                Shown(ratios).c_str(), holds ? "holds" : "DOES NOT HOLD", FlatRatio);
  }
  return flat;
}

// The peak of memory a run over one large timetable takes beyond what the
// process held before it, per megabyte of the timetable, at a tenth of the
// largest file and at nearly the largest.
bool MeasureTimetableMemory(const fs::path& folder) {
  const std::size_t sizes[] = {MaxTextFileBytes / 10, MaxTextFileBytes - 4096};
  bool bounded = true;
  for (const bool shortCells : {true, false}) {
    std::printf("degenerate: one timetable of %s, its memory\n",
                shortCells ? "one-character cells" : "long #note rows");
    for (const std::size_t bytes : sizes) {
      const fs::path root = folder / "memory";
      fs::remove_all(root);
      const fs::path route = GenerateLargeTimetable(root, bytes, shortCells);
      const double megabytes = static_cast<double>(fs::file_size(route / "ACTIVITIES" / "OpenRails" /
                                                                 "Degenere.timetable-or")) /
                               (1 << 20);
      ResetPeak();
      const long before = PeakMegabytes();
      const Degenerate d{"", "", nullptr, Answer::No, Timetables, Trains, [](int) { return std::size_t{1000}; }};
      const double seconds = TimeRun(d, route, folder / "degenerate.wri", 0);
      const double perMegabyte = static_cast<double>(PeakMegabytes() - before) / megabytes;
      const bool holds = perMegabyte <= MegabytesPerMegabyte;
      bounded = bounded && holds;
      std::printf("       %6.1f MB: %.3f s, %.1f MB of memory per MB (%s: at most %.0f)\n", megabytes, seconds,
                  perMegabyte, holds ? "holds" : "DOES NOT HOLD", MegabytesPerMegabyte);
      fs::remove_all(root);
    }
  }
  return bounded;
}

// One missing engine that K consists name, gathered into one item: by one
// train whose consists they all are (the engine's findings), and, with
// norwelt-check, by K trains of one consist each (the summary's list of
// what to fetch). Held in memory alone, at a hundredth and a tenth of
// `references`: both within the processor's caches, whose edge would
// otherwise weigh on the larger alone.
bool TimeSharedItem(int references) {
  const int sizes[] = {std::max(1, references / 100), std::max(10, references / 10)};
  const auto item = [](int k) {
    MissingItem engine(MissingKind::Engine, u"Perdu", u"Disparue.eng", true);
    const std::string name = "Rame_" + std::to_string(k) + ".con";
    engine.Consists.emplace_back(name.begin(), name.end());
    return engine;
  };
  using Way = std::function<void(int)>;
  const std::pair<const char*, Way> ways[] = {
      {"one train's K consists naming one missing engine, noted", [&](int k) {
         RunFindings findings;
         TrainFindings& train = findings.Timetables.emplace_back().Trains.emplace_back();
         ItemNotes notes(train.Missing, &train.Unreadable);
         for (int i = 0; i < k; ++i) notes.NoteMissing(item(i));
         if (findings.Timetables[0].Trains[0].Missing[0].Consists.size() != static_cast<std::size_t>(k)) {
           std::printf("       the item gathered %zu of %d consists\n",
                       findings.Timetables[0].Trains[0].Missing[0].Consists.size(), k);
         }
       }},
#ifdef NORWELT_BENCH_CHECK
      {"K trains of one consist each naming one missing engine, in the list of what to fetch", [&](int k) {
         std::vector<cli::RouteResult> routes(1);
         TimetableFindings& timetable = routes[0].Findings.Timetables.emplace_back();
         timetable.File = u"T.timetable-or";
         for (int i = 0; i < k; ++i) {
           TrainFindings& train = timetable.Trains.emplace_back();
           train.Name = u"T";
           ItemNotes(train.Missing, &train.Unreadable).NoteMissing(item(i));
         }
         const std::vector<cli::Need> needed = cli::NeedsOf(routes);
         if (needed.size() != 1 || needed[0].Item.Consists.size() != static_cast<std::size_t>(k)) {
           std::printf("       the list gathered %zu consists\n", needed.empty() ? 0 : needed[0].Item.Consists.size());
         }
       }},
#endif
  };
  bool flat = true;
  for (const auto& [label, way] : ways) {
    std::printf("degenerate: %s\n", label);
    double perConsist[2] = {};
    // The best of three rounds of each, the sizes taking turns: the heap's
    // state after the cases before weighs on one round, not on the best.
    double best[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 2; ++i) {
        const auto start = std::chrono::steady_clock::now();
        way(sizes[i]);
        best[i] = std::min(best[i], std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      }
    }
    for (int i = 0; i < 2; ++i) {
      perConsist[i] = best[i] / sizes[i];
      std::printf("       %7d: %.3f s, %.2f us per consist\n", sizes[i], best[i], perConsist[i] * 1e6);
    }
    flat = Holds("time per consist", perConsist[1] / perConsist[0], sizes[1], sizes[0]) && flat;
  }
  return flat;
}

// The hints of every missing item of one run over the route, as
// norwelt-check looks for them once the route is checked: seconds of the
// index and the questions, the run itself aside.
double TimeHints(const fs::path& route, const fs::path& report, std::size_t& asked, std::size_t& answered,
                 std::size_t& indexBytes) {
  const auto files = MakeNativeFileSystem();
  const auto clock = MakeSystemClock();
  FrenchFormats formats;
  SilentDisplay display;
  CheckRun run(display, {*files, *clock, formats}, report.u16string());
  SetRouteFolder(run, route.u16string());
  CheckActivities(run);
  const auto start = std::chrono::steady_clock::now();
  Suggestions suggestions(*files);
  suggestions.TakeHeldListings(run.Layout);
  asked = 0;
  answered = 0;
  for (const ActivityFindings& a : run.Findings.Activities) {
    for (const MissingItem& item : a.Missing) {
      ++asked;
      answered += suggestions.For(item, run.Layout).empty() ? 0 : 1;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  indexBytes = suggestions.TrainsetBytes();
  return seconds;
}

struct HintCase {
  const char* label;
  fs::path (*generate)(const fs::path&, int);
};

// The hints over a TRAINSET of that many folders, half of --references,
// for a twentieth as many missing engines or wagons: the time per folder
// stays flat only when each question costs the same in any TRAINSET.
bool TimeHintCases(const fs::path& folder, int references) {
  bool flat = true;
  const HintCase hints[] = {
      {"hints: near folder names, a TRAINSET of that many folders", GenerateNearFolders},
      {"hints: one file in every folder of a TRAINSET of that many", GenerateSharedFile},
  };
  const int folders[] = {std::max(20, references / 20), std::max(200, references / 2)};
  for (const HintCase& h : hints) {
    std::printf("degenerate: %s\n", h.label);
    double perFolder[2] = {};
    for (int i = 0; i < 2; ++i) {
      const fs::path root = folder / ("hints" + std::to_string(folders[i]));
      fs::remove_all(root);
      const fs::path route = h.generate(root, folders[i]);
      std::size_t asked = 0, answered = 0, bytes = 0;
      const double seconds = TimeHints(route, folder / "degenerate.wri", asked, answered, bytes);
      perFolder[i] = seconds / folders[i];
      std::printf("       %7d folders, %zu missing, %zu with candidates: %.3f s, %.2f us per folder; index %.0f bytes "
                  "per folder\n",
                  folders[i], asked, answered, seconds, perFolder[i] * 1e6, static_cast<double>(bytes) / folders[i]);
      fs::remove_all(root);
    }
    const double ratio = perFolder[1] / perFolder[0];
    const bool holds = ratio <= FlatRatio;
    flat = flat && holds;
    std::printf("       time per folder, %d / %d: %.2f (%s: flat is at most %.1f)\n", folders[1], folders[0], ratio,
                holds ? "holds" : "DOES NOT HOLD", FlatRatio);
  }
  return flat;
}

}  // namespace

bool TimeDegenerate(const fs::path& folder, int references, int rounds) {
  fs::create_directories(folder);
  const int sizes[] = {std::max(1, references / 10), references};
  bool flat = TimeEngineCases(folder, sizes, ActivityCases, rounds);
  flat = TimeHintCases(folder, references) && flat;
  flat = TimeEngineCases(folder, sizes, TimetableCases, rounds) && flat;
  flat = TimeSharedItem(references) && flat;
  flat = MeasureTimetableMemory(folder) && flat;
  return flat;
}

}  // namespace norwelt::bench
