// The language taken from this machine: CTest runs this test with a
// language set as a user sets it (LANG or LC_ALL off Windows; under Wine,
// LC_ALL, from which Wine makes the user's interface language) and says
// which tag and language should come of it, for the tests' process and
// for the program started as a user starts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli/Language.h"
#include "engine/files/Platform.h"
#include "tests/cli/CommandHarness.h"

namespace norwelt::cli {
namespace {

TEST(SystemLanguage, IsTheOneTheUserSet) {
  const char* tag = std::getenv("NORWELT_EXPECTED_TAG");
  const char* language = std::getenv("NORWELT_EXPECTED_LANGUAGE");
  if (tag == nullptr || language == nullptr) GTEST_SKIP() << "run by CTest with a language set";
  const std::vector<std::string> user = UserLanguages();
  ASSERT_FALSE(user.empty());
  EXPECT_EQ(LanguageTag(user.front()), tag) << user.front();
  EXPECT_EQ(ChooseLanguage(user, SpokenLanguages(ProgramCatalogs())), language);
}

TEST(SystemLanguage, IsTheProgramsWhenNoLanguageIsAsked) {
  const char* language = std::getenv("NORWELT_EXPECTED_LANGUAGE");
  if (language == nullptr) GTEST_SKIP() << "run by CTest with a language set";
  test::TempFolder folder;
  const std::filesystem::path output = folder.Path() / "out.txt";
  EXPECT_EQ(clitest::RunProgram({}, output, true), NotChecked);
  const std::string said = test::ReadBytes(output);
  if (std::string(language) == "en") {
    EXPECT_NE(said.find("norwelt-check: the argument ROUTE is missing (norwelt-check --help gives the options)"),
              std::string::npos)
        << said;
  } else {
    EXPECT_NE(said.find("norwelt-check : il manque l'argument ITINERAIRE (norwelt-check --help donne les options)"),
              std::string::npos)
        << said;
  }
}

}  // namespace
}  // namespace norwelt::cli
