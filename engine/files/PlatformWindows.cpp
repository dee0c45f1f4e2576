// The platform layer for Windows: wide-character file API, the system's
// ANSI code page and the user's date and time formats. Windows ignores
// letter case itself, so names are passed through as built.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
// After windows.h, which they need.
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <unordered_map>

#include "engine/files/Names.h"
#include "engine/files/Platform.h"
#include "engine/files/TextCodec.h"

namespace norwelt {

bool IsPathSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

namespace {

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
std::u16string Narrow16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

DateTime FromSystemTime(const SYSTEMTIME& st) {
  return DateTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

SYSTEMTIME ToSystemTime(const DateTime& t) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(t.Year);
  st.wMonth = static_cast<WORD>(t.Month);
  st.wDay = static_cast<WORD>(t.Day);
  st.wHour = static_cast<WORD>(t.Hour);
  st.wMinute = static_cast<WORD>(t.Minute);
  st.wSecond = static_cast<WORD>(t.Second);
  return st;
}

DWORD AttributesOf(const std::u16string& path) { return GetFileAttributesW(Wide(path).c_str()); }

// Opens the report to replace or to append to it. The report is a file of
// its own: a reparse point there (a symbolic link or a junction, which an
// unpacked archive may carry) is opened as itself and refused rather than
// followed, and so is a file with other names (a hard link), a pipe or a
// folder. A character device such as NUL is taken, as the user names one
// only on purpose. Nothing is emptied before the checks are made. `disk`
// tells whether it was a file on a disk, `refused` whether what stands
// there was refused as no file of its own.
HANDLE OpenReport(const std::u16string& path, bool create, bool& disk, bool& refused) {
  disk = false;
  refused = false;
  const DWORD access = (create ? GENERIC_WRITE : FILE_APPEND_DATA) | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
  const HANDLE file = CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    SetLastError(error);
    refused = attributes != INVALID_FILE_ATTRIBUTES &&
              (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0;
    return file;
  }
  bool usable = false;
  switch (GetFileType(file)) {
    case FILE_TYPE_CHAR:
      usable = true;
      break;
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION info{};
      usable = GetFileInformationByHandle(file, &info) &&
               (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
               info.nNumberOfLinks <= 1;
      refused = !usable;
      if (usable && create) usable = SetEndOfFile(file) != 0;
      disk = usable;
      break;
    }
    default:
      refused = true;
      break;
  }
  if (!usable) {
    CloseHandle(file);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

// A file or a folder opened to ask what it is, links followed; a folder
// needs the backup semantics.
HANDLE OpenToAsk(const std::wstring& path) {
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::optional<PlaceIdentity> IdentityOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
  return PlaceIdentity{info.dwVolumeSerialNumber,
                       (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<PlaceIdentity> IdentityAt(const std::wstring& path) {
  const HANDLE handle = OpenToAsk(path);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::optional<PlaceIdentity> identity = IdentityOfHandle(handle);
  CloseHandle(handle);
  return identity;
}

// The folder's path as the system resolves it (links and junctions
// followed, short names long, the drive a substituted one stands for), with
// its "\\?\" prefix, or nothing.
std::optional<std::wstring> FinalPath(const std::wstring& folder) {
  const HANDLE handle = OpenToAsk(folder);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) {
      CloseHandle(handle);
      return std::nullopt;
    }
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(n + 1);
  }
  CloseHandle(handle);
  return path;
}

// Where the root of a final path ends: after "\\?\C:\", or after the share
// of "\\?\UNC\server\share\".
std::size_t RootLength(const std::wstring& path) {
  const std::wstring_view unc = L"\\\\?\\UNC\\";
  if (path.starts_with(unc)) {
    const std::size_t server = path.find(L'\\', unc.size());
    const std::size_t share = server == std::wstring::npos ? server : path.find(L'\\', server + 1);
    return share == std::wstring::npos ? path.size() : share + 1;
  }
  const std::size_t colon = path.find(L':');
  return colon == std::wstring::npos ? path.size() : colon + 2;
}

// The files, and the folders without "." and "..", of a folder.
std::optional<FolderNames> ListBoth(const std::u16string& folder) {
  WIN32_FIND_DATAW data{};
  const HANDLE find = FindFirstFileW(Wide(JoinPath(folder, u"*")).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return FolderNames{};
    return std::nullopt;
  }
  FolderNames names;
  do {
    const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    (isFolder ? names.Folders : names.Files).push_back(Narrow16(data.cFileName));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

// The files, or the folders, of a folder.
std::optional<std::vector<std::u16string>> ListEntries(const std::u16string& folder, bool folders) {
  std::optional<FolderNames> names = ListBoth(folder);
  if (!names) return std::nullopt;
  return std::move(folders ? names->Folders : names->Files);
}

class WindowsFileSystem final : public FileSystem {
 public:
  void BeginRun() override {
    attributes_.clear();
    infos_.clear();
  }

  std::optional<std::vector<std::u16string>> ListFiles(const std::u16string& folder) override {
    return ListEntries(folder, false);
  }

  std::optional<std::vector<std::u16string>> ListFolders(const std::u16string& folder) override {
    return ListEntries(folder, true);
  }

  std::optional<FolderNames> ReadFolder(const std::u16string& folder) override { return ListBoth(folder); }

  // Listings are read afresh each time, so none is held.
  void HeldListings(const std::u16string&, const HeldListing&) override {}

  bool FolderExists(const std::u16string& path) override {
    const DWORD a = CachedAttributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  bool FileExists(const std::u16string& path) override {
    const DWORD a = CachedAttributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
  }

  // A run describes the same consists and services for many activities:
  // each file's size and date are read once per run, like its attributes.
  std::optional<FileInfo> Info(const std::u16string& path) override {
    const std::u16string key = FoldCase(path);
    if (const auto found = infos_.find(key); found != infos_.end()) return found->second;
    const std::optional<FileInfo> info = InfoOf(path);
    infos_.emplace(key, info);
    return info;
  }

  static std::optional<FileInfo> InfoOf(const std::u16string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
    FILETIME local{};
    SYSTEMTIME st{};
    if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &st)) {
      return std::nullopt;
    }
    const std::uint64_t size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return FileInfo{FromSystemTime(st), size};
  }

  ReadStatus ReadAll(const std::u16string& path, std::string& bytes) override {
    bytes.clear();
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadStatus::Missing
                                                                             : ReadStatus::Unreadable;
    }
    LARGE_INTEGER size{};
    bool failed = !GetFileSizeEx(file, &size) || static_cast<std::uint64_t>(size.QuadPart) > MaxTextFileBytes;
    if (!failed) bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    while (!failed) {
      DWORD read = 0;
      if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
        failed = true;
        break;
      }
      if (read == 0) break;
      // The size said nothing true, as for a file that grows while it is read.
      if (bytes.size() + read > MaxTextFileBytes) failed = true;
      if (!failed) bytes.append(buffer, read);
    }
    CloseHandle(file);
    if (failed) {
      bytes.clear();
      return ReadStatus::Unreadable;
    }
    return ReadStatus::Ok;
  }

  RenameStatus RenameNoReplace(const std::u16string& from, const std::u16string& to) override {
    // Without MOVEFILE_REPLACE_EXISTING the call fails when the target exists.
    if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), 0)) {
      // Only the two names have changed: what the run knows of the others stays.
      for (const std::u16string* changed : {&from, &to}) {
        const std::u16string key = FoldCase(*changed);
        attributes_.erase(key);
        infos_.erase(key);
      }
      return RenameStatus::Done;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return RenameStatus::TargetExists;
    if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) return RenameStatus::Denied;
    return RenameStatus::Failed;
  }

