// The folder index: listings read once, names found in one cache line.
#include "engine/files/FolderIndex.h"

#include <algorithm>

#include "engine/files/Names.h"
#include "engine/files/TextCodec.h"

namespace norwelt {
namespace {

std::string JoinNative(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  if (folder != "/") path.append(folder);
  path.push_back('/');
  path.append(name);
  return path;
}

// FNV-1a over the folded name: equal for names that differ only in letter case.
std::uint32_t FoldHash(std::u16string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char16_t c : name) hash = (hash ^ FoldCase(c)) * 16777619u;
  return hash;
}

// Paths that differ mostly differ at their end: rolling-stock folders of
// one TRAINSET folder share everything up to their last name.
bool SamePath(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = a.size(); i > 0; --i) {
    if (a[i - 1] != b[i - 1]) return false;
  }
  return true;
}

bool IsSpecialLeaf(std::u16string_view leaf) { return leaf.empty() || leaf == u"." || leaf == u".."; }

std::u16string_view ParentOf(std::u16string_view path, std::size_t cut) {
  return cut == 0 ? std::u16string_view(u"/") : path.substr(0, cut);
}

// Asks for the cache line at `address` ahead of its use; a hint, which only
// GCC and Clang are given.
inline void BringIn(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

constexpr std::size_t InlineName = 22;
constexpr std::uint8_t LongName = 0xFF;
// Marks, in an entry's index, its Windows spelling rather than its name.
constexpr std::uint32_t ShownBit = 0x80000000u;

}  // namespace

struct FolderIndex::Entry {
  EntryKind kind = EntryKind::Other;
  // The listing of a folder that cannot be listed itself keeps its
  // children's listings here; a listed one keeps them in its slots.
  Listing* child = nullptr;
  std::u16string name;
  // The name as Windows shows bytes kept from an archive made there; empty
  // for a name without such bytes.
  std::u16string shown;
  std::string native;
  std::optional<FileInfo> info;
};

// A lookup meets a thousand rolling-stock folders in no order, so it finds
// each name in one cache line: the slot holds the hash, what the name is,
// the listing of a folder, and the name itself when it is short, as most
// names are. A name with kept bytes has a second slot, for its Windows
// spelling; the first one keeps the folder's listing.
struct alignas(64) FolderIndex::Slot {
  std::uint32_t hash = 0;
  std::uint32_t index = 0;  // the entry's index + 1; 0 marks a free slot
  Listing* child = nullptr;
  EntryKind kind = EntryKind::Other;  // Missing: the name was renamed away
  std::uint8_t size = 0;  // the name's length when it is held here, otherwise LongName
  bool shown = false;     // this slot holds the entry's Windows spelling
  char16_t name[InlineName] = {};
};

// One folder as read at its first use.
struct FolderIndex::Listing {
  Listing() = default;
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  bool listed = false;  // false: it may be entered but not read, so only exact names are found
  // Open addressing on the folded name. Names equal ignoring case have one
  // hash, so they are met one after the other, in name order. A rolling-
  // stock folder holds a few files: its slots lie right after these fields,
  // in the cache lines read with them, and only larger folders have theirs
  // apart.
  Slot* slots = nullptr;
  std::size_t mask = 0;  // the number of slots - 1
  std::size_t used = 0;  // slots taken, those of names renamed away included
  std::vector<Slot> manySlots;
  std::array<Slot, 4> fewSlots{};
  std::vector<Entry> entries;  // in name order, but for those added by a rename
  bool sorted = true;
  std::string native;          // the folder's path as the system takes it
  // In a folder that cannot be listed: the names asked for, found or not.
  std::unordered_map<std::u16string, Entry> probed;
};

std::string FolderIndex::Found::Native() const {
  if (entry_ != nullptr) return JoinNative(folder_->native, entry_->native);
  return native_;
}

