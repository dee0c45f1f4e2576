// The language norwelt-check speaks: the one --lang asks for, else the
// user's, else French; and its answers in English.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/CommandHarness.h"

namespace norwelt::clitest {
namespace {

// Runs the command on a demo copy or on a small route built on the spot, then compares its exit
// status, standard output and standard error with wording spelled out here or in committed files.
// Each parameter struct carries one case's input and the text expected for it; the TEST_P body
// reads it through GetParam, and the instantiation below turns the listed values into tests. Tests
// share no state, as each body makes its own folders and its own Command. A message reworded in
// the program has to be reworded in these expectations too, in both languages.
struct LanguageCase {
  std::string Name;
  std::vector<std::string> Args;
  // Order counts: with de_DE, en-US, fr the German is passed over and English wins, because it
  // comes before French.
  std::vector<std::string> UserLanguages;
  bool English;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failing case would be shown as raw bytes instead of by name.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.Name; }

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
  // ASSERT rather than EXPECT: it leaves the test here when there are fewer than two lines, before
  // lines[1] is read out of range.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], c.English ? "Unplayable activities: 2 of 3" : "Activités non jouables : 2 sur 3");
  // Each language's line is looked for in both outcomes, present in one and absent in the other,
  // so a summary mixing the two languages fails.
  EXPECT_EQ(Has(lines, "To download, by pack, what brings back most first: 9 packs"), c.English);
  EXPECT_EQ(Has(lines, "À télécharger, par paquet, ce qui rend le plus jouable d'abord : 9 paquets"), !c.English);
  EXPECT_EQ(command.err.Text, u"");
}

// The last argument makes Name the test's suffix, which GoogleTest wants unique within the suite
// and made of letters, digits and underscores: no spaces or hyphens in a new case's Name.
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

// A plain TEST can reuse the fixture's name because the parameterised tests are registered as
// Command/LanguageChoice, a different suite; GoogleTest refuses TEST and TEST_F mixed under one
// suite name.
TEST(LanguageChoice, AnUnknownLanguageIsAnErrorInTheArguments) {
  DemoCopy demo;
  Command command;
  EXPECT_EQ(command.Run({Arg(demo.Route()), "--report", Arg(demo.Report()), "--lang", "de"}), cli::NotChecked);
  // The complaint itself comes in French, since the refused value selects no language. French also
  // puts a space before the colon after the program's name, where English has none.
  EXPECT_EQ(command.err.LinesOf(),
            Lines{"norwelt-check : l'option --lang ne prend pas la valeur « de » (norwelt-check --help donne les options)"});
  EXPECT_EQ(command.out.Text, u"");
  // The arguments are refused before any report is written, even though --report names a valid
  // place.
  EXPECT_FALSE(fs::exists(demo.Report()));
}

// The demo's summaries in each language, as committed: one route's and the
// installation's, places written with "/".
struct Golden {
  std::string Name;
  bool Installation;
  std::string Language;
  std::string File;
};

void PrintTo(const Golden& g, std::ostream* os) { *os << g.Name; }

class Summaries : public testing::TestWithParam<Golden> {};

TEST_P(Summaries, OfTheDemoAreAsCommitted) {
  const Golden& g = GetParam();
  DemoCopy demo;
  Command command;
  // The route lies two levels below the installation, as in ROUTES/NORDLAND, hence the two
  // parent_path calls.
  const fs::path folder = g.Installation ? demo.Route().parent_path().parent_path() : demo.Route();
  EXPECT_EQ(command.Run({Arg(folder), "--report", Arg(demo.Report()), "--quiet", "--lang", g.Language}),
            cli::SomeUnplayable);
  std::string summary = test::U8(command.out.Text);
  // Lets one committed file serve every system; where the separator is already "/" this changes
  // nothing. It replaces the character throughout the summary, so a committed file can't hold a
  // backslash on purpose.
  std::replace(summary.begin(), summary.end(), static_cast<char>(NativeSeparator), '/');
  EXPECT_EQ(summary, test::ReadBytes(Samples / g.File));
  EXPECT_EQ(command.err.Text, u"");
}

INSTANTIATE_TEST_SUITE_P(
    Command, Summaries,
    testing::Values(Golden{"RouteInEnglish", false, "en", "expected-check-summary-en.txt"},
                    Golden{"RouteInFrench", false, "fr", "expected-check-summary.txt"},
                    Golden{"InstallationInEnglish", true, "en", "expected-installation-summary-en.txt"},
                    Golden{"InstallationInFrench", true, "fr", "expected-installation-summary.txt"}),
    [](const testing::TestParamInfo<Golden>& one) { return one.param.Name; });

// A route of twelve activities, each missing a wagon of a folder of its
// own, and a timetable of thirteen trains that all run one consist of five
// coaches whose folder is missing: long lists cut short, and trains that
// miss the same things said once, in each language.
struct Shortened {
  std::string Language;
  // Lines that must be somewhere in the output; their order and whatever else is printed are not
  // checked.
  Lines Expected;
};

void PrintTo(const Shortened& s, std::ostream* os) { *os << s.Language; }

class GroupsAndShortLists : public testing::TestWithParam<Shortened> {};

TEST_P(GroupsAndShortLists, AreSaidInTheLanguageSpoken) {
  test::Installation install;
  // Twelve activities with two left over means ten are listed. The two expected last are Fret 11
  // and Fret 12, which is number order: plain text order would end on Fret 8 and Fret 9.
  for (int a = 1; a <= 12; ++a) {
    const std::string folder = std::string("Folder_") + (a < 10 ? "0" : "") + std::to_string(a);
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Fret " + std::to_string(a) + ".act", {"\tWagonData ( W " + folder + " )"});
  }
  // The path the timetable names does exist, so that the trains lack only their coaches.
  install.WriteSimFile("ROUTES/DEMO/PATHS/Main.pat", {"\tName ( Main )"}, "P");
  std::vector<std::string> consist = {"\tName ( Coaches )"};
  for (int coach = 1; coach <= 5; ++coach) {
    // Five missing files in one folder: "and 2 other files" leaves three named. This folder and
    // the twelve of the activities make 13 packs, so "and 5 other packs" leaves eight listed.
    consist.push_back("\tWagonData ( Coach_" + std::to_string(coach) + " Coaches_Folder )");
  }
  install.WriteSimFile("TRAINS/CONSISTS/Coaches.con", consist, "D");
  std::string rows[] = {"", "#path", "#consist", "#start"};
  // Columns are written from T_13 down to T_1, yet the output must begin T_1, T_2, T_3: the trains
  // have to be sorted, and by number, as text order would put T_10 after T_1. Three named out of
  // 13 gives the "10 others".
  for (int t = 13; t >= 1; --t) {
    rows[0] += ";T_" + std::to_string(t);
    rows[1] += ";Main";
    rows[2] += ";Coaches";
    rows[3] += ";10:00";
  }
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/Semaine.timetable-or",
                     rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n" + rows[3] + "\n");
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--quiet", "--lang",
                         GetParam().Language}),
            cli::SomeUnplayable);
  const Lines out = command.out.LinesOf();
  // EXPECT inside the loop reports all the absent lines in one run, each with the whole output
  // beside it.
  for (const std::string& line : GetParam().Expected) EXPECT_TRUE(Has(out, line)) << line << " not in:\n" << test::U8(command.out.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Command, GroupsAndShortLists,
    testing::Values(
        Shortened{"en",
                  {"Unplayable activities: 12 of 12", "... and 2 other activities: Fret 11.act, Fret 12.act",
                   "  13 trains: T_1, T_2, T_3 ... and 10 others: unplayable",
                   "    ... and 2 other files", "  ... and 5 other packs: the whole list with --html or --json"}},
        Shortened{"fr",
                  {"Activités non jouables : 12 sur 12", "... et 2 autres activités : Fret 11.act, Fret 12.act",
                   "  13 trains : T_1, T_2, T_3 ... et 10 autres : non jouables",
                   "    ... et 2 autres fichiers", "  ... et 5 autres paquets : la liste entière avec --html ou --json"}}),
    [](const testing::TestParamInfo<Shortened>& one) { return one.param.Language; });

