// CLI11's texts in French. Its messages are matched on their English form,
// which names the argument; one that this does not know still gets a
// French line, without the argument.
#include "cli/FrenchHelp.h"

#include <regex>

namespace norwelt::cli {
namespace {

// Puts CLI11's help and argument errors into French. For the help, a Formatter subclass swaps the
// labels and respaces the colons. For errors, the exception's type selects a branch, where
// patterns that must fit the whole English message pull out the argument's name. An empty result
// from Matched means that the wording was another one, so the caller tries its next pattern and at
// last reaches the general line.
std::string Matched(const std::string& message, const std::regex& pattern, int group = 1) {
  std::smatch match;
  return std::regex_match(message, match, pattern) ? match[group].str() : std::string();
}

}  // namespace

FrenchHelp::FrenchHelp() {
  label("Usage", "Utilisation");
  label("Positionals", "Arguments");
  label("REQUIRED", "OBLIGATOIRE");
  label("TEXT", "TEXTE");
  label("INT", "ENTIER");
  label("Env", "Variable");
  label("Needs", "Demande");
  label("Excludes", "Exclut");
}

std::string FrenchHelp::make_group(std::string group, bool is_positional, std::vector<const CLI::Option*> opts) const {
  std::string text = "\n" + group + " :\n";
  for (const CLI::Option* opt : opts) text += make_option(opt, is_positional);
  return text;
}

std::string FrenchHelp::make_usage(const CLI::App* app, std::string name) const {
  std::string text = Formatter::make_usage(app, std::move(name));
  const std::string heading = get_label("Usage") + ":";
  // The base class sets the colon right after the label. Inserting at the heading's last position
  // turns "Utilisation:" into "Utilisation :"; a text that starts otherwise stays as it is.
  if (text.starts_with(heading)) text.insert(heading.size() - 1, " ");
  return text;
}

std::string FrenchParseError(const CLI::App& app, const CLI::ParseError& error) {
  const std::string message = error.what();
  const std::string hint = " (norwelt-check --help donne les options)";
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    const std::string name = Matched(message, std::regex("(.+) is required"));
    if (!name.empty()) return "il manque l'argument " + name + hint;
  } else if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // In the order given; CLI11's message has them the other way round.
    const std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) {
      std::string text = extras.size() > 1 ? "arguments inattendus :" : "argument inattendu :";
      for (const std::string& extra : extras) text += " " + extra;
      return text + hint;
    }
  } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    // From "--html: 1 required TEXT missing" this takes "--html". The three patterns here tell
    // apart a missing value, a repeated option and a value given to a flag, which share one
    // exception type.
    std::string name = Matched(message, std::regex("(\\S+): \\d+ required \\S+ missing"));
    if (!name.empty()) return "l'option " + name + " attend une valeur" + hint;
    name = Matched(message, std::regex("(\\S+): At Most \\d+ required but received \\d+"));
    if (!name.empty()) return "l'option " + name + " est donnée plus d'une fois" + hint;
    name = Matched(message, std::regex("(\\S+) was given a disallowed flag override"));
    if (!name.empty()) return "l'option " + name + " ne prend pas de valeur" + hint;
  } else if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    std::smatch match;
    // The name stops at the first space, so a value that itself holds " = " stays whole in the
    // second group. The match points into `message`, which must outlive it.
    if (std::regex_match(message, match, std::regex("Could not convert: (\\S+) = (.*)"))) {
      return "l'option " + match[1].str() + " ne prend pas la valeur « " + match[2].str() + " »" + hint;
    }
    const std::string name = Matched(message, std::regex("(\\S+): too many inputs for a flag"));
    if (!name.empty()) return "l'option " + name + " ne prend pas de valeur" + hint;
  } else if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
    std::smatch match;
    // "--lang: de not in {fr,en}" gives "--lang" and "de"; the list of accepted values is dropped.
    if (std::regex_match(message, match, std::regex("(\\S+): (.*) not in \\{.*\\}"))) {
      return "l'option " + match[1].str() + " ne prend pas la valeur « " + match[2].str() + " »" + hint;
    }
  }
  // Also reached when the type was known but no pattern fitted, since a branch that was entered
  // skips the ones after it.
  return "arguments incompris" + hint;
}

}  // namespace norwelt::cli
