// norwelt-check's help and the errors in its arguments, in French and in
// English: CLI11's own headings, labels and messages included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CheckCommand.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

namespace fs = std::filesystem;

// Runs the command in this process with a list of arguments and compares its status and the text
// it writes with what a French or an English user should read. Standard output and standard error
// are gathered as UTF-8 in two separate objects, and each run gets a new Command, so no text
// carries over from one case to the next. The cases with wrong arguments run inside an empty
// temporary folder, which must still be empty afterwards.
class TextOutput final : public cli::Output {
 public:
  void Write(std::u16string_view text) override { Text += test::U8(text); }
  bool IsTerminal() const override { return false; }
  bool Flush() override { return true; }
  std::string Text;
};

// No languages of the user are handed over here, so a run without --lang shows what the command
// speaks when it knows nothing of them: the tests expect French.
struct Command {
  int Run(const std::vector<std::string>& args) {
    const auto files = MakeNativeFileSystem();
    test::FixedClock clock({2002, 10, 26, 16, 20, 13});
    FrenchFormats formats;
    return cli::RunCheckCommand(args, {*files, clock, formats}, out, err);
  }
  TextOutput out;
  TextOutput err;
};

// CLI11's English, none of which may show.
const char* const English[] = {"Usage", "Positionals", "REQUIRED", "TEXT", "OPTIONS]:", "Options:", "required",
                               "expected", "missing", "Could not", "convert", "received", "argument was"};

// The words are looked for anywhere, inside longer words too, with letter case respected:
// "REQUIRED" and "required" are two entries for that reason, and a French "convertir" would count
// as "convert". EXPECT lets one run report every word that slipped through.
void ExpectNoEnglish(const std::string& text) {
  for (const char* word : English) EXPECT_EQ(text.find(word), std::string::npos) << word << " in:\n" << text;
}

