// The language norwelt-check speaks: the one --lang asks for, else the
// user's, else French; and its answers in English.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/CommandHarness.h"

namespace norwelt::clitest {
namespace {

struct LanguageCase {
  std::string Name;
  std::vector<std::string> Args;
  std::vector<std::string> UserLanguages;
  bool English;
};

class LanguageChoice : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageChoice, IsTheOneAskedForElseTheUsersElseFrench) {
  const LanguageCase& c = GetParam();
  DemoCopy demo;
  Command command;
  command.Languages = c.UserLanguages;
  std::vector<std::string> args = {Arg(demo.Route()), "--report", Arg(demo.Report()), "--quiet"};
  args.insert(args.end(), c.Args.begin(), c.Args.end());
  EXPECT_EQ(command.Run(args), cli::SomeUnplayable) << test::U8(command.err.Text);
  const Lines lines = command.out.LinesOf();
  EXPECT_EQ(Has(lines, "To download, by pack, what brings back most first: 9 packs"), c.English);
  EXPECT_EQ(Has(lines, "À télécharger, par paquet, ce qui rend le plus jouable d'abord : 9 paquets"), !c.English);
  EXPECT_EQ(command.err.Text, u"");
}

INSTANTIATE_TEST_SUITE_P(
    Command, LanguageChoice,
    testing::Values(LanguageCase{"NothingSaysFrench", {}, {}, false},
                    LanguageCase{"TheUsersEnglish", {}, {"en_GB.UTF-8"}, true},
                    LanguageCase{"TheUsersFrench", {}, {"fr_CA.UTF-8"}, false},
                    LanguageCase{"ALanguageNotSpokenGivesFrench", {}, {"de_DE.UTF-8"}, false},
                    LanguageCase{"TheFirstSpokenOfTheUsers", {}, {"de_DE", "en-US", "fr"}, true},
                    LanguageCase{"TheCLocaleSaysNothing", {}, {"C.UTF-8"}, false},
                    LanguageCase{"LangEnOverTheUsersFrench", {"--lang", "en"}, {"fr_FR.UTF-8"}, true},
                    LanguageCase{"LangFrOverTheUsersEnglish", {"--lang", "fr"}, {"en_GB.UTF-8"}, false},
                    LanguageCase{"LangEnWithAnEqualsSign", {"--lang=en"}, {}, true}),
    [](const testing::TestParamInfo<LanguageCase>& one) { return one.param.Name; });

TEST(LanguageChoice, AnUnknownLanguageIsAnErrorInTheArguments) {
  DemoCopy demo;
  Command command;
  EXPECT_EQ(command.Run({Arg(demo.Route()), "--report", Arg(demo.Report()), "--lang", "de"}), cli::NotChecked);
  EXPECT_EQ(command.err.LinesOf(),
            Lines{"norwelt-check : l'option --lang ne prend pas la valeur « de » (norwelt-check --help donne les options)"});
  EXPECT_EQ(command.out.Text, u"");
  EXPECT_FALSE(fs::exists(demo.Report()));
}

}  // namespace
}  // namespace norwelt::clitest
