// Names on the page are data: escaped, and shown as the screen shows them.
#include <gtest/gtest.h>

#include <string>

#include "cli/Html.h"

namespace norwelt::cli {
namespace {

// Checks that text bound for an HTML page comes out as plain text and that the page's frame loads
// nothing. An Escaped pairs UTF-16 input with the exact UTF-8 output expected, and a parameterised
// test compares the two. The other tests look mostly for what must be absent.
struct Escaped {
  const char16_t* Text;
  const char* Html;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its HTML, not by
// the bytes of two pointers.
void PrintTo(const Escaped& c, std::ostream* os) { *os << c.Html; }

class Escaping : public testing::TestWithParam<Escaped> {};

TEST_P(Escaping, MakesNamesText) { EXPECT_EQ(Html(GetParam().Text), GetParam().Html); }

INSTANTIATE_TEST_SUITE_P(
    Names, Escaping,
    testing::Values(Escaped{u"Fret 2", "Fret 2"}, Escaped{u"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
                    Escaped{u"A & B", "A &amp; B"}, Escaped{u"&amp;", "&amp;amp;"},
                    Escaped{u"\" onmouseover=\"x", "&quot; onmouseover=&quot;x"}, Escaped{u"l'autre", "l&#39;autre"},
                    Escaped{u"Zürich – Genève", "Zürich – Genève"}));

TEST(Escaping, ShowsWhatCouldSteerTheLineAsSigns) {
  for (const char16_t* steering : {u"a\u202Eb", u"a\u2066b", u"a\nb", u"a\u2028b", u"a\x1b[31mb", u"a\u0085b"}) {
    const std::string html = Html(steering);
    // The searches are for UTF-8 bytes: U+202E in the input would show up here as E2 80 AE.
    EXPECT_EQ(html.find("\xE2\x80\xAE"), std::string::npos) << html;
    EXPECT_EQ(html.find('\n'), std::string::npos) << html;
    EXPECT_EQ(html.find('\x1b'), std::string::npos) << html;
    EXPECT_EQ(html.find("\xE2\x80\xA8"), std::string::npos) << html;
    EXPECT_EQ(html.find("\xE2\x81\xA6"), std::string::npos) << html;
    EXPECT_EQ(html.find("\xC2\x85"), std::string::npos) << html;
  }
}

TEST(PageFrame, LoadsNothingAndEscapesItsWords) {
  std::string page;
  AppendPageStart(page, {u"en", u"Routes <checked>", u"Filter", u"name", u"Unfold all", u"Fold all"});
  AppendPageEnd(page);
  EXPECT_TRUE(page.starts_with("<!doctype html>\n<html lang=\"en\">"));
  EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
  EXPECT_NE(page.find("<title>Routes &lt;checked&gt;</title>"), std::string::npos);
  // No "http" may come before the one in "http-equiv".
  EXPECT_EQ(page.find("http"), page.find("http-equiv"));
  EXPECT_EQ(page.find("src="), std::string::npos);
  EXPECT_TRUE(page.ends_with("</html>\n"));
}

}  // namespace
}  // namespace norwelt::cli
