// Tags compared as catalogs are named, and the catalogs read once each.
#include "cli/Language.h"

#include <algorithm>
#include <cctype>

namespace norwelt::cli {
namespace {

// The cast is needed because std::tolower is undefined for a negative char.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The sizes come first, since std::equal would read past a shorter `b`. Only case is ignored: '-'
// and '_' still differ.
bool SameTag(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsTagCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

}  // namespace

std::string LanguageTag(std::string_view name) {
  // Cut before the tests below, so "de_DE.UTF-8" becomes "de_DE" and "C.UTF-8" is refused like
  // "C".
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX" || !std::all_of(name.begin(), name.end(), IsTagCharacter)) {
    return {};
  }
  std::string tag;
  bool first = true;
  for (const char c : name) {
    if (c == '-' || c == '_') {
      first = false;
      tag.push_back('_');
    } else {
      // Only the part before the first separator is lowered: "PT-br" becomes "pt_br", "DE-AT"
      // becomes "de_AT".
      tag.push_back(first ? Lower(c) : c);
    }
  }
  if (tag.front() == '_' || tag.back() == '_') return {};
  return tag;
}

std::optional<std::string> SpokenLanguage(std::string_view name, std::span<const std::string> spoken) {
  const std::string tag = LanguageTag(name);
  if (tag.empty()) return std::nullopt;
  const std::string_view language = std::string_view(tag).substr(0, tag.find('_'));
  // The whole tag goes first, then its language: "de_AT" finds "de" only when "de_AT" is not
  // spoken. The answer has the spelling used in `spoken`.
  for (const std::string_view wanted : {std::string_view(tag), language}) {
    const auto found =
        std::find_if(spoken.begin(), spoken.end(), [&](const std::string& one) { return SameTag(one, wanted); });
    if (found != spoken.end()) return *found;
  }
  return std::nullopt;
}

// The user's order decides, even over a closer match further on: "fr_CA" before "de_DE" gives "fr"
// if both "fr" and "de" are spoken.
std::string ChooseLanguage(std::span<const std::string> userLanguages, std::span<const std::string> spoken) {
  for (const std::string& name : userLanguages) {
    if (auto language = SpokenLanguage(name, spoken)) return *language;
  }
  return std::string(DefaultLanguage);
}

std::vector<std::string> SpokenLanguages(std::span<const BuiltInCatalog> catalogs) {
  std::vector<std::string> spoken{std::string(SourceLanguage)};
  for (const BuiltInCatalog& catalog : catalogs) spoken.emplace_back(catalog.Language);
  return spoken;
}

// The source language needs no catalog. Having no catalog for a language and failing to read it
// both give nullopt.
std::optional<Words> WordsOf(std::string_view language, std::span<const BuiltInCatalog> catalogs) {
  if (SameTag(language, SourceLanguage)) return Words();
  for (const BuiltInCatalog& built : catalogs) {
    if (!SameTag(built.Language, language)) continue;
    auto catalog = Catalog::Read(built.Bytes);
    if (!catalog) return std::nullopt;
    return Words(std::make_shared<const Catalog>(std::move(*catalog)));
  }
  return std::nullopt;
}

}  // namespace norwelt::cli
