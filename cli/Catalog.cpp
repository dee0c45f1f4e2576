// The .mo format: a header of 32-bit words (magic, revision, count, the
// offsets of the original and the translated strings' tables), then for
// each message its length and offset in both tables. A message with plural
// forms has its singular and plural English texts, and its translations,
// separated by NULs; a context comes before the English text, ended by
// EOT (\x04). The hash table is not needed: every message is read once.
#include "cli/Catalog.h"

#include <algorithm>
#include <cctype>

#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

constexpr std::uint32_t Magic = 0x950412deu;
constexpr std::uint32_t Swapped = 0xde120495u;
constexpr char ContextEnd = '\x04';

class Words32 {
 public:
  Words32(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
  std::optional<std::uint32_t> At(std::uint64_t offset) const {
    if (offset + 4 > bytes_.size()) return std::nullopt;
    const auto byte = [&](std::uint64_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[i])); };
    const std::uint32_t little =
        byte(offset) | byte(offset + 1) << 8 | byte(offset + 2) << 16 | byte(offset + 3) << 24;
    if (!swapped_) return little;
    return (little >> 24) | ((little >> 8) & 0xff00u) | ((little << 8) & 0xff0000u) | (little << 24);
  }
  // The string whose length and offset stand at `entry`.
  std::optional<std::string_view> String(std::uint64_t entry) const {
    const auto length = At(entry);
    const auto offset = At(entry + 4);
    if (!length || !offset || std::uint64_t{*offset} + *length > bytes_.size()) return std::nullopt;
    return bytes_.substr(*offset, *length);
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

// The value of a "Name: value" line of the header, or nothing.
std::optional<std::string_view> HeaderField(std::string_view header, std::string_view name) {
  std::size_t start = 0;
  while (start < header.size()) {
    std::size_t end = header.find('\n', start);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(start, end - start);
    if (line.size() > name.size() && line[name.size()] == ':' &&
        std::equal(name.begin(), name.end(), line.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                               std::tolower(static_cast<unsigned char>(b)); })) {
      std::string_view value = line.substr(name.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return value;
    }
    start = end + 1;
  }
  return std::nullopt;
}

bool SaysUtf8(std::string_view contentType) {
  const std::size_t at = contentType.find("charset=");
  if (at == std::string_view::npos) return false;
  std::string charset(contentType.substr(at + 8));
  std::transform(charset.begin(), charset.end(), charset.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return charset.starts_with("utf-8") || charset.starts_with("utf8");
}

std::string Key(std::string_view context, std::string_view msgid) {
  if (context.empty()) return std::string(msgid);
  std::string key;
  key.reserve(context.size() + 1 + msgid.size());
  key.append(context).push_back(ContextEnd);
  key.append(msgid);
  return key;
}

}  // namespace

std::optional<Catalog> Catalog::Read(std::string_view bytes) {
  const Words32 plain(bytes, false);
  const auto magic = plain.At(0);
  if (!magic || (*magic != Magic && *magic != Swapped)) return std::nullopt;
  const Words32 words(bytes, *magic == Swapped);
  const auto revision = words.At(4);
  const auto count = words.At(8);
  const auto originals = words.At(12);
  const auto translations = words.At(16);
  if (!revision || !count || !originals || !translations || (*revision >> 16) > 1) return std::nullopt;

  Catalog catalog;
  std::optional<std::string_view> header;
  for (std::uint64_t i = 0; i < *count; ++i) {
    const auto original = words.String(*originals + 8 * i);
    const auto translation = words.String(*translations + 8 * i);
    if (!original || !translation) return std::nullopt;
    // The singular English text is the key; the plural one is not needed.
    const std::string_view key = original->substr(0, original->find('\0'));
    if (key.empty()) {
      header = *translation;
      continue;
    }
    std::vector<std::u16string> forms;
    for (std::size_t start = 0;;) {
      const std::size_t end = translation->find('\0', start);
      forms.push_back(Utf8ToUtf16(translation->substr(start, end == std::string_view::npos ? end : end - start)));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    catalog.messages_.insert_or_assign(std::string(key), std::move(forms));
  }
  if (header) {
    const auto contentType = HeaderField(*header, "Content-Type");
    if (contentType && !SaysUtf8(*contentType)) return std::nullopt;
    if (const auto pluralForms = HeaderField(*header, "Plural-Forms")) {
      auto rule = PluralRule::FromHeader(*pluralForms);
      if (!rule) return std::nullopt;
      catalog.plural_ = std::move(*rule);
    }
    if (const auto language = HeaderField(*header, "Language")) catalog.language_ = std::string(*language);
  }
  return catalog;
}

const std::u16string* Catalog::Find(std::string_view context, std::string_view msgid) const {
  const auto found = messages_.find(Key(context, msgid));
  if (found == messages_.end() || found->second.front().empty()) return nullptr;
  return &found->second.front();
}

const std::u16string* Catalog::FindPlural(std::string_view context, std::string_view msgid, std::uint64_t n) const {
  const auto found = messages_.find(Key(context, msgid));
  if (found == messages_.end()) return nullptr;
  const unsigned form = plural_.FormFor(n);
  if (form >= found->second.size() || found->second[form].empty()) return nullptr;
  return &found->second[form];
}

}  // namespace norwelt::cli