TEST(Help, IsInFrenchThroughout) {
  Command command;
  EXPECT_EQ(command.Run({"--help"}), 0);
  const std::string& help = command.out.Text;
  // A line break at the start of an entry pins it to the start of a line, one at its end to the
  // end of a line. Entries without one at the end leave the description and its wrapping free.
  for (const char* line : {"Utilisation : norwelt-check [OPTIONS] ITINERAIRE...\n", "\nArguments :\n",
                           "\n  ITINERAIRE ... OBLIGATOIRE ", "\nOptions :\n", "\n  --report FICHIER ",
                           "\n  --no-suggestions ",
                           "\n  -h,--help ", "Affiche cette aide\n", "Statut de sortie : 0 si toutes les activités"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line << " not in:\n" << help;
  }
  ExpectNoEnglish(help);
  EXPECT_EQ(command.err.Text, "");
}

TEST(Help, ErrorsInTheArgumentsAreInFrenchAndNameTheArgument) {
  const std::string hint = " (norwelt-check --help donne les options)\n";
  // Each case holds only the middle of the message; the check adds the program's name before it
  // and the hint after it. In "-qz" the joined flags are taken apart: q is known, so only -z is
  // named.
  const struct {
    std::vector<std::string> Args;
    std::string Error;
  } cases[] = {
      {{}, "il manque l'argument ITINERAIRE"},
      {{"--quiet"}, "il manque l'argument ITINERAIRE"},
      {{"ROUTES/A", "--json=oui"}, "l'option --json ne prend pas la valeur « oui »"},
      {{"--verbose", "ROUTES/A"}, "argument inattendu : --verbose"},
      {{"-qz", "ROUTES/A"}, "argument inattendu : -z"},
      {{"ROUTES/A", "--report"}, "l'option --report attend une valeur"},
      {{"--report", "a.wri", "--report", "b.wri", "ROUTES/A"}, "l'option --report est donnée plus d'une fois"},
      {{"--rename=peut-être", "ROUTES/A"}, "l'option --rename ne prend pas la valeur « peut-être »"},
      {{"ROUTES/A", "--json-version", "3"}, "l'option --json-version ne prend pas la valeur « 3 »"},
      {{"ROUTES/A", "--lang", "de"}, "l'option --lang ne prend pas la valeur « de »"},
  };
  for (const auto& c : cases) {
    test::TempFolder folder;
    // The working folder belongs to the whole process. It is changed so that a relative name such
    // as a.wri would land in the empty folder, and put back before the checks, so that later cases
    // start from where this one did.
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    Command command;
    const int status = command.Run(c.Args);
    fs::current_path(before);
    EXPECT_EQ(status, cli::NotChecked) << c.Error;
    EXPECT_EQ(command.err.Text, "norwelt-check : " + c.Error + hint);
    ExpectNoEnglish(command.err.Text);
    EXPECT_EQ(command.out.Text, "") << c.Error;
    // Nothing checked: no report either.
    EXPECT_TRUE(fs::is_empty(folder.Path())) << c.Error;
  }
}

TEST(Help, IsInEnglishThroughoutWithLangEn) {
  // The language must hold for the whole help wherever --lang stands: before --help as two
  // arguments, or after it in one with an equals sign.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--lang", "en", "--help"}, std::vector<std::string>{"--help", "--lang=en"}}) {
    Command command;
    EXPECT_EQ(command.Run(args), 0);
    const std::string& help = command.out.Text;
    for (const char* line : {"Usage: norwelt-check [OPTIONS] ROUTE...\n", "\nArguments:\n", "\n  ROUTE ... REQUIRED ",
                             "\nOptions:\n", "\n  --report FILE ", "\n  --lang LANGUAGE:{en,fr} ",
                             "\n  -h,--help ", "Shows this help\n", "Exit status: 0 if every activity"}) {
      EXPECT_NE(help.find(line), std::string::npos) << line << " not in:\n" << help;
    }
    // The last entry is punctuation: French puts a space before a colon, English does not, so one
    // label left in French form is found even if its word is translated.
    for (const char* french : {"Utilisation", "OBLIGATOIRE", "FICHIER", "ITINERAIRE", "Affiche", " :"}) {
      EXPECT_EQ(help.find(french), std::string::npos) << french << " in:\n" << help;
    }
    EXPECT_EQ(command.err.Text, "");
  }
}

TEST(Help, ErrorsInTheArgumentsAreInEnglishWithLangEn) {
  const std::string hint = " (norwelt-check --help gives the options)\n";
  // The first case gives nothing but the language, and the missing route must already be reported
  // in English. The third has two unknown arguments, which takes the plural and lists both in the
  // order given.
  const struct {
    std::vector<std::string> Args;
    std::string Error;
  } cases[] = {
      {{"--lang", "en"}, "the argument ROUTE is missing"},
      {{"ROUTES/A", "--lang", "en", "--json=perhaps"}, "the option --json does not take the value \"perhaps\""},
      {{"--lang=en", "--verbose", "ROUTES/A", "-z"}, "unexpected arguments: --verbose -z"},
      {{"--lang", "en", "ROUTES/A", "--report"}, "the option --report takes a value"},
      {{"--lang", "en", "--report", "a.wri", "--report", "b.wri", "ROUTES/A"}, "the option --report is given more than once"},
      {{"--lang", "en", "ROUTES/A", "--json-version", "3"}, "the option --json-version does not take the value \"3\""},
  };
  for (const auto& c : cases) {
    test::TempFolder folder;
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    Command command;
    const int status = command.Run(c.Args);
    fs::current_path(before);
    EXPECT_EQ(status, cli::NotChecked) << c.Error;
    // The whole of standard error is compared, so a second line or a French prefix, with its space
    // before the colon, fails the case.
    EXPECT_EQ(command.err.Text, "norwelt-check: " + c.Error + hint);
    EXPECT_EQ(command.out.Text, "") << c.Error;
    EXPECT_TRUE(fs::is_empty(folder.Path())) << c.Error;
  }
}

}  // namespace
}  // namespace norwelt
