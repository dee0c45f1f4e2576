// Test support: a display that records what the engine asks of it, and a
// builder that writes a small simulator installation into a temporary
// folder the way the simulator writes its files.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/Platform.h"
#include "engine/run/CheckDisplay.h"
#include "engine/run/CheckRun.h"
#include "engine/run/Report.h"

namespace norwelt::test {

// A kind as the tests' descriptions of findings name it.
std::string KindName(MissingKind kind);

// UTF-8 for readable failure messages and literals.
std::string U8(std::u16string_view text);
std::u16string U16(std::string_view utf8);
// The bytes of a text in UTF-16LE, without a byte-order mark.
std::string Utf16Le(std::u16string_view text);

class RecordingDisplay final : public CheckDisplay {
 public:
  void ShowStatus(const StatusView& view) override;
  void ShowField(Field field, std::u16string_view text) override;
  void Repaint() override;
  void PumpEvents() override;
  Answer AskYesNoCancel(std::u16string_view text) override;
  void BeginActivity(std::size_t number, std::size_t count) override;

  // The text a file field shows.
  const std::u16string& FieldText(Field field) const { return fields_.at(FieldIndex(field)); }

  // Answers given to the prompts in turn; No once they run out.
  std::deque<Answer> Answers;
  std::vector<std::u16string> Prompts;
  // "status", "repaint", "pump", "field", "ask", "activity", in the order called.
  std::vector<std::string> Calls;
  // The view's whole text at the last ShowStatus.
  std::u16string Status;
  // The view handed over at each ShowStatus, and its newest line then.
  std::vector<const StatusView*> Views;
  std::vector<std::u16string> NewestLines;
  // BeginActivity's number and count, and the activity field at each call.
  std::vector<std::pair<std::size_t, std::size_t>> ActivitiesBegun;
  std::vector<std::u16string> ActivityFieldAtBegin;
  // Called at every PumpEvents with how many there were before.
  std::function<void(int)> OnPump;
  // The service and consist fields as they stood when each prompt was shown.
  std::vector<std::pair<std::u16string, std::u16string>> FieldsAtPrompt;

 private:
  std::array<std::u16string, FieldCount> fields_;
};

// A clock stopped at one moment.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(DateTime now) : now_(now) {}
  DateTime Now() override { return now_; }

 private:
  DateTime now_;
};

// A temporary folder, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::u16string Text() const;

 private:
  std::filesystem::path path_;
};

// What a case of a table makes on disk: the path made, or why this system
// cannot make it, which is the reason its test is skipped with.
struct Made {
  Made(std::filesystem::path made) : Path(std::move(made)) {}  // a path is what was made
  static Made Unable(std::string why);
  std::optional<std::filesystem::path> Path;
  std::string Unmade;
};
// A symbolic link or a hard link at `link` to `target` (Wine makes no
// symbolic link), a FIFO (none on Windows), or a device that must exist.
Made SymbolicLink(const std::filesystem::path& link, const std::filesystem::path& target);
Made HardLink(const std::filesystem::path& link, const std::filesystem::path& target);
Made Fifo(const std::filesystem::path& path);
Made Device(const std::filesystem::path& device);

// A simulator installation: writes files under its root as the simulator
// does, UTF-16LE with a byte-order mark and the usual first line.
class Installation {
 public:
  Installation();
  const std::filesystem::path& Root() const { return temp_.Path(); }
  // The route folder ROUTES/<route>, as the route dialog would hand it over.
  std::u16string RouteFolder(const std::string& route = "DEMO") const;

  // Writes lines (UTF-8 here, UTF-16LE on disk) after the header line.
  void WriteSimFile(const std::string& relative, const std::vector<std::string>& lines,
                    const std::string& kind = "a");
  void WriteBytes(const std::string& relative, const std::string& bytes);
  void MakeFolder(const std::string& relative);
  // Creates the folder and the file of a rolling-stock item under
  // TRAINS/TRAINSET, a car that Open Rails loads whole: its shape beside it
  // and, for an engine (.eng), its Type and its cab in CABVIEW.
  void AddStock(const std::string& folder, const std::string& file);
  void SetModified(const std::string& relative, const DateTime& time);
  static void SetModifiedAt(const std::filesystem::path& path, const DateTime& time);
  std::filesystem::path At(const std::string& relative) const;

 private:
  TempFolder temp_;
};