// What standard error says, in English: the errors that stop the command
// before anything is checked, then the notices and the progress of a run.
struct EnglishError {
  std::string Name;
  // Functions rather than plain values, because the parameters are built before the test body
  // makes its DemoCopy, and the paths depend on that copy.
  std::function<std::vector<std::string>(const DemoCopy&)> Args;
  // The message without the "norwelt-check: " prefix, which the test adds.
  std::function<std::string(const DemoCopy&)> Line;
  // Said before the report is written: there is none.
  bool BeforeTheReport = true;
};

void PrintTo(const EnglishError& e, std::ostream* os) { *os << e.Name; }

class ErrorsInEnglish : public testing::TestWithParam<EnglishError> {};

TEST_P(ErrorsInEnglish, AreOneLineOnStandardError) {
  DemoCopy demo;
  Command command;
  std::vector<std::string> args = GetParam().Args(demo);
  args.insert(args.end(), {"--lang", "en"});
  EXPECT_EQ(command.Run(args), cli::NotChecked);
  // The whole list of lines is compared, so a second line on standard error fails the test as
  // well.
  EXPECT_EQ(command.err.LinesOf(), Lines{"norwelt-check: " + GetParam().Line(demo)});
  EXPECT_EQ(command.out.Text, u"");
  // Comparing two booleans with NE demands that they be opposite: the report must exist exactly
  // when BeforeTheReport is false.
  EXPECT_NE(fs::exists(demo.Report()), GetParam().BeforeTheReport);
}