std::optional<FileInfo>* FolderIndex::Found::Info() const { return entry_ != nullptr ? &entry_->info : nullptr; }

FolderIndex::FolderIndex(FolderReader& reader) : reader_(reader) {}
FolderIndex::~FolderIndex() = default;

void FolderIndex::Clear() {
  listings_.clear();
  root_ = nullptr;
  byPath_.clear();
  recent_ = {};
}

FolderIndex::Found FolderIndex::Find(std::u16string_view path) {
  Found found;
  if (path.empty()) return found;
  if (path == u"/") {
    found.kind_ = EntryKind::Folder;
    found.native_.assign(1, '/');
    return found;
  }
  const std::size_t cut = path.rfind(u'/');
  if (cut == std::u16string_view::npos || IsSpecialLeaf(path.substr(cut + 1))) {
    found.native_ = NativeOf(path);
    found.kind_ = reader_.KindAt(found.native_);
    return found;
  }
  Listing* folder = FolderListing(ParentOf(path, cut));
  if (folder == nullptr) return found;
  const Lookup lookup = FindIn(*folder, path.substr(cut + 1));
  if (lookup.kind == EntryKind::Missing) return found;
  found.kind_ = lookup.kind;
  found.folder_ = folder;
  found.entry_ = lookup.entry;
  return found;
}

std::optional<std::vector<std::u16string>> FolderIndex::NamesOf(std::u16string_view folder, EntryKind kind) {
  const Listing* listing = FolderListing(folder);
  if (listing == nullptr || !listing->listed) return std::nullopt;
  std::vector<std::u16string> names;
  for (const Entry& e : listing->entries) {
    if (e.kind == kind) names.push_back(e.name);
  }
  if (!listing->sorted) std::sort(names.begin(), names.end(), NameLess);
  return names;
}

std::optional<std::vector<std::u16string>> FolderIndex::Files(std::u16string_view folder) {
  return NamesOf(folder, EntryKind::File);
}

std::optional<std::vector<std::u16string>> FolderIndex::Folders(std::u16string_view folder) {
  return NamesOf(folder, EntryKind::Folder);
}

void FolderIndex::VisitListed(std::u16string_view folder, const FileSystem::HeldListing& visit) {
  const Listing* listing = FolderListing(folder);
  if (listing == nullptr || !listing->listed) return;
  for (std::size_t i = 0; i <= listing->mask; ++i) {
    const Slot& slot = listing->slots[i];
    if (slot.index == 0 || slot.child == nullptr || !slot.child->listed) continue;
    const std::u16string& name = listing->entries[slot.index - 1].name;
    if (!visit.Wanted(name)) continue;
    FolderNames names;
    for (const Entry& e : slot.child->entries) {
      if (e.kind == EntryKind::File) names.Files.push_back(e.name);
      if (e.kind == EntryKind::Folder) names.Folders.push_back(e.name);
    }
    visit.Take(name, std::move(names));
  }
}

std::optional<FolderNames> FolderIndex::ReadOnce(std::u16string_view folder) {
  FolderNames names;
  if (const Listing* held = Held(folder)) {
    if (!held->listed) return std::nullopt;
    for (const Entry& e : held->entries) {
      if (e.kind == EntryKind::File) names.Files.push_back(e.name);
      if (e.kind == EntryKind::Folder) names.Folders.push_back(e.name);
    }
  } else {
    std::vector<FolderEntry> entries;
    if (!reader_.List(NativeOnce(folder), entries)) return std::nullopt;
    for (const FolderEntry& e : entries) {
      if (e.kind == EntryKind::File) names.Files.push_back(NameToText(e.native));
      if (e.kind == EntryKind::Folder) names.Folders.push_back(NameToText(e.native));
    }
  }
  std::sort(names.Files.begin(), names.Files.end(), NameLess);
  std::sort(names.Folders.begin(), names.Folders.end(), NameLess);
  return names;
}

