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
  return flat;
}

}  // namespace norwelt::bench
