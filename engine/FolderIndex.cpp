// The folder index: listings read once, names found in one cache line.
#include "FolderIndex.h"

#include <algorithm>

#include "Names.h"
#include "TextCodec.h"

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

}  // namespace

struct FolderIndex::Entry {
  EntryKind kind = EntryKind::Other;
  // The listing of a folder that cannot be listed itself keeps its
  // children's listings here; a listed one keeps them in its slots.
  Listing* child = nullptr;
  std::u16string name;
  std::string native;
  std::optional<FileInfo> info;
};

// A lookup meets a thousand rolling-stock folders in no order, so it finds
// each name in one cache line: the slot holds the hash, what the name is,
// the listing of a folder, and the name itself when it is short, as most
// names are.
struct alignas(64) FolderIndex::Slot {
  std::uint32_t hash = 0;
  std::uint32_t index = 0;  // the entry's index + 1; 0 marks a free slot
  Listing* child = nullptr;
  EntryKind kind = EntryKind::Other;
  std::uint8_t size = 0;  // the name's length when it is held here, otherwise LongName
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
  std::vector<Slot> manySlots;
  std::array<Slot, 4> fewSlots{};
  std::vector<Entry> entries;  // in name order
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
    std::vector<std::u16string> files;
    for (const Entry& e : slot.child->entries) {
      if (e.kind == EntryKind::File) files.push_back(e.name);
    }
    visit.Take(name, std::move(files));
  }
}

std::optional<std::string> FolderIndex::NativeTarget(std::u16string_view path) {
  const std::size_t cut = path.rfind(u'/');
  if (cut == std::u16string_view::npos) return std::nullopt;
  const Listing* folder = FolderListing(ParentOf(path, cut));
  if (folder == nullptr) return std::nullopt;
  return JoinNative(folder->native, TextToName(path.substr(cut + 1)));
}

void FolderIndex::Reread(std::u16string_view folder) {
  if (Listing* listing = FolderListing(folder)) Read(*listing);
}

FolderIndex::Listing* FolderIndex::NewListing(std::string native) {
  listings_.push_back(std::make_unique<Listing>());
  Listing* listing = listings_.back().get();
  listing->native = std::move(native);
  Read(*listing);
  return listing;
}

// Reads the folder, in place: whatever points at this listing sees the new
// one, and the listings of its folders that are still there are kept.
void FolderIndex::Read(Listing& listing) {
  struct Kept {
    std::u16string name;
    Listing* child;
  };
  std::unordered_map<std::string, Kept> children;
  for (std::size_t i = 0; i <= listing.mask && listing.slots != nullptr; ++i) {
    const Slot& slot = listing.slots[i];
    if (slot.index == 0 || slot.child == nullptr) continue;
    const Entry& entry = listing.entries[slot.index - 1];
    children.emplace(entry.native, Kept{entry.name, slot.child});
  }
  for (const auto& [name, entry] : listing.probed) {
    if (entry.child != nullptr) children.emplace(entry.native, Kept{name, entry.child});
  }

  listing.listed = false;
  listing.entries.clear();
  listing.manySlots.clear();
  listing.fewSlots = {};
  listing.slots = listing.fewSlots.data();
  listing.mask = listing.fewSlots.size() - 1;
  listing.probed.clear();
  scratch_.clear();
  if (!reader_.List(listing.native, scratch_)) {
    // Still not to be listed: the folders below it that are still there
    // keep their listings, found again by their exact names.
    for (auto& [native, kept] : children) {
      Entry entry;
      entry.kind = reader_.KindAt(JoinNative(listing.native, native));
      if (entry.kind != EntryKind::Folder) continue;
      entry.name = kept.name;
      entry.native = native;
      entry.child = kept.child;
      listing.probed.emplace(kept.name, std::move(entry));
    }
    return;
  }
  listing.listed = true;
  listing.entries.reserve(scratch_.size());
  for (FolderEntry& e : scratch_) {
    Entry entry;
    entry.kind = e.kind;
    entry.name = NameToText(e.native);
    entry.native = std::move(e.native);
    listing.entries.push_back(std::move(entry));
  }
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const Entry& a, const Entry& b) { return NameLess(a.name, b.name); });
  // Larger folders half full at most; small ones in one slot more than they have names.
  const std::size_t count = listing.entries.size();
  std::size_t size = 2;
  while (size < (count <= 8 ? count + 1 : count * 2)) size *= 2;
  if (size > listing.fewSlots.size()) {
    listing.manySlots.assign(size, {});
    listing.slots = listing.manySlots.data();
  }
  listing.mask = size - 1;
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& entry = listing.entries[i];
    const std::uint32_t hash = FoldHash(entry.name);
    std::size_t at = hash & listing.mask;
    while (listing.slots[at].index != 0) at = (at + 1) & listing.mask;
    Slot& slot = listing.slots[at];
    slot.hash = hash;
    slot.index = static_cast<std::uint32_t>(i + 1);
    slot.kind = entry.kind;
    if (entry.name.size() <= InlineName) {
      slot.size = static_cast<std::uint8_t>(entry.name.size());
      std::copy(entry.name.begin(), entry.name.end(), slot.name);
    } else {
      slot.size = LongName;
    }
    if (entry.kind == EntryKind::Folder) {
      if (const auto kept = children.find(entry.native); kept != children.end()) slot.child = kept->second.child;
    }
  }
}

// An exact match first, otherwise the first name equal ignoring case, in name order.
FolderIndex::Lookup FolderIndex::FindIn(Listing& listing, std::u16string_view leaf) {
  if (!listing.listed) return Probe(listing, leaf);
  const std::uint32_t hash = FoldHash(leaf);
  const std::size_t mask = listing.mask;
  Slot* folded = nullptr;
  for (std::size_t at = hash & mask; listing.slots[at].index != 0; at = (at + 1) & mask) {
    Slot& slot = listing.slots[at];
    if (slot.hash != hash) continue;
    const std::u16string_view name = slot.size != LongName ? std::u16string_view(slot.name, slot.size)
                                                           : std::u16string_view(listing.entries[slot.index - 1].name);
    if (name == leaf) return At(listing, slot);
    if (folded == nullptr && FoldEqual(name, leaf)) folded = &slot;
  }
  return folded != nullptr ? At(listing, *folded) : Lookup{};
}

// A folder found is mostly looked into next, as a rolling-stock folder is
// for its file: the lines of its listing that the lookup reads are asked for
// now, while the caller builds the name, rather than met one after the other.
FolderIndex::Lookup FolderIndex::At(Listing& listing, Slot& slot) {
  if (const Listing* child = slot.child) {
    BringIn(child);
    for (const Slot& few : child->fewSlots) BringIn(&few);
    BringIn(&child->entries);
  }
  return {slot.kind, &listing.entries[slot.index - 1], &slot.child};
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
