// The language norwelt-check speaks, from the environment as gettext reads
// it or from the user's interface languages, and the tags they are named by.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/Language.h"
#include "engine/files/Platform.h"
#include "tests/cli/TestCatalogs.h"

namespace norwelt::cli {
namespace {

// Feeds tables of cases to the functions that pick a language and checks what comes out. An
// environment case goes through two steps: its variables become an ordered list of wanted
// languages, and ChooseLanguage takes the first one that is spoken. The user-language cases enter
// at the second step with a ready list. Where nothing matches, the answer is "fr", even though
// "en" stands first in this list.
const std::vector<std::string> EnglishAndFrench{"en", "fr"};

struct Environment {
  std::map<std::string, std::string> Variables;
  const char* Language;
};

// GoogleTest finds PrintTo by the argument's type, so it must stay in the type's own namespace; a
// failing case then prints its variables in name order.
void PrintTo(const Environment& c, std::ostream* os) {
  for (const auto& [name, value] : c.Variables) *os << name << "=" << value << " ";
}

// Keeps an absent variable (nullopt) apart from one set to an empty string, because the cases
// below need both: an empty LC_ALL must still let LANG decide.
std::vector<std::string> LanguagesOf(const std::map<std::string, std::string>& variables) {
  return LanguagesOfEnvironment([&](const char* name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  });
}

class Environments : public testing::TestWithParam<Environment> {};

// With LANGUAGE "de:en:fr" and LANG "de_DE.UTF-8" the list starts de, en, fr; de is not spoken, so
// en is chosen.
TEST_P(Environments, ChooseTheLanguage) {
  EXPECT_EQ(ChooseLanguage(LanguagesOf(GetParam().Variables), EnglishAndFrench), GetParam().Language);
}

// C and C.UTF-8 differ here: with LANGUAGE "en", LANG "C" turns LANGUAGE off and gives fr, while
// "C.UTF-8" leaves it on and gives en. Empty entries are passed over, so ":fr::en" starts with fr.
INSTANTIATE_TEST_SUITE_P(
    Gettext, Environments,
    testing::Values(
        Environment{{}, "fr"}, Environment{{{"LANG", "en_GB.UTF-8"}}, "en"},
        Environment{{{"LANG", "fr_FR.UTF-8"}}, "fr"}, Environment{{{"LANG", "de_DE.UTF-8"}}, "fr"},
        Environment{{{"LANG", "en_US"}}, "en"}, Environment{{{"LANG", "en"}}, "en"},
        Environment{{{"LANG", "C"}}, "fr"}, Environment{{{"LANG", "C.UTF-8"}}, "fr"},
        Environment{{{"LANG", "POSIX"}}, "fr"},
        // LC_ALL, then LC_MESSAGES, then LANG; an empty one counts as unset.
        Environment{{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "en"},
        Environment{{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
        Environment{{{"LC_ALL", "fr_CA.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "en_US"}}, "fr"},
        Environment{{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_IE.UTF-8@euro"}}, "en"},
        Environment{{{"LC_ALL", "C"}, {"LANG", "en_GB.UTF-8"}}, "fr"},
        // LANGUAGE first, each of its entries in turn, unless the locale is C or none.
        Environment{{{"LANGUAGE", "en"}, {"LANG", "fr_FR.UTF-8"}}, "en"},
        Environment{{{"LANGUAGE", "de:en:fr"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        Environment{{{"LANGUAGE", "de:nl"}, {"LANG", "en_GB.UTF-8"}}, "en"},
        Environment{{{"LANGUAGE", ":fr::en"}, {"LANG", "en_GB.UTF-8"}}, "fr"},
        Environment{{{"LANGUAGE", ""}, {"LANG", "en_GB.UTF-8"}}, "en"},
        Environment{{{"LANGUAGE", "en"}, {"LANG", "C"}}, "fr"},
        Environment{{{"LANGUAGE", "en"}, {"LC_ALL", "POSIX"}, {"LANG", "fr_FR"}}, "fr"},
        Environment{{{"LANGUAGE", "en"}}, "fr"},
        Environment{{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, "en"}));

// Only the winning locale joins the list, with its codeset still on: LC_MESSAGES hides LANG's
// fr_FR. Under C the list holds just "C", and with no locale set it is empty, even though LANGUAGE
// names pl.
TEST(Environment, GivesLanguageBeforeTheLocale) {
  EXPECT_EQ(LanguagesOf({{"LANGUAGE", "pl:cs"}, {"LC_MESSAGES", "de_AT.UTF-8"}, {"LANG", "fr_FR"}}),
            (std::vector<std::string>{"pl", "cs", "de_AT.UTF-8"}));
  EXPECT_EQ(LanguagesOf({{"LC_ALL", "C"}, {"LANGUAGE", "pl"}}), (std::vector<std::string>{"C"}));
  EXPECT_TRUE(LanguagesOf({{"LANGUAGE", "pl"}}).empty());
}

struct Tagged {
  const char* Name;
  const char* Tag;
};

// The quotes keep the empty name visible in a failure.
void PrintTo(const Tagged& c, std::ostream* os) { *os << "\"" << c.Name << "\""; }

class Tags : public testing::TestWithParam<Tagged> {};

// The first part is put in lower case and later parts keep theirs, so "EN-gb" becomes "en_gb", not
// "en_GB".
TEST_P(Tags, AreNamedAsCatalogsAre) { EXPECT_EQ(LanguageTag(GetParam().Name), GetParam().Tag) << GetParam().Name; }

// An empty tag means the name gives no language. An empty part is enough for that ("-en", "en_"),
// and so is a slash or a space inside the name.
INSTANTIATE_TEST_SUITE_P(
    Names, Tags,
    testing::Values(Tagged{"fr", "fr"}, Tagged{"fr_FR", "fr_FR"}, Tagged{"en_GB.UTF-8@euro", "en_GB"},
                    Tagged{"en-GB", "en_GB"}, Tagged{"EN-gb", "en_gb"}, Tagged{"zh-Hans-CN", "zh_Hans_CN"},
                    Tagged{"sr@latin", "sr"}, Tagged{"C", ""}, Tagged{"C.UTF-8", ""}, Tagged{"POSIX", ""},
                    Tagged{"", ""}, Tagged{".UTF-8", ""}, Tagged{"-en", ""}, Tagged{"en_", ""},
                    Tagged{"../fr", ""}, Tagged{"fr/../en", ""}, Tagged{"fr FR", ""}));

struct Choice {
  std::vector<std::string> User;
  const char* Language;
};

void PrintTo(const Choice& c, std::ostream* os) {
  for (const std::string& language : c.User) *os << language << " ";
}

class Choices : public testing::TestWithParam<Choice> {};

// English, French, and a catalog for Brazil's Portuguese and one for Polish.
TEST_P(Choices, TakeTheFirstLanguageSpoken) {
  // There is a pt_BR here but no plain pt, so pt-PT finds neither its own region nor its bare
  // language and the next wish is tried.
  const std::vector<std::string> spoken{"en", "fr", "pl", "pt_BR"};
  EXPECT_EQ(ChooseLanguage(GetParam().User, spoken), GetParam().Language);
}

// The user's order outweighs an exact match: {"en-GB", "pl"} gives en, although pl is spoken as
// written and en_GB is not.
INSTANTIATE_TEST_SUITE_P(
    UserLanguages, Choices,
    testing::Values(Choice{{}, "fr"}, Choice{{"pl-PL"}, "pl"}, Choice{{"PL_pl"}, "pl"},
                    Choice{{"pt-BR", "en-US"}, "pt_BR"}, Choice{{"pt_BR.UTF-8"}, "pt_BR"},
                    // Portugal's Portuguese is not Brazil's: the next language.
                    Choice{{"pt-PT", "en-US"}, "en"}, Choice{{"pt-PT"}, "fr"},
                    Choice{{"de-DE", "cs-CZ"}, "fr"}, Choice{{"de-DE", "cs-CZ", "en-GB"}, "en"},
                    Choice{{"C", "en"}, "en"}, Choice{{"en-GB", "pl"}, "en"}));

TEST(Spoken, AreEnglishAndEachCatalogsLanguage) {
  EXPECT_EQ(SpokenLanguages(test::TestCatalogs()), (std::vector<std::string>{"en", "cs", "en_GB", "fr", "pl"}));
  // A catalog of English's own region comes before English itself.
  EXPECT_EQ(SpokenLanguage("en-GB", SpokenLanguages(test::TestCatalogs())), "en_GB");
  // No en_US is spoken here, so the region is dropped and plain en answers.
  EXPECT_EQ(SpokenLanguage("en-US", SpokenLanguages(test::TestCatalogs())), "en");
}

TEST(Spoken, ProgramCatalogsAllReadAndNameTheirLanguage) {
  // Without this check an empty set would pass the loop below with nothing tested.
  ASSERT_FALSE(ProgramCatalogs().empty());
  for (const BuiltInCatalog& built : ProgramCatalogs()) {
    const auto catalog = Catalog::Read(built.Bytes);
    ASSERT_TRUE(catalog) << built.Language;
    EXPECT_EQ(catalog->Language(), built.Language);
  }
  // The program's own catalogs must give exactly these two languages, so adding one for another
  // language means changing this expectation.
  EXPECT_EQ(SpokenLanguages(ProgramCatalogs()), EnglishAndFrench);
}

}  // namespace
}  // namespace norwelt::cli
