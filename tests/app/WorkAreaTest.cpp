// A window's first place: inside its monitor's work area, centred, and
// smaller than it asks where it must.
#include <gtest/gtest.h>

#include "app/WorkArea.h"

namespace norwelt {
namespace {

using app::FrameMargins;
using app::ScreenRect;

// Width and Height are the client size asked for. Work has to hold the frame too, while Client,
// the expected place, leaves the frame out.
struct Case {
  const char* What;
  int Width;
  int Height;
  FrameMargins Frame;
  ScreenRect Work;
  ScreenRect Client;
};

// Centring works on the outer size and drops halves. In the first case the outer width is 891 + 8
// + 8 = 907, half of the spare 693 is taken as 346, and the left frame brings X to 354. At 192
// dpi, 1782 does not fit, so the width becomes 1600 - 16 - 16 = 1568.
const Case Cases[] = {
    {"fits at 96 dpi", 891, 611, {8, 31, 8, 8}, {0, 0, 1600, 1200}, {354, 306, 891, 611}},
    {"192 dpi on 1600x1200 with a task bar", 1782, 1222, {16, 62, 16, 16}, {0, 0, 1600, 1160}, {16, 62, 1568, 1082}},
    {"too wide only", 1782, 611, {8, 31, 8, 8}, {0, 0, 1600, 1200}, {8, 306, 1584, 611}},
    {"too tall only", 891, 1222, {8, 31, 8, 8}, {0, 0, 1600, 1200}, {354, 31, 891, 1161}},
    {"a monitor left of the primary, under a panel", 891, 611, {0, 0, 0, 0}, {-1920, 40, 1920, 1040},
     {-1406, 254, 891, 611}},
    {"exactly the work area", 1584, 1161, {8, 31, 8, 8}, {100, 50, 1600, 1200}, {108, 81, 1584, 1161}},
    {"a frame larger than the work area", 891, 611, {300, 300, 300, 300}, {0, 0, 500, 500}, {300, 300, 0, 0}},
};

TEST(WorkArea, AWindowIsCentredInsideItAndSmallerWhereItMustBe) {
  for (const Case& c : Cases) {
    const ScreenRect client = app::PlaceInWorkArea(c.Width, c.Height, c.Frame, c.Work);
    EXPECT_EQ(client, c.Client) << c.What << ": " << client.X << "," << client.Y << " " << client.Width << "x"
                                << client.Height;
    // A frame of 300 + 300 in a work area of 500 leaves no client width, so the bounds below
    // cannot hold for it.
    if (client.Width == 0) continue;
    // With its frame, inside the work area.
    EXPECT_GE(client.X - c.Frame.Left, c.Work.X) << c.What;
    EXPECT_GE(client.Y - c.Frame.Top, c.Work.Y) << c.What;
    EXPECT_LE(client.X + client.Width + c.Frame.Right, c.Work.X + c.Work.Width) << c.What;
    EXPECT_LE(client.Y + client.Height + c.Frame.Bottom, c.Work.Y + c.Work.Height) << c.What;
  }
}

}  // namespace
}  // namespace norwelt
