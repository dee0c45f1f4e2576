// Near names within one listing: loose names and versions by hash, and the
// bounded edit distance only over the names that share one of their
// pieces with the name asked about. A name of n loose units is cut into
// k + 1 pieces, k being the most edits any question may allow it: k edits
// leave at least one piece as it was, a few units to the left or right in
// the name asked about, so the names sharing no piece at any of those
// places cannot be within k edits and are never counted.
#include "engine/hints/NearNames.h"

#include <algorithm>

#include "engine/files/BaseLetter.h"
#include "engine/files/Names.h"
#include "engine/files/TextCodec.h"
#include "engine/hints/Digits.h"

namespace norwelt {
namespace {

constexpr std::uint32_t FnvBasis = 2166136261u;
constexpr std::uint32_t FnvPrime = 16777619u;

std::uint32_t Hash(std::uint32_t hash, std::u16string_view text) {
  for (const char16_t c : text) hash = (hash ^ c) * FnvPrime;
  return hash;
}

std::uint32_t Hash(std::uint32_t hash, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) hash = (hash ^ ((value >> (8 * i)) & 0xFF)) * FnvPrime;
  return hash;
}

// Between the parts of a key, and after each identifier: no name holds it.
constexpr char16_t Gap = u'\0';

std::uint32_t BaseKey(std::u16string_view looseBase, std::u16string_view extension) {
  return Hash(Hash(Hash(FnvBasis, looseBase), std::u16string_view(&Gap, 1)), FoldCase(extension));
}

std::uint32_t ShapeHash(std::u16string_view extension, std::u16string_view identifiers) {
  return Hash(Hash(Hash(FnvBasis, FoldCase(extension)), std::u16string_view(&Gap, 1)), identifiers);
}

std::uint32_t PieceKey(std::uint32_t shape, std::size_t length, std::size_t piece, std::u16string_view text) {
  return Hash(Hash(Hash(shape, static_cast<std::uint32_t>(length)), static_cast<std::uint32_t>(piece)), text);
}

// The most edits that a question may allow against a name of this loose
// length: that of the longest name asked about within its own bound.
std::size_t MostEditsAgainst(std::size_t length) {
  std::size_t most = 0;
  for (std::size_t asked = length > 4 ? length - 4 : 0; asked <= length + 4; ++asked) {
    const std::size_t bound = EditBound(asked);
    if ((asked > length ? asked - length : length - asked) <= bound) most = std::max(most, bound);
  }
  return most;
}

// Where piece j of `pieces` starts in a name of `length` units.
std::size_t PieceStart(std::size_t length, std::size_t pieces, std::size_t j) { return j * length / pieces; }

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// What splits a name into words: its separators and the other ASCII signs.
bool IsBreak(char32_t c) {
  if (c < 0x80 && IsLooseSeparator(static_cast<char16_t>(c))) return true;
  if (c >= 0x80) return false;
  const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  return !letter && !(c >= U'0' && c <= U'9');
}

// The character at `at` (a surrogate pair read as one) and its length in units.
std::pair<char32_t, std::size_t> CodePointAt(std::u16string_view text, std::size_t at) {
  const char16_t c = text[at];
  if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
    return {0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[at + 1] - 0xDC00), 2};
  }
  return {c, 1};
}

// The keyed entries whose key is `key`.
template <typename Keyed>
std::pair<typename std::vector<Keyed>::const_iterator, typename std::vector<Keyed>::const_iterator> Range(
    const std::vector<Keyed>& keyed, std::uint32_t key) {
  const auto first = std::lower_bound(keyed.begin(), keyed.end(), key,
                                      [](const Keyed& e, std::uint32_t k) { return e.key < k; });
  const auto last =
      std::upper_bound(first, keyed.end(), key, [](std::uint32_t k, const Keyed& e) { return k < e.key; });
  return {first, last};
}

// Where a piece's key falls among the bits of a table of 2^(64 - shift) bits.
std::uint64_t PieceBit(std::uint32_t key, unsigned shift) { return (key * 0x9E3779B97F4A7C15ull) >> shift; }

