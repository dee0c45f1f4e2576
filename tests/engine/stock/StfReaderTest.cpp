// The STF reader: items, quotes and escapes, comments, includes and the
// tree of blocks, as Open Rails reads them.
#include "engine/stock/StfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;

// Files held in memory for includes, each with its signature line.
class MemoryIncludes final : public StfIncludes {
 public:
  // The path is the exact key that Open looks up, so it must be written as the reader resolves it,
  // from the root and with forward slashes. Adding a path again replaces its text.
  void Add(const std::string& path, const std::string& body) { files[U16(path)] = U16("SIMISA@@@@@@@@@@JINX0D0t______\r\n" + body); }
  // Notes each request before answering it, so tests can also see the ones that fail. No path
  // means that the name led outside the root; that and an unknown path both give null. The pointer
  // leads into the map, whose entries do not move when others are added.
  const std::u16string* Open(const std::optional<std::u16string>& path, std::u16string_view) override {
    opened.push_back(path ? U8(*path) : std::string("<outside>"));
    if (!path) return nullptr;
    const auto it = files.find(*path);
    return it == files.end() ? nullptr : &it->second;
  }
  std::map<std::u16string, std::u16string> files;
  std::vector<std::string> opened;
};

std::u16string File(const std::string& body) { return U16("SIMISA@@@@@@@@@@JINX0D0t______\r\n" + body); }

// Reads to the end and returns the items as UTF-8. The default path matters for includes, which
// are resolved from its folder, and for the name that [[SameName]] stands for.
std::vector<std::string> Items(const std::u16string& text, StfIncludes* includes = nullptr,
                               const std::string& path = "TRAINS/TRAINSET/X/a.wag") {
  // The last argument is false because no tree is needed here; the tests that ask for TreeKey pass
  // true.
  StfReader stf(text, U16(path), includes, false);
  std::vector<std::string> items;
  while (!stf.Eof()) {
    const std::u16string item = stf.ReadItem();
    // An empty item at the end only says that nothing was left to read. An empty item before the
    // end is kept, so it would show up in a comparison.
    if (item.empty() && stf.Eof()) break;
    items.push_back(U8(item));
  }
  return items;
}

// Body goes without the signature line, which File adds.
struct ItemCase {
  std::string Body;
  std::vector<std::string> Expected;
};

class StfItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(StfItems, ReadsAsOpenRails) { EXPECT_EQ(Items(File(GetParam().Body)), GetParam().Expected); }

// A backslash in the file is written as two here, so "a\\\\b" holds two in the file and gives one
// in the item. A "+" joins quoted strings only: before a plain b it disappears and b stays an item
// of its own. Quotes protect a leading "#" but not the word skip, which still swallows the block
// after it. These cases have no names and are numbered by position, so inserting one renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StfItems,
    ::testing::Values(
        ItemCase{"a b ( c )", {"a", "b", "(", "c", ")"}},
        ItemCase{"a(b)c", {"a", "(", "b", ")", "c"}},
        // A single backslash escapes the letter after it; real files write two.
        ItemCase{"\"a\\b\" \"a\\\\b\" \"x\\\"y\"", {"ab", "a\\b", "x\"y"}},
        ItemCase{"\"l1\\nl2\\tx\"", {"l1\nl2\tx"}},
        // In plain items too, but not as their first character.
        ItemCase{"car\\sound\\x.sms \\lead", {"carsoundx.sms", "\\lead"}},
        ItemCase{"\"a b\" + \"c\"", {"a bc"}},
        ItemCase{"\"a\" + b", {"a", "b"}},
        ItemCase{"\"quoted\"tail", {"quoted", "tail"}},
        ItemCase{"plain\"x\"", {"plain", "x"}},
        // "#" and "_" items swallow the next item or block.
        ItemCase{"#c x y", {"y"}},
        ItemCase{"#c ( x ( y ) ) z", {"z"}},
        ItemCase{"_c x y", {"y"}},
        ItemCase{"#c(x) y", {"y"}},
        ItemCase{"skip ( x ) y", {"y"}},
        ItemCase{"Comment ( x ) y", {"y"}},
        ItemCase{"\"skip\" ( x ) y", {"y"}},
        ItemCase{"\"#quoted\" y", {"#quoted", "y"}},
        // Last in a block: a sentinel stands for it.
        ItemCase{"( a #c x )", {"(", "a", "#\xc2\xb6", ")"}},
        ItemCase{"( #c )", {"(", ")"}}));

