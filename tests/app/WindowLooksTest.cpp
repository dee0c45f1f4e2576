// The fonts and colours of the table, which both windows give their controls.
#include <gtest/gtest.h>

#include <set>

#include "app/WindowLayout.h"

namespace norwelt {
namespace {

TEST(WindowLooks, EachLookIsOfOneControlOfItsWindowAndSaysItsWholeFont) {
  for (const app::WindowSpec* window : {&app::MainWindow, &app::RouteDialog}) {
    std::set<std::string_view> named;
    for (const app::TextLook& look : window->Looks) {
      // A look whose control is not in the table would be silently lost.
      EXPECT_NO_THROW(window->Control(look.Control)) << look.Control;
      EXPECT_TRUE(named.insert(look.Control).second) << look.Control;
      EXPECT_EQ(window->LookOf(look.Control), &look);
      // A face of its own comes with its size; the standard face keeps its own.
      if (look.Face.empty()) {
        EXPECT_EQ(look.Points, 0.0) << look.Control;
        EXPECT_FALSE(look.FixedPitch) << look.Control;
      } else {
        EXPECT_GT(look.Points, 0.0) << look.Control;
      }
    }
    for (const app::ControlSpec& control : window->Controls) {
      if (!named.contains(control.Name)) {
        EXPECT_EQ(window->LookOf(control.Name), nullptr) << control.Name;
      }
    }
  }
}

TEST(WindowLooks, TheStatusViewIsFixedPitchAndTheWebLinkStandsOut) {
  // The messages' columns line up in the status view.
  const app::TextLook* status = app::MainWindow.LookOf("TextEtat");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->FixedPitch);
  EXPECT_EQ(status->Colour, std::nullopt);
  // The web page's label looks like a link; the other two are plain black text.
  const app::TextLook* link = app::MainWindow.LookOf("Label1");
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->Underline);
  EXPECT_EQ(link->Colour, (app::Colour{0, 0, 255}));
  for (const char* name : {"Label2", "Label3"}) {
    const app::TextLook* label = app::MainWindow.LookOf(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_FALSE(label->Underline) << name;
    EXPECT_EQ(label->Colour, (app::Colour{0, 0, 0})) << name;
  }
  EXPECT_EQ(app::MainWindow.LookOf("Nothing"), nullptr);
}

}  // namespace
}  // namespace norwelt
