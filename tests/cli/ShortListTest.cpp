// Long lists cut to a few names and a count, in both languages.
#include <gtest/gtest.h>

#include "cli/Language.h"
#include "cli/ShortList.h"
#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

// Names run from the highest number down, so a list that comes out in order was sorted by
// ShortList, not by luck.
std::vector<std::u16string> Trains(int count) {
  std::vector<std::u16string> names;
  for (int i = count; i >= 1; --i) names.push_back(u"Fret " + Utf8ToUtf16(std::to_string(i)));
  return names;
}

// The count is what is left after the cut: 52 - 2 = 50. With ten names kept, Fret 10 comes after
// Fret 9, where a sort by characters would put it before Fret 2.
TEST(ShortList, CutsAfterTheFirstInNaturalOrder) {
  const Words english;
  EXPECT_EQ(Utf16ToUtf8(ShortList(Trains(52), 2, english)), "Fret 1, Fret 2 ... and 50 others");
  EXPECT_EQ(Utf16ToUtf8(ShortList(Trains(4), 2, english)), "Fret 1, Fret 2 ... and 2 others");
  const auto french = WordsOf("fr", ProgramCatalogs());
  ASSERT_TRUE(french);
  EXPECT_EQ(Utf16ToUtf8(ShortList(Trains(52), 2, *french)), "Fret 1, Fret 2 ... et 50 autres");
  EXPECT_EQ(Utf16ToUtf8(ShortList(Trains(12), 10, *french)), "Fret 1, Fret 2, Fret 3, Fret 4, Fret 5, Fret 6, Fret 7, "
                                                              "Fret 8, Fret 9, Fret 10 ... et 2 autres");
}

// Three names with a limit of 2 would leave one to count, so it is named instead. B, A, B, A is
// two names once repeats are dropped, so a limit of 1 also leaves just one.
TEST(ShortList, NeverCutsOneNameNorSaysANameTwice) {
  const Words english;
  EXPECT_EQ(Utf16ToUtf8(ShortList(Trains(3), 2, english)), "Fret 1, Fret 2, Fret 3");
  EXPECT_EQ(Utf16ToUtf8(ShortList({u"B", u"A", u"B", u"A"}, 1, english)), "A, B");
  EXPECT_EQ(Utf16ToUtf8(ShortList({}, 2, english)), "");
}

}  // namespace
}  // namespace norwelt::cli
