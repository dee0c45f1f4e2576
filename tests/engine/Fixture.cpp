// Test support: recording display, temporary installations, run harness.
#include "Fixture.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

#include "TextCodec.h"

namespace norwelt::test {

namespace fs = std::filesystem;

// Gives tests a display that records its calls, throwaway folders on the real disk, and a harness
// that runs the checker on them. Installation writes its files under a TempFolder, which deletes
// itself when destroyed. RunHarness joins the display, the native file system and a clock set from
// the caller's time into a CheckRun, whose report goes to a separate temporary folder. The report
// can be read back as raw bytes or decoded lines.
std::string U8(std::u16string_view text) { return Utf16ToUtf8(text); }
std::u16string U16(std::string_view utf8) { return Utf8ToUtf16(utf8); }

void RecordingDisplay::ShowStatus(std::u16string_view text) {
  Status = text;
  Calls.push_back("status");
}

void RecordingDisplay::ShowField(int n, std::u16string_view text) {
  Fields[n] = text;
  Calls.push_back("field");
}

void RecordingDisplay::Repaint() { Calls.push_back("repaint"); }
void RecordingDisplay::PumpEvents() { Calls.push_back("pump"); }

// The prompt is recorded before the answer is chosen. With no answer queued the reply is No, so a
// run never waits for a user.
Answer RecordingDisplay::AskYesNoCancel(std::u16string_view text) {
  Prompts.emplace_back(text);
  Calls.push_back("ask");
  if (Answers.empty()) return Answer::No;
  const Answer answer = Answers.front();
  Answers.pop_front();
  return answer;
}

TempFolder::TempFolder() {
  std::random_device random;
  for (;;) {
    path_ = fs::temp_directory_path() / ("norwelt-test-" + std::to_string(random()));
    // False means the name is already taken, so another number is tried.
    if (fs::create_directory(path_)) break;
  }
  // The temporary folder may be reached through a symbolic link; resolving it keeps later path
  // comparisons from differing.
  path_ = fs::canonical(path_);
}

// The error_code overloads keep file system errors from throwing out of the destructor, which
// would end the test program.
TempFolder::~TempFolder() {
  std::error_code ignored;
  // Permissions changed by a test must not keep the folder alive.
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    // A folder gets its owner's rights before the increment enters it, so one made unreadable can
    // still be listed.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

std::u16string TempFolder::Text() const { return path_.u16string(); }

Installation::Installation() { fs::create_directories(temp_.Path() / "TRAINS" / "TRAINSET"); }

std::u16string Installation::RouteFolder(const std::string& route) const {
  return (temp_.Path() / "ROUTES" / route).u16string();
}

fs::path Installation::At(const std::string& relative) const { return temp_.Path() / fs::u8path(relative); }

void Installation::WriteBytes(const std::string& relative, const std::string& bytes) {
  const fs::path path = At(relative);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The kind goes into the header: "P" gives "JINX0P0t______".
void Installation::WriteSimFile(const std::string& relative, const std::vector<std::string>& lines,
                                const std::string& kind) {
  std::u16string text = u"\uFEFF";
  text += U16("SIMISA@@@@@@@@@@JINX0" + kind + "0t______\r\n\r\n");
  for (const std::string& line : lines) {
    text += U16(line);
    text += u"\r\n";
  }
  std::string bytes;
  // Writes the low byte first whatever the machine: the leading U+FEFF becomes FF FE, the mark of
  // little-endian UTF-16.
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  WriteBytes(relative, bytes);
}

void Installation::MakeFolder(const std::string& relative) { fs::create_directories(At(relative)); }

// An empty file name makes the folder alone.
void Installation::AddStock(const std::string& folder, const std::string& file) {
  MakeFolder("TRAINS/TRAINSET/" + folder);
  if (!file.empty()) WriteSimFile("TRAINS/TRAINSET/" + folder + "/" + file, {"Wagon ( x )"}, "w");
}

// The time is local. tm counts years from 1900 and months from 0, so March 1999 is 99 and 2; -1
// lets mktime work out daylight saving.
void Installation::SetModified(const std::string& relative, const DateTime& t) {
  std::tm tm{};
  tm.tm_year = t.Year - 1900;
  tm.tm_mon = t.Month - 1;
  tm.tm_mday = t.Day;
  tm.tm_hour = t.Hour;
  tm.tm_min = t.Minute;
  tm.tm_sec = t.Second;
  tm.tm_isdst = -1;
  const auto system = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  fs::last_write_time(At(relative), std::chrono::file_clock::from_sys(system));
}

RunHarness::RunHarness(DateTime now) : files_(MakeNativeFileSystem()), clock_(now) {
  run_ = std::make_unique<CheckRun>(Display, PlatformServices{*files_, clock_, formats_},
                                    (reportFolder_.Path() / "Norwelt.log.wri").u16string());
}

fs::path RunHarness::ReportPath() const { return reportFolder_.Path() / "Norwelt.log.wri"; }

std::string RunHarness::ReportBytes() const { return ReadBytes(ReportPath()); }

// Only text closed by "\r\n" counts as a line: "A\r\n\r\nB" gives "A" and an empty line, without
// "B".
std::vector<std::string> RunHarness::ReportLines() const {
  const std::u16string text = DecodeWindows1252(ReportBytes());
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2) {
    lines.push_back(U8(std::u16string_view(text).substr(start, end - start)));
  }
  return lines;
}

// Binary mode keeps "\r\n" as it is on disk. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every line, the last included, ends in "\r\n", as ReportLines expects.
std::string ReportText(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += EncodeWindows1252(U16(line)) + "\r\n";
  return bytes;
}

}  // namespace norwelt::test