TEST(StfReader, SkipsTheSignatureLineWhateverItHolds) {
  // The first line is dropped even though it looks like a block; only what follows the line end is
  // read.
  EXPECT_EQ(Items(U16("( not read )\r\nfirst")), std::vector<std::string>{"first"});
  // A lone CR or a lone LF ends the line just as the pair does.
  EXPECT_EQ(Items(U16("sig\rfirst")), std::vector<std::string>{"first"});
  EXPECT_EQ(Items(U16("sig\nfirst")), std::vector<std::string>{"first"});
}

TEST(StfReader, StringModeKeepsWhatNormalModeSwallows) {
  // Each ReadItem takes a block's name, and ReadStringBlock then takes the block itself. Read as
  // normal items, "#x.s", "_y.s" and skip would be swallowed.
  const std::u16string text = File("WagonShape ( #x.s ) Next ( _y.s ) Third ( skip ) ( a b )");
  StfReader stf(text, u"a.wag", nullptr, false);
  stf.ReadItem();
  EXPECT_EQ(U8(stf.ReadStringBlock(std::nullopt).value()), "#x.s");
  stf.ReadItem();
  EXPECT_EQ(U8(stf.ReadStringBlock(std::nullopt).value()), "_y.s");
  stf.ReadItem();
  EXPECT_EQ(U8(stf.ReadStringBlock(std::nullopt).value()), "skip");
  // Only the first string is returned, but the block is read to its ")": b is skipped, and so the
  // end is reached on the next line.
  EXPECT_EQ(U8(stf.ReadStringBlock(std::nullopt).value()), "a");
  EXPECT_TRUE(stf.Eof());
}

TEST(StfReader, StringBlockDefaults) {
  const std::u16string text = File("( ) ) x");
  StfReader stf(text, u"a.wag", nullptr, false);
  // An empty block gives an empty string, which is different from no value, even when no default
  // is passed.
  EXPECT_EQ(U8(stf.ReadStringBlock(std::nullopt).value()), "");
  EXPECT_FALSE(stf.ReadStringBlock(std::nullopt).has_value());  // a ")" where a block was awaited
  // The stray ")" was used up by the failed read, so the reading goes on with x.
  EXPECT_EQ(U8(stf.ReadItem()), "x");
}

TEST(StfReader, WholeNumbersAsDotNetParsesThem) {
  // Covers a thousands separator, a zero fraction, an exponent, a sign and a trailing comma, then
  // values that are no whole number.
  const std::u16string text = File("1,000 1.0 1e2 -3 12, 1.5 x )");
  StfReader stf(text, u"a.sms", nullptr, false);
  EXPECT_EQ(stf.ReadInt(std::nullopt), 1000);
  EXPECT_EQ(stf.ReadInt(std::nullopt), 1);
  EXPECT_EQ(stf.ReadInt(std::nullopt), 100);
  EXPECT_EQ(stf.ReadInt(std::nullopt), -3);
  EXPECT_EQ(stf.ReadInt(std::nullopt), 12);
  // 1.5 is used up although it is refused, and the default is returned in its place. On the next
  // line x has no default and gives 0.
  EXPECT_EQ(stf.ReadInt(7), 7);  // not whole
  EXPECT_EQ(stf.ReadInt(std::nullopt), 0);
  EXPECT_EQ(stf.ReadInt(std::nullopt), 0);  // a ")" is given back
  // The bracket has to remain for whoever closes the block, so a number missing at a block's end
  // does not upset the nesting.
  EXPECT_EQ(U8(stf.ReadItem()), ")");
}