// The most names one piece may lead to.
constexpr std::ptrdiff_t CommonPiece = 64;

}  // namespace

std::size_t EditBound(std::size_t looseLength) {
  if (looseLength < 4) return 0;
  if (looseLength < 6) return 1;
  if (looseLength < 12) return 2;
  if (looseLength < 20) return 3;
  return 4;
}

// Optimal string alignment, over the band of cells that can stay within the bound.
std::size_t BoundedEdits(std::u16string_view a, std::u16string_view b, std::size_t bound) {
  const std::size_t over = bound + 1;
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  if ((n > m ? n - m : m - n) > bound) return over;
  std::vector<std::size_t> before(m + 1, over), previous(m + 1, over), current(m + 1, over);
  for (std::size_t j = 0; j <= m && j <= bound; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    std::fill(current.begin(), current.end(), over);
    if (i <= bound) current[0] = i;
    const std::size_t low = i > bound ? i - bound : 1;
    const std::size_t high = std::min(m, i + bound);
    std::size_t best = current[0];
    for (std::size_t j = low; j <= high; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t cell = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) cell = std::min(cell, before[j - 2] + 1);
      current[j] = std::min(cell, over);
      best = std::min(best, current[j]);
    }
    if (best > bound) return over;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return std::min(previous[m], over);
}

std::u16string_view WithoutVersion(std::u16string_view stem) {
  std::size_t at = stem.size();
  std::size_t digits = 0;
  std::size_t parts = 0;
  // Numbers joined by dots, read from the end.
  for (;;) {
    const std::size_t end = at;
    while (at > 0 && IsAsciiDigit(stem[at - 1])) --at;
    if (at == end) return stem;
    digits = end - at;
    ++parts;
    if (at > 1 && stem[at - 1] == u'.' && IsAsciiDigit(stem[at - 2])) {
      --at;
      continue;
    }
    break;
  }
  if (parts == 1 && digits != 1) return stem;
  if (at == 0 || (stem[at - 1] != u'v' && stem[at - 1] != u'V')) return stem;
  --at;
  if (at > 0 && !IsBreak(stem[at - 1])) return stem;
  while (at > 0 && IsLooseSeparator(stem[at - 1])) --at;
  return at == 0 ? stem : stem.substr(0, at);
}

std::u16string Identifiers(std::u16string_view stem) {
  stem = WithoutVersion(stem);
  std::u16string out;
  std::size_t i = 0;
  while (i < stem.size()) {
    const auto [c, units] = CodePointAt(stem, i);
    if (IsBreak(c)) {
      i += units;
      continue;
    }
    const bool digits = DigitValue(c) >= 0;
    std::u16string token;
    while (i < stem.size()) {
      const auto [d, size] = CodePointAt(stem, i);
      const int value = DigitValue(d);
      if (IsBreak(d) || (value >= 0) != digits) break;
      i += size;
      if (digits) {
        // A number by its value: EU07 is EU7.
        if (value != 0 || !token.empty()) token.push_back(static_cast<char16_t>(u'0' + value));
      } else if (!IsCombiningMark(static_cast<char16_t>(d))) {
        // A letter beyond the plane counts as one, whatever it is.
        token.push_back(size == 1 ? FoldCase(BaseLetter(static_cast<char16_t>(d))) : u'\uFFFD');
      }
    }
    if (digits && token.empty()) token.push_back(u'0');
    if (digits || token.size() <= 2) {
      // A number and a code of the same units stay two things.
      out.push_back(digits ? u'#' : u'@');
      out += token;
      out.push_back(Gap);
    }
  }
  return out;
}

