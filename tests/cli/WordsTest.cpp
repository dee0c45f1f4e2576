// Messages in a language: looked up in its catalog or said in English,
// their places filled in whatever order the translation puts them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "cli/Language.h"
#include "cli/Words.h"
#include "engine/files/TextCodec.h"
#include "tests/cli/TestCatalogs.h"

namespace norwelt::cli {
namespace {

// Checks FillPlaces, which puts arguments into a message's numbered places, and the Tr family of
// Words, which first picks the text by message, context and count. Tests of a catalog get their
// Words through Of, while a default-constructed Words says the English messages as they stand.
// Results are turned into UTF-8 to be compared with plain literals.
std::string U8(const std::u16string& text) { return Utf16ToUtf8(text); }

// A language without a catalog records a failure, then gives English Words, so the test goes on
// instead of dereferencing an empty optional.
Words Of(std::string_view language) {
  auto words = WordsOf(language, test::TestCatalogs());
  EXPECT_TRUE(words) << language;
  return words ? *words : Words();
}

struct Filled {
  const char16_t* Message;
  const char* Text;
};

void PrintTo(const Filled& c, std::ostream* os) { *os << (c.Message[0] != 0 ? U8(c.Message) : "(empty)"); }

class Places : public testing::TestWithParam<Filled> {};

TEST_P(Places, AreFilledInAnyOrder) {
  // Place 0 is a text and place 1 a number; {2} and above have no argument here.
  EXPECT_EQ(U8(FillPlaces(GetParam().Message, {u"Fret 10", 3})), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Places,
    testing::Values(Filled{u"{0} misses {1} files", "Fret 10 misses 3 files"},
                    Filled{u"{1} fichiers manquent à {0}", "3 fichiers manquent à Fret 10"},
                    Filled{u"{0}{0}{1}", "Fret 10Fret 103"}, Filled{u"{{0}} is {0}", "{0} is Fret 10"},
                    Filled{u"}} {{", "} {"},
                    // A place without its argument, or no place at all, stays as written.
                    Filled{u"{2} and {0}", "{2} and Fret 10"}, Filled{u"{x} {} {0", "{x} {} {0"},
                    Filled{u"{", "{"}, Filled{u"}", "}"}, Filled{u"{99999999} {1}", "{99999999} 3"},
                    Filled{u"", ""}));

TEST(Places, TakeNumbersAndTexts) {
  // The largest unsigned 64-bit value would come out as -1 if it passed through a signed type.
  EXPECT_EQ(U8(FillPlaces(u"{0} {1} {2} {3}", {0, -12, std::numeric_limits<std::uint64_t>::max(), u"é"})),
            "0 -12 18446744073709551615 é");
  // A name's own braces are not places.
  EXPECT_EQ(U8(FillPlaces(u"{0} and {1}", {u"{1}", u"x"})), "{1} and x");
}

TEST(Words, InEnglishAreTheMessagesThemselves) {
  const Words english;
  EXPECT_EQ(U8(english.Tr("{0} needs {1}", u"Fret 2", u"BR 232.eng")), "Fret 2 needs BR 232.eng");
  // The count is given twice: once to choose the form, once as the argument for {0}.
  EXPECT_EQ(U8(english.TrN("{0} file", "{0} files", 1, 1)), "1 file");
  EXPECT_EQ(U8(english.TrN("{0} file", "{0} files", 0, 0)), "0 files");
  EXPECT_EQ(U8(english.TrC("kind of file", "engine")), "engine");
}

TEST(Words, OfACatalogAreItsTranslations) {
  const Words fr = Of("fr");
  EXPECT_EQ(U8(fr.Tr("{0} needs {1}", u"Fret 2", u"BR 232.eng")), "BR 232.eng est demandé par Fret 2");
  // French takes the singular for 0, where English takes the plural.
  EXPECT_EQ(U8(fr.TrN("{0} file", "{0} files", 0, 0)), "0 fichier");
  EXPECT_EQ(U8(fr.TrN("{0} file", "{0} files", 2, 2)), "2 fichiers");
  // The context is part of the key: "engine" is "locomotive" under this one and "moteur" without
  // any.
  EXPECT_EQ(U8(fr.TrC("kind of file", "engine")), "locomotive");
  EXPECT_EQ(U8(fr.Tr("engine")), "moteur");
  EXPECT_EQ(U8(fr.TrCN("summary", "{0} train", "{0} trains", 5, 5)), "5 trains d'horaires");
  const Words pl = Of("pl");
  // Polish has separate forms for 22 (ends in 2 to 4, but not 12 to 14) and for 25.
  EXPECT_EQ(U8(pl.TrN("{0} file", "{0} files", 22, 22)), "22 pliki");
  EXPECT_EQ(U8(pl.TrN("{0} file", "{0} files", 25, 25)), "25 plików");
}

TEST(Words, MissingFromTheCatalogAreSaidInEnglish) {
  const Words fr = Of("fr");
  EXPECT_EQ(U8(fr.Tr("Never translated {0}", 4)), "Never translated 4");
  // A fuzzy translation is no translation.
  EXPECT_EQ(U8(fr.Tr("Old text")), "Old text");
  // An unknown context does not fall back to the plain "engine", which would give "moteur".
  EXPECT_EQ(U8(fr.TrC("kind of train", "engine")), "engine");
  // Czech has no such message: English's own plural rule, not Czech's.
  const Words cs = Of("cs");
  EXPECT_EQ(U8(cs.TrN("{0} wagon", "{0} wagons", 1, 1)), "1 wagon");
  EXPECT_EQ(U8(cs.TrN("{0} wagon", "{0} wagons", 3, 3)), "3 wagons");
}

TEST(Words, OfALanguageWithoutCatalogAreNone) {
  // An empty language is not taken for English, and codes match in capitals too.
  EXPECT_FALSE(WordsOf("de", test::TestCatalogs()));
  EXPECT_FALSE(WordsOf("", test::TestCatalogs()));
  EXPECT_TRUE(WordsOf("EN", test::TestCatalogs()));
  EXPECT_TRUE(WordsOf("PL", test::TestCatalogs()));
}

}  // namespace
}  // namespace norwelt::cli
