// Names as a person reads them: numbers by value, letter case aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/NaturalOrder.h"
#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

// Sorts sample names with NaturalLess and returns them as UTF-8, so that a whole expected order
// can be compared at once. Other tests call NaturalLess directly for what a sorted list does not
// show, such as a name compared with itself. std::sort relies on that comparison being a strict
// order.
std::vector<std::string> Sorted(std::vector<std::u16string> names) {
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return NaturalLess(a, b); });
  std::vector<std::string> out;
  for (const auto& name : names) out.push_back(Utf16ToUtf8(name));
  return out;
}

TEST(NaturalOrder, NumbersByTheirValue) {
  EXPECT_EQ(Sorted({u"Fret 100", u"Fret 10", u"Fret 2", u"Fret 1", u"Fret 11"}),
            (std::vector<std::string>{"Fret 1", "Fret 2", "Fret 10", "Fret 11", "Fret 100"}));
  // Leading zeros count only between names otherwise equal.
  EXPECT_EQ(Sorted({u"T_0805_EDB", u"T_700_EDB", u"T_0700_EDA", u"T_700_EDA", u"T_0700_EDB"}),
            (std::vector<std::string>{"T_700_EDA", "T_0700_EDA", "T_700_EDB", "T_0700_EDB", "T_0805_EDB"}));
  // The first number that differs decides, 218 before 232; only when both are 232 do v2 and v10
  // count, as 2 and 10.
  EXPECT_EQ(Sorted({u"BR 232 v2", u"BR 232 v10", u"BR 218"}),
            (std::vector<std::string>{"BR 218", "BR 232 v2", "BR 232 v10"}));
  // Numbers far beyond any integer's range.
  EXPECT_EQ(Sorted({u"x 123456789012345678901234567890", u"x 99999999999999999999"}),
            (std::vector<std::string>{"x 99999999999999999999", "x 123456789012345678901234567890"}));
}

TEST(NaturalOrder, LetterCaseAsideThenNameOrder) {
  // "FRET 3" and "fret 3" tie once case is set aside, so the plain character order puts the
  // capitals first.
  EXPECT_EQ(Sorted({u"fret 3", u"Fret 20", u"FRET 3", u"Express"}),
            (std::vector<std::string>{"Express", "FRET 3", "fret 3", "Fret 20"}));
  // É is not sorted as an E: its code lies beyond Z, so Zug comes first.
  EXPECT_EQ(Sorted({u"Élan", u"élan 2", u"Zug"}), (std::vector<std::string>{"Zug", "Élan", "élan 2"}));
}

TEST(NaturalOrder, APrefixComesFirstAndOrderIsStrict) {
  EXPECT_TRUE(NaturalLess(u"Fret", u"Fret 1"));
  EXPECT_FALSE(NaturalLess(u"Fret 1", u"Fret"));
  EXPECT_TRUE(NaturalLess(u"", u"a"));
  // A name must never come before itself, or std::sort's behaviour is undefined; "007" tries this
  // on the leading-zero rule too.
  for (const char16_t* name : {u"", u"Fret 2", u"007", u"a1b2"}) EXPECT_FALSE(NaturalLess(name, name));
  EXPECT_TRUE(NaturalLess(u"Fret 2a", u"Fret 2b"));
  EXPECT_TRUE(NaturalLess(u"Fret 9 z", u"Fret 10 a"));
}

}  // namespace
}  // namespace norwelt::cli
