// CLI11's texts in the language spoken. Its messages are matched on their
// English form, which names the argument; one that this does not know
// still gets a line of its own, without the argument.
#include "cli/Help.h"

#include <regex>
#include <utility>

#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

// Puts CLI11's English help and parse errors into the language of the given Words. The Help
// constructor stores translated labels under CLI11's keys, and its two overrides redo the
// headings, where the colon too depends on the language. ParseErrorText works apart from them: the
// error's class chooses the patterns, Matched takes the argument's name out of the message, and
// the translated sentence is wrapped in a pointer to --help. Where no pattern fits the whole
// message, control falls out of the branches to one general sentence.
std::string Matched(const std::string& message, const std::regex& pattern, int group = 1) {
  std::smatch match;
  return std::regex_match(message, match, pattern) ? match[group].str() : std::string();
}

std::string Utf8Of(const std::u16string& text) { return Utf16ToUtf8(text); }

}  // namespace

Help::Help(Words words) : words_(std::move(words)) {
  // The first argument is CLI11's own lookup key and has to stay as it is; a key without an entry
  // shows in English. The texts are read from words_, since the parameter has been moved from.
  label("Usage", Utf8Of(words_.TrC("help", "Usage")));
  label("Positionals", Utf8Of(words_.TrC("help", "Arguments")));
  label("REQUIRED", Utf8Of(words_.TrC("help", "REQUIRED")));
  label("TEXT", Utf8Of(words_.TrC("help", "TEXT")));
  label("INT", Utf8Of(words_.TrC("help", "INT")));
  label("Env", Utf8Of(words_.TrC("help", "Env")));
  label("Needs", Utf8Of(words_.TrC("help", "Needs")));
  label("Excludes", Utf8Of(words_.TrC("help", "Excludes")));
}

// The colon goes through Tr with the name, as some languages put a space before it; the name
// itself is printed as the caller gives it.
std::string Help::make_group(std::string group, bool is_positional, std::vector<const CLI::Option*> opts) const {
  std::string text = "\n" + Utf8Of(words_.Tr("{0}:", Utf8ToUtf16(group))) + "\n";
  for (const CLI::Option* opt : opts) text += make_option(opt, is_positional);
  return text;
}

// The base class writes the label with a bare colon, so only that prefix is exchanged:
// "Utilisation:" becomes "Utilisation :". Text that starts otherwise is returned unchanged.
std::string Help::make_usage(const CLI::App* app, std::string name) const {
  std::string text = Formatter::make_usage(app, std::move(name));
  const std::string heading = get_label("Usage") + ":";
  if (text.starts_with(heading)) {
    text.replace(0, heading.size(), Utf8Of(words_.Tr("{0}:", Utf8ToUtf16(get_label("Usage")))));
  }
  return text;
}

std::u16string ParseErrorText(const CLI::App& app, const CLI::ParseError& error, const Words& words) {
  const std::string message = error.what();
  const auto hinted = [&](const std::u16string& text) { return words.Tr("{0} (norwelt-check --help gives the options)", text); };
  const auto of = [](const std::string& name) { return Utf8ToUtf16(name); };
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    const std::string name = Matched(message, std::regex("(.+) is required"));
    // The group needs at least one character, so an empty name can only mean that the message did
    // not match.
    if (!name.empty()) return hinted(words.Tr("the argument {0} is missing", of(name)));
  } else if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // In the order given; CLI11's message has them the other way round.
    const std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) {
      std::string list;
      for (const std::string& extra : extras) list += (list.empty() ? "" : " ") + extra;
      return hinted(words.TrN("unexpected argument: {0}", "unexpected arguments: {0}", extras.size(), of(list)));
    }
  } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    std::string name = Matched(message, std::regex("(\\S+): \\d+ required \\S+ missing"));
    if (!name.empty()) return hinted(words.Tr("the option {0} takes a value", of(name)));
    name = Matched(message, std::regex("(\\S+): At Most \\d+ required but received \\d+"));
    if (!name.empty()) return hinted(words.Tr("the option {0} is given more than once", of(name)));
    name = Matched(message, std::regex("(\\S+) was given a disallowed flag override"));
    if (!name.empty()) return hinted(words.Tr("the option {0} takes no value", of(name)));
  } else if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    std::smatch match;
    // Two groups are wanted, so Matched does not serve here: "Could not convert: --jobs = a b"
    // gives --jobs and "a b".
    if (std::regex_match(message, match, std::regex("Could not convert: (\\S+) = (.*)"))) {
      return hinted(words.Tr("the option {0} does not take the value \"{1}\"", of(match[1].str()), of(match[2].str())));
    }
    const std::string name = Matched(message, std::regex("(\\S+): too many inputs for a flag"));
    if (!name.empty()) return hinted(words.Tr("the option {0} takes no value", of(name)));
  } else if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
    std::smatch match;
    // "--format: xml not in {text,html}" gives --format and xml.
    if (std::regex_match(message, match, std::regex("(\\S+): (.*) not in \\{.*\\}"))) {
      return hinted(words.Tr("the option {0} does not take the value \"{1}\"", of(match[1].str()), of(match[2].str())));
    }
  }
  return hinted(words.Tr("arguments not understood"));
}

}  // namespace norwelt::cli
