// Letter case as Windows' file systems fold it, checked against Unicode's
// own data, and the name order that follows from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/Names.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;

TEST(LetterCase, EveryCodeUnitFoldsToItsSimpleUppercaseMapping) {
  std::ifstream data(NORWELT_UNICODE_DATA);
  ASSERT_TRUE(data) << "cannot read " << NORWELT_UNICODE_DATA << " (Debian's unicode-data)";
  std::vector<char16_t> expected(0x10000);
  for (std::size_t c = 0; c < expected.size(); ++c) expected[c] = static_cast<char16_t>(c);
  std::string line;
  int mapped = 0;
  while (std::getline(data, line)) {
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ';');) fields.push_back(cell);
    if (fields.size() < 13 || fields[12].empty()) continue;
    const unsigned long code = std::stoul(fields[0], nullptr, 16);
    const unsigned long upper = std::stoul(fields[12], nullptr, 16);
    if (code >= 0x10000 || upper >= 0x10000) continue;
    expected[code] = static_cast<char16_t>(upper);
    ++mapped;
  }
  EXPECT_GT(mapped, 1000);
  int wrong = 0;
  for (std::size_t c = 0; c < expected.size(); ++c) {
    if (FoldCase(static_cast<char16_t>(c)) != expected[c] && ++wrong <= 10) {
      ADD_FAILURE() << std::hex << "U+" << c << " folds to U+" << int{FoldCase(static_cast<char16_t>(c))}
                    << ", not U+" << int{expected[c]};
    }
  }
  EXPECT_EQ(wrong, 0);
  // Surrogates, including those that stand for bytes of names, are left alone.
  for (const char16_t c : {char16_t{0xD800}, char16_t{0xDBFF}, char16_t{0xDC80}, char16_t{0xDCE9}, char16_t{0xDFFF}}) {
    EXPECT_EQ(FoldCase(c), c);
  }
}

TEST(LetterCase, ActivitiesAreOrderedAsWindowsKeepsTheirFolder) {
  // Folded to upper case, as Windows' file systems sort: "B" comes before "_".
  std::vector<std::u16string> names = {u"a_b.act", u"ab.act", u"Ёлка.act", u"ёж.act", u"Zug.act",
                                       u"łódź.act", u"Lodz.act", u"ab.ACT"};
  std::sort(names.begin(), names.end(), NameLess);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"ab.ACT", u"ab.act", u"a_b.act", u"Lodz.act", u"Zug.act",
                                                u"łódź.act", u"ёж.act", u"Ёлка.act"}));
  EXPECT_EQ(FoldCase(std::u16string(u"Łódź ВЛ80с straße")), u"ŁÓDŹ ВЛ80С STRAßE");
}

}  // namespace
}  // namespace norwelt
