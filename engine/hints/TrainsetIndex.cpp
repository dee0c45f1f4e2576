// The TRAINSET index: names interned in one block, files as pairs of
// numbers, and two sorted arrays of file numbers to find them by name.
#include "engine/hints/TrainsetIndex.h"

#include <algorithm>
#include <numeric>
#include <type_traits>

#include "engine/files/Names.h"

namespace norwelt {
namespace {

// The 32-bit FNV-1a constants, fed here with whole UTF-16 units instead of bytes. Different names
// may share a hash, so a match by hash is confirmed on the name itself, in Intern and in Around.
constexpr std::uint32_t FnvBasis = 2166136261u;
constexpr std::uint32_t FnvPrime = 16777619u;

// For Intern, which keeps each spelling apart: "A.eng" and "a.eng" become two names, each shown as
// stored.
std::uint32_t ExactHash(std::u16string_view name) {
  std::uint32_t hash = FnvBasis;
  for (const char16_t c : name) hash = (hash ^ c) * FnvPrime;
  return hash;
}

// For the questions, which set letter case aside. The spellings of one name share this hash and so
// stand in one run of the sorted arrays.
std::uint32_t FoldedHash(std::u16string_view name) {
  std::uint32_t hash = FnvBasis;
  for (const char16_t c : name) hash = (hash ^ FoldCase(c)) * FnvPrime;
  return hash;
}

// Goes on from a name's folded hash, so Finish can use the stored hash and NamedWithNumber the
// hash of the name asked for. Both must come here with the same kind of hash, or no key would
// match.
std::uint32_t NumberKey(std::uint32_t nameHash, std::u16string_view number) {
  std::uint32_t hash = (nameHash ^ 0x9E3779B9u) * FnvPrime;
  for (const char16_t c : number) hash = (hash ^ c) * FnvPrime;
  return hash;
}

// The numbers of a name, each once ("#218", "#43"...).
void AddNumbers(std::u16string_view name, std::vector<std::u16string>& numbers) {
  // The loop counts on a zero after each identifier, the last one included: without it, end + 1
  // would wrap to 0 and the loop would start again.
  const std::u16string identifiers = Identifiers(name);
  for (std::size_t at = 0; at < identifiers.size();) {
    const std::size_t end = identifiers.find(u'\0', at);
    const std::u16string_view token = std::u16string_view(identifiers).substr(at, end - at);
    if (token[0] == u'#' && std::find(numbers.begin(), numbers.end(), token) == numbers.end()) {
      numbers.emplace_back(token);
    }
    at = end + 1;
  }
}

}  // namespace

TrainsetIndex::TrainsetIndex(std::vector<std::u16string> folders) : folders_(std::move(folders), false) {
  // Name n runs from nameAt_[n] to nameAt_[n + 1], so the first start is there before any name is.
  nameAt_.push_back(0);
  // The size must be a power of two, since Intern uses size - 1 as a mask; doubling keeps it one.
  // A zero marks a free slot.
  interned_.assign(1024, 0);
  filesOf_.assign(folders_.Size(), {None, None});
}

// A binary search that needs the folders in NameLess order. It ends at the first name not less
// than the one sought, which may be the end or another name, hence the check for the exact
// spelling.
std::uint32_t TrainsetIndex::FolderNamed(std::u16string_view name) const {
  std::uint32_t low = 0;
  std::uint32_t high = static_cast<std::uint32_t>(folders_.Size());
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (NameLess(folders_.Name(middle), name)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low < folders_.Size() && folders_.Name(low) == name ? low : None;
}

std::uint32_t TrainsetIndex::Intern(std::u16string_view name) {
  const std::size_t mask = interned_.size() - 1;
  std::size_t at = ExactHash(name) & mask;
  // Slots hold the name's number plus one, as 0 means free. The probe ends because at least half
  // the slots are free.
  for (; interned_[at] != 0; at = (at + 1) & mask) {
    if (Text(interned_[at] - 1) == name) return interned_[at] - 1;
  }
  const auto id = static_cast<std::uint32_t>(nameHash_.size());
  names_.append(name);
  nameAt_.push_back(static_cast<std::uint32_t>(names_.size()));
  nameHash_.push_back(FoldedHash(name));
  interned_[at] = id + 1;
  // Half full at most.
  if (2 * nameHash_.size() > interned_.size()) {
    // A slot depends on the mask, so every name is placed anew. With 1024 slots this happens at
    // the 513th name. The names are distinct already, so finding a free slot is enough.
    std::vector<std::uint32_t> larger(2 * interned_.size(), 0);
    for (std::uint32_t n = 0; n < nameHash_.size(); ++n) {
      std::size_t slot = ExactHash(Text(n)) & (larger.size() - 1);
      while (larger[slot] != 0) slot = (slot + 1) & (larger.size() - 1);
      larger[slot] = n + 1;
    }
    interned_.swap(larger);
  }
  return id;
}

void TrainsetIndex::Add(std::uint32_t folder, std::u16string_view sub, const std::vector<std::u16string>& files) {
  // The first call for a folder fixes where its files begin, and each call moves the end. Three
  // files added at 10 give {10, 13}, and two more from a subfolder {10, 15}. Files of another
  // place added between those calls would fall into the folder's range.
  if (folder != None && !Added(folder)) filesOf_[folder] = {static_cast<std::uint32_t>(files_.size()), 0};
  if (!files.empty()) {
    const auto place = static_cast<std::uint32_t>(places_.size());
    places_.push_back({folder, sub.empty() ? None : Intern(sub)});
    for (const std::u16string& file : files) files_.push_back({Intern(file), place});
  }
  if (folder != None) filesOf_[folder].second = static_cast<std::uint32_t>(files_.size());
}

void TrainsetIndex::Finish() {
  finished_ = true;
  // Intern's mask would wrap round on an empty table, so no name can be interned from here on.
  interned_ = {};

  // The places in the order of their loose names, TRAINSET itself first.
  {
    // The loose names are built once into one block, with their starts in `at`, so that the sort
    // compares views and builds no strings.
    std::u16string loose;
    std::vector<std::uint32_t> at;
    at.reserve(places_.size() + 1);
    for (std::uint32_t p = 0; p < places_.size(); ++p) {
      at.push_back(static_cast<std::uint32_t>(loose.size()));
      loose += LoosePlace(p);
    }
    at.push_back(static_cast<std::uint32_t>(loose.size()));
    const auto looseOf = [&](std::uint32_t p) { return std::u16string_view(loose).substr(at[p], at[p + 1] - at[p]); };
    std::vector<std::uint32_t> order(places_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      return looseOf(a) != looseOf(b) ? looseOf(a) < looseOf(b) : a < b;
    });
    placeRank_.assign(places_.size(), 0);
    // Turns the order round, from rank to place into place to rank: an order of {2, 0, 1} gives
    // the ranks {1, 2, 0}.
    for (std::uint32_t r = 0; r < order.size(); ++r) placeRank_[order[r]] = r;
  }

  const auto rank = [&](std::uint32_t file) { return placeRank_[files_[file].Place]; };
  byName_.resize(files_.size());
  std::iota(byName_.begin(), byName_.end(), 0u);
  // Sorted by hash, not by name, so names that share a hash may be mixed within a run. Inside a
  // run the places' ranks decide, which the second search in Around depends on.
  std::sort(byName_.begin(), byName_.end(), [&](std::uint32_t a, std::uint32_t b) {
    const std::uint32_t ha = nameHash_[files_[a].Name];
    const std::uint32_t hb = nameHash_[files_[b].Name];
    if (ha != hb) return ha < hb;
    return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
  });

  std::vector<std::u16string> numbers;
  std::uint32_t numbered = None;
  for (std::uint32_t f = 0; f < files_.size(); ++f) {
    // Add puts a place's files side by side, so the numbers are worked out once for each place.
    // None is no place's number and makes the first file start a list.
    if (files_[f].Place != numbered) {
      numbered = files_[f].Place;
      numbers.clear();
      const Place& place = places_[numbered];
      if (place.Folder != None) AddNumbers(folders_.Name(place.Folder), numbers);
      // The same list goes through both calls, so a number in both the folder's and the
      // subfolder's name gives one entry for each file.
      if (place.Sub != None) AddNumbers(Text(place.Sub), numbers);
    }
    for (const std::u16string& number : numbers) {
      // One entry for each number of the place. Files in TRAINSET itself get none and are found
      // through Named.
      byNumber_.push_back({NumberKey(nameHash_[files_[f].Name], number), f});
    }
  }
  std::sort(byNumber_.begin(), byNumber_.end(), [&](const Keyed& a, const Keyed& b) {
    if (a.key != b.key) return a.key < b.key;
    return rank(a.file) != rank(b.file) ? rank(a.file) < rank(b.file) : a.file < b.file;
  });
  // Shrinking may move the characters, so a view from Text, NameOf or SubOf taken before this must
  // not be kept.
  names_.shrink_to_fit();
  nameAt_.shrink_to_fit();
  nameHash_.shrink_to_fit();
  places_.shrink_to_fit();
  files_.shrink_to_fit();
  byNumber_.shrink_to_fit();
}

std::u16string_view TrainsetIndex::FolderOf(std::uint32_t file) const {
  const Place& place = PlaceOf(file);
  return place.Folder == None ? std::u16string_view() : folders_.Name(place.Folder);
}

std::u16string_view TrainsetIndex::SubOf(std::uint32_t file) const {
  const Place& place = PlaceOf(file);
  return place.Sub == None ? std::u16string_view() : Text(place.Sub);
}

// Finish ranks the places by this string and Around searches by it, so a change here must serve
// both. A folder's loose name begins those of its subfolders' places, so its own files do not come
// after theirs.
std::u16string TrainsetIndex::LoosePlace(std::uint32_t place) const {
  const Place& p = places_[place];
  std::u16string loose;
  if (p.Folder != None) loose = LooseStem(folders_.Name(p.Folder));
  if (p.Sub != None) loose += LooseStem(Text(p.Sub));
  return loose;
}

// Finds the run of entries with the key, takes TRAINSET's own files from its front, then a window
// around the spot where looseFolder would stand. The array must be sorted by key and then by place
// rank. At most three times `most` files come back: 24 for 8.
template <typename Entry, typename KeyOf>
std::vector<std::uint32_t> TrainsetIndex::Around(const std::vector<Entry>& sorted, std::uint32_t key, KeyOf keyOf,
                                                 std::u16string_view name, std::u16string_view looseFolder,
                                                 std::size_t most) const {
  const auto fileOf = [](const Entry& e) {
    if constexpr (std::is_same_v<Entry, Keyed>) {
      return e.file;
    } else {
      return e;
    }
  };
  const auto first =
      std::lower_bound(sorted.begin(), sorted.end(), key, [&](const Entry& e, std::uint32_t k) { return keyOf(e) < k; });
  const auto last =
      std::upper_bound(first, sorted.end(), key, [&](std::uint32_t k, const Entry& e) { return k < keyOf(e); });
  std::vector<std::uint32_t> found;
  const auto take = [&](auto at) {
    const std::uint32_t file = fileOf(*at);
    // Drops a name that merely shares the key. Such an entry still uses up its place in the
    // window.
    if (FoldEqual(NameOf(file), name)) found.push_back(file);
  };
  // TRAINSET's own files come first among their places.
  auto own = first;
  for (; own != last && PlaceOf(fileOf(*own)).Folder == None && found.size() < most; ++own) take(own);
  const auto middle = std::lower_bound(own, last, looseFolder, [&](const Entry& e, std::u16string_view loose) {
    return LoosePlace(files_[fileOf(e)].Place) < loose;
  });
  // The distances are compared before the iterators move, so the window stays inside the run. With
  // `most` 8, a run of 100 and the spot at 40, it covers entries 32 to 47; with the spot at 3, it
  // begins at 0.
  const auto from = static_cast<std::size_t>(middle - own) > most ? middle - static_cast<std::ptrdiff_t>(most) : own;
  const auto to = static_cast<std::size_t>(last - middle) > most ? middle + static_cast<std::ptrdiff_t>(most) : last;
  for (auto at = from; at != to; ++at) take(at);
  return found;
}

std::vector<std::uint32_t> TrainsetIndex::Named(std::u16string_view name, std::u16string_view looseFolder,
                                                std::size_t most) const {
  return Around(byName_, FoldedHash(name), [&](std::uint32_t f) { return nameHash_[files_[f].Name]; }, name,
                looseFolder, most);
}

// The number must be spelled as AddNumbers keeps it, "#" included, because it goes into the key
// unit by unit.
std::vector<std::uint32_t> TrainsetIndex::NamedWithNumber(std::u16string_view name, std::u16string_view number,
                                                          std::u16string_view looseFolder, std::size_t most) const {
  return Around(byNumber_, NumberKey(FoldedHash(name), number), [](const Keyed& e) { return e.key; }, name,
                looseFolder, most);
}

std::size_t TrainsetIndex::Bytes() const {
  // The size of folders_ is taken off once, as sizeof(*this) already holds it. Capacities are
  // counted, not sizes, so unused room shows too.
  return sizeof(*this) + folders_.Bytes() - sizeof(folders_) + names_.capacity() * sizeof(char16_t) +
         (nameAt_.capacity() + nameHash_.capacity() + interned_.capacity() + placeRank_.capacity() +
          byName_.capacity()) *
             sizeof(std::uint32_t) +
         filesOf_.capacity() * sizeof(filesOf_[0]) +
         places_.capacity() * sizeof(Place) + files_.capacity() * sizeof(File) + byNumber_.capacity() * sizeof(Keyed);
}

}  // namespace norwelt