  ReportWrite WriteReport(const std::u16string& path, std::string_view bytes, bool create) override {
    if (path != reportPath_) {
      reportPath_ = path;
      reportOnDisk_ = false;
    }
    // A line appended to the file on a disk the checks found is one open, of
    // a reparse point as itself, without the checks again: a report takes a
    // line per message, and an archive cannot have changed it since.
    bool refused = false;
    const HANDLE file = create || !reportOnDisk_
                            ? OpenReport(path, create, reportOnDisk_, refused)
                            : CreateFileW(Wide(path).c_str(), FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ, nullptr,
                                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      if (refused) return ReportWrite::NotOwnFile;
      switch (GetLastError()) {
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_INVALID_NAME:
          return ReportWrite::NoFolder;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
          return ReportWrite::Denied;
        default:
          return ReportWrite::Failed;
      }
    }
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    const BOOL closed = CloseHandle(file);
    return ok && closed && written == bytes.size();
  }

  std::optional<PlaceIdentity> IdentityOf(const std::u16string& path) override { return IdentityAt(Wide(path)); }

  std::vector<PlaceIdentity> FoldersAbove(const std::u16string& path) override {
    std::vector<PlaceIdentity> identities;
    const std::size_t cut = path.find_last_of(u"\\/");
    std::optional<std::wstring> folder = FinalPath(cut == std::u16string::npos ? std::wstring(L".")
                                                                                : Wide(path.substr(0, cut == 2 && path[1] == u':' ? 3 : cut)));
    if (!folder) return identities;
    const std::size_t root = RootLength(*folder);
    for (std::wstring at = *folder;;) {
      const std::optional<PlaceIdentity> identity = IdentityAt(at);
      if (!identity) break;
      identities.push_back(*identity);
      if (at.size() <= root) break;
      const std::size_t up = at.find_last_of(L'\\', at.size() - 2);
      if (up == std::wstring::npos || up + 1 < root) break;
      at.resize(up + 1 == root ? root : up);
    }
    return identities;
  }

