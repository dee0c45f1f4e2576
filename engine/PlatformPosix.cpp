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

#include "Names.h"
#include "Platform.h"
#include "TextCodec.h"

namespace norwelt {

bool IsPathSeparator(char16_t c) { return c == u'/'; }

std::string EncodeAnsi(std::u16string_view text) { return EncodeWindows1252(text); }
void AppendAnsi(std::u16string_view text, std::string& out) { AppendWindows1252(text, out); }
std::u16string DecodeAnsi(std::string_view bytes) { return DecodeWindows1252(bytes); }

namespace {

enum class Kind { Missing, File, Folder, Other };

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

std::string JoinNative(const std::string& folder, const std::string& name) {
  if (folder == "/") return "/" + name;
  return folder + "/" + name;
}

struct Entry {
  std::u16string name;
  std::string native;
  Kind kind = Kind::Other;
};

struct Listing {
  bool ok = false;
  std::vector<Entry> entries;  // in name order
  std::unordered_map<std::u16string, std::size_t> exact;
  std::unordered_map<std::u16string, std::size_t> folded;  // first in name order
};

struct Resolved {
  std::string native;
  Kind kind = Kind::Missing;
  // A folder's listing, once it has been read.
  mutable const Listing* listing = nullptr;
};

class PosixFileSystem final : public FileSystem {
 public:
  void BeginRun() override {
    listings_.clear();
    resolved_.clear();
    lastPath_.clear();
    last_ = nullptr;
  }

  std::optional<std::vector<std::u16string>> ListFiles(const std::u16string& folder) override {
    const Resolved& r = Resolve(folder);
    if (r.kind != Kind::Folder) return std::nullopt;
    const Listing& listing = ListingOf(r);
    if (!listing.ok) return std::nullopt;
    std::vector<std::u16string> names;
    for (const Entry& e : listing.entries) {
      if (e.kind == Kind::File) names.push_back(e.name);
    }
    return names;
  }

  bool FolderExists(const std::u16string& path) override { return Resolve(path).kind == Kind::Folder; }
  bool FileExists(const std::u16string& path) override { return LeafKind(path) == Kind::File; }

  std::optional<FileInfo> Info(const std::u16string& path) override {
    const Resolved& r = Resolve(path);
    if (r.kind != Kind::File) return std::nullopt;
    struct stat st {};
    if (::stat(r.native.c_str(), &st) != 0) return std::nullopt;
    return FileInfo{ToLocal(st.st_mtime), static_cast<std::uint64_t>(st.st_size)};
  }

