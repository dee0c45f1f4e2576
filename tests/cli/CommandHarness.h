// What the tests of norwelt-check share: outputs held in memory, the
// command run in this process with French formats and a fixed clock, a
// copy of the demo installation, and the program itself run as a CI job
// runs it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>
#include <regex>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "cli/CheckCommand.h"
#include "engine/files/TextCodec.h"
#include "tests/support/Fixture.h"

namespace norwelt::clitest {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

inline const fs::path Samples = NORWELT_SAMPLES_DIR;

class TextOutput final : public cli::Output {
 public:
  explicit TextOutput(bool terminal = false) : terminal_(terminal) {}
  void Write(std::u16string_view text) override { Text += text; }
  bool IsTerminal() const override { return terminal_; }
  bool Flush() override { return !Full; }
  // As a full disk behind a redirection.
  bool Full = false;
  Lines LinesOf() const {
    Lines lines;
    const std::string all = test::U8(Text);
    for (std::size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(all.substr(start, end - start));
    }
    return lines;
  }
  std::u16string Text;

 private:
  bool terminal_;
};

inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

inline bool Has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

// A copy of the demo installation, its files dated as the committed report says.
class DemoCopy {
 public:
  DemoCopy() {
    fs::copy(Samples / "MSTS", temp_.Path() / "MSTS", fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(temp_.Path())) {
      if (entry.is_regular_file()) test::Installation::SetModifiedAt(entry.path(), {2002, 10, 26, 16, 20, 13});
    }
  }
  fs::path Route() const { return temp_.Path() / "MSTS" / "ROUTES" / "NORDLAND"; }
  fs::path Report() const { return temp_.Path() / "report.wri"; }
  std::set<std::string> Activities() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Route() / "ACTIVITIES")) {
      if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    }
    return names;
  }
  // The report with this machine's route folder as the committed one has
  // it, and the simulator's folder (the cars' part's heading) as @ROOT@.
  std::string ReportAsCommitted() const {
    std::string report = Replace(test::ReadBytes(Report()), EncodeWindows1252(Route().u16string()), "@ROUTE@");
    report = Replace(report, "@ROUTE@\\", "@ROUTE@/");
    report = Replace(report, "@ROUTE@/ACTIVITIES\\OpenRails", "@ROUTE@/ACTIVITIES/OpenRails");
    return Replace(report, EncodeWindows1252((temp_.Path() / "MSTS").u16string()), "@ROOT@");
  }

 private:
  test::TempFolder temp_;
};

// Every document a test has the command write is kept, named after the
// test, for the test that checks each against its schema
// (validate-documents.py): the JSON on standard output, and the files that
// --junit and --sarif name.
inline void KeepDocument(const std::string& extension, const std::string& bytes) {
  static int kept = 0;
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test == nullptr ? std::string("outside") : std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':') c = '_';
  }
  const fs::path folder = fs::u8path(NORWELT_DOCUMENTS_DIR);
  fs::create_directories(folder);
  std::ofstream(folder / (name + "-" + std::to_string(++kept) + "." + extension), std::ios::binary) << bytes;
}

// The files that --junit and --sarif name, as they are before a run: only
// what the run wrote is kept after it.
using Written = std::vector<std::tuple<std::string, fs::path, std::optional<std::string>>>;

inline Written FilesNamed(const std::vector<std::string>& args) {
  Written files;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    for (const auto& [option, extension] : {std::pair<const char*, const char*>{"--junit", "xml"}, {"--sarif", "sarif"}}) {
      if (args[i] != option) continue;
      const fs::path file = fs::u8path(args[i + 1]);
      std::error_code error;
      files.emplace_back(extension, file,
                         fs::is_regular_file(file, error) ? std::optional<std::string>(test::ReadBytes(file)) : std::nullopt);
    }
  }
  return files;
}

inline void KeepDocuments(const std::vector<std::string>& args, const std::u16string& out, const Written& before) {
  if (!out.empty() && std::find(args.begin(), args.end(), "--json") != args.end()) KeepDocument("json", test::U8(out));
  for (const auto& [extension, file, bytes] : before) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) continue;
    const std::string now = test::ReadBytes(file);
    if (!bytes || *bytes != now) KeepDocument(extension, now);
  }
}

// The command in this process, with French formats and a fixed clock.
struct Command {
  explicit Command(bool outTerminal = false, bool errTerminal = false) : out(outTerminal), err(errTerminal) {}
  int Run(std::vector<std::string> args, bool throwing = false, int reportWrites = -1) {
    const auto native = MakeNativeFileSystem();
    test::FaultyFileSystem files(*native);
    files.ReadsThrow = throwing;
    files.ReadsThrowUnder = ReadsThrowUnder;
    files.UnlistableFolders = Unlistable;
    files.ReportWritesLeft = reportWrites;
    test::FixedClock clock({2002, 10, 26, 16, 20, 13});
    FrenchFormats formats;
    const Written before = FilesNamed(args);
    const int status = cli::RunCheckCommand(args, {files, clock, formats}, out, err, Languages);
    KeepDocuments(args, out.Text, before);
    return status;
  }
  // The user's languages, most wanted first, as the system would give them.
  std::vector<std::string> Languages;
  // Faults made to order: reads that throw below a folder, folders that cannot be listed.
  std::u16string ReadsThrowUnder;
  std::vector<std::u16string> Unlistable;
  TextOutput out;
  TextOutput err;
};

inline std::string Arg(const fs::path& path) { return test::U8(path.u16string()); }

// Runs the program with its output in a file, as a CI job would; the exit
// status. It speaks French (--lang fr) whatever the language of the machine
// the tests run on (under Wine, the C locale makes it English), unless
// `systemLanguage` leaves it the machine's.
inline int RunProgram(std::vector<std::string> args, const fs::path& output, bool systemLanguage = false) {
  const Written before = FilesNamed(args);
  if (!systemLanguage) args.insert(args.begin(), {"--lang", "fr"});
  std::string command = std::string("\"") + NORWELT_CHECK_PROGRAM + "\"";
  for (const std::string& arg : args) command += " \"" + arg + "\"";
  command += " > \"" + test::U8(output.u16string()) + "\" 2>&1";
#ifdef _WIN32
  // cmd takes the outer quotes off a line that starts with one.
  const int status = std::system(("\"" + command + "\"").c_str());
#else
  const int system = std::system(command.c_str());
  const int status = WIFEXITED(system) ? WEXITSTATUS(system) : -1;
#endif
  // Standard output is mixed with standard error there: the files alone are kept.
  KeepDocuments(args, {}, before);
  return status;
}

// Dates and times in the user's formats, which the program uses, stand as @DATE@.
inline std::string WithoutDates(const std::string& report) {
  std::string text = std::regex_replace(report, std::regex("Norwelt\\.wri [^\r]*"), "Norwelt.wri @DATE@");
  return std::regex_replace(text, std::regex(" - [^\r]* - ([0-9]+ octets)"), " - @DATE@ - $1");
}

}  // namespace norwelt::clitest
