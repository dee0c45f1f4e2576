// The degenerate cases timed one after the other, each at two sizes in one
// run, so that their ratio says how the time grows; both sizes run in every
// round.
#include "Degenerate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Checks.h"
#include "Generator.h"
#include "ProcessFigures.h"
#include "Spread.h"

namespace norwelt::bench {
namespace {

namespace fs = std::filesystem;

// A run's display that shows nothing and gives one answer to every prompt.
class AnsweringDisplay final : public CheckDisplay {
 public:
  explicit AnsweringDisplay(Answer answer) : answer_(answer) {}
  void ShowStatus(const StatusView&) override {}
  void ShowField(Field, std::u16string_view) override {}
  void Repaint() override {}
  void PumpEvents() override {}
  Answer AskYesNoCancel(std::u16string_view) override { return answer_; }

 private:
  Answer answer_;
};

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
  AnsweringDisplay display(d.answer);
  CheckRun run(display, {*files, *clock, formats}, report.u16string());
  SetRouteFolder(run, route.u16string());
  SettleWrites();
  const auto start = std::chrono::steady_clock::now();
  CheckActivities(run);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (d.done(run.Findings) != static_cast<std::size_t>(references)) {
    std::printf("       the run did %zu of %d\n", d.done(run.Findings), references);
  }
  return seconds;
}

// What a run renamed goes back to its name, so that the next round finds
// the same route.
void Unrename(const fs::path& route) {
  std::vector<fs::path> renamed;
  for (const fs::directory_entry& entry : fs::directory_iterator(route / "ACTIVITIES")) {
    if (entry.path().extension() == ".old") renamed.push_back(entry.path());
  }
  for (const fs::path& path : renamed) fs::rename(path, fs::path(path).replace_extension());
}

}  // namespace

bool TimeDegenerate(const fs::path& folder, int references, int rounds) {
  const Degenerate cases[] = {
      {"one activity naming that many distinct missing wagons", GenerateManyMissing, Answer::No, MissingItems},
      {"that many unplayable activities, renamed", GenerateManyUnplayable, Answer::Yes, Renamed},
  };
  fs::create_directories(folder);
  const int sizes[] = {std::max(1, references / 10), references};
  bool flat = true;
  for (const Degenerate& d : cases) {
    std::printf("degenerate: %s\n", d.label);
    fs::path routes[2];
    for (int i = 0; i < 2; ++i) {
      const fs::path root = folder / std::to_string(sizes[i]);
      fs::remove_all(root);
      routes[i] = d.generate(root, sizes[i]);
    }
    // Both sizes in every round, so that each round's ratio compares runs
    // made under the same load.
    std::vector<double> perReference[2];
    for (int round = 0; round < rounds; ++round) {
      for (int i = 0; i < 2; ++i) {
        const double seconds = TimeRun(d, routes[i], folder / "degenerate.wri", sizes[i]);
        perReference[i].push_back(seconds / sizes[i]);
        if (d.answer == Answer::Yes) Unrename(routes[i]);
      }
    }
    for (int i = 0; i < 2; ++i) {
      const double median = MedianOf(perReference[i]);
      std::printf("       %7d: %.3f s, %.2f us per reference\n", sizes[i], median * sizes[i], median * 1e6);
      fs::remove_all(folder / std::to_string(sizes[i]));
    }
    const std::vector<double> ratios = RatiosOf(perReference[1], perReference[0]);
    const bool holds = MedianOf(ratios) <= FlatRatio;
    flat = flat && holds;
    std::printf("       time per reference, %d / %d: %s (%s: flat is at most %.1f)\n", sizes[1], sizes[0],
                Shown(ratios).c_str(), holds ? "holds" : "DOES NOT HOLD", FlatRatio);
  }
  return flat;
}

}  // namespace norwelt::bench
