// Saying a check again: what a recorded check wrote, noted and counted
// comes again into the target handed to the replay, and a check recorded
// inside another one's record is in both.
#include <gtest/gtest.h>

#include "engine/run/Report.h"
#include "engine/timetables/CheckReplay.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

// What a target was handed, in order.
class NotedItems final : public FindingsTarget {
 public:
  void NoteMissing(MissingItem item) override { Noted.push_back("missing " + test::U8(item.File)); }
  void NoteUnreadable(MissingItem item) override { Noted.push_back("unreadable " + test::U8(item.File)); }
  void NoteCar(const CarSeen& car) override {
    Noted.push_back("car " + test::U8(car.Folder) + "/" + test::U8(car.File) + "@" + std::to_string(car.Line));
  }
  std::vector<std::string> Noted;
};

TEST(CheckReplay, SaysANestedCheckAgainInsideTheOneAroundIt) {
  test::RunHarness harness;
  CheckRun& run = harness.Run();
  StartReport(run);
  CheckReplay outer;
  CheckReplay inner;
  int checks = 0;
  const auto check = [&](FindingsTarget& findings) {
    outer.Run(run, findings, u"Outer.pat", Field::Path, [&](FindingsTarget& around) {
      ++checks;
      LogMessage(run, u"outer, before");
      inner.Run(run, around, u"Inner.con", Field::Consist, [&](FindingsTarget& within) {
        ++checks;
        LogMessage(run, u"inner");
        within.NoteMissing({MissingKind::Wagon, u"W", u"w.wag"});
        within.NoteUnreadable({MissingKind::Consist, {}, u"Inner.con"});
        within.NoteCar({MissingKind::Wagon, u"W", u"w.wag", 7});
        ++run.Tally.Wagons;
      });
      LogMessage(run, u"outer, after");
      around.NoteMissing({MissingKind::Path, {}, u"Outer.pat"});
      ++run.Tally.Paths;
    });
  };
  const std::vector<std::string> noted = {"missing w.wag", "unreadable Inner.con", "car W/w.wag@7", "missing Outer.pat"};
  const std::vector<std::string> lines = {"outer, before", "inner", "outer, after"};

  NotedItems first;
  check(first);
  EXPECT_EQ(first.Noted, noted);
  const std::size_t logged = harness.ReportLines().size();

  NotedItems again;
  check(again);
  EXPECT_EQ(checks, 2);
  // Each list in the order first met.
  EXPECT_EQ(again.Noted, (std::vector<std::string>{"missing w.wag", "missing Outer.pat", "unreadable Inner.con",
                                                   "car W/w.wag@7"}));
  const std::vector<std::string> report = harness.ReportLines();
  ASSERT_EQ(report.size(), logged + lines.size());
  EXPECT_EQ(std::vector<std::string>(report.end() - 3, report.end()), lines);
  EXPECT_EQ(run.Tally.Paths, 2u);
  EXPECT_EQ(run.Tally.Wagons, 2u);
  EXPECT_EQ(test::U8(harness.Display.FieldText(Field::Path)), "Outer.pat");

  // The inner check alone, said again where it is met next.
  NotedItems alone;
  inner.Run(run, alone, u"Inner.con", Field::Consist, [&](FindingsTarget&) { ++checks; });
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(alone.Noted, (std::vector<std::string>{"missing w.wag", "unreadable Inner.con", "car W/w.wag@7"}));
  EXPECT_EQ(harness.ReportLines().back(), "inner");
  EXPECT_TRUE(run.Recordings.empty());
}

}  // namespace
}  // namespace norwelt
