// norwelt-check's words in the language it speaks: each message written in
// English in the code, as a whole sentence whose variable parts are
// numbered places ({0}, {1}...), looked up in the language's catalog and
// filled in. A message the catalog lacks is said in English. The calls
// are the keywords scripts/catalogs.sh gives xgettext, so a message must be
// a string literal right in the call:
//   words.Tr("{0} routes checked", count)
//   words.TrN("{0} activity", "{0} activities", n, n)
//   words.TrC("kind of file", "engine")
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "cli/Catalog.h"

namespace norwelt::cli {

// What fills a place of a message: a text, or a number written in digits.
class MessageArg {
 public:
  MessageArg(std::u16string_view text) : text_(text) {}
  MessageArg(const std::u16string& text) : text_(text) {}
  MessageArg(const char16_t* text) : text_(text) {}
  template <std::integral Number>
    requires(!std::same_as<Number, bool> && !std::same_as<Number, char16_t> && !std::same_as<Number, char>)
  MessageArg(Number number) : text_(Digits(number)) {}
  const std::u16string& Text() const { return text_; }

 private:
  template <class Number>
  static std::u16string Digits(Number number) {
    const bool negative = number < 0;
    auto magnitude = static_cast<std::uint64_t>(number);
    if (negative) magnitude = 0 - magnitude;
    std::u16string digits;
    do {
      digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
      magnitude /= 10;
    } while (magnitude != 0);
    if (negative) digits.insert(digits.begin(), u'-');
    return digits;
  }
  std::u16string text_;
};

// The message with each {k} replaced by the k-th argument; "{{" and "}}"
// are braces. A place without its argument stays as it is written, so that
// the fault shows rather than a wrong word.
std::u16string FillPlaces(std::u16string_view message, std::initializer_list<MessageArg> args);

class Words {
 public:
  // English: the messages as the code writes them.
  Words() = default;
  // The catalog's language; English where it has no translation.
  explicit Words(std::shared_ptr<const Catalog> catalog) : catalog_(std::move(catalog)) {}

  template <class... Args>
  std::u16string Tr(std::string_view msgid, const Args&... args) const {
    return FillPlaces(Lookup({}, msgid), {MessageArg(args)...});
  }
  template <class... Args>
  std::u16string TrC(std::string_view context, std::string_view msgid, const Args&... args) const {
    return FillPlaces(Lookup(context, msgid), {MessageArg(args)...});
  }
  // One of the message's forms for the number n: in English, msgid for 1
  // and plural otherwise; in the catalog's language, its plural rule's.
  template <class... Args>
  std::u16string TrN(std::string_view msgid, std::string_view plural, std::uint64_t n, const Args&... args) const {
    return FillPlaces(LookupPlural({}, msgid, plural, n), {MessageArg(args)...});
  }
  template <class... Args>
  std::u16string TrCN(std::string_view context, std::string_view msgid, std::string_view plural, std::uint64_t n,
                      const Args&... args) const {
    return FillPlaces(LookupPlural(context, msgid, plural, n), {MessageArg(args)...});
  }

 private:
  std::u16string Lookup(std::string_view context, std::string_view msgid) const;
  std::u16string LookupPlural(std::string_view context, std::string_view msgid, std::string_view plural,
                              std::uint64_t n) const;

  std::shared_ptr<const Catalog> catalog_;
};

}  // namespace norwelt::cli
