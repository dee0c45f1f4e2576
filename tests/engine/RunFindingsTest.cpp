// The findings of a run: each missing item of an activity once, in the
// order the run met them, however many the activity names.
#include <gtest/gtest.h>

#include "RunFindings.h"

namespace norwelt {
namespace {

using Items = std::vector<MissingItem>;

// Notes the items, in the order given, on one freshly added activity. The activity has to be added
// first, because NoteMissing has nowhere to put an item while the list of activities is empty.
RunFindings OneActivity(const Items& noted) {
  RunFindings findings;
  findings.Activities.emplace_back().File = u"a.act";
  for (const MissingItem& item : noted) findings.NoteMissing(item);
  return findings;
}

// A pair of items and whether the two count as one. The flag governs both the list that
// NoteMissing builds and the equality of the two keys.
struct SameItemCase {
  const char* name;
  MissingItem first;
  MissingItem second;
  bool same;
};

// googletest finds this overload by argument lookup; without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const SameItemCase& c, std::ostream* os) { *os << c.name; }

class SameItemTable : public testing::TestWithParam<SameItemCase> {};

TEST_P(SameItemTable, NotesAnItemOnceAndItsLookalikesApart) {
  const SameItemCase& c = GetParam();
  // The repeats are interleaved, so a check against the last item alone would not pass: two
  // different items noted as A, B, A, B must leave A, B.
  const RunFindings findings = OneActivity({c.first, c.second, c.first, c.second});
  const Items expected = c.same ? Items{c.first} : Items{c.first, c.second};
  EXPECT_EQ(findings.Activities[0].Missing, expected);
  EXPECT_EQ(SameItemKey(c.first) == SameItemKey(c.second), c.same);
}

// The two split cases hold the same letters once folder and file are run together: ab + c and a +
// bc both give abc. The explicit length 3 keeps the NUL, at which a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameItemTable,
    testing::Values(
        SameItemCase{"Equal", {MissingKind::Wagon, u"F", u"w.wag"}, {MissingKind::Wagon, u"F", u"w.wag"}, true},
        SameItemCase{"OtherKind", {MissingKind::Engine, u"F", u"x"}, {MissingKind::Wagon, u"F", u"x"}, false},
        SameItemCase{"OtherFolder", {MissingKind::Wagon, u"F", u"w.wag"}, {MissingKind::Wagon, u"G", u"w.wag"}, false},
        SameItemCase{"OtherFile", {MissingKind::Wagon, u"F", u"w.wag"}, {MissingKind::Wagon, u"F", u"v.wag"}, false},
        SameItemCase{"FolderMissingOrNot",
                     {MissingKind::Wagon, u"F", u"w.wag", true},
                     {MissingKind::Wagon, u"F", u"w.wag", false},
                     false},
        SameItemCase{"OtherLetterCase", {MissingKind::Path, {}, u"Main.pat"}, {MissingKind::Path, {}, u"MAIN.pat"}, false},
        // Where the folder ends and the file begins is part of the item.
        SameItemCase{"SameLettersSplitElsewhere", {MissingKind::Wagon, u"ab", u"c"}, {MissingKind::Wagon, u"a", u"bc"},
                     false},
        SameItemCase{"NulInTheFolder",
                     {MissingKind::Wagon, std::u16string(u"a\0b", 3), u"c"},
                     {MissingKind::Wagon, u"a", std::u16string(u"\0bc", 3)},
                     false}),
    [](const testing::TestParamInfo<SameItemCase>& p) { return std::string(p.param.name); });

TEST(RunFindings, KeepsTheOrderOfFirstMeetingOverManyItems) {
  RunFindings findings;
  findings.Activities.emplace_back().File = u"a.act";
  Items expected;
  // 15,000 notes of 5,000 different items: the first round fills the list and the other two must
  // leave it unchanged.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5000; ++i) {
      // The letter repeats after 26 items, so the last character tells them apart: items 0 and 26
      // both begin with cA, then carry 0x100 and 0x11A.
      const MissingItem item{MissingKind::Consist, {}, u"c" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                                           std::u16string(1, static_cast<char16_t>(0x100 + i))};
      findings.NoteMissing(item);
      if (round == 0) expected.push_back(item);
    }
  }
  EXPECT_EQ(findings.Activities[0].Missing, expected);
}

TEST(RunFindings, EachActivityHasItsOwnItems) {
  const MissingItem item{MissingKind::Path, {}, u"Main.pat"};
  RunFindings findings;
  findings.NoteMissing(item);  // before any activity: nowhere to note it
  findings.Activities.emplace_back().File = u"a.act";
  findings.NoteMissing(item);
  findings.Activities.emplace_back().File = u"b.act";
  findings.NoteMissing(item);
  findings.NoteMissing(item);
  // An item set down by other means is known too.
  findings.Activities.emplace_back().Missing = {item};
  findings.NoteMissing(item);
  // Three, not four: the note made before any activity must not have added one.
  ASSERT_EQ(findings.Activities.size(), 3u);
  for (const ActivityFindings& activity : findings.Activities) EXPECT_EQ(activity.Missing, Items{item});
}

// Items set down by other means than NoteMissing, on the activity being
// checked or on a new one with as many items as the one before.
TEST(RunFindings, KnowsItemsSetDownOtherwise) {
  const MissingItem a{MissingKind::Path, {}, u"a.pat"};
  const MissingItem b{MissingKind::Path, {}, u"b.pat"};
  RunFindings findings;
  findings.Activities.emplace_back().File = u"1.act";
  findings.NoteMissing(a);
  // The list changes without NoteMissing taking part, so whatever it remembers of earlier notes no
  // longer covers the whole list.
  findings.Activities.back().Missing.push_back(b);
  findings.NoteMissing(b);
  EXPECT_EQ(findings.Activities.back().Missing, (Items{a, b}));
  // Two items again, like the activity before, so a comparison of counts alone would not show that
  // the list is a different one.
  findings.Activities.emplace_back().Missing = {b, a};
  // Leaves only b. Noting b then adds nothing, while a, noted on the first activity but no longer
  // on this one, is appended.
  findings.Activities.back().Missing.pop_back();
  findings.NoteMissing(b);
  findings.NoteMissing(a);
  EXPECT_EQ(findings.Activities.back().Missing, (Items{b, a}));
  const MissingItem c{MissingKind::Path, {}, u"c.pat"};
  // Again as many items as the activity before. c is already there, and a must be added although
  // the previous activity has it too.
  findings.Activities.emplace_back().Missing = {b, c};
  findings.NoteMissing(c);
  findings.NoteMissing(a);
  EXPECT_EQ(findings.Activities.back().Missing, (Items{b, c, a}));
}

}  // namespace
}  // namespace norwelt
