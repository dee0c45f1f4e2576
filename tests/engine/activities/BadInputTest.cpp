// Runs over broken content and a hostile file system: each one ends with its
// summary, says what it met, and leaves every file of the installation as it
// was, apart from the renames asked for.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>

#include "engine/activities/Checks.h"
#include "engine/files/Names.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

namespace fs = std::filesystem;
using test::U16;
using test::U8;
using test::Utf16Le;
using Lines = std::vector<std::string>;

// The byte order mark of little-endian UTF-16. It goes in front of text made with Utf16Le.
const std::string Mark = "\xFF\xFE";
// Ends in a slash, so a file name can be added directly.
const std::string Activities = "ROUTES/DEMO/ACTIVITIES/";

// What a case may change before its run. It holds references to objects of the test body, so a
// set-up must not keep it beyond its own call.
struct Scene {
  test::Installation& install;
  test::FaultyFileSystem& files;
  test::RunHarness& harness;
};

struct BadInput {
  const char* name;
  std::function<void(Scene&)> setUp;
  Lines expected;  // in this order, other lines between them allowed
  // Pairs of old and new names, relative to the installation and with forward slashes, like the
  // keys of Snapshot. Left empty, the run must change no file.
  std::vector<std::pair<std::string, std::string>> renames = {};
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

// Each file's bytes; for a large file, its size and its first bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // A sorted map, so two snapshots compare equal whatever order the directory was walked in.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    // Forward slashes on all platforms, so that the names match those in the renames of a case.
    std::string& seen = files[fs::relative(entry.path(), root).generic_string()];
    // Files up to 1 MiB are held in full. Larger ones, among them the sparse file of 200
    // gigabytes, could not be read into memory here.
    if (entry.file_size() <= (1u << 20)) {
      seen = test::ReadBytes(entry.path());
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    seen.resize(1u << 16);
    in.read(seen.data(), static_cast<std::streamsize>(seen.size()));
    // The size is added to the first 64 KiB, so a large file cut short or extended still shows as
    // a change.
    seen += "... " + std::to_string(entry.file_size()) + " bytes";
  }
  return files;
}

class BadInputTable : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputTable, RunsToItsEndSaysWhatItMetAndLosesNothing) {
  test::Installation install;
  test::RunHarness harness;
  // The faults are put in place before the run, and a set-up switches on the ones it needs through
  // this reference.
  test::FaultyFileSystem& files = harness.WithFaults();
  install.MakeFolder("ROUTES/DEMO/ACTIVITIES");
  Scene scene{install, files, harness};
  // The set-up comes before the snapshot, so the files it writes belong to the starting state.
  // Taken earlier, the snapshot would show them as changes made by the run.
  GetParam().setUp(scene);
  std::map<std::string, std::string> expectedFiles = Snapshot(install.Root());
  for (const auto& [from, to] : GetParam().renames) {
    // Plays the rename on the snapshot: the same bytes under the new name, and the old name gone.
    // A rename that lost content, or left a copy behind, would differ.
    expectedFiles[to] = expectedFiles[from];
    expectedFiles.erase(from);
  }

  SetRouteFolder(harness.Run(), install.RouteFolder());
  CheckActivities(harness.Run());

  const Lines report = harness.ReportLines();
  // Calling back() on an empty report would be undefined, so the test stops here if there are no
  // lines.
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "Tous ces messages sont visibles dans le fichier Norwelt.wri");
  auto at = report.begin();
  for (const std::string& line : GetParam().expected) {
    at = std::find(at, report.end(), line);
    // Stops at the first line not found. The search resumes from the last match, so going on from
    // the end would report the later lines as missing as well.
    ASSERT_NE(at, report.end()) << "missing, or out of order: " << line;
  }
  EXPECT_EQ(Snapshot(install.Root()), expectedFiles);
}