NameParts SplitName(std::u16string_view name, bool extensions) {
  const std::size_t dot = extensions ? name.rfind(u'.') : std::u16string_view::npos;
  if (dot == std::u16string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

std::u16string LooseStem(std::u16string_view stem) {
  std::u16string loose = LooseName(HasKeptBytes(stem) ? std::u16string_view(Windows1252Spelling(stem)) : stem);
  // Each digit by its value: ١٠١ and 101 are one number.
  std::size_t to = 0;
  for (std::size_t at = 0; at < loose.size();) {
    const auto [c, units] = CodePointAt(loose, at);
    const int value = c >= 0x80 ? DigitValue(c) : -1;
    if (value >= 0) {
      loose[to++] = static_cast<char16_t>(u'0' + value);
    } else {
      for (std::size_t i = 0; i < units; ++i) loose[to++] = loose[at + i];
    }
    at += units;
  }
  loose.resize(to);
  return loose;
}

NearNames::NearNames(std::vector<std::u16string> names, bool extensions) : extensions_(extensions) {
  std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) { return NameLess(a, b); });
  std::size_t units = 0;
  for (const std::u16string& name : names) units += name.size();
  text_.reserve(units);
  at_.reserve(names.size() + 1);
  // The entries' room asked for once: a listing may hold a million names.
  std::size_t allPieces = 0;
  for (const std::u16string& name : names) {
    const std::size_t length = LooseStem(SplitName(name, extensions_).Stem).size();
    if (length > 0) allPieces += MostEditsAgainst(length) == 0 ? 0 : MostEditsAgainst(length) + 1;
  }
  byBase_.reserve(names.size());
  byPiece_.reserve(allPieces);
  for (std::uint32_t i = 0; i < names.size(); ++i) {
    at_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_ += names[i];
    const NameParts parts = SplitName(names[i], extensions_);
    const std::u16string loose = LooseStem(parts.Stem);
    // A name of separators alone stands for nothing.
    if (loose.empty()) continue;
    byBase_.push_back({BaseKey(LooseStem(WithoutVersion(parts.Stem)), parts.Extension), i});
    const std::size_t most = MostEditsAgainst(loose.size());
    if (most == 0) continue;
    const std::uint32_t shape = ShapeHash(parts.Extension, Identifiers(parts.Stem));
    const std::size_t pieces = most + 1;
    for (std::size_t j = 0; j < pieces; ++j) {
      const std::size_t start = PieceStart(loose.size(), pieces, j);
      const std::size_t end = PieceStart(loose.size(), pieces, j + 1);
      byPiece_.push_back({PieceKey(shape, loose.size(), j, std::u16string_view(loose).substr(start, end - start)), i});
    }
  }
  at_.push_back(static_cast<std::uint32_t>(text_.size()));
  std::sort(byBase_.begin(), byBase_.end());
  std::sort(byPiece_.begin(), byPiece_.end());
  if (!byPiece_.empty()) {
    std::size_t bits = 64;
    pieceShift_ = 58;
    while (bits < 8 * byPiece_.size()) {
      bits *= 2;
      --pieceShift_;
    }
    pieceBits_.assign(bits / 64, 0);
    for (const Keyed& k : byPiece_) {
      const std::uint64_t bit = PieceBit(k.key, pieceShift_);
      pieceBits_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
  }
}

std::size_t NearNames::Bytes() const {
  return sizeof(*this) + text_.capacity() * sizeof(char16_t) + at_.capacity() * sizeof(std::uint32_t) +
         (byBase_.capacity() + byPiece_.capacity()) * sizeof(Keyed) + pieceBits_.capacity() * sizeof(std::uint64_t);
}

std::vector<NearNames::Match> NearNames::Find(std::u16string_view name) const {
  std::vector<Match> found;
  const NameParts parts = SplitName(name, extensions_);
  const std::u16string loose = LooseStem(parts.Stem);
  if (loose.empty()) return found;
  const auto sameExtension = [&](std::uint32_t index) {
    return FoldEqual(SplitName(Name(index), extensions_).Extension, parts.Extension);
  };

  const std::u16string base = LooseStem(WithoutVersion(parts.Stem));
  for (auto [at, last] = Range(byBase_, BaseKey(base, parts.Extension)); at != last; ++at) {
    const std::u16string_view stem = SplitName(Name(at->index), extensions_).Stem;
    if (!sameExtension(at->index) || LooseStem(WithoutVersion(stem)) != base) continue;
    const std::u16string other = LooseStem(stem);
    if (other == loose) {
      found.push_back({at->index, Likeness::Loose, 0});
    } else {
      const std::size_t most = std::max(loose.size(), other.size());
      found.push_back({at->index, Likeness::Version, static_cast<std::uint32_t>(BoundedEdits(loose, other, most))});
    }
  }

  const std::size_t bound = EditBound(loose.size());
  if (bound > 0 && !byPiece_.empty()) {
    const std::u16string identifiers = Identifiers(parts.Stem);
    const std::uint32_t shape = ShapeHash(parts.Extension, identifiers);
    std::vector<std::uint32_t> met;
    const auto probe = [&](std::uint32_t key) {
      const std::uint64_t bit = PieceBit(key, pieceShift_);
      if ((pieceBits_[bit >> 6] >> (bit & 63) & 1) == 0) return;
      const auto [first, last] = Range(byPiece_, key);
      // A piece that many names of the length share says too little to be
      // weighed; the names near this one share it with a rarer piece too,
      // unless the listing is made of the same few words over and over.
      if (last - first > CommonPiece) return;
      for (auto at = first; at != last; ++at) met.push_back(at->index);
    };
    const std::u16string_view asked(loose);
    std::u16string piece;
    const std::size_t low = loose.size() > bound ? loose.size() - bound : 1;
    for (std::size_t length = low; length <= loose.size() + bound; ++length) {
      const std::size_t pieces = MostEditsAgainst(length) + 1;
      for (std::size_t j = 0; j < pieces; ++j) {
        const std::size_t start = PieceStart(length, pieces, j);
        const std::size_t size = PieceStart(length, pieces, j + 1) - start;
        if (size == 0) continue;
        for (std::size_t shift = 0; shift <= 2 * bound; ++shift) {
          if (start + shift < bound) continue;
          const std::size_t at = start + shift - bound;
          if (at + size > asked.size()) break;
          probe(PieceKey(shape, length, j, asked.substr(at, size)));
          // The piece's first or last unit swapped with its neighbour
          // outside it: one edit that touches two pieces.
          const bool left = j > 0 && at > 0;
          const bool right = j + 1 < pieces && at + size < asked.size();
          if (left) {
            piece.assign(1, asked[at - 1]);
            piece.append(asked.substr(at + 1, size - 1));
            probe(PieceKey(shape, length, j, piece));
          }
          if (right) {
            piece.assign(asked.substr(at, size - 1));
            piece.push_back(asked[at + size]);
            probe(PieceKey(shape, length, j, piece));
          }
          if (left && right && size >= 2) {
            piece.assign(1, asked[at - 1]);
            piece.append(asked.substr(at + 1, size - 2));
            piece.push_back(asked[at + size]);
            probe(PieceKey(shape, length, j, piece));
          }
        }
      }
    }
    std::sort(met.begin(), met.end());
    met.erase(std::unique(met.begin(), met.end()), met.end());
    for (const std::uint32_t index : met) {
      if (std::any_of(found.begin(), found.end(), [&](const Match& m) { return m.Index == index; })) continue;
      const std::u16string_view stem = SplitName(Name(index), extensions_).Stem;
      const std::size_t edits = BoundedEdits(loose, LooseStem(stem), bound);
      if (edits == 0 || edits > bound || !sameExtension(index)) continue;
      if (Identifiers(stem) != identifiers) continue;
      found.push_back({index, Likeness::Near, static_cast<std::uint32_t>(edits)});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const Match& a, const Match& b) {
    if (a.Like != b.Like) return a.Like < b.Like;
    return a.Edits != b.Edits ? a.Edits < b.Edits : a.Index < b.Index;
  });
  return found;
}

}  // namespace norwelt
