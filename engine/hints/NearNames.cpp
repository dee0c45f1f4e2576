// Near names within one listing: loose names by hash, and the bounded edit
// distance only over the names of the same shape (extension, numbers and
// short codes, loose length), pruned again by the units they hold.
#include "engine/hints/NearNames.h"

#include <algorithm>
#include <bit>

#include "engine/files/BaseLetter.h"
#include "engine/files/NameShapes.h"
#include "engine/files/Names.h"

namespace norwelt {
namespace {

using Word = std::uint64_t;

Word Hash(Word hash, std::u16string_view text) { return FnvAdd<Word>(hash, text); }
Word Hash(Word hash, Word value) { return FnvAdd<Word>(hash, value); }

// Between the parts of a key: no name holds it.
constexpr char16_t Gap = u'\0';

NameParts Split(std::u16string_view name, bool extensions) {
  return extensions ? SplitExtension(name) : NameParts{name, {}};
}

std::uint64_t LooseKey(std::u16string_view loose, std::u16string_view extension) {
  return Hash(Hash(Hash(Fnv<Word>::Basis, loose), std::u16string_view(&Gap, 1)), FoldCase(extension));
}

std::uint64_t ShapeHash(std::u16string_view extension, std::u16string_view identifiers) {
  return Hash(Hash(Hash(Fnv<Word>::Basis, FoldCase(extension)), std::u16string_view(&Gap, 1)), identifiers);
}

std::uint64_t ShapeKey(std::uint64_t shape, std::size_t looseLength) { return Hash(shape, looseLength); }

std::uint64_t UnitsOf(std::u16string_view loose) {
  std::uint64_t units = 0;
  for (const char16_t c : loose) units |= std::uint64_t{1} << (c & 63);
  return units;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// What splits a name into words: its separators and the other ASCII signs.
bool IsBreak(char16_t c) {
  if (IsLooseSeparator(c)) return true;
  if (c >= 0x80) return false;
  const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  return !letter && !IsDigit(c);
}

// The keyed entries whose key is `key`, in index order.
template <typename Keyed>
auto Range(const std::vector<Keyed>& keyed, std::uint64_t key) {
  const auto first = std::lower_bound(keyed.begin(), keyed.end(), key,
                                      [](const Keyed& e, std::uint64_t k) { return e.key < k; });
  auto last = first;
  while (last != keyed.end() && last->key == key) ++last;
  return std::pair(first, last);
}

}  // namespace

bool SameLooseName(std::u16string_view a, std::u16string_view b, bool extensions) {
  const NameParts partsA = Split(a, extensions);
  const NameParts partsB = Split(b, extensions);
  if (!FoldEqual(partsA.Extension, partsB.Extension)) return false;
  const std::u16string loose = LooseName(partsA.Stem);
  return !loose.empty() && loose == LooseName(partsB.Stem);
}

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

std::u16string Identifiers(std::u16string_view stem) {
  std::u16string out;
  std::size_t i = 0;
  while (i < stem.size()) {
    if (IsBreak(stem[i])) {
      ++i;
      continue;
    }
    const bool digits = IsDigit(stem[i]);
    std::u16string token;
    for (; i < stem.size() && !IsBreak(stem[i]) && IsDigit(stem[i]) == digits; ++i) {
      if (IsCombiningMark(stem[i])) continue;
      token.push_back(FoldCase(BaseLetter(stem[i])));
    }
    if (digits || token.size() <= 2) {
      if (!out.empty()) out.push_back(Gap);
      // A number and a code of the same units stay two things.
      out.push_back(digits ? u'#' : u'@');
      out += token;
    }
  }
  return out;
}

NearNames::NearNames(std::vector<std::u16string> names, bool extensions)
    : extensions_(extensions), names_(std::move(names)) {
  std::sort(names_.begin(), names_.end(), [](const std::u16string& a, const std::u16string& b) { return NameLess(a, b); });
  looseAt_.reserve(names_.size() + 1);
  units_.reserve(names_.size());
  for (std::uint32_t i = 0; i < names_.size(); ++i) {
    const NameParts parts = Split(names_[i], extensions_);
    const std::u16string loose = LooseName(parts.Stem);
    looseAt_.push_back(static_cast<std::uint32_t>(loose_.size()));
    loose_ += loose;
    units_.push_back(UnitsOf(loose));
    // A name of separators alone stands for nothing.
    if (loose.empty()) continue;
    byLoose_.push_back({LooseKey(loose, parts.Extension), i});
    byShape_.push_back({ShapeKey(ShapeHash(parts.Extension, Identifiers(parts.Stem)), loose.size()), i});
  }
  looseAt_.push_back(static_cast<std::uint32_t>(loose_.size()));
  std::sort(byLoose_.begin(), byLoose_.end());
  std::sort(byShape_.begin(), byShape_.end());
}

std::u16string_view NearNames::Loose(std::uint32_t index) const {
  return std::u16string_view(loose_).substr(looseAt_[index], looseAt_[index + 1] - looseAt_[index]);
}

std::vector<NearNames::Match> NearNames::Find(std::u16string_view name) const {
  std::vector<Match> found;
  const NameParts parts = Split(name, extensions_);
  const std::u16string loose = LooseName(parts.Stem);
  if (loose.empty()) return found;
  const auto candidate = [&](std::uint32_t index) {
    return FoldEqual(Split(names_[index], extensions_).Extension, parts.Extension);
  };

  for (auto [at, last] = Range(byLoose_, LooseKey(loose, parts.Extension)); at != last; ++at) {
    if (SameLooseName(names_[at->index], name, extensions_)) found.push_back({at->index, 0});
  }

  const std::size_t bound = EditBound(loose.size());
  if (bound > 0) {
    const std::u16string identifiers = Identifiers(parts.Stem);
    const std::uint64_t shape = ShapeHash(parts.Extension, identifiers);
    const std::uint64_t units = UnitsOf(loose);
    for (std::size_t length = loose.size() - bound; length <= loose.size() + bound; ++length) {
      for (auto [at, last] = Range(byShape_, ShapeKey(shape, length)); at != last; ++at) {
        // An edit changes at most two of the units a name holds.
        if (static_cast<std::size_t>(std::popcount(units ^ units_[at->index])) > 2 * bound) continue;
        const std::size_t edits = BoundedEdits(loose, Loose(at->index), bound);
        if (edits == 0 || edits > bound || !candidate(at->index)) continue;
        if (Identifiers(Split(names_[at->index], extensions_).Stem) != identifiers) continue;
        found.push_back({at->index, static_cast<std::uint32_t>(edits)});
      }
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const Match& a, const Match& b) {
    return a.Edits != b.Edits ? a.Edits < b.Edits : a.Index < b.Index;
  });
  return found;
}

}  // namespace norwelt
