// What a name from a route file may not do on a screen: steer a terminal
// (the C1 controls, U+009B being its command opener), reorder the text that
// follows (the bidirectional overrides and isolates), or cut a line (NUL).
// Each shows as a visible sign instead; its neighbours stay as they are.
#include <gtest/gtest.h>

#include "engine/files/TextCodec.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U8;

constexpr char16_t Sign = u'\uFFFD';

struct ControlRange {
  const char* name;
  char16_t first;
  char16_t last;
  // Characters just outside the range, shown as they are.
  char16_t before;
  char16_t after;
};

void PrintTo(const ControlRange& r, std::ostream* os) { *os << r.name; }

class ShownControlTable : public testing::TestWithParam<ControlRange> {};

TEST_P(ShownControlTable, EachShowsAsASignAndItsNeighboursStay) {
  const ControlRange& r = GetParam();
  for (char32_t c = r.first; c <= r.last; ++c) {
    const std::u16string line = u"a" + std::u16string(1, static_cast<char16_t>(c)) + u"b";
    EXPECT_EQ(ShownLine(line), std::u16string(u"a") + Sign + u"b") << std::hex << static_cast<int>(c);
  }
  for (const char16_t neighbour : {r.before, r.after}) {
    const std::u16string line = u"a" + std::u16string(1, neighbour) + u"b";
    EXPECT_EQ(ShownLine(line), line) << std::hex << static_cast<int>(neighbour);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownControlTable,
                         testing::Values(ControlRange{"C1Controls", 0x80, 0x9F, 0x7E, 0xA0},
                                         ControlRange{"BidirectionalOverrides", 0x202A, 0x202E, 0x2027, 0x202F},
                                         ControlRange{"BidirectionalIsolates", 0x2066, 0x2069, 0x2065, 0x206A}),
                         [](const testing::TestParamInfo<ControlRange>& p) { return std::string(p.param.name); });

// A byte kept from a file name is a letter of Windows-1252, not a control.
TEST(ShownControls, AKeptByteIsItsWindows1252Letter) {
  EXPECT_EQ(U8(ShownLine(NameToText("Gare \x9B\x80\x85 \xE9"))), "Gare \u203A\u20AC\u2026 é");
}

// Several lines, CR LF between them, as a prompt is: each line as one line
// of the view, the line ends themselves kept.
TEST(ShownControls, EachLineOfSeveralIsShownAsALine) {
  const std::u16string nul(1, u'\0');
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"Fichier : a" + nul + u"b.con\r\nVoulez vous ?", u"Fichier : a\u2400b.con\r\nVoulez vous ?"},
      {u"x\u009B31m\ry\r\n\u202Ez\r\n", u"x\uFFFD31m\u240Dy\r\n\uFFFDz\r\n"},
      {u"\r\n\r\n", u"\r\n\r\n"},
      {u"a\n\rb", u"a\u240A\u240Db"},
      {u"", u""},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(U8(ShownLines(text)), U8(shown));
}

}  // namespace
}  // namespace norwelt
