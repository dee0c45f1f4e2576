// The platform layer for Linux and other POSIX systems: the system calls of
// the file system, the clock and the user's date formats. The simulator's
// folders come from Windows, where letter case does not matter: names are
// found through the folder index, which matches them as Windows does.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <locale>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/files/FolderIndex.h"
#include "engine/files/Platform.h"
#include "engine/files/TextCodec.h"

namespace norwelt {

bool IsPathSeparator(char16_t c) { return c == u'/'; }

std::string EncodeAnsi(std::u16string_view text) { return EncodeWindows1252(text); }
void AppendAnsi(std::u16string_view text, std::string& out) { AppendWindows1252(text, out); }
std::u16string DecodeAnsi(std::string_view bytes) { return DecodeWindows1252(bytes); }

namespace {

EntryKind KindOf(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return EntryKind::File;
  if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
  return EntryKind::Other;
}

DateTime ToLocal(std::time_t time) {
  std::tm tm{};
  localtime_r(&time, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

class PosixFolderReader final : public FolderReader {
 public:
  bool List(const std::string& folder, std::vector<FolderEntry>& entries) override {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return false;
    while (const dirent* d = ::readdir(dir)) {
      const std::string_view name = d->d_name;
      if (name == "." || name == "..") continue;
      FolderEntry entry{std::string(name), EntryKind::Other};
      if (d->d_type == DT_REG) {
        entry.kind = EntryKind::File;
      } else if (d->d_type == DT_DIR) {
        entry.kind = EntryKind::Folder;
      } else {
        // A link, or a file system that does not say: ask about the name itself.
        struct stat st {};
        if (::fstatat(::dirfd(dir), d->d_name, &st, 0) == 0) entry.kind = KindOf(st);
      }
      entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return true;
  }

  EntryKind KindAt(const std::string& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return EntryKind::Missing;
    return KindOf(st);
  }
};

PlaceIdentity IdentityOfStat(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The folder's identity and those of every folder above it, nearest first:
// its path with every link resolved, then each parent of that path.
std::vector<PlaceIdentity> PhysicalFoldersFrom(const std::string& folder) {
  std::vector<PlaceIdentity> identities;
  char* real = ::realpath(folder.c_str(), nullptr);
  if (real == nullptr) return identities;
  std::string path = real;
  std::free(real);
  for (;;) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) break;
    identities.push_back(IdentityOfStat(st));
    const std::size_t cut = path.rfind('/');
    if (path == "/" || cut == std::string::npos) break;
    path.resize(cut == 0 ? 1 : cut);
  }
  return identities;
}

RenameStatus RenameError(int error) {
  if (error == EEXIST) return RenameStatus::TargetExists;
  if (error == EACCES || error == EPERM || error == EROFS) return RenameStatus::Denied;
  return RenameStatus::Failed;
}

RenameStatus RenameNative(const std::string& from, const std::string& to) {
#ifdef __linux__
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return RenameStatus::Done;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return RenameError(errno);
#endif
  // No atomic no-replace rename on this file system: a hard link fails
  // when the target exists, and only then is the old name removed. Where
  // hard links are not to be made, EPERM says so rather than a refusal.
  if (::link(from.c_str(), to.c_str()) != 0) return errno == EPERM ? RenameStatus::Failed : RenameError(errno);
  if (::unlink(from.c_str()) != 0) {
    ::unlink(to.c_str());
    return RenameStatus::Failed;
  }
  return RenameStatus::Done;
}

// Reads at most MaxTextFileBytes; a larger file is not read at all.
ReadStatus ReadBounded(int fd, std::string& bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return ReadStatus::Unreadable;
  if (st.st_size > static_cast<off_t>(MaxTextFileBytes)) return ReadStatus::Unreadable;
  if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return ReadStatus::Ok;
    if (n < 0) {
      if (errno == EINTR) continue;
      return ReadStatus::Unreadable;
    }
    // The size said nothing true, as for a file that grows while it is read.
    if (bytes.size() + static_cast<std::size_t>(n) > MaxTextFileBytes) return ReadStatus::Unreadable;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// Opens the report to replace or to append to it, or returns -1. The report
// is a file of its own: a symbolic link there is refused (an unpacked archive
// may carry one, and its target would be overwritten), and so is a file with
// other names (a hard link), a folder, a FIFO or a socket. A character device
// such as /dev/null is taken, as the user names one only on purpose; it is
// neither created nor emptied. The open never blocks, not even on a FIFO
// without a reader, and nothing is emptied before the checks are made.
// `regular` tells whether it was a regular file, `refused` whether what
// stands there was refused as no file of its own.
int OpenReport(const std::string& path, bool create, bool& regular, bool& refused) {
  regular = false;
  refused = false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (create ? 0 : O_APPEND),
                        0666);
  if (fd < 0) {
    // A link (not followed), a FIFO without a reader, a folder.
    refused = errno == ELOOP || errno == ENXIO || errno == EISDIR;
    return -1;
  }
  struct stat st {};
  bool usable = ::fstat(fd, &st) == 0;
  if (usable && S_ISREG(st.st_mode)) {
    refused = st.st_nlink != 1;
    usable = !refused && (!create || ::ftruncate(fd, 0) == 0);
    regular = usable;
  } else if (usable && S_ISCHR(st.st_mode)) {
    // A terminal written without blocking could refuse a line it would take a moment later.
    const int flags = ::fcntl(fd, F_GETFL);
    usable = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
  } else {
    usable = false;
    refused = true;
  }
  if (!usable) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The system calls of the file system; names are found through the folder index.
class PosixFileSystem final : public FileSystem {
 public:
  void BeginRun() override { index_.Clear(); }

  std::optional<std::vector<std::u16string>> ListFiles(const std::u16string& folder) override {
    return index_.Files(folder);
  }

  std::optional<std::vector<std::u16string>> ListFolders(const std::u16string& folder) override {
    return index_.Folders(folder);
  }

  std::optional<FolderNames> ReadFolder(const std::u16string& folder) override { return index_.ReadOnce(folder); }

  void HeldListings(const std::u16string& folder, const HeldListing& visit) override { index_.VisitListed(folder, visit); }

  bool FolderExists(const std::u16string& path) override { return index_.IsFolder(path); }
  bool FileExists(const std::u16string& path) override { return index_.Find(path).Kind() == EntryKind::File; }

  std::optional<FileInfo> Info(const std::u16string& path) override {
    const FolderIndex::Found found = index_.Find(path);
    if (found.Kind() != EntryKind::File) return std::nullopt;
    // A run describes the same consists and services for many activities:
    // each file's size and date are read once, like the listings.
    std::optional<FileInfo>* known = found.Info();
    if (known != nullptr && known->has_value()) return *known;
    struct stat st {};
    if (::stat(found.Native().c_str(), &st) != 0) return std::nullopt;
    const FileInfo info{ToLocal(st.st_mtime), static_cast<std::uint64_t>(st.st_size)};
    if (known != nullptr) *known = info;
    return info;
  }

  ReadStatus ReadAll(const std::u16string& path, std::string& bytes) override {
    bytes.clear();
    const FolderIndex::Found found = index_.Find(path);
    if (found.Kind() == EntryKind::Missing) return ReadStatus::Missing;
    if (found.Kind() != EntryKind::File) return ReadStatus::Unreadable;
    const int fd = ::open(found.Native().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    const ReadStatus status = ReadBounded(fd, bytes);
    ::close(fd);
    if (status != ReadStatus::Ok) bytes.clear();
    return status;
  }

  RenameStatus RenameNoReplace(const std::u16string& from, const std::u16string& to) override {
    const FolderIndex::Found source = index_.Find(from);
    if (source.Kind() != EntryKind::File) return RenameStatus::Failed;
    const std::optional<std::string> target = index_.NativeTarget(to);
    if (!target) return RenameStatus::Failed;
    // Windows refuses a name that is there in another letter case: so does
    // the run, as the listing shows it. The no-replace call itself is what
    // guards against a name that has come since.
    if (index_.Find(to).Kind() != EntryKind::Missing) return RenameStatus::TargetExists;
    const RenameStatus status = RenameNative(source.Native(), *target);
    if (status == RenameStatus::Done) index_.Renamed(from, to);
    return status;
  }

  ReportWrite WriteReport(const std::u16string& path, std::string_view bytes, bool create) override {
    if (path != reportPath_) {
      reportPath_ = path;
      reportNative_ = TextToName(path);
      reportRegular_ = false;
    }
    // A line appended to the regular file the checks found is one open, not
    // following a link and not blocking, without the checks again: a report
    // takes a line per message, and an archive cannot have changed it since.
    bool refused = false;
    const int fd = create || !reportRegular_
                       ? OpenReport(reportNative_, create, reportRegular_, refused)
                       : ::open(reportNative_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_APPEND,
                                0666);
    if (fd < 0) {
      if (refused || errno == ELOOP) return ReportWrite::NotOwnFile;
      if (errno == ENOENT || errno == ENOTDIR) return ReportWrite::NoFolder;
      if (errno == EACCES || errno == EPERM || errno == EROFS) return ReportWrite::Denied;
      return ReportWrite::Failed;
    }
    // One open, write and close: no stream buffer to set up for one line.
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

  std::optional<PlaceIdentity> IdentityOf(const std::u16string& path) override {
    const FolderIndex::Found found = index_.Find(path);
    if (found.Kind() == EntryKind::Missing) return std::nullopt;
    struct stat st {};
    if (::stat(found.Native().c_str(), &st) != 0) return std::nullopt;
    return IdentityOfStat(st);
  }

  std::vector<PlaceIdentity> FoldersAbove(const std::u16string& path) override {
    const std::size_t cut = path.rfind(u'/');
    const std::u16string folder = cut == std::u16string::npos ? u"." : cut == 0 ? u"/" : path.substr(0, cut);
    const FolderIndex::Found found = index_.Find(folder);
    if (found.Kind() != EntryKind::Folder) return {};
    return PhysicalFoldersFrom(found.Native());
  }

 private:
  PosixFolderReader reader_;
  FolderIndex index_{reader_};
  // The report's path as given, and as the system takes it.
  std::u16string reportPath_;
  std::string reportNative_;
  // The report was a regular file of its own when it was last checked.
  bool reportRegular_ = false;
};

}  // namespace

std::u16string AbsolutePath(std::u16string_view path) {
  std::u16string whole;
  if (!path.starts_with(u'/')) {
    char* here = ::getcwd(nullptr, 0);
    if (here != nullptr) {
      whole = NameToText(here);
      std::free(here);
    }
    whole.push_back(u'/');
  }
  whole.append(path);
  // Component by component: "." dropped, ".." taking the one before it off.
  std::vector<std::u16string_view> parts;
  const std::u16string_view all = whole;
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t end = std::min(all.find(u'/', start), all.size());
    const std::u16string_view part = all.substr(start, end - start);
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::u16string normal;
  for (const std::u16string_view part : parts) {
    normal.push_back(u'/');
    normal.append(part);
  }
  return normal.empty() ? std::u16string(u"/") : normal;
}

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

ConsoleWrite WriteToConsole(std::FILE*, std::u16string_view) { return ConsoleWrite::NoConsole; }

bool PathTooLong(std::u16string_view path) {
  struct stat st {};
  return ::stat(TextToName(path).c_str(), &st) != 0 && errno == ENAMETOOLONG;
}

namespace {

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

std::vector<std::string> UserLanguages() {
  return LanguagesOfEnvironment([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

}  // namespace norwelt