// The listing held for the folder at path, found through the listings held
// above it; nothing is read.
FolderIndex::Listing* FolderIndex::Held(std::u16string_view path) {
  for (const Recent& r : recent_) {
    if (r.used != 0 && SamePath(r.path, path)) return r.listing;
  }
  if (path == u"/") return root_;
  if (const auto known = byPath_.find(std::u16string(path)); known != byPath_.end()) return known->second;
  const std::size_t cut = path.rfind(u'/');
  if (cut == std::u16string_view::npos || IsSpecialLeaf(path.substr(cut + 1))) return nullptr;
  Listing* parent = Held(ParentOf(path, cut));
  if (parent == nullptr || !parent->listed) return nullptr;
  const Lookup found = Match(*parent, path.substr(cut + 1));
  return found.kind == EntryKind::Folder ? *found.child : nullptr;
}

// The system's spelling of a path, each folder as the listings held find
// it, the others as given.
std::string FolderIndex::NativeOnce(std::u16string_view path) {
  const std::size_t cut = path.rfind(u'/');
  if (cut == std::u16string_view::npos) return TextToName(path);
  const std::u16string_view parentPath = ParentOf(path, cut);
  const std::u16string_view leaf = path.substr(cut + 1);
  Listing* parent = Held(parentPath);
  if (parent == nullptr) return parentPath == u"/" ? JoinNative("/", TextToName(leaf)) : JoinNative(NativeOnce(parentPath), TextToName(leaf));
  if (parent->listed && !IsSpecialLeaf(leaf)) {
    const Lookup found = Match(*parent, leaf);
    if (found.kind != EntryKind::Missing) return JoinNative(parent->native, found.entry->native);
  }
  return JoinNative(parent->native, TextToName(leaf));
}

std::optional<std::string> FolderIndex::NativeTarget(std::u16string_view path) {
  const std::size_t cut = path.rfind(u'/');
  if (cut == std::u16string_view::npos) return std::nullopt;
  const Listing* folder = FolderListing(ParentOf(path, cut));
  if (folder == nullptr) return std::nullopt;
  return JoinNative(folder->native, TextToName(path.substr(cut + 1)));
}

void FolderIndex::Renamed(std::u16string_view from, std::u16string_view to) {
  const std::size_t fromCut = from.rfind(u'/');
  const std::size_t toCut = to.rfind(u'/');
  if (fromCut == std::u16string_view::npos || toCut == std::u16string_view::npos) return;
  if (Listing* folder = FolderListing(ParentOf(from, fromCut))) Remove(*folder, from.substr(fromCut + 1));
  if (Listing* folder = FolderListing(ParentOf(to, toCut))) Add(*folder, to.substr(toCut + 1));
}

FolderIndex::Listing* FolderIndex::NewListing(std::string native) {
  listings_.push_back(std::make_unique<Listing>());
  Listing* listing = listings_.back().get();
  listing->native = std::move(native);
  Read(*listing);
  return listing;
}

// Reads the folder at its first use.
void FolderIndex::Read(Listing& listing) {
  scratch_.clear();
  if (!reader_.List(listing.native, scratch_)) {
    Index(listing);
    return;
  }
  listing.listed = true;
  listing.entries.reserve(scratch_.size());
  for (FolderEntry& e : scratch_) {
    Entry entry;
    entry.kind = e.kind;
    entry.name = NameToText(e.native);
    if (HasKeptBytes(entry.name)) entry.shown = Windows1252Spelling(entry.name);
    entry.native = std::move(e.native);
    listing.entries.push_back(std::move(entry));
  }
  listing.sorted = false;
  Index(listing);
}