// The native file system with faults made to order, noting every path it
// is asked about.
class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}
  void BeginRun() override;
  std::optional<std::vector<std::u16string>> ListFiles(const std::u16string& folder) override;
  std::optional<std::vector<std::u16string>> ListFolders(const std::u16string& folder) override;
  std::optional<FolderNames> ReadFolder(const std::u16string& folder) override;
  void HeldListings(const std::u16string& folder, const HeldListing& visit) override;
  bool FolderExists(const std::u16string& path) override;
  bool FileExists(const std::u16string& path) override;
  std::optional<FileInfo> Info(const std::u16string& path) override;
  ReadStatus ReadAll(const std::u16string& path, std::string& bytes) override;
  RenameStatus RenameNoReplace(const std::u16string& from, const std::u16string& to) override;
  ReportWrite WriteReport(const std::u16string& path, std::string_view bytes, bool create) override;
  std::optional<PlaceIdentity> IdentityOf(const std::u16string& path) override;
  std::vector<PlaceIdentity> FoldersAbove(const std::u16string& path) override;

  // Files whose names end so cannot be read, as without read permission.
  std::vector<std::u16string> UnreadableEndings;
  // Folders that cannot be listed.
  std::vector<std::u16string> UnlistableFolders;
  // Listings come in reverse name order, as a system may give them in any.
  bool ListsBackwards = false;
  // Renames fail, as in a read-only folder.
  bool RenamesFail = false;
  // The report cannot be written, as on a full disk.
  bool ReportFails = false;
  // Only so many writes of the report succeed; below zero, any number.
  int ReportWritesLeft = -1;
  // After so many writes of the report, what stands at its name is no
  // file of its own, as when a link has taken its place; below zero, never.
  int ReportWritesBeforeRefusal = -1;
  // Reading a file throws, as the program itself might fail; or only below this folder.
  bool ReadsThrow = false;
  std::u16string ReadsThrowUnder;
  // Every path asked about, the report's aside; held listings are no question.
  std::vector<std::u16string> Paths;
  // Every file read, in the order read.
  std::vector<std::u16string> Reads;

 private:
  FileSystem& inner_;
};

// What a window under test runs with: the native file system, French
// formats, a fixed clock, and its report in a temporary folder.
class WindowServices {
 public:
  WindowServices() : files_(MakeNativeFileSystem()), clock_(DateTime{2002, 10, 26, 16, 20, 13}) {}
  PlatformServices Services() { return {*files_, clock_, formats_}; }
  std::filesystem::path ReportPath() const { return reportFolder_.Path() / "Norwelt.log.wri"; }

 private:
  std::unique_ptr<FileSystem> files_;
  FixedClock clock_;
  FrenchFormats formats_;
  TempFolder reportFolder_;
};

// A run over an installation with French formats, a fixed clock and the
// report in its own temporary folder.
class RunHarness {
 public:
  explicit RunHarness(DateTime now = DateTime{2002, 10, 26, 16, 20, 13});
  CheckRun& Run() { return *run_; }
  // From now on the run goes through faults made to order.
  FaultyFileSystem& WithFaults();
  RecordingDisplay Display;
  std::string ReportBytes() const;
  // The report decoded, one entry per line (without CR LF).
  std::vector<std::string> ReportLines() const;
  std::filesystem::path ReportPath() const;

 private:
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<FaultyFileSystem> faulty_;
  FixedClock clock_;
  FrenchFormats formats_;
  TempFolder reportFolder_;
  std::unique_ptr<CheckRun> run_;
};

// Makes the file that long, the new part a hole that takes no room on disk.
void SetFileSize(const std::filesystem::path& path, std::uint64_t size);

// The bytes of a file, or empty.
std::string ReadBytes(const std::filesystem::path& path);
// Lines joined with CR LF after each, in Windows-1252.
std::string ReportText(const std::vector<std::string>& lines);

}  // namespace norwelt::test

namespace norwelt::test {

// The activity Morning.act of route DEMO: a path, a player service and a
// traffic service whose consists hold one engine and one wagon, and one
// loose engine and one loose wagon; every file present, all dated
// 26/10/2002 16:20:13.
void WriteMorningRoute(Installation& install);

// The lines of a run over an activity folder, before its activities.
std::vector<std::string> OpeningLines(const std::u16string& routeFolder);
// The summary lines of a run with these six counts.
std::vector<std::string> SummaryLines(int activities, int paths, int services, int consists, int engines,
                                      int wagons);
std::vector<std::string> HeaderLines();
std::string Bar(char c);

// The lines of the run's first activity between its file line and its
// closing " " (both left out).
std::vector<std::string> FirstActivityBody(const std::vector<std::string>& report);

}  // namespace norwelt::test
