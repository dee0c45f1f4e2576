// The presentation of a run that every toolkit's window shares: what is
// drawn and when, on a clock the test moves, the guard around a run, a
// close during it and an error of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "app/RunPresenter.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

// A window that notes what it is asked to do.
class NotingSurface final : public app::RunSurface {
 public:
  void DrawStatus(const std::vector<std::u16string>& lines) override {
    Drawn = lines;
    ++StatusDraws;
    if (OnDraw) OnDraw();
  }
  void DrawField(Field field, std::u16string_view text) override { Fields.at(FieldIndex(field)) = text; }
  void ProcessEvents() override {
    ++EventRounds;
    if (OnEvents) OnEvents();
  }
  Answer Prompt(std::u16string_view) override {
    DrawnAtPrompt.push_back(Drawn);
    return Answer::No;
  }
  void SetChoiceEnabled(bool enabled) override { Choice.push_back(enabled); }

  std::vector<std::u16string> Drawn;
  std::vector<std::vector<std::u16string>> DrawnAtPrompt;
  std::array<std::u16string, FieldCount> Fields;
  int StatusDraws = 0;
  int EventRounds = 0;
  std::vector<bool> Choice;
  std::function<void()> OnEvents;
  std::function<void()> OnDraw;
};

std::vector<std::u16string> LinesOf(const StatusView& view) {
  std::vector<std::u16string> lines;
  for (int i = 0; i < view.LineCount(); ++i) lines.emplace_back(view.Line(i));
  return lines;
}

class RunPresenterTest : public testing::Test {
 protected:
  RunPresenterTest()
      : files(MakeNativeFileSystem()),
        clock({2002, 10, 26, 16, 20, 13}),
        presenter(surface, {*files, clock, formats}, (reports.Path() / "Norwelt.log.wri").u16string(),
                  [this] { return now += step; }) {
    // Four activities with two missing wagons each: eight prompts.
    for (const char* name : {"a.act", "b.act", "c.act", "d.act"}) {
      install.WriteSimFile(std::string("ROUTES/DEMO/ACTIVITIES/") + name,
                           {"\tName ( x )", "\tWagonData ( w1 Gone )", "\tWagonData ( w2 Gone )"});
    }
    SetRouteFolder(presenter.Run(), install.RouteFolder());
  }
  test::Installation install;
  test::TempFolder reports;
  std::unique_ptr<FileSystem> files;
  test::FixedClock clock;
  FrenchFormats formats;
  NotingSurface surface;
  // The clock moves by this much each time it is read.
  std::int64_t now = 1000;
  std::int64_t step = 0;
  app::RunPresenter presenter;
};

TEST_F(RunPresenterTest, DrawsAtMostEvery16MillisecondsButAlwaysBeforeAPromptAndAtTheEnd) {
  // The clock stands still: the first message is drawn, then only prompts and the end.
  EXPECT_EQ(presenter.StartRun(), app::RunPresenter::Outcome::Finished);
  ASSERT_EQ(surface.DrawnAtPrompt.size(), 16u);  // a folder and a file prompt for each wagon
  // The first message; then before the first prompt of each wagon, as its
  // second prompt follows with no message between; and the end.
  EXPECT_EQ(surface.StatusDraws, 1 + 8 + 1);
  EXPECT_EQ(surface.EventRounds, 1);
  EXPECT_EQ(surface.Drawn, LinesOf(presenter.Run().Status));
  EXPECT_EQ(surface.Fields.at(FieldIndex(Field::Activity)), u"d.act");
  EXPECT_EQ(surface.Fields.at(FieldIndex(Field::Wagon)), u"w2.wag");
  EXPECT_EQ(surface.Choice, (std::vector<bool>{false, true}));
}

