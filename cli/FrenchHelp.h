// norwelt-check's help and the errors in its arguments in French: CLI11
// writes its own headings, labels and messages in English.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace norwelt::cli {

// CLI11's help with French headings and labels, a space before each colon
// as French writes it.
class FrenchHelp : public CLI::Formatter {
 public:
  FrenchHelp();
  std::string make_group(std::string group, bool is_positional, std::vector<const CLI::Option*> opts) const override;
  std::string make_usage(const CLI::App* app, std::string name) const override;
};

// The French text of an error in the arguments that `app` was given,
// naming the argument where CLI11's message names one.
std::string FrenchParseError(const CLI::App& app, const CLI::ParseError& error);

}  // namespace norwelt::cli
