// norwelt-check's help and the errors in its arguments in the language it
// speaks: CLI11 writes its own headings, labels and messages in English.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/Words.h"

namespace norwelt::cli {

// CLI11's help with its headings and labels in the words of the language
// spoken ("Utilisation :", "OBLIGATOIRE").
class Help : public CLI::Formatter {
 public:
  explicit Help(Words words);
  std::string make_group(std::string group, bool is_positional, std::vector<const CLI::Option*> opts) const override;
  std::string make_usage(const CLI::App* app, std::string name) const override;

 private:
  Words words_;
};

// An error in the arguments that `app` was given, in `words`, naming the
// argument where CLI11's message names one.
std::u16string ParseErrorText(const CLI::App& app, const CLI::ParseError& error, const Words& words);

}  // namespace norwelt::cli
