// Decoding the simulator's files and encoding the report's code page.
#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "engine/files/Platform.h"
#include "engine/files/TextCodec.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;
using test::Utf16Le;

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, Decodes) { EXPECT_EQ(U8(DecodeText(GetParam().bytes)), U8(GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeTable,
    testing::Values(
        DecodeCase{"Utf16LeWithMark", "\xFF\xFE" + Utf16Le(u"Name ( é )"), u"Name ( é )"},
        DecodeCase{"Utf16LeWithoutMark", Utf16Le(u"SIMISA@@"), u"SIMISA@@"},
        DecodeCase{"Utf16BeWithMark", std::string("\xFE\xFF\x00\x41\x00\xE9", 6), u"Aé"},
        DecodeCase{"Utf8WithMark", "\xEF\xBB\xBFGare \xC3\xA9t\xC3\xA9", u"Gare été"},
        DecodeCase{"Utf8WithoutMark", "Gare \xC3\xA9t\xC3\xA9", u"Gare été"},
        DecodeCase{"EightBit", "Gare \xE9t\xE9 \x80", u"Gare été €"},
        DecodeCase{"OddLastByte", "\xFF\xFE" + Utf16Le(u"ab") + "c", u"ab\uFFFD"},
        DecodeCase{"LoneHighSurrogate", "\xFF\xFE" + Utf16Le(u"a") + std::string("\x00\xD8", 2) + Utf16Le(u"b"),
                   u"a\uFFFDb"},
        DecodeCase{"LoneLowSurrogate", "\xFF\xFE" + std::string("\x00\xDC", 2), u"\uFFFD"},
        DecodeCase{"SurrogatePairKept", "\xFF\xFE" + std::string("\x3D\xD8\x82\xDE", 4), u"\U0001F682"},
        DecodeCase{"Empty", "", u""},
        DecodeCase{"MarkOnly", "\xFF\xFE", u""}),
    [](const testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.name); });

TEST(Windows1252, EncodesFrenchLettersAsSingleBytes) {
  EXPECT_EQ(EncodeWindows1252(u"créé à Noël"), "cr\xE9\xE9 \xE0 No\xEBl");
  EXPECT_EQ(EncodeWindows1252(u"€ Œ"), "\x80 \x8C");
}

TEST(Windows1252, ReplacesMissingCharactersWithOneQuestionMarkEach) {
  EXPECT_EQ(EncodeWindows1252(u"a\u0416b\U0001F682c"), "a?b?c");
  const char16_t lone[] = {0xD800, u'x'};
  EXPECT_EQ(EncodeWindows1252(std::u16string_view(lone, 2)), "?x");
}

TEST(Windows1252, RoundTripsEveryDefinedByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
    all.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
}

// ASCII runs are encoded several characters at a time: a letter that is
// not ASCII, at every place in and around such a run, must still come out
// as its own byte, and what the line already holds must stay.
TEST(Windows1252, EncodesEachCharacterWhereverItStandsInALine) {
  for (const char16_t other : {u'\u00E9', u'\u20AC', u'\u0416', u'\u0080', u'\u007F'}) {
    const std::string otherByte = EncodeWindows1252(std::u16string(1, other));
    for (std::size_t before = 0; before <= 9; ++before) {
      for (std::size_t after = 0; after <= 5; ++after) {
        const std::u16string text = std::u16string(before, u'a') + other + std::u16string(after, u'z');
        std::string out = "prefix";
        AppendWindows1252(text, out);
        EXPECT_EQ(out, "prefix" + std::string(before, 'a') + otherByte + std::string(after, 'z'))
            << before << " " << after << " " << static_cast<int>(other);
      }
    }
  }
}

TEST(Utf8, RoundTripsAndReplacesBrokenSequences) {
  const std::u16string text = u"Fret é \U0001F682";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  EXPECT_EQ(Utf8ToUtf16("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
}

// Names unzipped from archives made in an old code page.
TEST(FileNames, GoBetweenBytesAndTextWithoutLoss) {
  // Every byte string of up to two bytes, and some longer ones that are
  // almost UTF-8, come back as they were.
  std::vector<std::string> names = {"Vall\xE9" "e.act", "\xC3\xA9", "\xC3", "\xED\xB3\xA9", "\xF0\x9F\x9A\x82",
                                    "\xF0\x9F\x9A", "\xEF\xBF\xBD", "a\x80\x81\xFF"};
  for (int a = 0; a < 256; ++a) {
    names.emplace_back(1, static_cast<char>(a));
    for (int b = 0x80; b < 256; b += 3) names.push_back(std::string{static_cast<char>(a), static_cast<char>(b)});
  }
  for (const std::string& name : names) {
    EXPECT_EQ(TextToName(NameToText(name)), name) << testing::PrintToString(name);
  }
  EXPECT_EQ(NameToText("Vall\xE9" "e"), u"Vall\xDCE9" u"e");
  EXPECT_EQ(NameToText("Vall\xC3\xA9" "e"), u"Vallée");
  // Names that differ in such bytes stay different texts.
  EXPECT_NE(NameToText("Vall\xE9" "e"), NameToText("Vall\xE8" "e"));
  EXPECT_NE(NameToText("Vall\xE9" "e"), NameToText("Vall\xEF\xBF\xBD" "e"));
  // A surrogate pair whose low half looks like a kept byte (U+1F480 is
  // D83D DC80) is a character of its own.
  EXPECT_EQ(TextToName(u"\U0001F480"), "\xF0\x9F\x92\x80");
  EXPECT_EQ(EscapedByte(u"\U0001F480", 1), -1);
}

// A kept byte shows as its Windows-1252 character, on screen and in the
// report; the five bytes that code page lacks become "?".
TEST(FileNames, ShowKeptBytesAsWindows1252) {
  const std::u16string name = NameToText("Vall\xE9" "e \x80 \x8D \xC3\xA9 \xFF.act");
  EXPECT_EQ(ShownText(name), u"Vallée € ? é ÿ.act");
  EXPECT_EQ(EncodeWindows1252(name), "Vall\xE9" "e \x80 ? \xE9 \xFF.act");
  EXPECT_EQ(ShownText(u"\U0001F480 ok"), u"\U0001F480 ok");
  EXPECT_EQ(EncodeWindows1252(u"\U0001F480"), "?");
}

// One line of the status view: nothing in it may break it in two.
TEST(ShownLine, ShowsWhatWouldBreakALineAsAVisibleSign) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a\u2029b", u"a¶b"},           {u"a\u2028b", u"a\u2424b"}, {u"a\rb\nc", u"a\u240Db\u240Ac"},
      {u"\x01\x1F\x7F", u"\u2401\u241F\u2421"}, {u"a\uFDD0b\uFDD1", u"a\uFFFDb\uFFFD"}, {u"tab\tkept é", u"tab\tkept é"},
  };
  for (const auto& [line, shown] : cases) EXPECT_EQ(U8(ShownLine(line)), U8(shown));
  EXPECT_EQ(ShownLine(NameToText("Vall\xE9" "e\n")), u"Vallée\u240A");
}

#ifndef _WIN32
TEST(ReportCodePageOffWindows, IsWindows1252) {
  EXPECT_EQ(EncodeAnsi(u"activités € Ω"), "activit\xE9s \x80 ?");
  EXPECT_EQ(DecodeAnsi("activit\xE9s \x80"), u"activités €");
}
#else
// The system's ANSI code page; Wine's default, like a French Windows, is 1252.
TEST(ReportCodePageOnWindows, IsTheSystemsAnsiCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "ANSI code page " << GetACP();
  EXPECT_EQ(EncodeAnsi(u"activités € Ω"), "activit\xE9s \x80 ?");
  EXPECT_EQ(DecodeAnsi("activit\xE9s \x80"), u"activités €");
}
#endif

}  // namespace
}  // namespace norwelt
