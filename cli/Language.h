// Which language norwelt-check speaks: the one asked for with --lang, else
// the first of the user's languages that it speaks, else French. It speaks
// English (the messages as the code writes them) and the language of each
// catalog built in; a language is matched by its full tag first ("pt_BR"),
// then by its language alone ("pt" for "pt_BR", "en" for "en-GB").
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Catalogs.h"
#include "cli/Words.h"

namespace norwelt::cli {

// The language spoken when nothing says which.
inline constexpr std::string_view DefaultLanguage = "fr";
// The messages' own language, which needs no catalog.
inline constexpr std::string_view SourceLanguage = "en";

// A tag as a locale or Windows names it ("en_GB.UTF-8@euro", "en-GB",
// "zh-Hans-CN"), as catalogs are named: language in lower case, the parts
// after it joined by "_", the code set and the modifier dropped. Empty for
// "C", "POSIX" and what is no tag.
std::string LanguageTag(std::string_view name);

// The language of `spoken` that `name` asks for, or nothing: its full tag,
// then its language alone, letter case aside.
std::optional<std::string> SpokenLanguage(std::string_view name, std::span<const std::string> spoken);

// The first of the user's languages, most wanted first, that is spoken;
// DefaultLanguage when none is.
std::string ChooseLanguage(std::span<const std::string> userLanguages, std::span<const std::string> spoken);

// English and the languages of `catalogs`.
std::vector<std::string> SpokenLanguages(std::span<const BuiltInCatalog> catalogs);

// The words of `language`: English's, or those of its catalog. Nothing when
// `language` is neither English nor one of `catalogs`, or its catalog
// cannot be read.
std::optional<Words> WordsOf(std::string_view language, std::span<const BuiltInCatalog> catalogs);

}  // namespace norwelt::cli