 private:
  DWORD CachedAttributes(const std::u16string& path) {
    const std::u16string key = FoldCase(path);
    const auto found = attributes_.find(key);
    if (found != attributes_.end()) return found->second;
    const DWORD a = AttributesOf(path);
    attributes_.emplace(key, a);
    return a;
  }

  // The report's path, and whether it was a file on a disk when it was last checked.
  std::u16string reportPath_;
  bool reportOnDisk_ = false;
  // Letter case does not matter to Windows, so neither does it to the cache.
  std::unordered_map<std::u16string, DWORD> attributes_;
  std::unordered_map<std::u16string, std::optional<FileInfo>> infos_;
};

class SystemClock final : public Clock {
 public:
  DateTime Now() override {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return FromSystemTime(st);
  }
};

class UserFormats final : public DateFormats {
 public:
  std::u16string ShortDate(const DateTime& t) const override {
    const SYSTEMTIME st = ToSystemTime(t);
    wchar_t buffer[128];
    const int n = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 128, nullptr);
    return n > 0 ? Narrow16(std::wstring_view(buffer, static_cast<std::size_t>(n - 1))) : std::u16string();
  }
  std::u16string Time(const DateTime& t) const override {
    const SYSTEMTIME st = ToSystemTime(t);
    wchar_t buffer[128];
    const int n = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, nullptr, buffer, 128);
    return n > 0 ? Narrow16(std::wstring_view(buffer, static_cast<std::size_t>(n - 1))) : std::u16string();
  }
};

}  // namespace

std::u16string AbsolutePath(std::u16string_view path) {
  const std::wstring wide = Wide(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n == 0) return std::u16string(path);
    if (n < full.size()) {
      full.resize(n);
      break;
    }
    full.resize(n + 1);
  }
  // A separator at its end, but for a drive's or a share's root.
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/') && full[full.size() - 2] != L':') {
    full.pop_back();
  }
  return Narrow16(full);
}

std::vector<std::string> ProgramArguments(int, char*[]) {
  std::vector<std::string> args;
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) args.push_back(Utf16ToUtf8(Narrow16(wide[i])));
    LocalFree(wide);
  }
  return args;
}

namespace {

// The console behind the stream, or nothing.
HANDLE ConsoleOf(std::FILE* stream) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : INVALID_HANDLE_VALUE;
}

}  // namespace

bool IsTerminal(std::FILE* stream) { return ConsoleOf(stream) != INVALID_HANDLE_VALUE; }

ConsoleWrite WriteToConsole(std::FILE* stream, std::u16string_view text) {
  const HANDLE console = ConsoleOf(stream);
  if (console == INVALID_HANDLE_VALUE) return ConsoleWrite::NoConsole;
  const std::wstring wide = Wide(text);
  DWORD written = 0;
  return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) ? ConsoleWrite::Written
                                                                                                : ConsoleWrite::Failed;
}

bool PathTooLong(std::u16string_view path) {
  // Windows' file systems take names of 255 characters at most, and say of
  // a longer one no more than that it is not there.
  std::size_t name = 0;
  for (const char16_t c : path) {
    name = IsPathSeparator(c) ? 0 : name + 1;
    if (name > 255) return true;
  }
  return GetFileAttributesW(Wide(path).c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILENAME_EXCED_RANGE;
}

std::string EncodeAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  const std::wstring wide = Wide(text);
  const int length = static_cast<int>(wide.size());
  // Without best fit, a character the code page lacks becomes "?" rather than a look-alike.
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0, "?", nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, out.data(), n, "?", nullptr);
  return out;
}

void AppendAnsi(std::u16string_view text, std::string& out) { out += EncodeAnsi(text); }

std::u16string DecodeAnsi(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int length = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, out.data(), n);
  return Narrow16(out);
}

std::unique_ptr<FileSystem> MakeNativeFileSystem() { return std::make_unique<WindowsFileSystem>(); }
std::unique_ptr<Clock> MakeSystemClock() { return std::make_unique<SystemClock>(); }
std::unique_ptr<DateFormats> MakeUserFormats() { return std::make_unique<UserFormats>(); }

std::vector<std::string> UserLanguages() {
  std::vector<std::string> languages;
  ULONG count = 0;
  ULONG size = 0;
  if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
    std::wstring names(size, L'\0');
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
      // Names ended by NULs, the list by one more.
      for (std::size_t start = 0; start < names.size() && names[start] != L'\0';) {
        const std::size_t end = names.find(L'\0', start);
        languages.push_back(Utf16ToUtf8(Narrow16(std::wstring_view(names).substr(start, end - start))));
        start = end + 1;
      }
    }
  }
  if (languages.empty()) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) > 0) {
      languages.push_back(Utf16ToUtf8(Narrow16(name)));
    }
  }
  return languages;
}

}  // namespace norwelt
