// The platform layer: the only part of the engine that touches the operating
// system. Everything above it works on UTF-16 texts and paths joined with
// the native separator; the implementations live in PlatformPosix.cpp and
// PlatformWindows.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norwelt {

#ifdef _WIN32
inline constexpr char16_t NativeSeparator = u'\\';
#else
inline constexpr char16_t NativeSeparator = u'/';
#endif

// True for the characters that end a path component on this platform.
bool IsPathSeparator(char16_t c);

// A local calendar date and time, to the second.
struct DateTime {
  int Year = 0;
  int Month = 0;  // 1 to 12
  int Day = 0;    // 1 to 31
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  bool operator==(const DateTime&) const = default;
};

struct FileInfo {
  DateTime Modified;
  std::uint64_t Size = 0;
};

enum class ReadStatus { Ok, Missing, Unreadable };

// The simulator's text files hold a few megabytes at most. A larger file is
// not read, so that no input can exhaust memory: it counts as unreadable.
inline constexpr std::uint64_t MaxTextFileBytes = 16u << 20;

// Denied: the system refuses the change (no right to write in the folder,
// a read-only file system); Failed: any other reason.
// What became of a write to the report file.
struct ReportWrite {
  enum Outcome {
    Written,
    Failed,
    // What stands at the report's name is no file of its own (a symbolic
    // link, a FIFO, a folder, a file with other names): left alone.
    NotOwnFile,
    // The folder that should hold it is not there.
    NoFolder,
    // The system refuses it: no right to write there, a read-only medium.
    Denied,
  };
  // Written or Failed, for a file system that knows no more.
  ReportWrite(bool written) : What(written ? Written : Failed) {}
  ReportWrite(Outcome what) : What(what) {}
  explicit operator bool() const { return What == Written; }
  Outcome What;
};

enum class RenameStatus { Done, TargetExists, Denied, Failed };

// Where a file or folder lies as the file system tells it, not as a path
// spells it: two paths that lead to one file or folder, through links,
// mounts, short names or other letter case, give one identity (device and
// inode; on Windows the volume's serial number and the file's index).
struct PlaceIdentity {
  std::uint64_t Volume = 0;
  std::uint64_t Index = 0;
  bool operator==(const PlaceIdentity&) const = default;
};

// The names in one folder: its files, and its folders.
struct FolderNames {
  std::vector<std::u16string> Files;
  std::vector<std::u16string> Folders;
};

// The file system as the checks see it. Paths are built by the engine from
// the route folder; off Windows each component is matched without regard to
// letter case (an exact match first), and folder listings are cached until
// the next BeginRun.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Forgets every cached listing; called when a run starts.
  virtual void BeginRun() = 0;
  // Names of the files (not folders) of a folder, or nothing when the folder
  // does not exist or cannot be listed.
  virtual std::optional<std::vector<std::u16string>> ListFiles(const std::u16string& folder) = 0;
  // Names of the folders of a folder, the same way.
  virtual std::optional<std::vector<std::u16string>> ListFolders(const std::u16string& folder) = 0;
  // The names of a folder's files and folders, as ListFiles and
  // ListFolders give them, read for this call alone and never kept: for a
  // walk through many folders that nothing asks about again, whose
  // listings would otherwise stay for the run (one held is used as it
  // stands). Nothing when the folder does not exist or cannot be listed.
  virtual std::optional<FolderNames> ReadFolder(const std::u16string& folder) = 0;
  // For each folder of `folder` whose listing the file system holds for
  // this run and that Wanted accepts by its name, its name and the names of
  // its files and folders, without reading any folder; in no fixed order.
  // Off Windows that is every folder the run has looked into; on Windows,
  // which keeps no listings, none.
  struct HeldListing {
    std::function<bool(const std::u16string& name)> Wanted;
    std::function<void(const std::u16string& name, FolderNames names)> Take;
  };
  virtual void HeldListings(const std::u16string& folder, const HeldListing& visit) = 0;
  virtual bool FolderExists(const std::u16string& path) = 0;
  virtual bool FileExists(const std::u16string& path) = 0;
  virtual std::optional<FileInfo> Info(const std::u16string& path) = 0;
  // The whole file; Unreadable above MaxTextFileBytes.
  virtual ReadStatus ReadAll(const std::u16string& path, std::string& bytes) = 0;
  // Renames a file within its folder; never replaces an existing target.
  virtual RenameStatus RenameNoReplace(const std::u16string& from, const std::u16string& to) = 0;
  // Writes bytes to the report file: create (replacing any earlier file) or
  // append (creating the file when it has gone). Written, or why not.
  virtual ReportWrite WriteReport(const std::u16string& path, std::string_view bytes, bool create) = 0;
  // The identity of what a path names, found as the lookups find it (off
  // Windows each name matched as Windows would, dots and spaces at a name's
  // end dropped), links followed; nothing when nothing is there.
  virtual std::optional<PlaceIdentity> IdentityOf(const std::u16string& path) = 0;
  // Where a file written at `path` would land: the identities of the folder
  // that holds it and of every folder above it up to the root, nearest
  // first, the folder found as the lookups find it and every link on the
  // way followed. Empty when there is no such folder.
  virtual std::vector<PlaceIdentity> FoldersAbove(const std::u16string& path) = 0;
};

