// The reader of compiled catalogs: on catalogs that msgfmt compiled from
// tests/cli/catalogs and on images made here, in both byte orders, whole
// and broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/Catalog.h"
#include "cli/Catalogs.h"
#include "engine/files/TextCodec.h"
#include "tests/cli/TestCatalogs.h"

namespace norwelt::cli {
namespace {

Catalog Compiled(std::string_view language) {
  for (const BuiltInCatalog& built : test::TestCatalogs()) {
    if (built.Language == language) {
      auto catalog = Catalog::Read(built.Bytes);
      if (catalog) return *catalog;
    }
  }
  ADD_FAILURE() << "no test catalog " << language;
  return *Catalog::Read(std::string("\xde\x12\x04\x95\0\0\0\0\0\0\0\0\x1c\0\0\0\x1c\0\0\0", 20));
}

// A lookup that finds nothing gives null. Turning it into a word makes a failed comparison print
// both sides instead of dereferencing the pointer.
std::string U8(const std::u16string* text) { return text != nullptr ? Utf16ToUtf8(*text) : "(none)"; }

TEST(CompiledCatalog, HasItsHeadersLanguageAndRule) {
  const Catalog pl = Compiled("pl");
  EXPECT_EQ(pl.Language(), "pl");
  EXPECT_EQ(pl.Plural().Forms(), 3u);
  EXPECT_EQ(Compiled("en_GB").Language(), "en_GB");
}

struct PluralCase {
  const char* Language;
  std::uint64_t N;
  const char* Text;
};

void PrintTo(const PluralCase& c, std::ostream* os) { *os << c.Language << " " << c.N; }

class CompiledPlurals : public testing::TestWithParam<PluralCase> {};

TEST_P(CompiledPlurals, GiveTheFormOfTheirRule) {
  const Catalog catalog = Compiled(GetParam().Language);
  EXPECT_EQ(U8(catalog.FindPlural("", "{0} file", GetParam().N)), GetParam().Text)
      << GetParam().Language << " " << GetParam().N;
}

// The numbers sit where the rules part: 0 is singular in French, 12 and 22 differ in Polish
// although both end in 2, and Czech gives 22 the form of 5.
INSTANTIATE_TEST_SUITE_P(
    Languages, CompiledPlurals,
    testing::Values(PluralCase{"fr", 0, "{0} fichier"}, PluralCase{"fr", 1, "{0} fichier"},
                    PluralCase{"fr", 2, "{0} fichiers"}, PluralCase{"pl", 1, "{0} plik"},
                    PluralCase{"pl", 3, "{0} pliki"}, PluralCase{"pl", 5, "{0} plików"},
                    PluralCase{"pl", 12, "{0} plików"}, PluralCase{"pl", 22, "{0} pliki"},
                    PluralCase{"pl", 25, "{0} plików"}, PluralCase{"cs", 1, "{0} soubor"},
                    PluralCase{"cs", 4, "{0} soubory"}, PluralCase{"cs", 5, "{0} souborů"},
                    PluralCase{"cs", 22, "{0} souborů"}));

// The context is part of the key for both kinds of lookup. With another context, or with none,
// there is no falling back to a message that has the same English text.
TEST(CompiledCatalog, TellsContextsApart) {
  const Catalog fr = Compiled("fr");
  EXPECT_EQ(U8(fr.Find("kind of file", "engine")), "locomotive");
  EXPECT_EQ(U8(fr.Find("", "engine")), "moteur");
  EXPECT_EQ(fr.Find("kind of train", "engine"), nullptr);
  EXPECT_EQ(U8(fr.FindPlural("summary", "{0} train", 2)), "{0} trains d'horaires");
  EXPECT_EQ(fr.FindPlural("", "{0} train", 2), nullptr);
}

TEST(CompiledCatalog, LacksWhatWasNotTranslated) {
  const Catalog fr = Compiled("fr");
  // msgfmt leaves fuzzy translations out.
  EXPECT_EQ(fr.Find("", "Old text"), nullptr);
  EXPECT_EQ(fr.Find("", "Never written"), nullptr);
  EXPECT_EQ(Compiled("cs").Find("kind of file", "engine"), nullptr);
  // A message is found by its singular alone.
  EXPECT_EQ(fr.FindPlural("", "{0} files", 2), nullptr);
}

// A .mo image of `messages` (English text, with "\x04" after a context and
// "\0" between plural texts; its translation), sorted as msgfmt sorts them.
struct Image {
  std::vector<std::pair<std::string, std::string>> Messages;
  bool BigEndian = false;
  std::uint32_t Revision = 0;

