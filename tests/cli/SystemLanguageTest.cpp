// The language taken from this machine: CTest runs this test with a
// language set as a user sets it (LANG or LC_ALL off Windows; under Wine,
// LC_ALL, from which Wine makes the user's interface language) and says
// which tag and language should come of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli/Language.h"
#include "engine/files/Platform.h"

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

}  // namespace
}  // namespace norwelt::cli
