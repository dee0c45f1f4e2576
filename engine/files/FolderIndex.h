// Finds the files and folders of paths built by the engine the way Windows
// would: every component without regard to letter case, an exact match
// first; a name unzipped in Windows-1252 bytes under the letters Windows
// shows for them; a name asked for with dots or spaces at its end without
// them, as Windows drops those. It works through each folder's own listing, read once from a
// FolderReader and kept until Clear, since a run tests thousands of names
// in the same few folders; the reader is the only part that touches the
// system, so the index can be tried on folders held in memory.
//
// Paths are separated by "/". Names go between text and the system's bytes
// without loss (NameToText, TextToName), so two names that differ only in
// bytes that are not UTF-8 stay two names.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/files/Platform.h"

namespace norwelt {

enum class EntryKind : std::uint8_t { Missing, File, Folder, Other };

struct FolderEntry {
  std::string native;  // the name as the system spells it
  EntryKind kind = EntryKind::Other;
};

class FolderReader {
 public:
  virtual ~FolderReader() = default;
  // The entries of a folder, without "." and "..", in any order; false when
  // the folder cannot be listed (it may still be entered).
  virtual bool List(const std::string& folder, std::vector<FolderEntry>& entries) = 0;
  // What lies at a path, for the names of a folder that cannot be listed.
  virtual EntryKind KindAt(const std::string& path) = 0;
};

class FolderIndex {
  struct Listing;
  struct Entry;

 public:
  explicit FolderIndex(FolderReader& reader);
  ~FolderIndex();
  FolderIndex(const FolderIndex&) = delete;
  FolderIndex& operator=(const FolderIndex&) = delete;

  // Forgets every listing: the next lookups read the folders again.
  void Clear();

  // A path as found: its folder's listing and its entry there, or, for a
  // path that no listing holds (relative, or ending in "." or ".."), its
  // spelling for the system. It stays valid until its folder changes
  // (Renamed, Clear).
  class Found {
   public:
    EntryKind Kind() const { return kind_; }
    // The path as the system takes it.
    std::string Native() const;
    // Where the file's size and date are kept once read, or nullptr.
    std::optional<FileInfo>* Info() const;

   private:
    friend class FolderIndex;
    EntryKind kind_ = EntryKind::Missing;
    const Listing* folder_ = nullptr;
    Entry* entry_ = nullptr;
    std::string native_;
  };

  Found Find(std::u16string_view path);
  bool IsFolder(std::u16string_view path) { return FolderListing(path) != nullptr; }
  // The names of the files of a folder that can be listed, in name order
  // (NameLess, the order in which names equal ignoring case are matched).
  std::optional<std::vector<std::u16string>> Files(std::u16string_view folder);
  // The same for the folders of a folder.
  std::optional<std::vector<std::u16string>> Folders(std::u16string_view folder);
  // The folders of a folder whose listings are held, each with its files
  // and folders; nothing is read but the folder's own listing.
  void VisitListed(std::u16string_view folder, const FileSystem::HeldListing& visit);
  // The files and folders of a folder, in name order, from its listing when
  // it is held, otherwise read from the system and kept nowhere: the
  // folders above it are found through the listings held, and nothing that
  // is not held is read but the folder itself.
  std::optional<FolderNames> ReadOnce(std::u16string_view folder);
  // The system's spelling of a path to create: its folder as found, its
  // last name as given. Nothing when the folder does not exist.
  std::optional<std::string> NativeTarget(std::u16string_view path);
  // A file was renamed from one path to the other: the listings of their
  // folders change in place, the old name's entry out and the new one in,
  // without reading the folders again; what was found below them stays valid.
  void Renamed(std::u16string_view from, std::u16string_view to);

 private:
  struct Slot;
  // A name found in a listing; the entry is only read by those who need
  // more than the kind.
  struct Lookup {
    EntryKind kind = EntryKind::Missing;
    Entry* entry = nullptr;
    Listing** child = nullptr;  // where the listing of a folder is kept
  };

  std::optional<std::vector<std::u16string>> NamesOf(std::u16string_view folder, EntryKind kind);
  Listing* NewListing(std::string native);
  void Read(Listing& listing);
  static void Index(Listing& listing);
  static void Place(Listing& listing, std::uint32_t index);
  static Slot* SlotOf(Listing& listing, std::uint32_t index, bool shown);
  void Remove(Listing& listing, std::u16string_view leaf);
  void Add(Listing& listing, std::u16string_view leaf);
  Lookup FindIn(Listing& listing, std::u16string_view leaf);
  static Lookup Match(Listing& listing, std::u16string_view leaf);
  static Lookup At(Listing& listing, Slot& slot);
  Lookup Probe(Listing& listing, std::u16string_view leaf);
  Listing* FolderListing(std::u16string_view path);
  Listing* FolderListingUncached(std::u16string_view path);
  Listing* Child(Listing* parent, std::u16string_view leaf);
  Listing* FolderByStat(std::u16string_view path);
  std::string NativeOf(std::u16string_view path);
  Listing* Held(std::u16string_view path);
  std::string NativeOnce(std::u16string_view path);

  struct Recent {
    std::u16string path;
    Listing* listing = nullptr;
    std::uint64_t used = 0;  // 0: empty
  };

  FolderReader& reader_;
  std::vector<std::unique_ptr<Listing>> listings_;
  Listing* root_ = nullptr;
  // Folders found by walking up their path, so that each is walked once.
  std::unordered_map<std::u16string, Listing*> byPath_;
  // A run asks about the same few folders over and over: TRAINSET, a
  // rolling-stock folder in it, then that folder again, and the consists'
  // and services' folders.
  std::array<Recent, 4> recent_{};
  std::uint64_t clock_ = 0;
  std::vector<FolderEntry> scratch_;
};

}  // namespace norwelt
