// Near names: the numbers of every script, the versions at a name's end,
// and the index of pieces, which must find exactly what reading every
// name of the listing would find.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/files/Names.h"
#include "engine/hints/Digits.h"
#include "engine/hints/NearNames.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U8;

TEST(Digits, EveryCharacterWithADigitValueInUnicodesDataHasIt) {
  std::ifstream data(NORWELT_UNICODE_DATA);
  ASSERT_TRUE(data) << "cannot read " << NORWELT_UNICODE_DATA << " (Debian's unicode-data)";
  int digits = 0;
  int others = 0;
  for (std::string line; std::getline(data, line);) {
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ';');) fields.push_back(cell);
    if (fields.size() < 8) continue;
    const auto code = static_cast<char32_t>(std::stoul(fields[0], nullptr, 16));
    const std::string& value = !fields[6].empty() ? fields[6] : fields[7];
    if (!value.empty()) {
      EXPECT_EQ(DigitValue(code), std::stoi(value)) << std::hex << static_cast<unsigned long>(code);
      ++digits;
    } else {
      EXPECT_EQ(DigitValue(code), -1) << std::hex << static_cast<unsigned long>(code);
      ++others;
    }
  }
  EXPECT_GT(digits, 600);
  EXPECT_GT(others, 30000);
}

TEST(Identifiers, NumbersOfEveryScriptAreNumbersByTheirValue) {
  struct Case {
    std::u16string_view a, b;
    bool same;
  };
  for (const Case& c : {
           Case{u"Express ١٠١", u"Express ١٠٢", false},  // Arabic-Indic
           Case{u"Express ۱۰۱", u"Express ۱۰۲", false},  // Extended Arabic-Indic
           Case{u"Express １０１", u"Express １０２", false},  // fullwidth
           Case{u"BR ²¹⁸", u"BR ²¹⁹", false},  // superscript
           Case{u"BR ₂₁₈", u"BR ₂₁₉", false},  // subscript
           Case{u"Rame ①", u"Rame ②", false},  // circled
           Case{u"Express \U0001D7CF\U0001D7CE\U0001D7CF", u"Express \U0001D7CF\U0001D7CE\U0001D7D0", false},  // beyond the plane
           Case{u"Express ١٠١", u"Express 101", true},
           Case{u"Express １０１", u"Express_101", true},
           Case{u"DB_BR218 rot", u"db br 218-Rot", true},
           Case{u"PKP_EU07", u"PKP EU7", true},  // a number by its value
           Case{u"Rame 0", u"Rame 000", true},
       }) {
    EXPECT_EQ(Identifiers(c.a) == Identifiers(c.b), c.same) << U8(c.a) << " / " << U8(c.b);
  }
  EXPECT_NE(Identifiers(u"PKP IC"), Identifiers(u"PKP PR"));
  EXPECT_EQ(Identifiers(u"Messagerie Nordland"), u"");
  // A number and a code of the same units, and two numbers and one, stay apart.
  EXPECT_NE(Identifiers(u"Rame 1 2"), Identifiers(u"Rame 12"));
}

TEST(Identifiers, AVersionAtTheEndIsNoNumber) {
  struct Case {
    std::u16string_view stem, without;
  };
  for (const Case& c : {Case{u"DELTIC-BASIC_v2", u"DELTIC-BASIC"}, Case{u"F59PHI_NCDOT_1755_v2", u"F59PHI_NCDOT_1755"},
                        Case{u"OUIGO_763 V3", u"OUIGO_763"}, Case{u"Class 47 v1.1", u"Class 47"},
                        Case{u"Mk2 coaches-v2.0.3", u"Mk2 coaches"}, Case{u"DB_V100", u"DB_V100"},
                        Case{u"DB V 60", u"DB V 60"}, Case{u"V36", u"V36"}, Case{u"v2", u"v2"},
                        Case{u"RTGV2N", u"RTGV2N"}, Case{u"Class37v2", u"Class37v2"}, Case{u"X_v12", u"X_v12"},
                        Case{u"X_v12.1", u"X"}}) {
    EXPECT_EQ(U8(WithoutVersion(c.stem)), U8(c.without)) << U8(c.stem);
  }
  EXPECT_EQ(Identifiers(u"OUIGO_763_v2"), Identifiers(u"TGV 763 OUIGO"));
  EXPECT_NE(Identifiers(u"DB_V100"), Identifiers(u"DB_V200"));
}