TEST(StfReader, IncludesAreReadInPlaceRelativeToTheFileThatNamesThem) {
  MemoryIncludes includes;
  // more.inc is named without a folder from within parts, so it has to be looked for there and not
  // beside the first file.
  includes.Add("TRAINS/TRAINSET/X/parts/body.inc", "Sound ( x.sms ) include ( \"more.inc\" )");
  includes.Add("TRAINS/TRAINSET/X/parts/more.inc", "Size ( 1 )");
  const std::u16string text = File("Wagon ( include ( \"parts\\\\body.inc\" ) Last )");
  // The include words and their brackets leave no items: the contents of the included files stand
  // in their place, and Last follows as if nothing had come between.
  EXPECT_EQ(Items(text, &includes),
            (std::vector<std::string>{"Wagon", "(", "Sound", "(", "x.sms", ")", "Size", "(", "1", ")", "Last", ")"}));
  EXPECT_EQ(includes.opened,
            (std::vector<std::string>{"TRAINS/TRAINSET/X/parts/body.inc", "TRAINS/TRAINSET/X/parts/more.inc"}));
}

TEST(StfReader, SameNameStandsForTheIncludingFilesName) {
  MemoryIncludes includes;
  includes.Add("TRAINS/COMMON/a.wag", "Shared");
  // From TRAINS/TRAINSET/X the two ".." lead to TRAINS, and the placeholder becomes a.wag, the
  // last part of the including file's path.
  const std::u16string text = File("include ( \"../../COMMON/[[SameName]]\" ) Own");
  EXPECT_EQ(Items(text, &includes), (std::vector<std::string>{"Shared", "Own"}));
  EXPECT_EQ(includes.opened, std::vector<std::string>{"TRAINS/COMMON/a.wag"});
}

TEST(StfReader, AMissingIncludeStopsTheReading) {
  MemoryIncludes includes;
  const std::u16string text = File("Wagon ( include ( \"..\\\\gone\\\\x.inc\" ) More )");
  // The error is caught here instead of with EXPECT_THROW, because its reason and its resolved
  // path are checked too. FAIL is needed, or a reading that did not stop would pass.
  try {
    Items(text, &includes);
    FAIL() << "no stop";
  } catch (const StfError& error) {
    EXPECT_EQ(error.Why, StfStop::IncludeMissing);
    EXPECT_EQ(U8(error.Path), "TRAINS/TRAINSET/gone/x.inc");
  }
  // Above the simulator's root it is not even looked for.
  includes.opened.clear();
  // Three ".." lead from TRAINS/TRAINSET/X to the root and the fourth goes above it, so Open is
  // called without a path.
  EXPECT_THROW(Items(File("include ( ../../../../x.inc )"), &includes), StfError);
  EXPECT_EQ(includes.opened, std::vector<std::string>{"<outside>"});
}

TEST(StfReader, ASingleBackslashInAnIncludeIsEatenAsInOpenRails) {
  MemoryIncludes includes;
  includes.Add("TRAINS/TRAINSET/X/parts/body.inc", "Body");
  // The file holds a single backslash, which escapes the b and vanishes. The name becomes
  // partsbody.inc, which was not added, so the reading stops although parts/body.inc exists.
  EXPECT_THROW(Items(File("include ( parts\\body.inc )"), &includes), StfError);
  EXPECT_EQ(includes.opened, std::vector<std::string>{"TRAINS/TRAINSET/X/partsbody.inc"});
}

TEST(StfReader, AFileIncludingItselfStops) {
  MemoryIncludes includes;
  // The file names itself and so would be opened without end; a limit on the depth turns this into
  // an error. The test checks the reason and leaves the limit itself open.
  includes.Add("TRAINS/TRAINSET/X/loop.inc", "include ( loop.inc )");
  try {
    Items(File("include ( loop.inc )"), &includes);
    FAIL() << "no stop";
  } catch (const StfError& error) {
    EXPECT_EQ(error.Why, StfStop::TooDeep);
  }
}

TEST(StfReader, MustMatchGivesASecondChanceThenStops) {
  // MustMatch reads up to two items. The first call passes over x and finds "(" at its second try;
  // the later call reads z and w, finds no match in either and throws.
  const std::u16string text = File("x ( y z w ");
  StfReader stf(text, u"a.wag", nullptr, false);
  stf.MustMatch(u"(");  // "x" then "("
  stf.ReadItem();       // y
  EXPECT_THROW(stf.MustMatch(u"("), StfError);
}

