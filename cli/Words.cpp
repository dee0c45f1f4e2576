// Looking a message up and filling its places.
#include "cli/Words.h"

#include "engine/files/TextCodec.h"

namespace norwelt::cli {

// Finds a message in the catalog, or falls back to the English one, then fills its numbered places
// in one pass. An argument's text is not scanned again, so braces inside it stay as they are.
std::u16string FillPlaces(std::u16string_view message, std::initializer_list<MessageArg> args) {
  std::u16string text;
  text.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char16_t c = message[i];
    if ((c == u'{' || c == u'}') && i + 1 < message.size() && message[i + 1] == c) {
      text.push_back(c);
      ++i;
      continue;
    }
    if (c == u'{') {
      std::size_t end = i + 1;
      std::size_t index = 0;
      // Reads at most four digits, so the index cannot overflow.
      while (end < message.size() && end - i <= 4 && message[end] >= u'0' && message[end] <= u'9') {
        index = index * 10 + static_cast<std::size_t>(message[end] - u'0');
        ++end;
      }
      // With two arguments, "{7}" fails here: its brace is copied below and the rest follows as
      // plain text.
      if (end > i + 1 && end < message.size() && message[end] == u'}' && index < args.size()) {
        text += args.begin()[index].Text();
        i = end;
        continue;
      }
    }
    text.push_back(c);
  }
  return text;
}

std::u16string Words::Lookup(std::string_view context, std::string_view msgid) const {
  if (catalog_) {
    if (const std::u16string* found = catalog_->Find(context, msgid)) return *found;
  }
  return Utf8ToUtf16(msgid);
}

std::u16string Words::LookupPlural(std::string_view context, std::string_view msgid, std::string_view plural,
                                   std::uint64_t n) const {
  if (catalog_) {
    if (const std::u16string* found = catalog_->FindPlural(context, msgid, n)) return *found;
  }
  // The English fallback uses msgid for 1 only, so 0 takes the plural.
  return Utf8ToUtf16(n == 1 ? msgid : plural);
}

}  // namespace norwelt::cli
