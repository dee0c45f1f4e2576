// Test support: recording display, temporary installations, run harness.
#include "tests/support/Fixture.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <chrono>
#include <ctime>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/files/Names.h"
#include "engine/files/TextCodec.h"
#include "tests/support/ShapeBuilder.h"

namespace norwelt::test {

namespace fs = std::filesystem;

// Builds the surroundings of a check run and records what the run does with them. A test fills an
// Installation, a temporary folder laid out like the simulator's, and starts the CheckRun that
// RunHarness owns. The run then reports to RecordingDisplay and reads through the native file
// system, or through FaultyFileSystem, which logs paths and fails where told to. Afterwards the
// test compares ReportLines or ReportBytes with text put together by OpeningLines, SummaryLines
// and ReportText. WriteMorningRoute supplies a small route whose files refer to one another.
std::string KindName(MissingKind kind) {
  switch (kind) {
    case MissingKind::Path:
      return "path";
    case MissingKind::Service:
      return "service";
    case MissingKind::Consist:
      return "consist";
    case MissingKind::Engine:
      return "engine";
    case MissingKind::Wagon:
      break;
  }
  return "wagon";
}

std::string U8(std::u16string_view text) { return Utf16ToUtf8(text); }
std::u16string U16(std::string_view utf8) { return Utf8ToUtf16(utf8); }

// Writes the low byte first whatever the machine's own byte order, so U+FEFF becomes FF FE and
// U+00E9 becomes E9 00. A surrogate pair goes out as its two units, four bytes in all.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

void RecordingDisplay::ShowStatus(const StatusView& view) {
  Status = view.Text();
  // Views keeps only the address, which is good for telling whether the same view came again.
  // Follow it only while the caller's view is alive.
  Views.push_back(&view);
  NewestLines.emplace_back(view.Newest());
  Calls.push_back("status");
}

void RecordingDisplay::ShowField(Field field, std::u16string_view text) {
  // at() throws on an index outside the table instead of writing past it.
  fields_.at(FieldIndex(field)) = text;
  Calls.push_back("field");
}

void RecordingDisplay::BeginActivity(std::size_t number, std::size_t count) {
  ActivitiesBegun.emplace_back(number, count);
  // Notes the activity field as it stands at this moment, so a test can tell whether the field was
  // filled before or after the activity began.
  ActivityFieldAtBegin.push_back(FieldText(Field::Activity));
  Calls.push_back("activity");
}

void RecordingDisplay::Repaint() { Calls.push_back("repaint"); }
void RecordingDisplay::PumpEvents() {
  // The hook receives the number of pumps already finished: 0 on the first call, 1 on the second.
  // It runs before this pump is logged, so it sees Calls without it.
  if (OnPump) OnPump(static_cast<int>(std::count(Calls.begin(), Calls.end(), "pump")));
  Calls.push_back("pump");
}

Answer RecordingDisplay::AskYesNoCancel(std::u16string_view text) {
  Prompts.emplace_back(text);
  // Copies the two fields as they are when the question appears, since later ShowField calls
  // overwrite them.
  FieldsAtPrompt.emplace_back(FieldText(Field::Service), FieldText(Field::Consist));
  Calls.push_back("ask");
  // Once the prepared answers are used up, further questions get No, so a run with more prompts
  // than expected still ends.
  if (Answers.empty()) return Answer::No;
  const Answer answer = Answers.front();
  Answers.pop_front();
  return answer;
}

TempFolder::TempFolder() {
  std::random_device random;
  for (;;) {
    path_ = fs::temp_directory_path() / ("norwelt-test-" + std::to_string(random()));
    // create_directory gives false when the name is already taken, and another number is tried.
    // Other errors throw, so an unwritable temporary folder does not loop forever.
    if (fs::create_directory(path_)) break;
  }
  // Resolves symbolic links in the path, so that it matches the text the system gives for the same
  // folder. It needs an existing path and therefore comes after the creation.
  path_ = fs::canonical(path_);
}

TempFolder::~TempFolder() {
  // The calls below that take this code report errors through it instead of throwing, because an
  // exception leaving a destructor ends the program.
  std::error_code ignored;
  // Permissions changed by a test must not keep the folder alive.
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    // The iterator enters a subfolder only when it is advanced, after this line has given the
    // owner access to that subfolder. With the rights changed later, a locked folder could not be
    // walked.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

std::u16string TempFolder::Text() const { return path_.u16string(); }

// Makes the failed form of the result: Path is empty and Unmade says why. The constructor wants a
// path, so an empty one goes in and is reset at once.
Made Made::Unable(std::string why) {
  Made unmade{fs::path()};
  unmade.Path.reset();
  unmade.Unmade = std::move(why);
  return unmade;
}

// The link comes first here, while the library call takes the target first. A refusal, such as
// Windows without the needed privilege, becomes a reason and not an exception.
Made SymbolicLink(const fs::path& link, const fs::path& target) {
  std::error_code error;
  fs::create_symlink(target, link, error);
  if (error) return Made::Unable("this system makes no symbolic link (" + error.message() + ")");
  return link;
}

// Unlike a symbolic link, a hard link needs a target that exists and lies on the same volume.
Made HardLink(const fs::path& link, const fs::path& target) {
  std::error_code error;
  fs::create_hard_link(target, link, error);
  if (error) return Made::Unable("this system makes no hard link (" + error.message() + ")");
  return link;
}

Made Fifo(const fs::path& path) {
#ifdef _WIN32
  (void)path;
  return Made::Unable("Windows has no FIFO");
#else
  // Mode 0600 lets only the owner read and write. A plain open of a FIFO for reading waits until
  // some process opens it for writing.
  if (::mkfifo(path.c_str(), 0600) != 0) {
    return Made::Unable("this system makes no FIFO (" + std::error_code(errno, std::generic_category()).message() + ")");
  }
  return path;
#endif
}

// Creates nothing: it hands back a device the system already has, or the reason why the test
// cannot use it.
Made Device(const fs::path& device) {
  if (!fs::exists(device)) return Made::Unable("this system has no " + device.string());
  return device;
}

// The stock folder exists from the start, so an installation without any AddStock call still has
// an empty TRAINSET.
Installation::Installation() { fs::create_directories(temp_.Path() / "TRAINS" / "TRAINSET"); }

// Only forms the text of the path. The folder comes into being when a file is written below it or
// MakeFolder is called.
std::u16string Installation::RouteFolder(const std::string& route) const {
  return (temp_.Path() / "ROUTES" / route).u16string();
}

// u8path reads the name as UTF-8 on Windows too, where a plain narrow string would be taken in the
// system's code page.
fs::path Installation::At(const std::string& relative) const { return temp_.Path() / fs::u8path(relative); }

void Installation::WriteBytes(const std::string& relative, const std::string& bytes) {
  const fs::path path = At(relative);
  fs::create_directories(path.parent_path());
  // Binary mode keeps CR LF and UTF-16 bytes as given, and trunc replaces what an earlier call
  // wrote under the same name.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file becomes a byte order mark, the signature line, an empty line and then the given lines,
// ended by CR LF and stored as UTF-16 little endian. The kind goes inside the signature, so "D"
// gives "JINX0D0t".
void Installation::WriteSimFile(const std::string& relative, const std::vector<std::string>& lines,
                                const std::string& kind) {
  std::u16string text = u"\uFEFF";
  text += U16("SIMISA@@@@@@@@@@JINX0" + kind + "0t______\r\n\r\n");
  for (const std::string& line : lines) {
    text += U16(line);
    text += u"\r\n";
  }
  WriteBytes(relative, Utf16Le(text));
}

void Installation::MakeFolder(const std::string& relative) { fs::create_directories(At(relative)); }

// Adds an engine or wagon together with the files it names: Dash9.eng brings Dash9.s and
// CABVIEW/Dash9.cvf, and Boxcar1.wag brings Boxcar1.s. An empty file name makes just the folder.
void Installation::AddStock(const std::string& folder, const std::string& file) {
  const std::string at = "TRAINS/TRAINSET/" + folder + "/";
  MakeFolder(at);
  if (file.empty()) return;
  // Cuts at the last dot, so "Dash9.eng" gives "Dash9". Without a dot rfind returns npos and the
  // whole name is the stem.
  const std::string stem = file.substr(0, file.rfind('.'));
  std::vector<std::string> lines{"Wagon ( " + stem, "\tWagonShape ( \"" + stem + ".s\" )", ")"};
  WriteBytes(at + stem + ".s", TextShapeFile(ShapeDrawing({})));
  // Only the endings .eng and .ENG count; a mixed form such as .Eng is written as a wagon. The
  // size test demands at least one character before the ending.
  const bool engine = file.size() > 4 && (file.ends_with(".eng") || file.ends_with(".ENG"));
  if (engine) {
    // An engine file holds both blocks: the Wagon block with the shape comes first, and the Engine
    // block with the cab view is added after it.
    for (const std::string& line : std::vector<std::string>{"Engine ( " + stem, "\tType ( Diesel )", "\tCabView ( \"" + stem + ".cvf\" )", ")"}) {
      lines.push_back(line);
    }
    WriteSimFile(at + "CABVIEW/" + stem + ".cvf", {"Tr_CabViewFile ( Position ( 0 2 3 ) Direction ( 0 0 0 ) )"}, "c");
  }
  WriteSimFile(at + file, lines, engine ? "e" : "w");
}

void Installation::SetModified(const std::string& relative, const DateTime& t) { SetModifiedAt(At(relative), t); }

void Installation::SetModifiedAt(const fs::path& path, const DateTime& t) {
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so October 2002 is stored as 102 and 9.
  tm.tm_year = t.Year - 1900;
  tm.tm_mon = t.Month - 1;
  tm.tm_mday = t.Day;
  tm.tm_hour = t.Hour;
  tm.tm_min = t.Minute;
  tm.tm_sec = t.Second;
  // A negative value makes mktime find out itself whether summer time applied on that date. The
  // time is taken as local, so a reader that shows local time sees the same hour.
  tm.tm_isdst = -1;
  const auto system = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  // The file clock may count from another epoch than the system clock, hence the conversion.
  fs::last_write_time(path, std::chrono::file_clock::from_sys(system));
}

RunHarness::RunHarness(DateTime now) : files_(MakeNativeFileSystem()), clock_(now) {
  // The run is made in the body because it needs the file system and clock to exist first. The
  // report name must stay the same as in ReportPath, through which tests read the file back.
  run_ = std::make_unique<CheckRun>(Display, PlatformServices{*files_, clock_, formats_},
                                    (reportFolder_.Path() / "Norwelt.log.wri").u16string());
}

// Puts the faulty layer over the native file system and makes a fresh run on top of it. Whatever
// was set on the earlier run, such as its route, is lost, so call this before preparing the run.
// Display is shared and keeps its records.
FaultyFileSystem& RunHarness::WithFaults() {
  faulty_ = std::make_unique<FaultyFileSystem>(*files_);
  run_ = std::make_unique<CheckRun>(Display, PlatformServices{*faulty_, clock_, formats_}, ReportPath().u16string());
  return *faulty_;
}

void FaultyFileSystem::BeginRun() { inner_.BeginRun(); }

std::optional<std::vector<std::u16string>> FaultyFileSystem::ListFiles(const std::u16string& folder) {
  Paths.push_back(folder);
  // The folder must equal an entry exactly, including case and separators. The request is already
  // in Paths by then, so refused listings are logged too.
  if (std::find(UnlistableFolders.begin(), UnlistableFolders.end(), folder) != UnlistableFolders.end()) {
    return std::nullopt;
  }
  std::optional<std::vector<std::u16string>> names = inner_.ListFiles(folder);
  // Reversing the names shows whether a result depends on the order in which the system lists
  // them.
  if (names && ListsBackwards) std::reverse(names->begin(), names->end());
  return names;
}

std::optional<std::vector<std::u16string>> FaultyFileSystem::ListFolders(const std::u16string& folder) {
  Paths.push_back(folder);
  if (std::find(UnlistableFolders.begin(), UnlistableFolders.end(), folder) != UnlistableFolders.end()) {
    return std::nullopt;
  }
  return inner_.ListFolders(folder);
}

void FaultyFileSystem::HeldListings(const std::u16string& folder, const HeldListing& visit) {
  // Listings arrive here by bare name, so the name is joined to its parent to match the full paths
  // in UnlistableFolders.
  const auto listable = [&](const std::u16string& name) {
    return std::find(UnlistableFolders.begin(), UnlistableFolders.end(), JoinPath(folder, name)) ==
           UnlistableFolders.end();
  };
  // A name marked unlistable is refused before visit.Wanted is asked, so the visitor is not
  // consulted about it. This call adds nothing to Paths.
  inner_.HeldListings(folder, {[&](const std::u16string& name) { return listable(name) && visit.Wanted(name); },
                               [&](const std::u16string& name, FolderNames names) {
                                 if (ListsBackwards) {
                                   std::reverse(names.Files.begin(), names.Files.end());
                                   std::reverse(names.Folders.begin(), names.Folders.end());
                                 }
                                 visit.Take(name, std::move(names));
                               }});
}

std::optional<FolderNames> FaultyFileSystem::ReadFolder(const std::u16string& folder) {
  Paths.push_back(folder);
  if (std::find(UnlistableFolders.begin(), UnlistableFolders.end(), folder) != UnlistableFolders.end()) {
    return std::nullopt;
  }
  std::optional<FolderNames> names = inner_.ReadFolder(folder);
  // Files and folders are reversed separately, as in the held listings, so both ways of reading a
  // folder show the same order.
  if (names && ListsBackwards) {
    std::reverse(names->Files.begin(), names->Files.end());
    std::reverse(names->Folders.begin(), names->Folders.end());
  }
  return names;
}

bool FaultyFileSystem::FolderExists(const std::u16string& path) {
  Paths.push_back(path);
  return inner_.FolderExists(path);
}

bool FaultyFileSystem::FileExists(const std::u16string& path) {
  Paths.push_back(path);
  return inner_.FileExists(path);
}

std::optional<FileInfo> FaultyFileSystem::Info(const std::u16string& path) {
  Paths.push_back(path);
  return inner_.Info(path);
}

ReadStatus FaultyFileSystem::ReadAll(const std::u16string& path, std::string& bytes) {
  Paths.push_back(path);
  // Reads holds file contents asked for, while Paths mixes them with other requests. Both are
  // filled before a fault is applied, so a read that throws still counts.
  Reads.push_back(path);
  // Every string starts with an empty one, so without the empty() test an unset prefix would make
  // all reads throw.
  if (ReadsThrow || (!ReadsThrowUnder.empty() && path.starts_with(ReadsThrowUnder))) {
    // The message holds "é" as UTF-8 bytes, so it also tests how text beyond ASCII is carried from
    // an exception.
    throw std::runtime_error("plus de m\xC3\xA9moire");
  }
  for (const std::u16string& ending : UnreadableEndings) {
    // bytes is left untouched here. The ending is compared with case, so ".eng" does not match a
    // path in ".ENG".
    if (path.ends_with(ending)) return ReadStatus::Unreadable;
  }
  return inner_.ReadAll(path, bytes);
}

RenameStatus FaultyFileSystem::RenameNoReplace(const std::u16string& from, const std::u16string& to) {
  Paths.push_back(from);
  Paths.push_back(to);
  // Both paths are logged first, so a test can see which rename was tried although nothing on disk
  // changed.
  if (RenamesFail) return RenameStatus::Failed;
  return inner_.RenameNoReplace(from, to);
}

ReportWrite FaultyFileSystem::WriteReport(const std::u16string& path, std::string_view bytes, bool create) {
  // The two counters run down to 0 and stay there, while a negative value sets no limit. With
  // ReportWritesBeforeRefusal at 2, two calls pass and the third and later ones return NotOwnFile.
  if (ReportWritesBeforeRefusal == 0) return ReportWrite::NotOwnFile;
  if (ReportWritesBeforeRefusal > 0) --ReportWritesBeforeRefusal;
  // Checked after the refusal, so a write that fails here has still used up one of the calls
  // counted above. With ReportWritesLeft at 1, one write gets through and the next fails.
  if (ReportFails || ReportWritesLeft == 0) return false;
  if (ReportWritesLeft > 0) --ReportWritesLeft;
  return inner_.WriteReport(path, bytes, create);
}

std::optional<PlaceIdentity> FaultyFileSystem::IdentityOf(const std::u16string& path) {
  Paths.push_back(path);
  return inner_.IdentityOf(path);
}

std::vector<PlaceIdentity> FaultyFileSystem::FoldersAbove(const std::u16string& path) { return inner_.FoldersAbove(path); }

fs::path RunHarness::ReportPath() const { return reportFolder_.Path() / "Norwelt.log.wri"; }

std::string RunHarness::ReportBytes() const { return ReadBytes(ReportPath()); }

std::vector<std::string> RunHarness::ReportLines() const {
  const std::u16string text = DecodeWindows1252(ReportBytes());
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Steps over the two characters of CR LF after a line. "a", CR LF, "b", CR LF gives a and b;
  // text after the last CR LF is not returned, so an unfinished last line shows up only in
  // ReportBytes.
  for (std::size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2) {
    lines.push_back(U8(std::u16string_view(text).substr(start, end - start)));
  }
  return lines;
}

void SetFileSize(const fs::path& path, std::uint64_t size) {
#ifdef _WIN32
  // The C library's own resize stops at 2 GiB here.
  const HANDLE file = CreateFileW(path.wstring().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  // The chain stops at the first failure. The result is kept so that the handle can be closed
  // before the exception is thrown.
  const bool done = file != INVALID_HANDLE_VALUE && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!done) throw std::runtime_error("cannot resize " + path.string());
#else
  fs::resize_file(path, size);
#endif
}

// A file that cannot be opened gives an empty string, the same as an empty file, so check for
// existence separately where the difference matters.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The reverse of ReportLines: UTF-8 lines become Windows-1252 bytes with CR LF after the last line
// too. "é" shrinks from two bytes to one, so compare these bytes with ReportBytes.
std::string ReportText(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += EncodeWindows1252(U16(line)) + "\r\n";
  return bytes;
}

}  // namespace norwelt::test

namespace norwelt::test {

// The names must agree between files. The activity's PathID leads to Main.pat, its player service
// to Morning.srv and its traffic to Local.srv; those services name the consists Fret1 and "Fret
// 1", which use Dash9 and Boxcar1. Renaming one file means changing the references to it.
void WriteMorningRoute(Installation& install) {
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Morning.act",
                       {"Tr_Activity (", "\tSerial ( 1 )", "\tTr_Activity_Header (", "\t\tRouteID ( DEMO )",
                        "\t\tName ( \"Morning run\" )", "\t\tPathID ( Main )", "\t\tStartTime ( 8 0 0 )", "\t)",
                        "\tTr_Activity_File (", "\t\tPlayer_Service_Definition ( Morning",
                        "\t\t\tPlayer_Traffic_Definition ( 28800", "\t\t\t)", "\t\t)",
                        "\t\tTraffic_Definition ( \"Morning traffic\"",
                        "\t\t\tService_Definition ( Local 3600", "\t\t\t)", "\t\t)", "\t\tActivityObjects (",
                        "\t\t\tActivityObject (", "\t\t\t\tTrain_Config (", "\t\t\t\t\tTrainCfg ( \"Loose\"",
                        "\t\t\t\t\t\tEngine (", "\t\t\t\t\t\t\tUiD ( 0 )",
                        "\t\t\t\t\t\t\tEngineData ( Dash9 GE_Dash9 )", "\t\t\t\t\t\t)",
                        "\t\t\t\t\t\tWagon (", "\t\t\t\t\t\t\tWagonData ( Boxcar1 US_Boxcars )",
                        "\t\t\t\t\t\t\tUiD ( 1 )", "\t\t\t\t\t\t)", "\t\t\t\t\t)",
                        "\t\t\t\t)", "\t\t\t)", "\t\t)", "\t)", ")"});
  install.WriteSimFile("ROUTES/DEMO/PATHS/Main.pat",
                       {"Serial ( 1 )", "TrackPDPs (", ")", "TrackPath (", "\tTrPathName ( \"Main\" )",
                        "\tName ( \"Main line\" )", "\tTrPathStart ( \"Gare du Nord\" )",
                        "\tTrPathEnd ( \"Gare de Lyon\" )", ")"},
                       "P");
  install.WriteSimFile("ROUTES/DEMO/SERVICES/Morning.srv",
                       {"Service_Definition (", "\tSerial ( 1 )", "\tName ( \"Morning\" )",
                        "\tTrain_Config ( Fret1 )", "\tPathID ( Main )", ")"},
                       "s");
  install.WriteSimFile("ROUTES/DEMO/SERVICES/Local.srv",
                       {"Service_Definition (", "\tSerial ( 1 )", "\tName ( \"Local 1\" )",
                        "\tTrain_Config ( \"Fret 1\" )", "\tPathID ( Main )", ")"},
                       "s");
  const std::vector<std::string> consist = {
      "Train (", "\tTrainCfg ( \"Fret 1\"", "\t\tName ( \"Fret 1\" )", "\t\tSerial ( 1 )",
      "\t\tEngine (", "\t\t\tUiD ( 0 )", "\t\t\tEngineData ( Dash9 GE_Dash9 )", "\t\t)",
      "\t\tWagon (", "\t\t\tWagonData ( Boxcar1 US_Boxcars )", "\t\t\tUiD ( 1 )", "\t\t)", "\t)", ")"};
  // The same content is stored under two names, so that the bare form and the quoted form with a
  // space both find a file.
  install.WriteSimFile("TRAINS/CONSISTS/Fret1.con", consist, "D");
  install.WriteSimFile("TRAINS/CONSISTS/Fret 1.con", consist, "D");
  install.AddStock("GE_Dash9", "Dash9.eng");
  install.AddStock("US_Boxcars", "Boxcar1.wag");
  // Gives the route and consist files one fixed date, so text derived from it is the same on any
  // day. Stock files keep the time at which they were written.
  for (const char* file : {"ROUTES/DEMO/ACTIVITIES/Morning.act", "ROUTES/DEMO/PATHS/Main.pat",
                           "ROUTES/DEMO/SERVICES/Morning.srv", "ROUTES/DEMO/SERVICES/Local.srv",
                           "TRAINS/CONSISTS/Fret1.con", "TRAINS/CONSISTS/Fret 1.con"}) {
    install.SetModified(file, {2002, 10, 26, 16, 20, 13});
  }
}

std::string Bar(char c) { return std::string(70, c); }

// The first line holds a fixed date and time, so it matches only a run whose clock stands at 26
// October 2002, 16:20:13. The blank-looking entries are one space, not empty strings.
std::vector<std::string> HeaderLines() {
  return {"Norwelt.wri 26/10/2002 16:20:13", " ", "créé par Norwelt.exe", "créé par Ambrevoix",
          "ambrevoix@example.org", "http://www.example.org/norwelt/", " "};
}

// Gives 13 lines: the 7 of the header, then the route and its ACTIVITIES folder with their titles
// and two bars. The folder must be spelled as the run received it, since the text is compared as
// it stands.
std::vector<std::string> OpeningLines(const std::u16string& routeFolder) {
  std::vector<std::string> lines = HeaderLines();
  const std::string route = U8(routeFolder);
  for (const std::string& line :
       {Bar('='), std::string("Controle des activités de l'itinéraire :"), route, Bar('='),
        std::string("Controle des activités du répertoire :"), U8(JoinPath(routeFolder, u"ACTIVITIES"))}) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> SummaryLines(int activities, int paths, int services, int consists, int engines,
                                      int wagons) {
  // Puts a space before the number, in addition to the one that ends the label, so a count of 3
  // reads ":  3" with two spaces.
  const auto n = [](int v) { return std::string(" ").append(std::to_string(v)); };
  return {Bar('='),
          "Nombre d'Activités controlées    : " + n(activities),
          "Nombre de Chemin controlés       : " + n(paths),
          "Nombre de Service controlés      : " + n(services),
          "Nombre de Rames controlées       : " + n(consists),
          "Nombre de Locomotives controlées : " + n(engines),
          "Nombre de Wagons controlés       : " + n(wagons),
          "Tous ces messages sont visibles dans le fichier Norwelt.wri"};
}

}  // namespace norwelt::test

namespace norwelt::test {

// Returns what lies between the first activity's name line and the next name line or bar of equals
// signs, leaving out both limits. For name, "x", " ", name the result is just "x". A report
// without activities gives an empty list.
std::vector<std::string> FirstActivityBody(const std::vector<std::string>& report) {
  std::vector<std::string> body;
  bool inside = false;
  for (const std::string& line : report) {
    if (line.starts_with("Nom du fichier de l'activité : ")) {
      if (inside) break;
      inside = true;
      continue;
    }
    // Bars count only once inside an activity, because the report's opening has such bars before
    // the first name line.
    if (inside && line == Bar('=')) break;
    if (inside) body.push_back(line);
  }
  // Drops a single spacer line at the end; a second one before it would stay in the result.
  if (!body.empty() && body.back() == " ") body.pop_back();
  return body;
}

}  // namespace norwelt::test