INSTANTIATE_TEST_SUITE_P(
    Command, ErrorsInEnglish,
    testing::Values(
        EnglishError{"NoSuchFolder",
                     [](const DemoCopy& d) {
                       return std::vector<std::string>{Arg(d.Route() / "nowhere"), "--report", Arg(d.Report())};
                     },
                     [](const DemoCopy& d) {
                       // The part in brackets names the folder that does exist and the piece
                       // missing from it.
                       return "the folder does not exist: " + Arg(d.Route() / "nowhere") + " (" + Arg(d.Route()) +
                              " has no nowhere folder)";
                     }},
        EnglishError{"EmptyArgument",
                     [](const DemoCopy& d) { return std::vector<std::string>{"", "--report", Arg(d.Report())}; },
                     [](const DemoCopy&) {
                       return std::string("an empty argument (\"\") was given in place of a route's folder");
                     }},
        EnglishError{"ActivitiesFolder",
                     [](const DemoCopy& d) {
                       return std::vector<std::string>{Arg(d.Route() / "ACTIVITIES"), "--report", Arg(d.Report())};
                     },
                     [](const DemoCopy& d) {
                       return Arg(d.Route() / "ACTIVITIES") + " is the ACTIVITIES folder of a route: give the route itself, " +
                              Arg(d.Route());
                     }},
        EnglishError{"ReportInTheRoute",
                     [](const DemoCopy& d) {
                       return std::vector<std::string>{Arg(d.Route()), "--report", Arg(d.Route() / "r.wri")};
                     },
                     [](const DemoCopy& d) {
                       return "the report cannot be written in the route checked: " + Arg(d.Route() / "r.wri");
                     }},
        EnglishError{"PageWithoutItsFolder",
                     [](const DemoCopy& d) {
                       // Only the page's folder is missing; the report's own place is good. The
                       // report is therefore written, yet the status is still NotChecked, which is
                       // why this case ends with false.
                       return std::vector<std::string>{Arg(d.Route()), "--report", Arg(d.Report()), "--html",
                                                       Arg(d.Report().parent_path() / "nowhere" / "p.html")};
                     },
                     [](const DemoCopy& d) {
                       return "the page cannot be written, its folder does not exist: " +
                              Arg(d.Report().parent_path() / "nowhere" / "p.html");
                     },
                     false}),
    [](const testing::TestParamInfo<EnglishError>& one) { return one.param.Name; });

// With --json the error goes into the document on standard output, with a code beside the message
// and without the program's name in front.
TEST(ErrorsInEnglish, AreTheJsonDocumentsMessagesToo) {
  DemoCopy demo;
  Command command;
  EXPECT_EQ(command.Run({"", "--report", Arg(demo.Report()), "--json", "--lang", "en"}), cli::NotChecked);
  const nlohmann::json doc = nlohmann::json::parse(test::U8(command.out.Text));
  EXPECT_EQ(doc["errors"][0]["code"], "emptyArgument");
  EXPECT_EQ(doc["errors"][0]["message"], "an empty argument (\"\") was given in place of a route's folder");
}

TEST(ErrorsInEnglish, TheProgressOnATerminalIsInEnglish) {
  DemoCopy demo;
  Command command(false, true);
  EXPECT_EQ(command.Run({Arg(demo.Route()), "--report", Arg(demo.Report()), "--lang", "en"}), cli::SomeUnplayable);
  // The raw text is searched, not its lines, because each progress step starts with a carriage
  // return to overwrite the one before.
  const std::string err = test::U8(command.err.Text);
  for (const char* step : {"\rActivity 1 of 3: Express du matin.act", "\rActivity 3 of 3: Manoeuvres en gare.act",
                           "\rTimetable 1 of 1: Nordland semaine.timetable-or"}) {
    EXPECT_NE(err.find(step), std::string::npos) << step << " not in " << err;
  }
}

#ifndef _WIN32
// The same folder is given twice under two spellings. That is a notice and not an error: the
// status stays that of the check, and the line appears in spite of --quiet.
TEST(ErrorsInEnglish, TheNoticesAreInEnglish) {
  DemoCopy demo;
  Command command;
  const std::string again = Arg(demo.Route()) + ".";
  EXPECT_EQ(command.Run({Arg(demo.Route()), again, "--report", Arg(demo.Report()), "--quiet", "--lang", "en"}),
            cli::SomeUnplayable);
  EXPECT_EQ(command.err.LinesOf(),
            Lines{"norwelt-check: " + again + " is the same route as " + Arg(demo.Route()) + ": it is checked once"});
}
#endif

}  // namespace
}  // namespace norwelt::clitest