// Makes the slots anew from the entries, in name order, leaving out the
// names renamed away; the listings of the folders go with their entries.
void FolderIndex::Index(Listing& listing) {
  for (std::size_t i = 0; i <= listing.mask && listing.slots != nullptr; ++i) {
    const Slot& slot = listing.slots[i];
    if (slot.index != 0 && !slot.shown && slot.child != nullptr) listing.entries[slot.index - 1].child = slot.child;
  }
  std::erase_if(listing.entries, [](const Entry& e) { return e.kind == EntryKind::Missing; });
  if (!listing.sorted) {
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const Entry& a, const Entry& b) { return NameLess(a.name, b.name); });
    listing.sorted = true;
  }
  std::size_t count = listing.entries.size();
  for (const Entry& entry : listing.entries) count += entry.shown.empty() ? 0 : 1;
  // Larger folders half full at most; small ones in one slot more than they have names.
  std::size_t size = 2;
  while (size < (count <= 8 ? count + 1 : count * 2)) size *= 2;
  listing.manySlots.clear();
  listing.fewSlots = {};
  if (size > listing.fewSlots.size()) {
    listing.manySlots.assign(size, {});
    listing.slots = listing.manySlots.data();
  } else {
    listing.slots = listing.fewSlots.data();
  }
  listing.mask = size - 1;
  listing.used = 0;
  // Names equal ignoring case share a hash: placed in name order, they are met in it.
  const auto entries = static_cast<std::uint32_t>(listing.entries.size());
  for (std::uint32_t i = 0; i < entries; ++i) Place(listing, i);
  for (std::uint32_t i = 0; i < entries; ++i) {
    if (!listing.entries[i].shown.empty()) Place(listing, i | ShownBit);
    listing.entries[i].child = nullptr;
  }
}

// Puts entry `index` in its first free slot: its name, or its Windows
// spelling when `index` carries ShownBit.
void FolderIndex::Place(Listing& listing, std::uint32_t index) {
  const bool shown = (index & ShownBit) != 0;
  Entry& entry = listing.entries[index & ~ShownBit];
  const std::u16string& name = shown ? entry.shown : entry.name;
  const std::uint32_t hash = FoldHash(name);
  std::size_t at = hash & listing.mask;
  while (listing.slots[at].index != 0) at = (at + 1) & listing.mask;
  Slot& slot = listing.slots[at];
  slot.hash = hash;
  slot.index = (index & ~ShownBit) + 1;
  slot.kind = entry.kind;
  slot.shown = shown;
  slot.child = shown ? nullptr : entry.child;
  if (name.size() <= InlineName) {
    slot.size = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), slot.name);
  } else {
    slot.size = LongName;
  }
  ++listing.used;
}

// The slot of entry `index`, or of its Windows spelling.
FolderIndex::Slot* FolderIndex::SlotOf(Listing& listing, std::uint32_t index, bool shown) {
  const Entry& entry = listing.entries[index];
  const std::uint32_t hash = FoldHash(shown ? entry.shown : entry.name);
  for (std::size_t at = hash & listing.mask; listing.slots[at].index != 0; at = (at + 1) & listing.mask) {
    Slot& slot = listing.slots[at];
    if (slot.index == index + 1 && slot.shown == shown) return &slot;
  }
  return nullptr;
}

// The name renamed away: its slots stay taken, so that the names placed
// after them are still met, but match nothing.
void FolderIndex::Remove(Listing& listing, std::u16string_view leaf) {
  if (!listing.listed) {
    listing.probed.erase(std::u16string(leaf));
    return;
  }
  const Lookup found = FindIn(listing, leaf);
  if (found.kind == EntryKind::Missing) return;
  const auto index = static_cast<std::uint32_t>(found.entry - listing.entries.data());
  for (const bool shown : {false, true}) {
    if (Slot* slot = SlotOf(listing, index, shown)) slot->kind = EntryKind::Missing;
  }
  found.entry->kind = EntryKind::Missing;
}

