// One language's translations of norwelt-check's words, read from a
// compiled gettext catalog (a .mo file, as msgfmt writes it): each message
// by its English text and, where it has one, its context; a message with
// plural forms has one translation per form of the catalog's plural rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/PluralRule.h"

namespace norwelt::cli {

class Catalog {
 public:
  // The catalog in `bytes`, or nothing when they are none: no .mo magic
  // number (in either byte order), a major revision above 1, a table or a
  // string outside the bytes, a charset other than UTF-8, or a Plural-Forms
  // header that cannot be read. A catalog without Plural-Forms has
  // English's rule.
  static std::optional<Catalog> Read(std::string_view bytes);

  // The translation of `msgid` (with `context`, or without any when it is
  // empty), or null when the catalog has none. For a message with plural
  // forms, its first form.
  const std::u16string* Find(std::string_view context, std::string_view msgid) const;
  // The form for n of a message with plural forms, found by its singular
  // `msgid`; null when the catalog has none or lacks that form.
  const std::u16string* FindPlural(std::string_view context, std::string_view msgid, std::uint64_t n) const;

  std::size_t Size() const { return messages_.size(); }
  const PluralRule& Plural() const { return plural_; }
  // The header's Language field ("fr", "pt_BR"), empty when it has none.
  const std::string& Language() const { return language_; }

 private:
  // By "context\x04msgid", or the msgid alone: gettext's own keys.
  std::unordered_map<std::string, std::vector<std::u16string>> messages_;
  PluralRule plural_;
  std::string language_;
};

}  // namespace norwelt::cli
