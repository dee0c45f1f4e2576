// What the Windows main window shows of a name that a route's file made
// hostile: a NUL cannot cut the prompt (its question would be lost while
// its buttons stay), and neither a NUL nor a control character nor a
// bidirectional override reaches the prompt or a file field raw; each shows
// as the status view shows it.
#include <windows.h>
#include <gtest/gtest.h>

#include "engine/files/TextCodec.h"
#include "tests/support/Fixture.h"
#include "tests/support/TreeSnapshot.h"
#include "tests/win32/Win32TestSupport.h"

namespace norwelt {
namespace {

const std::string Nul(1, '\0');

struct HostileName {
  const char* name;
  std::string line;       // of the activity Zed.act, as UTF-8
  std::u16string shown;   // what the prompt must hold of the name
  const char* field;      // the file field that shows it then
  std::u16string inField;
};

void PrintTo(const HostileName& c, std::ostream* os) { *os << c.name; }

bool IsRaw(char16_t c) {
  return (c < 0x20 && c != u'\r' && c != u'\n') || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

class HostilePromptTable : public testing::TestWithParam<HostileName> {};

TEST_P(HostilePromptTable, ThePromptKeepsItsQuestionAndShowsTheNameAsTheViewDoes) {
  const HostileName& c = GetParam();
  test::Installation install;
  test::WriteMorningRoute(install);
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Zed.act", {"\tName ( zed )", c.line});
  const test::Tree before = test::TreeOf(install.Root());
  test::Win32Harness harness;
  harness.OpenOn(install);
  std::u16string field;
  test::BoxAnswerer answerer({IDNO, IDNO}, [&](const test::Box&) {
    if (field.empty()) field = test::TextOf(harness.Control(c.field));
  });
  SendMessageW(harness.Control("Butt1"), BM_CLICK, 0, 0);
  test::Pump();
  ASSERT_FALSE(answerer.Boxes.empty());
  const std::u16string& text = answerer.Boxes[0].Text;
  EXPECT_NE(text.find(c.shown), std::u16string::npos) << test::U8(text);
  EXPECT_TRUE(text.ends_with(std::u16string(texts::AskRename) + u"Zed.act.old\r\n") ||
              text.ends_with(std::u16string(texts::AskRename) + u"Zed.act.old"))
      << test::U8(text);
  EXPECT_EQ(std::count_if(text.begin(), text.end(), IsRaw), 0) << test::U8(text);
  EXPECT_EQ(field, c.inField);
  EXPECT_EQ(test::TreeOf(install.Root()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePromptTable,
    testing::Values(
        HostileName{"NulInAWagonsFile", "\tWagonData ( \"Box" + Nul + "car\" US_Boxcars )",
                    u"Nom du fichier du wagon   : Box\u2400car.wag", "Text6", u"Box\u2400car.wag"},
        HostileName{"NulInAnEnginesFolder", "\tEngineData ( Dash9 \"GE" + Nul + "Dash9\" )",
                    u"GE\u2400Dash9\r\n", "Text5", u"Dash9.eng"},
        HostileName{"ControlsAndOverridesInAWagonsFile",
                    "\tWagonData ( \"Box\x1B[2J\xC2\x9B" "31m\xE2\x80\xAEgaw.\" US_Boxcars )",
                    u"Box\u241B[2J\uFFFD31m\uFFFDgaw..wag", "Text6", u"Box\u241B[2J\uFFFD31m\uFFFDgaw..wag"}),
    [](const testing::TestParamInfo<HostileName>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace norwelt