TEST(NearNamesFind, NearNamesWithOtherDigitsAreNotOffered) {
  const NearNames listing({u"Express ١٠٢.srv", u"Express １０２.srv", u"BR ²¹⁹.srv", u"Fret ١٢.srv"}, true);
  for (const std::u16string_view asked : {u"Express ١٠١.srv", u"Express １０１.srv", u"BR ²¹⁸.srv"}) {
    EXPECT_TRUE(listing.Find(asked).empty()) << U8(asked);
  }
  // The same number in other digits is the same loose name.
  const std::vector<NearNames::Match> found = listing.Find(u"Fret_12.srv");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(U8(listing.Name(found[0].Index)), "Fret ١٢.srv");
  EXPECT_EQ(found[0].Like, NearNames::Likeness::Loose);
}

TEST(NearNamesFind, LooseNamesThenVersionsThenNearNames) {
  const NearNames listing({u"Fret_Nord_v2.con", u"Fret Nord.con", u"FretNord v1.1.con", u"Fret Nort.con", u"Fret_Nord.pat",
                           u"Fret_Nord_v2", u"Fret Nord 2.con"},
                          true);
  std::vector<std::string> found;
  for (const NearNames::Match& m : listing.Find(u"Fret_Nord.con")) {
    found.push_back(U8(listing.Name(m.Index)) + " " + std::to_string(static_cast<int>(m.Like)));
  }
  EXPECT_EQ(found, (std::vector<std::string>{"Fret Nord.con 0", "Fret_Nord_v2.con 1", "FretNord v1.1.con 1",
                                             "Fret Nort.con 2"}));
}

// A name as it is stored: decomposed accents stay decomposed.
TEST(NearNamesFind, ANameIsGivenAsItIsStored) {
  const std::u16string stored = u"Re\u0301forme Octet.con";
  const NearNames listing({stored, u"Réforme Octett.con"}, true);
  const std::vector<NearNames::Match> found = listing.Find(u"Réforme_Octet.con");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(listing.Name(found[0].Index), stored);
  EXPECT_EQ(found[0].Like, NearNames::Likeness::Loose);
}

// Two neighbours swapped across each place where the name is cut into
// pieces (ABCDEFGH in AB, CDE, FGH): two edits that touch all three.
TEST(NearNamesFind, SwapsAcrossThePiecesStillFindTheName) {
  const NearNames listing({u"ABCDEFGH.con", u"Quai.con"}, true);
  const std::vector<NearNames::Match> found = listing.Find(u"ACBDFEGH.con");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Edits, 2u);
  EXPECT_EQ(listing.Find(u"ABCDEFGH_12.con").size(), 0u);
}

// What the index of pieces finds against what reading every name finds,
// over random names of a few letters, numbers and separators, each asked
// about under random edits: every name within the bound, none beyond.
TEST(NearNamesFind, ThePiecesFindWhatReadingEveryNameWouldFind) {
  std::mt19937 random(7);
  const std::u16string letters = u"ABEKLNORST";
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  std::vector<std::u16string> names;
  for (int i = 0; i < 2000; ++i) {
    std::u16string name;
    const std::size_t length = 3 + pick(22);
    for (std::size_t j = 0; j < length; ++j) name.push_back(pick(12) == 0 ? u'_' : letters[pick(letters.size())]);
    if (pick(4) == 0) name += u" 7";
    names.push_back(name + u".con");
  }
  const NearNames listing(names, true);
  int compared = 0;
  for (int q = 0; q < 300; ++q) {
    std::u16string asked = names[pick(names.size())];
    asked.resize(asked.size() - 4);
    for (std::size_t e = pick(5); e > 0 && asked.size() > 2; --e) {
      const std::size_t at = pick(asked.size() - 1);
      switch (pick(4)) {
        case 0:
          asked.erase(at, 1);
          break;
        case 1:
          asked.insert(at, 1, letters[pick(letters.size())]);
          break;
        case 2:
          asked[at] = letters[pick(letters.size())];
          break;
        default:
          std::swap(asked[at], asked[at + 1]);
          break;
      }
    }
    const std::u16string loose = LooseName(asked);
    std::vector<std::u16string> expected;
    for (std::uint32_t i = 0; i < listing.Size(); ++i) {
      const std::u16string_view stem = SplitName(listing.Name(i)).Stem;
      const std::u16string other = LooseName(stem);
      const std::size_t bound = EditBound(loose.size());
      const bool loosely = other == loose || LooseName(WithoutVersion(stem)) == LooseName(WithoutVersion(asked));
      const bool near = bound > 0 && BoundedEdits(loose, other, bound) <= bound && Identifiers(stem) == Identifiers(asked);
      if (!loose.empty() && (loosely || near)) expected.emplace_back(listing.Name(i));
    }
    std::vector<std::u16string> found;
    for (const NearNames::Match& m : listing.Find(asked + u".con")) found.emplace_back(listing.Name(m.Index));
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << U8(asked);
    compared += static_cast<int>(expected.size());
  }
  // The edits leave most names within reach of some other.
  EXPECT_GT(compared, 150);
}

}  // namespace
}  // namespace norwelt
