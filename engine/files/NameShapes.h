// The shapes of a name that several rooms cut or hash it into: a file
// name's stem and extension, and the FNV-1a hash of its UTF-16 units, as
// written or with letter case folded, so that names equal to Windows hash
// alike.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/files/Names.h"

namespace norwelt {

// A file name cut at its last ".": the stem before it, the extension after
// it, without the dot. A name without a dot is all stem.
struct NameParts {
  std::u16string_view Stem;
  std::u16string_view Extension;
};

inline NameParts SplitExtension(std::u16string_view name) {
  const std::size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// FNV-1a in a word of 32 or 64 bits.
template <typename Word>
struct Fnv;
template <>
struct Fnv<std::uint32_t> {
  static constexpr std::uint32_t Basis = 2166136261u;
  static constexpr std::uint32_t Prime = 16777619u;
};
template <>
struct Fnv<std::uint64_t> {
  static constexpr std::uint64_t Basis = 14695981039346656037ull;
  static constexpr std::uint64_t Prime = 1099511628211ull;
};

// The hash with one more value mixed in: a code unit, or a whole word.
template <typename Word>
constexpr Word FnvAdd(Word hash, Word value) {
  return static_cast<Word>((hash ^ value) * Fnv<Word>::Prime);
}

// The text's units mixed into `hash`, as they are.
template <typename Word>
Word FnvAdd(Word hash, std::u16string_view text) {
  for (const char16_t c : text) hash = FnvAdd<Word>(hash, c);
  return hash;
}

// The hash of a name with its letter case folded: equal for names that
// differ only in letter case.
template <typename Word>
Word FoldedNameHash(std::u16string_view name) {
  Word hash = Fnv<Word>::Basis;
  for (const char16_t c : name) hash = FnvAdd<Word>(hash, FoldCase(c));
  return hash;
}

}  // namespace norwelt