// A key is the names of the open blocks and of the item, in lower case and joined by "(". Only the
// presence of these four is checked, as brackets and values give keys of their own.
TEST(StfReader, TreeNamesEachItemByItsBlocks) {
  const std::u16string text =
      File("Wagon ( Name WagonShape ( x.s ) Inside ( Sound ( y.sms ) ) ) Engine ( CabView ( c.cvf ) )");
  StfReader stf(text, u"a.eng", nullptr, true);
  std::vector<std::string> keys;
  while (!stf.Eof()) {
    stf.ReadItem();
    keys.push_back(U8(stf.TreeKey()));
  }
  for (const char* key : {"wagon(wagonshape", "wagon(inside(sound", "engine(cabview", "wagon(name"}) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  }
}

// Each item and the key it ends, read straight through, or each read, given
// back and read again.
std::vector<std::string> KeyedItems(const std::u16string& text, StfIncludes* includes, bool stepBack) {
  StfReader stf(text, u"TRAINS/TRAINSET/X/a.eng", includes, true);
  std::vector<std::string> read;
  while (!stf.Eof()) {
    std::string item = U8(stf.ReadItem());
    // The key is taken before the item is given back, since StepBackOneItem must undo the item's
    // effect on the tree as well as its place in the text.
    if (stepBack) {
      const std::string key = U8(stf.TreeKey());
      stf.StepBackOneItem();
      const std::string again = U8(stf.ReadItem());
      EXPECT_EQ(again, item);
      EXPECT_EQ(U8(stf.TreeKey()), key) << "after " << item << " given back";
    }
    read.push_back(item + " " + U8(stf.TreeKey()));
  }
  return read;
}

TEST(StfReader, AnItemGivenBackAndReadAgainLeavesTheTreeAsReadingItOnce) {
  MemoryIncludes includes;
  includes.Add("TRAINS/TRAINSET/X/part.inc", "Coupling ( Spring ( 1 ) ) ) Stray");
  // The quoted "a(b" must not open a block. After Wagon is closed two more ")" follow, and Engine
  // must still begin at the top level.
  const std::u16string text = File(
      "Wagon ( Name \"a(b\" Inside ( Sound ( x.sms ) ) After ( ) ) ) ) Engine ( include ( part.inc ) CabView ( c ) )");
  const std::vector<std::string> once = KeyedItems(text, &includes, false);
  EXPECT_EQ(KeyedItems(text, &includes, true), once);
  // Across a block's end the closed block comes back: the next item is in
  // the block around it.
  EXPECT_NE(std::find(once.begin(), once.end(), ") wagon(inside()"), once.end());
  EXPECT_NE(std::find(once.begin(), once.end(), "After wagon(after"), once.end());
  // The include's stray ")" closes the block that named it.
  EXPECT_NE(std::find(once.begin(), once.end(), "Spring engine(coupling(spring"), once.end());
  // The third ")" of part.inc has closed Engine, so CabView stands at the top level with no block
  // before its name.
  EXPECT_NE(std::find(once.begin(), once.end(), "CabView cabview"), once.end());
}

TEST(StfReader, DecodesByMarkElseAsUtf8) {
  // The length is given because the text holds zero bytes, at which a plain literal would end. The
  // literal is split so that the letter a is not read as part of the hex escape before it.
  EXPECT_EQ(DecodeStfBytes(std::string_view("\xFF\xFE" "a\0" "b\0", 6)), u"ab");
  // The mark only chooses the decoding and does not appear in the text.
  EXPECT_EQ(DecodeStfBytes("\xEF\xBB\xBF\xC3\xA9"), u"\u00e9");
  // Without a mark: UTF-8, and a Windows-1252 byte is broken input.
  EXPECT_EQ(DecodeStfBytes("\xE9t\xE9"), u"\ufffdt\ufffd");
}

}  // namespace
}  // namespace norwelt
