// The degenerate cases timed one after the other, each at two sizes in one
// run, so that their ratio says how the time grows.
#include "bench/Degenerate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/Generator.h"
#include "engine/activities/Checks.h"
#include "engine/run/SilentDisplay.h"
#include "engine/hints/Suggestions.h"

namespace norwelt::bench {
namespace {

namespace fs = std::filesystem;

// The time per reference above which a ratio is no longer flat: a
// quadratic cost gives ten at ten times the references.
constexpr double FlatRatio = 1.5;

struct Degenerate {
  const char* label;
  fs::path (*generate)(const fs::path&, int);
  Answer answer;
  // What the run must have done, to be sure that it did the work timed.
  std::size_t (*done)(const RunFindings&);
};

std::size_t MissingItems(const RunFindings& f) { return f.Activities.empty() ? 0 : f.Activities[0].Missing.size(); }

std::size_t Renamed(const RunFindings& f) {
  std::size_t renamed = 0;
  for (const ActivityFindings& a : f.Activities) renamed += a.Renamed ? 1 : 0;
  return renamed;
}

// Seconds of one run of the engine over the route.
double TimeRun(const Degenerate& d, const fs::path& route, const fs::path& report, int references) {
  const auto files = MakeNativeFileSystem();
  const auto clock = MakeSystemClock();
  FrenchFormats formats;
  SilentDisplay display(d.answer);
  CheckRun run(display, {*files, *clock, formats}, report.u16string());
  SetRouteFolder(run, route.u16string());
  const auto start = std::chrono::steady_clock::now();
  CheckActivities(run);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (d.done(run.Findings) != static_cast<std::size_t>(references)) {
    std::printf("       the run did %zu of %d\n", d.done(run.Findings), references);
  }
  return seconds;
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

}  // namespace

bool TimeDegenerate(const fs::path& folder, int references) {
  const Degenerate cases[] = {
      {"one activity naming that many distinct missing wagons", GenerateManyMissing, Answer::No, MissingItems},
      {"that many unplayable activities, renamed", GenerateManyUnplayable, Answer::Yes, Renamed},
  };
  fs::create_directories(folder);
  const int sizes[] = {std::max(1, references / 10), references};
  bool flat = true;
  for (const Degenerate& d : cases) {
    std::printf("degenerate: %s\n", d.label);
    double perReference[2] = {};
    for (int i = 0; i < 2; ++i) {
      const fs::path root = folder / std::to_string(sizes[i]);
      fs::remove_all(root);
      const fs::path route = d.generate(root, sizes[i]);
      const double seconds = TimeRun(d, route, folder / "degenerate.wri", sizes[i]);
      perReference[i] = seconds / sizes[i];
      std::printf("       %7d: %.3f s, %.2f us per reference\n", sizes[i], seconds, perReference[i] * 1e6);
      fs::remove_all(root);
    }
    const double ratio = perReference[1] / perReference[0];
    const bool holds = ratio <= FlatRatio;
    flat = flat && holds;
    std::printf("       time per reference, %d / %d: %.2f (%s: flat is at most %.1f)\n", sizes[1], sizes[0], ratio,
                holds ? "holds" : "DOES NOT HOLD", FlatRatio);
  }
  // The hints over a TRAINSET of that many folders, half of --references,
  // for a twentieth as many missing engines or wagons: the time per folder
  // stays flat only when each question costs the same in any TRAINSET.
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

}  // namespace norwelt::bench
