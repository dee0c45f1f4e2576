// The platform layer for Linux and other POSIX systems. The simulator's
// folders come from Windows, where letter case does not matter, so every
// path component is matched without regard to case here; folder listings
// are read once per run and kept, since a run tests thousands of names in
// the same few folders.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <locale>
#include <sstream>
#include <unordered_map>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "Names.h"
#include "Platform.h"
#include "TextCodec.h"

namespace norwelt {

bool IsPathSeparator(char16_t c) { return c == u'/'; }

std::string EncodeAnsi(std::u16string_view text) { return EncodeWindows1252(text); }
void AppendAnsi(std::u16string_view text, std::string& out) { AppendWindows1252(text, out); }
std::u16string DecodeAnsi(std::string_view bytes) { return DecodeWindows1252(bytes); }

namespace {

enum class Kind : std::uint8_t { Missing, File, Folder, Other };

Kind KindOf(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return Kind::File;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  return Kind::Other;
}

Kind KindAt(const std::string& native) {
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return Kind::Missing;
  return KindOf(st);
}

DateTime ToLocal(std::time_t time) {
  std::tm tm{};
  localtime_r(&time, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string JoinNative(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  if (folder != "/") path.append(folder);
  path.push_back('/');
  path.append(name);
  return path;
}

// FNV-1a over the name folded to lower case: equal for names that differ
// only in letter case.
std::uint32_t FoldHash(std::u16string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char16_t c : name) {
    hash = (hash ^ FoldCase(c)) * 16777619u;
  }
  return hash;
}

bool FoldEqual(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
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

struct Listing;

struct Entry {
  Kind kind = Kind::Other;
  // A folder's own listing, once it has been needed; in a folder that can
  // be read, its slot holds it instead.
  Listing* child = nullptr;
  std::u16string name;
  std::string native;  // the name as the system spells it
};

// A lookup meets a thousand rolling-stock folders in no order, so it finds
// each name in one cache line: the slot holds the hash, what the name is,
// the listing of a folder, and the name itself when it is short, as most
// names are.
constexpr std::size_t InlineName = 22;
constexpr std::uint8_t LongName = 0xFF;

struct alignas(64) Slot {
  std::uint32_t hash = 0;
  std::uint32_t index = 0;  // the entry's index + 1; 0 marks a free slot
  Listing* child = nullptr;
  Kind kind = Kind::Other;
  std::uint8_t size = 0;  // the name's length when it is held here, otherwise LongName
  char16_t name[InlineName] = {};
};

// One folder as read at the start of its first use in a run.
struct Listing {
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
  // In a folder that cannot be read: the names asked for, found or not by stat.
  std::unordered_map<std::u16string, Entry> probed;
};

// A name found in a listing. The entry is only read by those who need more
// than the kind.
struct Found {
  Kind kind = Kind::Missing;
  Entry* entry = nullptr;
  Listing** child = nullptr;  // where the listing of a folder is kept
};

class PosixFileSystem final : public FileSystem {
 public:
  void BeginRun() override {
    infos_.clear();
    listings_.clear();
    byPath_.clear();
    root_ = nullptr;
    recent_ = {};
  }

  std::optional<std::vector<std::u16string>> ListFiles(const std::u16string& folder) override {
    const Listing* listing = FolderListing(folder);
    if (listing == nullptr || !listing->listed) return std::nullopt;
    std::vector<std::u16string> names;
    for (const Entry& e : listing->entries) {
      if (e.kind == Kind::File) names.push_back(e.name);
    }
    return names;
  }

  bool FolderExists(const std::u16string& path) override { return FolderListing(path) != nullptr; }
  bool FileExists(const std::u16string& path) override { return Resolve(path).kind == Kind::File; }

  std::optional<FileInfo> Info(const std::u16string& path) override {
    const Resolved r = Resolve(path);
    if (r.kind != Kind::File) return std::nullopt;
    // A run describes the same consists and services for many activities:
    // each file's size and date are read once, like the listings.
    if (r.entry != nullptr) {
      if (const auto known = infos_.find(r.entry); known != infos_.end()) return known->second;
    }
    struct stat st {};
    if (::stat(r.Native().c_str(), &st) != 0) return std::nullopt;
    const FileInfo info{ToLocal(st.st_mtime), static_cast<std::uint64_t>(st.st_size)};
    if (r.entry != nullptr) infos_.emplace(r.entry, info);
    return info;
  }

  ReadStatus ReadAll(const std::u16string& path, std::string& bytes) override {
    bytes.clear();
    const Resolved r = Resolve(path);
    if (r.kind == Kind::Missing) return ReadStatus::Missing;
    if (r.kind != Kind::File) return ReadStatus::Unreadable;
    const int fd = ::open(r.Native().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    bool failed = false;
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        failed = true;
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (failed) {
      bytes.clear();
      return ReadStatus::Unreadable;
    }
    return ReadStatus::Ok;
  }

  RenameStatus RenameNoReplace(const std::u16string& from, const std::u16string& to) override {
    const Resolved source = Resolve(from);
    if (source.kind != Kind::File) return RenameStatus::Failed;
    const std::size_t cut = to.rfind(u'/');
    if (cut == std::u16string::npos) return RenameStatus::Failed;
    Listing* folder = FolderListing(cut == 0 ? std::u16string_view(u"/") : std::u16string_view(to).substr(0, cut));
    if (folder == nullptr) return RenameStatus::Failed;
    const std::string target = JoinNative(folder->native, Utf16ToUtf8(std::u16string_view(to).substr(cut + 1)));
    const RenameStatus status = RenameNative(source.Native(), target);
    if (status == RenameStatus::Done) {
      // Both folders have changed under their listings.
      Reload(*source.folder);
      if (folder != source.folder) Reload(*folder);
    }
    return status;
  }

  bool WriteReport(const std::u16string& path, std::string_view bytes, bool create) override {
    if (path != reportPath_) {
      reportPath_ = path;
      reportNative_ = Utf16ToUtf8(path);
    }
    // One open, write and close: no stream buffer to set up for one line.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (create ? O_TRUNC : O_APPEND);
    const int fd = ::open(reportNative_.c_str(), flags, 0666);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    return written == bytes.size() && closed;
  }

 private:
  // A path as found: its folder's listing and its entry there, or for a
  // path that no listing holds, its native spelling.
  struct Resolved {
    Kind kind = Kind::Missing;
    Listing* folder = nullptr;
    const Entry* entry = nullptr;
    std::string native;
    std::string Native() const {
      if (entry != nullptr) return JoinNative(folder->native, entry->native);
      return native;
    }
  };

  static RenameStatus RenameNative(const std::string& from, const std::string& to) {
#ifdef __linux__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
      return RenameStatus::Done;
    }
    if (errno == EEXIST) return RenameStatus::TargetExists;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return RenameStatus::Failed;
#endif
    // No atomic no-replace rename on this file system: a hard link fails
    // when the target exists, and only then is the old name removed.
    if (::link(from.c_str(), to.c_str()) != 0) {
      return errno == EEXIST ? RenameStatus::TargetExists : RenameStatus::Failed;
    }
    if (::unlink(from.c_str()) != 0) {
      ::unlink(to.c_str());
      return RenameStatus::Failed;
    }
    return RenameStatus::Done;
  }

  // A new listing for the folder at native; it stays until the run ends.
  Listing* NewListing(std::string native) {
    listings_.push_back(std::make_unique<Listing>());
    Listing* listing = listings_.back().get();
    listing->native = std::move(native);
    Read(*listing);
    return listing;
  }

  static void Read(Listing& listing) {
    listing.listed = false;
    listing.entries.clear();
    listing.manySlots.clear();
    listing.fewSlots = {};
    listing.slots = listing.fewSlots.data();
    listing.mask = listing.fewSlots.size() - 1;
    listing.probed.clear();
    DIR* dir = ::opendir(listing.native.c_str());
    if (dir == nullptr) return;
    listing.listed = true;
    while (const dirent* d = ::readdir(dir)) {
      const std::string_view name = d->d_name;
      if (name == "." || name == "..") continue;
      Entry entry;
      entry.name = Utf8ToUtf16(name);
      entry.native = name;
      if (d->d_type == DT_REG) {
        entry.kind = Kind::File;
      } else if (d->d_type == DT_DIR) {
        entry.kind = Kind::Folder;
      } else {
        struct stat st {};
        if (::fstatat(::dirfd(dir), d->d_name, &st, 0) == 0) entry.kind = KindOf(st);
      }
      listing.entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    // Larger folders half full at most; small ones in one slot more than they have names.
    const std::size_t count = listing.entries.size();
    std::size_t size = 2;
    while (size < (count <= 8 ? count + 1 : count * 2)) size *= 2;
    if (size > listing.fewSlots.size()) {
      listing.manySlots.assign(size, {});
      listing.slots = listing.manySlots.data();
    }
    listing.mask = size - 1;
    const std::size_t mask = listing.mask;
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& entry = listing.entries[i];
      const std::uint32_t hash = FoldHash(entry.name);
      std::size_t at = hash & mask;
      while (listing.slots[at].index != 0) at = (at + 1) & mask;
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
    }
  }

  // The folder has changed: read again in place, so that whatever points
  // at this listing sees the new one.
  void Reload(Listing& listing) {
    // Its entries are made anew: what was known by them goes.
    infos_.clear();
    Read(listing);
    recent_ = {};
    byPath_.clear();
  }

  // An exact match first, otherwise the first name equal ignoring case, in name order.
  static Found Find(Listing& listing, std::u16string_view leaf) {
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
    return folded != nullptr ? At(listing, *folded) : Found{};
  }

  static Found At(Listing& listing, Slot& slot) { return {slot.kind, &listing.entries[slot.index - 1], &slot.child}; }

  // A folder that may be entered but not read: the exact name, by stat.
  static Found Probe(Listing& listing, std::u16string_view leaf) {
    const std::u16string key(leaf);
    auto found = listing.probed.find(key);
    if (found == listing.probed.end()) {
      Entry entry;
      entry.name = key;
      entry.native = Utf16ToUtf8(leaf);
      entry.kind = KindAt(JoinNative(listing.native, entry.native));
      found = listing.probed.emplace(key, std::move(entry)).first;
    }
    Entry& entry = found->second;
    if (entry.kind == Kind::Missing) return {};
    return {entry.kind, &entry, &entry.child};
  }

  // The listing of the folder at path, or nullptr when there is no such folder.
  Listing* FolderListing(std::u16string_view path) {
    // A run asks about the same few folders over and over: TRAINSET, a
    // rolling-stock folder in it, then that folder again, and the
    // consists' and services' folders.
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

  Listing* FolderListingUncached(std::u16string_view path) {
    if (path.empty()) return nullptr;
    if (path == u"/") {
      if (root_ == nullptr) root_ = NewListing("/");
      return root_;
    }
    const std::size_t cut = path.rfind(u'/');
    if (cut == std::u16string_view::npos || IsSpecialLeaf(path.substr(cut + 1))) return FolderByStat(path);
    const std::u16string_view parentPath = cut == 0 ? std::u16string_view(u"/") : path.substr(0, cut);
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

  Listing* Child(Listing* parent, std::u16string_view leaf) {
    if (parent == nullptr) return nullptr;
    const Found found = Find(*parent, leaf);
    if (found.kind != Kind::Folder) return nullptr;
    if (*found.child == nullptr) *found.child = NewListing(JoinNative(parent->native, found.entry->native));
    return *found.child;
  }

  // A relative path, or one ending in ".", ".." or a separator: taken as
  // it stands, in its own letter case.
  Listing* FolderByStat(std::u16string_view path) {
    const std::u16string key(path);
    if (const auto known = byPath_.find(key); known != byPath_.end()) return known->second;
    const std::string native = NativeOf(path);
    Listing* listing = KindAt(native) == Kind::Folder ? NewListing(native) : nullptr;
    byPath_.emplace(key, listing);
    return listing;
  }

  // The native spelling of a path that no listing holds: each folder as
  // found, the rest as given.
  std::string NativeOf(std::u16string_view path) {
    const std::size_t cut = path.rfind(u'/');
    if (cut == std::u16string_view::npos) return Utf16ToUtf8(path);
    const std::u16string_view parentPath = cut == 0 ? std::u16string_view(u"/") : path.substr(0, cut);
    const Listing* parent = FolderListing(parentPath);
    const std::string leaf = Utf16ToUtf8(path.substr(cut + 1));
    return parent != nullptr ? JoinNative(parent->native, leaf) : JoinNative(NativeOf(parentPath), leaf);
  }

  Resolved Resolve(std::u16string_view path) {
    Resolved r;
    if (path.empty()) return r;
    if (path == u"/") return {Kind::Folder, nullptr, nullptr, std::string(1, '/')};
    const std::size_t cut = path.rfind(u'/');
    if (cut == std::u16string_view::npos || IsSpecialLeaf(path.substr(cut + 1))) {
      r.native = NativeOf(path);
      r.kind = KindAt(r.native);
      return r;
    }
    Listing* folder = FolderListing(cut == 0 ? std::u16string_view(u"/") : path.substr(0, cut));
    if (folder == nullptr) return r;
    const Found found = Find(*folder, path.substr(cut + 1));
    if (found.kind == Kind::Missing) return r;
    r.kind = found.kind;
    r.folder = folder;
    r.entry = found.entry;
    return r;
  }

  struct Recent {
    std::u16string path;
    Listing* listing = nullptr;
    std::uint64_t used = 0;  // 0: empty
  };

  std::vector<std::unique_ptr<Listing>> listings_;
  // The size and date of files already described in this run.
  std::unordered_map<const Entry*, FileInfo> infos_;
  Listing* root_ = nullptr;
  // Folders found by walking up their path, so that each is walked once.
  std::unordered_map<std::u16string, Listing*> byPath_;
  std::array<Recent, 4> recent_{};
  std::uint64_t clock_ = 0;
  // The report's path as given, and as the system takes it.
  std::u16string reportPath_;
  std::string reportNative_;
};

class SystemClock final : public Clock {
 public:
  DateTime Now() override { return ToLocal(std::time(nullptr)); }
};

// The user's locale through the C++ library: %x and %X.
class UserFormats final : public DateFormats {
 public:
  UserFormats() {
    try {
      locale_ = std::locale("");
    } catch (const std::runtime_error&) {
      locale_ = std::locale::classic();
    }
  }
  std::u16string ShortDate(const DateTime& t) const override { return Format(t, "%x"); }
  std::u16string Time(const DateTime& t) const override { return Format(t, "%X"); }

 private:
  std::u16string Format(const DateTime& t, const char* pattern) const {
    std::tm tm{};
    tm.tm_year = t.Year - 1900;
    tm.tm_mon = t.Month - 1;
    tm.tm_mday = t.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    std::ostringstream out;
    out.imbue(locale_);
    const auto& facet = std::use_facet<std::time_put<char>>(locale_);
    const std::string_view p = pattern;
    facet.put(std::ostreambuf_iterator<char>(out), out, ' ', &tm, p.data(), p.data() + p.size());
    const std::string bytes = out.str();
    return IsValidUtf8(bytes) ? Utf8ToUtf16(bytes) : DecodeAnsi(bytes);
  }
  std::locale locale_;
};

}  // namespace

std::unique_ptr<FileSystem> MakeNativeFileSystem() { return std::make_unique<PosixFileSystem>(); }
std::unique_ptr<Clock> MakeSystemClock() { return std::make_unique<SystemClock>(); }
std::unique_ptr<DateFormats> MakeUserFormats() { return std::make_unique<UserFormats>(); }

}  // namespace norwelt