// The date is the one that Dated sets, so this line fits only files that went through Dated or
// carry the same time otherwise.
std::string FileLine(const std::string& name, std::uintmax_t size) {
  return "Nom du fichier de l'activité : " + name + " - 26/10/2002 16:20:13 - " + std::to_string(size) + " octets";
}

// Must follow the last write or change of size, because either gives the file a new modification
// time.
void Dated(Scene& s, const std::string& relative) { s.install.SetModified(relative, {2002, 10, 26, 16, 20, 13}); }

// Writes the bytes as they are, with no mark or header added, so that a case controls the whole
// content. The date is set last.
void Raw(Scene& s, const std::string& name, const std::string& bytes) {
  s.install.WriteBytes(Activities + name, bytes);
  Dated(s, Activities + name);
}

// In OddLengthUtf16 the last byte is half a character and is shown as a question mark after P. In
// NoLineEnds the whole file is one line, and a value runs from the first opening parenthesis to
// the first closing one, so both tags give "Name ( x". A file that cannot be read is still counted
// as an activity.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTable,
    testing::Values(
        BadInput{"EmptyFile",
                 [](Scene& s) { Raw(s, "a.act", ""); },
                 {FileLine("a.act", 0), "Pas de Rames libres dans cette activité.", " "}},
        BadInput{"ZeroBytesNamedDotAct",
                 [](Scene& s) { Raw(s, ".act", ""); },
                 {FileLine(".act", 0), "Nombre d'Activités controlées    :  1"}},
        BadInput{"FolderNamedLikeAnActivity",
                 [](Scene& s) { s.install.MakeFolder(Activities + "x.act"); },
                 {"Nombre d'Activités controlées    :  0"}},
        BadInput{"CompressedFile",
                 [](Scene& s) { Raw(s, "a.act", Mark + Utf16Le(u"SIMISA@F") + std::string("\x10\x27\0\0\x78\x9C\xAB", 7)); },
                 {"ERREUR : Le fichier ne peut pas être lu : a.act", " ", "Nombre d'Activités controlées    :  1"}},
        BadInput{"BinarySubheader",
                 [](Scene& s) { Raw(s, "a.act", "SIMISA@@@@@@@@@@JINX0a1b______" + std::string("\x05\0\0\0Name", 8)); },
                 {"ERREUR : Le fichier ne peut pas être lu : a.act"}},
        // Sparse files: they take no room on disk, and must take none in memory.
        BadInput{"FileOf200Gigabytes",
                 [](Scene& s) {
                   // Starts with a readable Name line, so it is the size that makes the run refuse
                   // the file, not its beginning.
                   Raw(s, "a.act", Mark + Utf16Le(u"\tName ( x )\r\n"));
                   // The shift is done in 64 bits, since 200 times 2^30 is 214,748,364,800 and
                   // does not fit in 32.
                   test::SetFileSize(s.install.At(Activities + "a.act"), std::uint64_t{200} << 30);
                   // Raw has set the date already, but the change of size replaced it, and the
                   // expected file line contains it.
                   Dated(s, Activities + "a.act");
                 },
                 {FileLine("a.act", std::uintmax_t{200} << 30), "ERREUR : Le fichier ne peut pas être lu : a.act",
                  " ", "Nombre d'Activités controlées    :  1"}},
        BadInput{"FileOneByteAboveTheBound",
                 [](Scene& s) {
                   Raw(s, "a.act", Mark + Utf16Le(u"\tName ( x )\r\n"));
                   // The smallest size that is refused. The memory test further down uses files of
                   // exactly MaxTextFileBytes, which must still be read.
                   test::SetFileSize(s.install.At(Activities + "a.act"), MaxTextFileBytes + 1);
                   Dated(s, Activities + "a.act");
                 },
                 {"ERREUR : Le fichier ne peut pas être lu : a.act", " "}},
        BadInput{"OddLengthUtf16",
                 [](Scene& s) { Raw(s, "a.act", Mark + Utf16Le(u"\tName ( x )\r\n\tPathID ( P") + "!"); },
                 {"Nom complet de l'activité    :x", "Nom du chemin                :P?"}},
        BadInput{"LoneSurrogates",
                 [](Scene& s) {
                   // 0xD800 and 0xDC00 are the two halves of a surrogate pair. The b between them
                   // keeps them from forming one character, so each must come out as its own
                   // question mark.
                   const char16_t line[] = {u'N', u'a', u'm', u'e', u'(', u'a', 0xD800, u'b', 0xDC00, u')'};
                   // The length is given because the array has no terminating zero.
                   Raw(s, "a.act", Mark + Utf16Le(std::u16string_view(line, 10)));
                 },
                 {"Nom complet de l'activité    :a?b?"}},
        BadInput{"NoLineEnds",
                 [](Scene& s) { Raw(s, "a.act", Mark + Utf16Le(u"Tr_Activity ( Name ( x ) PathID ( P ) )")); },
                 {"Nom complet de l'activité    :Name ( x", "Nom du chemin                :Name ( x"}},
        BadInput{"LineOfSeveralMegabytes",
                 [](Scene& s) {
                   // Three million characters make a line of 6 MB in UTF-16. The Name line after
                   // it must still be found.
                   Raw(s, "a.act", Mark + Utf16Le(u"\tDescription ( " + std::u16string(3'000'000, u'a') + u" )\r\n\tName ( x )"));
                 },
                 {"Nom complet de l'activité    :x", "Pas de Rames libres dans cette activité."}},
        BadInput{"ParenthesesAndQuotesAmiss",
                 [](Scene& s) {
                   // With no closing parenthesis the value runs to the end of the line. A closing
                   // one ahead of the opening one is passed over, which gives P. A quote that is
                   // never closed gives an empty name, hence the files .srv and .wag in the
                   // report.
                   s.install.WriteSimFile(Activities + "a.act", {"\tName ( no close", "\tPathID ) before ( P",
                                                                 "\tService_Definition ( \" 3600", "\tWagonData ( \""});
                 },
                 {"Nom complet de l'activité    :no close", "Nom du chemin                :P",
                  "ERREUR : Le fichier du chemin n'existe pas : P.pat", "Nom d'un service traffic  : ",
                  "ERREUR : Le fichier du service n'existe pas : .srv", "Nom du dossier du wagon : ",
                  "Nom du fichier du wagon : .wag"}},
        BadInput{"FileThatCannotBeOpened",
                 [](Scene& s) {
                   s.install.WriteSimFile(Activities + "a.act", {"\tName ( x )"});
                   // The file is there and is listed, but opening it fails. The report says the
                   // same as for content it cannot read.
                   s.files.UnreadableEndings = {u"a.act"};
                 },
                 {"ERREUR : Le fichier ne peut pas être lu : a.act", " "}},
        BadInput{"ActivityFolderThatCannotBeListed",
                 [](Scene& s) {
                   s.install.WriteSimFile(Activities + "a.act", {"\tName ( x )"});
                   // The folder exists and holds an activity, but listing it fails. The run
                   // reports this as it does a missing folder and counts no activities.
                   s.files.UnlistableFolders = {JoinPath(s.install.RouteFolder(), u"ACTIVITIES")};
                 },
                 {"ERREUR : Le dossier des activités n'existe pas.", "Nombre d'Activités controlées    :  0"}},
        BadInput{"ReadOnlyActivityFolder",
                 [](Scene& s) {
                   s.install.WriteSimFile(Activities + "a.act", {"\tWagonData ( x Gone )"});
                   s.install.WriteSimFile(Activities + "b.act", {"\tWagonData ( x Gone )"});
                   // The renames are agreed to and fail. Each failure gets a line with the name
                   // that was wanted, the run goes on to b.act, and both files must keep their
                   // names and content.
                   s.files.RenamesFail = true;
                   s.harness.Display.Answers = {Answer::Yes, Answer::No, Answer::Yes};
                 },
                 {"ERREUR : Le fichier de l'activité n'a pas pu être renommé en : a.act.old",
                  "ERREUR : Le fichier de l'activité n'a pas pu être renommé en : b.act.old",
                  "Nombre d'Activités controlées    :  2"}},
        BadInput{"RenameAskedFor",
                 [](Scene& s) {
                   // The wagon's folder Gone does not exist, which leads to the question. One Yes
                   // renames the activity, and the pair at the end of the case tells the test to
                   // expect that.
                   s.install.WriteSimFile(Activities + "a.act", {"\tWagonData ( x Gone )"});
                   s.harness.Display.Answers = {Answer::Yes};
                 },
                 {"Nombre d'Activités controlées    :  1"},
                 {{Activities + "a.act", Activities + "a.act.old"}}}),
    [](const testing::TestParamInfo<BadInput>& p) { return std::string(p.param.name); });

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// The most a run can hold at once: an activity, its service and the
// service's consist, each as large as a file may be and read while the
// others are open, all in 8-bit text, which doubles in memory. The run
// goes on in a child process, whose own peak is measured.
TEST(BadInput, ARunOverTheLargestFilesItReadsStaysUnder200Megabytes) {
  test::Installation install;
  // Makes a file of exactly MaxTextFileBytes with the given lines at its start. Filler lines of
  // 119 bytes are added while a whole one fits, and fewer than 119 bytes of y close the gap.
  const auto write = [&](const std::string& relative, const std::string& lines) {
    std::string bytes = lines;
    const std::string filler = "\tDescription ( " + std::string(100, 'x') + " )\r\n";
    while (bytes.size() + filler.size() <= MaxTextFileBytes) bytes += filler;
    bytes.append(MaxTextFileBytes - bytes.size(), 'y');
    install.WriteBytes(relative, bytes);
  };
  // The three files form a chain: the activity names service S, S names consist C, and C names one
  // wagon. The run therefore comes to the last file while the first two are open.
  write(Activities + "a.act", "\tName ( big )\r\n\tService_Definition ( S 1\r\n");
  write("ROUTES/DEMO/SERVICES/S.srv", "\tTrain_Config ( C )\r\n");
  write("TRAINS/CONSISTS/C.con", "\tName ( C )\r\n\tWagonData ( w Cars )\r\n");
  // A file smaller than the bound would make the measured peak say less than the test's name
  // claims, and a larger one would not be read.
  ASSERT_EQ(fs::file_size(install.At(Activities + "a.act")), MaxTextFileBytes);
  test::RunHarness harness;
  SetRouteFolder(harness.Run(), install.RouteFolder());

  // The child works on its own copy of the harness, so its tally cannot be seen here and comes
  // back as the exit code.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CheckActivities(harness.Run());
    // _exit skips destructors, exit handlers and the flushing of buffers copied from the parent,
    // so the child does not finish the test a second time. The one wagon is reached only through
    // all three files, so a run that refused one of them cannot pass with a low peak.
    _exit(harness.Run().Tally.Wagons == 1 ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  // wait4 hands back the resource use of this one child, so memory the test process took to write
  // the files at other times is not in the figure of another process.
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  // After a death by signal there is no exit code to read, so this is settled first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the run did not check the consist's wagon";
  const long peakMegabytes = usage.ru_maxrss / 1024;  // kilobytes on Linux
  EXPECT_LT(peakMegabytes, 200);
  std::cout << "peak memory of the run: " << peakMegabytes << " MB\n";
}
#endif

// A name read from a simulator file that would lead outside its folder is
// never looked up: it counts as missing, even where a file lies at the place
// it leads to, and no path the run asks about climbs out of its folder.
struct UnsafeName {
  const char* name;
  Lines activity;
  std::function<void(test::Installation&)> plant;  // what a lookup that followed the name would find
  Lines expected;                                   // in the report, in this order
  // The error text of each question the run asks, in order. An empty list means that it must ask
  // nothing.
  std::vector<std::string> promptErrors;
};

void PrintTo(const UnsafeName& c, std::ostream* os) { *os << c.name; }

class UnsafeNameTable : public testing::TestWithParam<UnsafeName> {};

TEST_P(UnsafeNameTable, CountsAsMissingAndIsNeverLookedUp) {
  test::Installation install;
  install.MakeFolder("ROUTES/DEMO/PATHS");
  install.MakeFolder("TRAINS/CONSISTS");
  // The regular folders exist, so an error comes from the name under test. With Cars in place, a
  // bad file stem gives the file error without the folder error.
  install.MakeFolder("TRAINS/TRAINSET/Cars");
  GetParam().plant(install);
  install.WriteSimFile(Activities + "a.act", GetParam().activity);
  test::RunHarness harness;
  test::FaultyFileSystem& files = harness.WithFaults();
  SetRouteFolder(harness.Run(), install.RouteFolder());
  CheckActivities(harness.Run());

  const std::u16string root = install.Root().u16string();
  // The paths that the run passed to the file system, recorded by the wrapper. This is what shows
  // that a name was not looked up, where the report shows only that it counted as missing.
  for (const std::u16string& path : files.Paths) {
    ASSERT_TRUE(path.starts_with(root)) << U8(path);
    // Drops the root and the separator after it, so that the test looks at the parts the run added
    // and not at where the installation happens to lie.
    std::u16string_view rest = std::u16string_view(path).substr(root.size() + 1);
    // Takes one part of the path per turn: ROUTES/DEMO/PATHS gives ROUTES, then DEMO, then PATHS.
    // The variable cut is set in the body before the step reads it.
    for (std::size_t cut; !rest.empty(); rest = cut == rest.npos ? std::u16string_view() : rest.substr(cut + 1)) {
      cut = std::find_if(rest.begin(), rest.end(), IsPathSeparator) - rest.begin();
      // Without a further separator, cut equals the length of the rest. Turned into npos it ends
      // the loop, whereas substr with cut + 1 would throw.
      if (cut == rest.size()) cut = rest.npos;
      EXPECT_TRUE(IsSafeName(rest.substr(0, cut))) << U8(path);
    }
  }
  const Lines report = harness.ReportLines();
  auto at = report.begin();
  for (const std::string& line : GetParam().expected) {
    at = std::find(at, report.end(), line);
    ASSERT_NE(at, report.end()) << "missing, or out of order: " << line;
  }
  std::vector<std::string> errors;
  for (const std::u16string& prompt : harness.Display.Prompts) {
    const std::string text = U8(prompt);
    // Takes the error out of the question, from its label to the end of that line. A question
    // without the label fails the test, because substr throws when it starts at npos.
    const std::size_t error = text.find("ERREUR : ");
    errors.push_back(text.substr(error, text.find("\r\n", error) - error));
  }
  // Compared as whole lists, unlike the report lines above: one question too many, or in another
  // order, is a failure.
  EXPECT_EQ(errors, GetParam().promptErrors);
  EXPECT_EQ(report.back(), "Tous ces messages sont visibles dans le fichier Norwelt.wri");
}

const std::string FolderError = "ERREUR : Le dossier du wagon n'existe pas.";
const std::string FileError = "ERREUR : Le fichier du wagon n'existe pas.";
const std::string ConsistError = "ERREUR : Le fichier de la rame n'existe pas.";

// For cases that plant no file for the name to lead to.
void Nothing(test::Installation&) {}

// In most cases the planted file lies where the joined path would lead: with folder .. the path
// TRAINS/TRAINSET/../x.wag is TRAINS/x.wag. A folder name that is turned down gives both the
// folder and the file error, a file stem just the file error. The report still shows the name as
// the activity wrote it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsafeNameTable,
    testing::Values(
        UnsafeName{"PathInAnotherFolder",
                   {"\tPathID ( ../SERVICES/x )"},
                   [](test::Installation& i) { i.WriteSimFile("ROUTES/DEMO/SERVICES/x.pat", {"\tTrPathStart ( Out )"}, "P"); },
                   {"ERREUR : Le fichier du chemin n'existe pas : ../SERVICES/x.pat"},
                   {}},
        UnsafeName{"QuotedPathOutsideTheInstallation",
                   {"\tPathID ( \"../../../../../../../../etc/hostname\" )"},
                   Nothing,
                   {"ERREUR : Le fichier du chemin n'existe pas : ../../../../../../../../etc/hostname.pat"},
                   {}},
        UnsafeName{"TrafficServiceInAnotherFolder",
                   {"\tService_Definition ( ../SERVICES/Local 1"},
                   [](test::Installation& i) { i.WriteSimFile("ROUTES/DEMO/SERVICES/Local.srv", {"\tName ( x )"}, "s"); },
                   {"ERREUR : Le fichier du service n'existe pas : ../SERVICES/Local.srv"},
                   {}},
        UnsafeName{"PlayerServiceWithABackslash",
                   {"\tPlayer_Service_Definition ( \"..\\Local\""},
                   Nothing,
                   {"ERREUR : Le fichier du service n'existe pas : ..\\Local.srv"},
                   {}},
        UnsafeName{"ConsistInAnotherFolder",
                   {"\tService_Definition ( S 1"},
                   [](test::Installation& i) {
                     // This name leads out of the consist folder and straight back into it, to the
                     // C1.con written below. The form of the name decides, not where it ends up,
                     // so the consist still counts as missing.
                     i.WriteSimFile("ROUTES/DEMO/SERVICES/S.srv", {"\tTrain_Config ( ../CONSISTS/C1 )"}, "s");
                     i.WriteSimFile("TRAINS/CONSISTS/C1.con", {"\tName ( C1 )"}, "D");
                   },
                   {"Nom de la rame            : ../CONSISTS/C1"},
                   {ConsistError}},
        UnsafeName{"StockFolderDotDot",
                   {"\tWagonData ( x .. )"},
                   [](test::Installation& i) { i.WriteSimFile("TRAINS/x.wag", {"x"}, "w"); },
                   {"Nom du dossier du wagon : ..", "Nom du fichier du wagon : x.wag"},
                   {FolderError, FileError}},
        UnsafeName{"StockFolderDot",
                   {"\tWagonData ( x . )"},
                   [](test::Installation& i) { i.WriteSimFile("TRAINS/TRAINSET/x.wag", {"x"}, "w"); },
                   {"Nom du dossier du wagon : ."},
                   {FolderError, FileError}},
        UnsafeName{"StockFolderInAnotherFolder",
                   {"\tWagonData ( x ../CONSISTS )"},
                   [](test::Installation& i) { i.WriteSimFile("TRAINS/CONSISTS/x.wag", {"x"}, "w"); },
                   {"Nom du dossier du wagon : ../CONSISTS"},
                   {FolderError, FileError}},
        UnsafeName{"StockStemInAnotherFolder",
                   {"\tWagonData ( ../x Cars )", "\tWagonData ( ..\\x Cars )"},
                   [](test::Installation& i) { i.WriteSimFile("TRAINS/TRAINSET/x.wag", {"x"}, "w"); },
                   {"Nom du fichier du wagon : ../x.wag", "Nom du fichier du wagon : ..\\x.wag"},
                   {FileError, FileError}},
        UnsafeName{"EngineOfDots",
                   {"\tEngineData ( . . )"},
                   Nothing,
                   {"Nom du dossier de la locomotive : ."},
                   {"ERREUR : Le dossier de la locomotive n'existe pas.",
                    "ERREUR : Le fichier de la locomotive n'existe pas."}}),
    [](const testing::TestParamInfo<UnsafeName>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace norwelt