TEST_F(RunPresenterTest, EveryPromptSeesTheRunsViewAsItStands) {
  // Time passes, so some messages are drawn and most not.
  step = 3;
  EXPECT_EQ(presenter.StartRun(), app::RunPresenter::Outcome::Finished);
  ASSERT_EQ(surface.DrawnAtPrompt.size(), 16u);
  for (const auto& lines : surface.DrawnAtPrompt) {
    ASSERT_FALSE(lines.empty());
    // What the window showed at a prompt ends with the prompt's own wagon.
    EXPECT_TRUE(lines.back().starts_with(u"Nom du fichier du wagon : w")) << test::U8(lines.back());
  }
  // Events ran now and then, not at every message.
  const std::string report = test::ReadBytes(reports.Path() / "Norwelt.log.wri");
  const auto messages = std::count(report.begin(), report.end(), '\n') - 7;
  EXPECT_GT(surface.EventRounds, 1);
  EXPECT_LT(surface.EventRounds, messages / 2);
  EXPECT_EQ(surface.Drawn, LinesOf(presenter.Run().Status));
}

// A window whose drawing is slow is drawn less often, so that the run
// keeps most of the time; but at least four times a second.
TEST_F(RunPresenterTest, SlowDrawingSpacesTheDrawsOut) {
  for (int i = 0; i < 200; ++i) {
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/z" + std::to_string(i) + ".act", {"\tName ( z )"});
  }
  step = 1;
  presenter.StartRun();
  const int fastDraws = surface.StatusDraws;

  std::vector<std::int64_t> drawnAt;
  surface.StatusDraws = 0;
  surface.OnDraw = [&] {
    drawnAt.push_back(now);
    now += 10;  // each draw takes 10 ms
  };
  presenter.StartRun();
  EXPECT_LT(surface.StatusDraws * 3, fastDraws) << surface.StatusDraws << " against " << fastDraws;
  EXPECT_EQ(surface.Drawn, LinesOf(presenter.Run().Status));

  // Drawing that takes longer than the longest wait still shows four times a second.
  drawnAt.clear();
  surface.OnDraw = [&] {
    drawnAt.push_back(now);
    now += 100;
  };
  presenter.StartRun();
  ASSERT_GT(drawnAt.size(), 3u);
  for (std::size_t i = 1; i < drawnAt.size(); ++i) EXPECT_LE(drawnAt[i] - drawnAt[i - 1], 250 + 100 + 20);
}

TEST_F(RunPresenterTest, OneRunAtATime) {
  std::vector<app::RunPresenter::Outcome> second;
  surface.OnEvents = [&] {
    if (second.empty()) second.push_back(presenter.StartRun());
  };
  EXPECT_EQ(presenter.StartRun(), app::RunPresenter::Outcome::Finished);
  EXPECT_EQ(second, std::vector<app::RunPresenter::Outcome>{app::RunPresenter::Outcome::Busy});
  EXPECT_EQ(presenter.Run().Tally.Activities, 4u);
  EXPECT_FALSE(presenter.IsRunning());
}

TEST_F(RunPresenterTest, AClosedWindowEndsTheRunAtItsNextMessage) {
  EXPECT_TRUE(presenter.RequestClose());  // no run: the program may end at once
  surface.OnEvents = [this] { EXPECT_FALSE(presenter.RequestClose()); };
  EXPECT_EQ(presenter.StartRun(), app::RunPresenter::Outcome::Closed);
  EXPECT_FALSE(presenter.IsRunning());
  EXPECT_EQ(surface.Choice.back(), true);
  const std::string report = test::ReadBytes(reports.Path() / "Norwelt.log.wri");
  EXPECT_EQ(report.find("Tous ces messages"), std::string::npos);
}

TEST_F(RunPresenterTest, AnErrorOfTheProgramEndsTheRunAndSaysSo) {
  surface.OnEvents = [] { throw std::runtime_error("plus de place"); };
  EXPECT_EQ(presenter.StartRun(), app::RunPresenter::Outcome::Failed);
  EXPECT_EQ(surface.Drawn.back(), u"ERREUR : Le contrôle s'est arrêté sur une erreur interne : plus de place");
  EXPECT_EQ(surface.Choice, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace norwelt