// A path the user gave, made absolute against the working folder, without
// "." or ".." and without a separator at its end (but for a root's own):
// what names it, not yet where it leads.
std::u16string AbsolutePath(std::u16string_view path);
// The system refuses the path as longer than it takes: a name of more than
// 255 units, or a whole path longer than the system's bound.
bool PathTooLong(std::u16string_view path);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
};

// Date and time as text, in some locale's short date and time formats.
class DateFormats {
 public:
  virtual ~DateFormats() = default;
  virtual std::u16string ShortDate(const DateTime& t) const = 0;
  virtual std::u16string Time(const DateTime& t) const = 0;
  // Short date, one space, time; the time is left out at exactly midnight.
  std::u16string GeneralDate(const DateTime& t) const;
};

// dd/MM/yyyy and HH:mm:ss, as on a French system.
class FrenchFormats final : public DateFormats {
 public:
  std::u16string ShortDate(const DateTime& t) const override;
  std::u16string Time(const DateTime& t) const override;
};

// The services of this machine.
std::unique_ptr<FileSystem> MakeNativeFileSystem();
std::unique_ptr<Clock> MakeSystemClock();
// The user's own formats; the classic ones when the user's locale is missing.
std::unique_ptr<DateFormats> MakeUserFormats();

// The 8-bit code page of the report: the system's ANSI code page on Windows,
// Windows-1252 elsewhere. Characters it lacks become "?".
std::string EncodeAnsi(std::u16string_view text);
// The same, appended to `out`.
void AppendAnsi(std::u16string_view text, std::string& out);
std::u16string DecodeAnsi(std::string_view bytes);

// The program's own command line and standard streams, for a program
// without a window (norwelt-check).
// Its arguments, its name left out: the system's bytes off Windows; on
// Windows UTF-8, from the wide command line, so that no name is bent to the
// ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);
// A person watches the stream: a terminal, or on Windows a console.
bool IsTerminal(std::FILE* stream);
// A Windows console takes text in its own characters: written there, or
// failed. Elsewhere, and for a stream that is no console, nothing is
// written: the stream takes bytes.
enum class ConsoleWrite { NoConsole, Written, Failed };
ConsoleWrite WriteToConsole(std::FILE* stream, std::u16string_view text);
// The languages the user wants messages in, most wanted first, as the
// system names them ("fr_FR.UTF-8", "en-GB"): off Windows those that
// LanguagesOfEnvironment reads from this process's environment, on Windows
// the user's interface languages.
std::vector<std::string> UserLanguages();

// What gettext reads in an environment, whether or not the system has the
// locales it names: the locale is the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty; before it come the entries of LANGUAGE (a
// list separated by ":"), unless the locale is "C" or "POSIX" or none is
// set. `variable` gives a variable's value, nothing when it is unset.
std::vector<std::string> LanguagesOfEnvironment(
    const std::function<std::optional<std::string>(const char* name)>& variable);

// The services a run works with; tests hand in their own.
struct PlatformServices {
  FileSystem& Files;
  Clock& TimeSource;
  DateFormats& Formats;
};

}  // namespace norwelt
