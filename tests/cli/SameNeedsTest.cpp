// Units that miss the same things are one group, whatever the order they
// name them in.
#include <gtest/gtest.h>

#include "cli/SameNeeds.h"

namespace norwelt::cli {
namespace {

using Groups = std::vector<std::vector<std::size_t>>;

TEST(SameNeeds, GroupsUnitsOfOneSetOfItems) {
  const std::vector<std::vector<std::u16string>> keys{
      {u"a", u"b"}, {u"c"}, {u"b", u"a"}, {u"a", u"b", u"a"}, {u"a"}, {u"c"}, {}};
  EXPECT_EQ(GroupsOfSameNeeds(keys), (Groups{{0, 2, 3}, {1, 5}, {4}, {6}}));
}

TEST(SameNeeds, KeysThatJoinAlikeStayApart) {
  const std::vector<std::vector<std::u16string>> keys{{u"ab", u"c"}, {u"a", u"bc"}, {u"abc"}};
  EXPECT_EQ(GroupsOfSameNeeds(keys), (Groups{{0}, {1}, {2}}));
}

}  // namespace
}  // namespace norwelt::cli