  ReadStatus ReadAll(const std::u16string& path, std::string& bytes) override {
    bytes.clear();
    const Resolved& r = Resolve(path);
    if (r.kind == Kind::Missing) return ReadStatus::Missing;
    if (r.kind != Kind::File) return ReadStatus::Unreadable;
    const int fd = ::open(r.native.c_str(), O_RDONLY | O_CLOEXEC);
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
    // Copies: the rename clears the cache that holds them.
    const Resolved folder = Resolve(cut == 0 ? std::u16string(u"/") : to.substr(0, cut));
    if (folder.kind != Kind::Folder) return RenameStatus::Failed;
    const std::string target = JoinNative(folder.native, Utf16ToUtf8(to.substr(cut + 1)));
    const RenameStatus status = RenameNative(source.native, target);
    if (status == RenameStatus::Done) {
      // The folder has changed under the cache.
      listings_.erase(folder.native);
      resolved_.clear();
      lastPath_.clear();
      last_ = nullptr;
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

  const Listing& ListingOf(const std::string& native) {
    const auto found = listings_.find(native);
    if (found != listings_.end()) return found->second;
    Listing& listing = listings_[native];
    DIR* dir = ::opendir(native.c_str());
    if (dir == nullptr) return listing;
    listing.ok = true;
    while (const dirent* d = ::readdir(dir)) {
      const std::string name = d->d_name;
      if (name == "." || name == "..") continue;
      Entry entry{Utf8ToUtf16(name), name, Kind::Other};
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
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
      listing.exact.emplace(listing.entries[i].name, i);
      listing.folded.emplace(FoldCase(listing.entries[i].name), i);
    }
    return listing;
  }

  // The entry stays valid until the cache is cleared: the map's nodes do not move.
  const Resolved& Resolve(const std::u16string& path) {
    // The same folder is often asked for twice in a row: a rolling-stock
    // folder, then the file in it.
    if (last_ != nullptr && path == lastPath_) return *last_;
    const auto known = resolved_.find(path);
    Resolved* result = nullptr;
    if (known != resolved_.end()) {
      result = &known->second;
    } else {
      result = &resolved_.emplace(path, ResolveUncached(path)).first->second;
    }
    lastPath_ = path;
    last_ = result;
    return *result;
  }

  const Listing& ListingOf(const Resolved& folder) {
    if (folder.listing == nullptr) folder.listing = &ListingOf(folder.native);
    return *folder.listing;
  }

  // What a name is, found in its folder's listing without keeping the answer
  // for the whole path: a run asks about many files, once each.
  Kind LeafKind(const std::u16string& path) {
    const std::size_t cut = path.rfind(u'/');
    if (cut == std::u16string::npos || cut == 0 || cut + 1 == path.size()) return Resolve(path).kind;
    const std::u16string_view leaf = std::u16string_view(path).substr(cut + 1);
    if (leaf == u"." || leaf == u"..") return Resolve(path).kind;
    const Resolved& parent = Resolve(path.substr(0, cut));
    if (parent.kind != Kind::Folder) return Kind::Missing;
    const Listing& listing = ListingOf(parent);
    if (!listing.ok) return Resolve(path).kind;
    const Entry* entry = FindEntry(listing, std::u16string(leaf));
    return entry != nullptr ? entry->kind : Kind::Missing;
  }

  // An exact match first, otherwise the first name equal ignoring case.
  static const Entry* FindEntry(const Listing& listing, const std::u16string& leaf) {
    if (const auto exact = listing.exact.find(leaf); exact != listing.exact.end()) {
      return &listing.entries[exact->second];
    }
    if (const auto folded = listing.folded.find(FoldCase(leaf)); folded != listing.folded.end()) {
      return &listing.entries[folded->second];
    }
    return nullptr;
  }

  Resolved ResolveUncached(const std::u16string& path) {
    if (path.empty()) return {};
    if (path == u"/") return {"/", Kind::Folder};
    const std::size_t cut = path.rfind(u'/');
    if (cut == std::u16string::npos) {
      std::string native = Utf16ToUtf8(path);
      const Kind kind = KindAt(native);
      return {std::move(native), kind};
    }
    const Resolved& parent = Resolve(cut == 0 ? std::u16string(u"/") : path.substr(0, cut));
    const std::u16string leaf = path.substr(cut + 1);
    if (leaf.empty() || leaf == u"." || leaf == u"..") {
      std::string native = JoinNative(parent.native, Utf16ToUtf8(leaf));
      const Kind kind = parent.kind == Kind::Folder ? KindAt(native) : Kind::Missing;
      return {std::move(native), kind};
    }
    if (parent.kind != Kind::Folder) return {JoinNative(parent.native, Utf16ToUtf8(leaf)), Kind::Missing};
    const Listing& listing = ListingOf(parent);
    if (!listing.ok) {
      // A folder that may be entered but not listed: only the exact name can be found.
      std::string native = JoinNative(parent.native, Utf16ToUtf8(leaf));
      const Kind kind = KindAt(native);
      return {std::move(native), kind};
    }
    const Entry* entry = FindEntry(listing, leaf);
    if (entry == nullptr) return {JoinNative(parent.native, Utf16ToUtf8(leaf)), Kind::Missing};
    return {JoinNative(parent.native, entry->native), entry->kind};
  }

  std::unordered_map<std::string, Listing> listings_;
  std::unordered_map<std::u16string, Resolved> resolved_;
  std::u16string lastPath_;
  Resolved* last_ = nullptr;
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