// The new name of a file; the slots are made anew, without the names
// renamed away, only once these would crowd the lookups.
void FolderIndex::Add(Listing& listing, std::u16string_view leaf) {
  if (!listing.listed) {
    listing.probed.erase(std::u16string(leaf));
    return;
  }
  Entry entry;
  entry.kind = EntryKind::File;
  entry.native = TextToName(leaf);
  entry.name = NameToText(entry.native);
  if (HasKeptBytes(entry.name)) entry.shown = Windows1252Spelling(entry.name);
  const std::size_t needed = entry.shown.empty() ? 1 : 2;
  listing.entries.push_back(std::move(entry));
  listing.sorted = false;
  const std::size_t size = listing.mask + 1;
  if (listing.used + needed + 1 > size || (size > 16 && (listing.used + needed) * 4 > size * 3)) {
    Index(listing);
    return;
  }
  const auto index = static_cast<std::uint32_t>(listing.entries.size() - 1);
  Place(listing, index);
  if (needed == 2) Place(listing, index | ShownBit);
}

// The name as it stands, otherwise without the dots and spaces at its end,
// which Windows drops: "F." and "F " open "F". A name with kept bytes (one
// of a listing, as a rename's new name) is also the name Windows spells.
FolderIndex::Lookup FolderIndex::FindIn(Listing& listing, std::u16string_view leaf) {
  Lookup found = listing.listed ? Match(listing, leaf) : Probe(listing, leaf);
  if (found.kind != EntryKind::Missing) return found;
  const std::u16string_view opened = WithoutTrailingDotsAndSpaces(leaf);
  if (opened.size() != leaf.size() && !opened.empty()) {
    found = listing.listed ? Match(listing, opened) : Probe(listing, opened);
  }
  if (found.kind == EntryKind::Missing && listing.listed && HasKeptBytes(opened)) {
    found = Match(listing, Windows1252Spelling(opened));
  }
  return found;
}

// An exact match first, otherwise the first name equal ignoring case, in
// name order; then the same among the Windows spellings of names with kept
// bytes.
FolderIndex::Lookup FolderIndex::Match(Listing& listing, std::u16string_view leaf) {
  const std::uint32_t hash = FoldHash(leaf);
  const std::size_t mask = listing.mask;
  Slot* folded = nullptr;
  Slot* shown = nullptr;
  bool shownExact = false;
  for (std::size_t at = hash & mask; listing.slots[at].index != 0; at = (at + 1) & mask) {
    Slot& slot = listing.slots[at];
    if (slot.hash != hash || slot.kind == EntryKind::Missing) continue;
    const Entry* entry = slot.size != LongName ? nullptr : &listing.entries[slot.index - 1];
    const std::u16string_view name = entry == nullptr ? std::u16string_view(slot.name, slot.size)
                                     : slot.shown     ? std::u16string_view(entry->shown)
                                                      : std::u16string_view(entry->name);
    if (!slot.shown) {
      if (name == leaf) return At(listing, slot);
      if (folded == nullptr && FoldEqual(name, leaf)) folded = &slot;
    } else if (!shownExact) {
      shownExact = name == leaf;
      if (shownExact || (shown == nullptr && FoldEqual(name, leaf))) shown = &slot;
    }
  }
  if (folded != nullptr) return At(listing, *folded);
  return shown != nullptr ? At(listing, *shown) : Lookup{};
}

// A folder found is mostly looked into next, as a rolling-stock folder is
// for its file: the lines of its listing that the lookup reads are asked for
// now, while the caller builds the name, rather than met one after the other.
// A Windows spelling leads to its entry's own slot, which keeps that listing.
FolderIndex::Lookup FolderIndex::At(Listing& listing, Slot& slot) {
  Slot& named = slot.shown ? *SlotOf(listing, slot.index - 1, false) : slot;
  if (const Listing* child = named.child) {
    BringIn(child);
    for (const Slot& few : child->fewSlots) BringIn(&few);
    BringIn(&child->entries);
  }
  return {named.kind, &listing.entries[slot.index - 1], &named.child};
}

