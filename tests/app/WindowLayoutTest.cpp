// The windows' table of controls, which every toolkit's window is made from,
// and its scaling from 96 dpi to the screen's.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "app/WindowLayout.h"

namespace norwelt {
namespace {

bool Overlap(const app::Place& a, const app::Place& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

TEST(WindowLayout, EachWindowsControlsStandApartInsideItAndAreWalkedOnce) {
  for (const app::WindowSpec* window : {&app::MainWindow, &app::RouteDialog}) {
    std::set<std::string_view> names;
    std::set<int> focus;
    for (const app::ControlSpec& c : window->Controls) {
      EXPECT_TRUE(names.insert(c.Name).second) << c.Name;
      EXPECT_GE(c.At.X, 0);
      EXPECT_GE(c.At.Y, 0);
      EXPECT_LE(c.At.X + c.At.Width, window->ClientWidth) << c.Name;
      EXPECT_LE(c.At.Y + c.At.Height, window->ClientHeight) << c.Name;
      for (const app::ControlSpec& other : window->Controls) {
        if (&other != &c) {
          EXPECT_FALSE(Overlap(c.At, other.At)) << c.Name << " " << other.Name;
        }
      }
      if (c.FocusIndex >= 0) {
        EXPECT_TRUE(focus.insert(c.FocusIndex).second) << c.Name;
      }
    }
    // The focus order runs from 0 with no gap, and starts where the window's first focus is.
    EXPECT_EQ(focus.size(), window->FocusOrder().size());
    EXPECT_EQ(*focus.rbegin(), static_cast<int>(focus.size()) - 1);
    EXPECT_EQ(window->FocusOrder().front()->Name, window->FirstFocus);
  }
  EXPECT_THROW(app::MainWindow.Control("Nothing"), std::logic_error);
}

TEST(WindowLayout, ScalesAsWindowsDoes) {
  struct Case {
    int length, dpi, expected;
  };
  // MulDiv rounds halves away from zero.
  for (const Case c : {Case{16, 96, 16}, Case{16, 192, 32}, Case{25, 144, 38}, Case{17, 120, 21},
                       Case{857, 144, 1286}, Case{-3, 144, -5}, Case{0, 288, 0}}) {
    EXPECT_EQ(app::Scaled(c.length, c.dpi), c.expected) << c.length << " at " << c.dpi;
  }
  EXPECT_EQ(app::Scaled(app::Place{16, 216, 857, 377}, 192), (app::Place{32, 432, 1714, 754}));
}

}  // namespace
}  // namespace norwelt
