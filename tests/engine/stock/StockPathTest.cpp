// Paths as Windows normalises them, below the simulator's root.
#include "engine/stock/StockPath.h"

#include <gtest/gtest.h>

#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;

// Built is the path as put together from a file's contents, with separators of either kind.
struct PathCase {
  std::string Built;
  std::string Expected;  // "" for none
};

class NormalisedPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(NormalisedPaths, AsWindowsResolvesThem) {
  const std::optional<std::u16string> path = NormaliseStockPath(U16(GetParam().Built));
  // No path and an empty path look alike in this comparison, so an expected "" stands for a
  // refusal.
  EXPECT_EQ(path ? U8(*path) : std::string(), GetParam().Expected);
}

// In the CABVIEW case the first ".." removes CABVIEW and the second removes X, which leaves
// TRAINS/TRAINSET. A folder loses a single dot at its end but keeps two, while the end of the
// whole path loses its run of dots and spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalisedPaths,
    ::testing::Values(
        PathCase{"TRAINS\\TRAINSET\\X\\a.s", "TRAINS/TRAINSET/X/a.s"},
        PathCase{"TRAINS/TRAINSET//X\\\\a.s", "TRAINS/TRAINSET/X/a.s"},
        // ".." takes the name before it away, whether or not that folder exists.
        PathCase{"TRAINS\\TRAINSET\\X\\CABVIEW\\..\\..\\MT_Common.cabs\\x.cvf", "TRAINS/TRAINSET/MT_Common.cabs/x.cvf"},
        PathCase{"TRAINS\\.\\TRAINSET\\X\\.\\a.s", "TRAINS/TRAINSET/X/a.s"},
        PathCase{"X\\..\\..\\a.s", ""},  // above the root
        PathCase{"X\\folder.\\a.s", "X/folder/a.s"},
        PathCase{"X\\folder..\\a.s", "X/folder../a.s"},
        PathCase{"X\\a.s. . ", "X/a.s"},
        PathCase{"X\\...\\a.s", ""},  // a name of dots alone
        PathCase{"X\\C:\\a.s", ""},
        PathCase{"X\\CON\\a.s", ""},
        PathCase{"\\X\\a.s", "X/a.s"}));

TEST(StockPath, CombineLeavesTheFolderForARootedName) {
  EXPECT_EQ(U8(CombinePath(u"A\\CABVIEW", u"x.cvf").value()), "A\\CABVIEW\\x.cvf");
  // A separator already at the folder's end is not doubled, and an empty folder adds none.
  EXPECT_EQ(U8(CombinePath(u"A\\CABVIEW\\", u"x.cvf").value()), "A\\CABVIEW\\x.cvf");
  EXPECT_EQ(U8(CombinePath(u"", u"x.cvf").value()), "x.cvf");
  EXPECT_FALSE(CombinePath(u"A", u"\\x.cvf"));
  // A drive letter counts as rooted even without a separator after it.
  EXPECT_FALSE(CombinePath(u"A", u"C:x.cvf"));
  // Concatenation keeps the name below the folder.
  EXPECT_EQ(U8(NormaliseStockPath(ConcatPath(u"A", u"\\x.s")).value()), "A/x.s");
}

TEST(StockPath, PartsAsDotNetTakesThem) {
  // Both kinds of slash part the names, so the last one of either kind decides where the file name
  // begins.
  EXPECT_EQ(U8(std::u16string(DirectoryPart(u"a/b\\c.cvf"))), "a/b");
  EXPECT_EQ(U8(std::u16string(DirectoryPart(u"c.cvf"))), "");
  EXPECT_EQ(U8(std::u16string(FileNamePart(u"a\\b/c.cvf"))), "c.cvf");
  // Only the last extension is taken off.
  EXPECT_EQ(U8(std::u16string(StemPart(u"a\\c.x.cvf"))), "c.x");
  EXPECT_EQ(U8(WithExtension(u"a/b.ace", u".dds")), "a/b.dds");
  // The dot belongs to the folder, so c has no extension to replace and gets one added.
  EXPECT_EQ(U8(WithExtension(u"a.b/c", u".cvf")), "a.b/c.cvf");
}

}  // namespace
}  // namespace norwelt