  // The image is seven header words (28 bytes), a table for the English texts, a table for the
  // translations, then the texts. Each table has 8 bytes a message, a length and an offset. For
  // three messages the tables start at 28 and 52 and the texts at 76.
  std::string Bytes() const {
    // Readers of .mo files may search the English texts by halves, so these must be in order. One
    // sorted copy feeds both tables, which pairs text and translation by index.
    auto sorted = Messages;
    std::sort(sorted.begin(), sorted.end());
    const auto count = static_cast<std::uint32_t>(sorted.size());
    std::string out;
    const auto word = [&](std::uint32_t value) {
      for (int i = 0; i < 4; ++i) {
        const int shift = BigEndian ? 24 - 8 * i : 8 * i;
        out.push_back(static_cast<char>((value >> shift) & 0xff));
      }
    };
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t strings = translations + 8 * count;
    word(0x950412deu);
    word(Revision);
    word(count);
    word(originals);
    word(translations);
    word(0);
    word(0);
    std::string pool;
    std::vector<std::uint32_t> table;
    for (const bool original : {true, false}) {
      for (const auto& message : sorted) {
        const std::string& text = original ? message.first : message.second;
        // The length leaves out the closing NUL that is added to the pool below, but counts the
        // NULs between plural texts.
        word(static_cast<std::uint32_t>(text.size()));
        word(strings + static_cast<std::uint32_t>(pool.size()));
        pool += text;
        pool.push_back('\0');
      }
    }
    return out + pool;
  }
};

// The message with the empty English text is the catalog's header. Its rule is simpler than real
// Polish: 1 takes form 0, other numbers below 5 take form 1 and the rest form 2, so 22 would take
// form 2 here.
const std::pair<std::string, std::string> Header{
    "", "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=n==1 ? 0 : n<5 ? 1 : 2;\n"};

Image Sample() {
  // The lengths 18 and 30 are given because a NUL would end the literal; the first is 8 + 1 + 9.
  // The context stands apart from "engine" since \x04 would take in the e as a hexadecimal digit.
  return {{Header,
           {"kind of file\x04" "engine", "lokomotywa"},
           {std::string("{0} file\0{0} files", 18), std::string("{0} plik\0{0} pliki\0{0} plik\xc3\xb3w", 30)}}};
}

TEST(CatalogImage, ReadsEitherByteOrder) {
  for (const bool big : {false, true}) {
    Image image = Sample();
    image.BigEndian = big;
    const auto catalog = Catalog::Read(image.Bytes());
    ASSERT_TRUE(catalog) << big;
    // Three messages went in; the header is not counted.
    EXPECT_EQ(catalog->Size(), 2u);
    EXPECT_EQ(U8(catalog->Find("kind of file", "engine")), "lokomotywa");
    EXPECT_EQ(U8(catalog->FindPlural("", "{0} file", 1)), "{0} plik");
    EXPECT_EQ(U8(catalog->FindPlural("", "{0} file", 3)), "{0} pliki");
    EXPECT_EQ(U8(catalog->FindPlural("", "{0} file", 7)), "{0} plików");
    EXPECT_EQ(U8(catalog->Find("", "{0} file")), "{0} plik");
  }
}

TEST(CatalogImage, WithoutPluralFormsHasEnglishsRule) {
  const auto catalog = Catalog::Read(Image{{{std::string("{0} file\0{0} files", 18), std::string("a\0b", 3)}}}.Bytes());
  ASSERT_TRUE(catalog);
  EXPECT_EQ(U8(catalog->FindPlural("", "{0} file", 1)), "a");
  EXPECT_EQ(U8(catalog->FindPlural("", "{0} file", 0)), "b");
}

TEST(CatalogImage, LacksAFormItsRuleNames) {
  // Three forms by its rule, two translations.
  Image image{{Header, {std::string("{0} file\0{0} files", 18), std::string("a\0b", 3)}}};
  const auto catalog = Catalog::Read(image.Bytes());
  ASSERT_TRUE(catalog);
  // By the header's rule 3 takes form 1, which is there, and 9 takes form 2, which is not: the
  // answer is then null, not the last form there is.
  EXPECT_EQ(U8(catalog->FindPlural("", "{0} file", 3)), "b");
  EXPECT_EQ(catalog->FindPlural("", "{0} file", 9), nullptr);
}

TEST(CatalogImage, RevisionOneIsRead) {
  Image image = Sample();
  // The high half is the major revision, the low half the minor one. Major 1 is read, major 2
  // refused.
  image.Revision = 0x00010001u;
  EXPECT_TRUE(Catalog::Read(image.Bytes()));
  image.Revision = 0x00020000u;
  EXPECT_FALSE(Catalog::Read(image.Bytes()));
}

TEST(CatalogImage, BrokenImagesAreRefused) {
  const std::string whole = Sample().Bytes();
  ASSERT_TRUE(Catalog::Read(whole));
  EXPECT_FALSE(Catalog::Read(""));
  EXPECT_FALSE(Catalog::Read(whole.substr(0, 3)));
  EXPECT_FALSE(Catalog::Read(whole.substr(0, 20)));
  // The last string runs past the end.
  EXPECT_FALSE(Catalog::Read(whole.substr(0, whole.size() - 3)));
  std::string magic = whole;
  magic[0] = 'X';
  EXPECT_FALSE(Catalog::Read(magic));
  // A count of messages whose tables lie beyond the bytes.
  std::string count = whole;
  // The count fills bytes 8 to 11, low byte first, so the 3 becomes 0x7f0003.
  count[10] = '\x7f';
  EXPECT_FALSE(Catalog::Read(count));
  // A string's offset far beyond the bytes.
  std::string offset = whole;
  // The first entry of the table at 28 has its offset at + 4, and + 3 is that word's high byte: 76
  // becomes 0x7f00004c. The entry's length is 0, so even an empty text must have its offset within
  // the bytes.
  offset[28 + 4 + 3] = '\x7f';
  EXPECT_FALSE(Catalog::Read(offset));
}

TEST(CatalogImage, HeaderMustSayUtf8AndAReadableRule) {
  EXPECT_FALSE(Catalog::Read(Image{{{"", "Content-Type: text/plain; charset=ISO-8859-2\n"}}}.Bytes()));
  EXPECT_TRUE(Catalog::Read(Image{{{"", "content-type: text/plain; charset=utf-8\n"}}}.Bytes()));
  EXPECT_FALSE(Catalog::Read(Image{{{"", "Plural-Forms: nplurals=2; plural=n +;\n"}}}.Bytes()));
}

}  // namespace
}  // namespace norwelt::cli