// A folder that may be entered but not read: the exact name, asked of the system.
FolderIndex::Lookup FolderIndex::Probe(Listing& listing, std::u16string_view leaf) {
  const std::u16string key(leaf);
  auto found = listing.probed.find(key);
  if (found == listing.probed.end()) {
    Entry entry;
    entry.name = key;
    entry.native = TextToName(leaf);
    entry.kind = reader_.KindAt(JoinNative(listing.native, entry.native));
    found = listing.probed.emplace(key, std::move(entry)).first;
  }
  Entry& entry = found->second;
  if (entry.kind == EntryKind::Missing) return {};
  return {entry.kind, &entry, &entry.child};
}

// The listing of the folder at path, or nullptr when there is no such folder.
FolderIndex::Listing* FolderIndex::FolderListing(std::u16string_view path) {
  for (Recent& r : recent_) {
    if (r.used != 0 && SamePath(r.path, path)) {
      r.used = ++clock_;
      return r.listing;
    }
  }
  Listing* listing = FolderListingUncached(path);
  Recent& older = *std::min_element(recent_.begin(), recent_.end(),
                                    [](const Recent& a, const Recent& b) { return a.used < b.used; });
  older.path.assign(path);
  older.listing = listing;
  older.used = ++clock_;
  return listing;
}

FolderIndex::Listing* FolderIndex::FolderListingUncached(std::u16string_view path) {
  if (path.empty()) return nullptr;
  if (path == u"/") {
    if (root_ == nullptr) root_ = NewListing("/");
    return root_;
  }
  const std::size_t cut = path.rfind(u'/');
  if (cut == std::u16string_view::npos || IsSpecialLeaf(path.substr(cut + 1))) return FolderByStat(path);
  const std::u16string_view parentPath = ParentOf(path, cut);
  const std::u16string_view leaf = path.substr(cut + 1);
  // The parent at hand: one lookup in its listing.
  for (Recent& r : recent_) {
    if (r.used != 0 && SamePath(r.path, parentPath)) {
      r.used = ++clock_;
      return Child(r.listing, leaf);
    }
  }
  const std::u16string key(path);
  if (const auto known = byPath_.find(key); known != byPath_.end()) return known->second;
  Listing* listing = Child(FolderListing(parentPath), leaf);
  byPath_.emplace(key, listing);
  return listing;
}

FolderIndex::Listing* FolderIndex::Child(Listing* parent, std::u16string_view leaf) {
  if (parent == nullptr) return nullptr;
  const Lookup found = FindIn(*parent, leaf);
  if (found.kind != EntryKind::Folder) return nullptr;
  if (*found.child == nullptr) *found.child = NewListing(JoinNative(parent->native, found.entry->native));
  return *found.child;
}

// A relative path, or one ending in "." or "..": taken as it stands, in its
// own letter case.
FolderIndex::Listing* FolderIndex::FolderByStat(std::u16string_view path) {
  const std::u16string key(path);
  if (const auto known = byPath_.find(key); known != byPath_.end()) return known->second;
  std::string native = NativeOf(path);
  Listing* listing = reader_.KindAt(native) == EntryKind::Folder ? NewListing(std::move(native)) : nullptr;
  byPath_.emplace(key, listing);
  return listing;
}

// The system's spelling of a path that no listing holds: each folder as
// found, the rest as given.
std::string FolderIndex::NativeOf(std::u16string_view path) {
  const std::size_t cut = path.rfind(u'/');
  if (cut == std::u16string_view::npos) return TextToName(path);
  const std::u16string_view parentPath = ParentOf(path, cut);
  const Listing* parent = FolderListing(parentPath);
  const std::string leaf = TextToName(path.substr(cut + 1));
  return parent != nullptr ? JoinNative(parent->native, leaf) : JoinNative(NativeOf(parentPath), leaf);
}

}  // namespace norwelt
