// The native file system as the checks use it: letter case, listings kept
// for a run, and renames that never replace a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/files/Names.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

namespace fs = std::filesystem;
using test::U16;
using test::U8;

// GoogleTest builds the fixture anew for each test, so every test has its own folder tree and a
// file system that has listed nothing yet.
class FileSystemTest : public testing::Test {
 protected:
  // Gives the full path under the installation's root. The slashes inside relative stay as
  // written, which Windows accepts as separators too.
  std::u16string At(const std::string& relative) const { return JoinPath(install.Root().u16string(), U16(relative)); }
  test::Installation install;
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
};

TEST_F(FileSystemTest, ListsOnlyFiles) {
  install.WriteBytes("A/one.act", "1");
  install.WriteBytes("A/two.ACT", "2");
  // A folder with a file's extension: the kind of the entry decides, not its name.
  install.MakeFolder("A/three.act");
  auto names = files->ListFiles(At("A"));
  ASSERT_TRUE(names.has_value());
  // Sorted here because the order of the listing is not what this test is about.
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::u16string>{u"one.act", u"two.ACT"}));
  // No listing at all, which differs from the empty listing of an empty folder. A path that leads
  // to a file gives the same.
  EXPECT_FALSE(files->ListFiles(At("none")).has_value());
  EXPECT_FALSE(files->ListFiles(At("A/one.act")).has_value());
}

TEST_F(FileSystemTest, TellsFilesFromFoldersAndGivesSizeAndDate) {
  install.WriteBytes("A/one.act", "12345");
  install.SetModified("A/one.act", {2002, 10, 26, 16, 20, 13});
  EXPECT_TRUE(files->FileExists(At("A/one.act")));
  EXPECT_FALSE(files->FolderExists(At("A/one.act")));
  EXPECT_TRUE(files->FolderExists(At("A")));
  EXPECT_FALSE(files->FileExists(At("A")));
  const std::optional<FileInfo> info = files->Info(At("A/one.act"));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->Size, 5u);
  EXPECT_EQ(info->Modified, (DateTime{2002, 10, 26, 16, 20, 13}));
  // Info is for files only; a folder has none, even though it exists.
  EXPECT_FALSE(files->Info(At("A")).has_value());
}

TEST_F(FileSystemTest, MatchesNamesWhateverTheirLetterCase) {
  install.WriteBytes("Stock/Éclair/Loco.ENG", "e");
  EXPECT_TRUE(files->FileExists(At("STOCK/ÉCLAIR/loco.eng")));
  EXPECT_TRUE(files->FolderExists(At("stock/éclair")));
  // An accent is not a matter of letter case, so e does not stand for É.
  EXPECT_FALSE(files->FileExists(At("stock/eclair/loco.eng")));
  const std::optional<std::vector<std::u16string>> names = files->ListFiles(At("STOCK/éclair"));
  ASSERT_TRUE(names.has_value());
  // Listings give names as stored.
  EXPECT_EQ(*names, (std::vector<std::u16string>{u"Loco.ENG"}));
}

#ifndef _WIN32
// Needs two folders that differ only in case, which Windows normally does not allow side by side.
// Éclair comes before éclair in name order, as U+00C9 is below U+00E9, so STOCK/ÉCLAIR leads to
// the one with Loco.ENG.
TEST_F(FileSystemTest, OffWindowsMatchesEveryComponentIgnoringCaseExactFirst) {
  install.WriteBytes("Stock/Éclair/Loco.ENG", "e");
  install.WriteBytes("Stock/éclair/other.eng", "o");
  // No exact match: the first folder equal ignoring case, in name order.
  EXPECT_TRUE(files->FileExists(At("STOCK/ÉCLAIR/LOCO.eng")));
  // An exact match wins.
  EXPECT_TRUE(files->FileExists(At("stock/éclair/other.eng")));
  // Éclair matches exactly and is the folder walked into. The search does not turn back to try
  // éclair, where other.eng lies.
  EXPECT_FALSE(files->FileExists(At("stock/Éclair/other.eng")));
  EXPECT_TRUE(files->FolderExists(At("stock/ÉCLAIR")));
  std::string bytes;
  EXPECT_EQ(files->ReadAll(At("STOCK/ECLAIR/Loco.eng"), bytes), ReadStatus::Missing);
  EXPECT_EQ(files->ReadAll(At("stock/Éclair/loco.eng"), bytes), ReadStatus::Ok);
  EXPECT_EQ(bytes, "e");
  // The same with names too long to be held in a listing's slots.
  install.WriteBytes("Long/Voiture_Corail_Deuxieme_Classe.wag", "upper");
  install.WriteBytes("Long/voiture_corail_deuxieme_classe.wag", "lower");
  // The root was listed before Long was made, and that listing is kept. Without a new run, Long
  // would not be found.
  files->BeginRun();
  EXPECT_EQ(files->ReadAll(At("long/voiture_corail_deuxieme_classe.wag"), bytes), ReadStatus::Ok);
  EXPECT_EQ(bytes, "lower");
  // Neither stored name matches exactly, so name order decides: V comes before v, and the file
  // holding "upper" is read.
  EXPECT_EQ(files->ReadAll(At("LONG/VOITURE_CORAIL_DEUXIEME_CLASSE.WAG"), bytes), ReadStatus::Ok);
  EXPECT_EQ(bytes, "upper");
}
#endif

// Short names are held apart from long ones in a listing: both kinds must
// be found the same way, whatever their letter case.
TEST_F(FileSystemTest, FindsLongNamesAsShortOnes) {
  const std::string folder = "AU_NSW_81Class_Candy_Livery";      // 27 characters
  const std::string file = "AU_NSW_81Class_Candy_Livery_A.ENG";  // 33
  install.WriteBytes("Stock/" + folder + "/" + file, "e");
  install.WriteBytes("Stock/" + folder + "/Loco.eng", "l");
  EXPECT_TRUE(files->FolderExists(At("STOCK/au_nsw_81class_candy_livery")));
  EXPECT_TRUE(files->FileExists(At("stock/AU_NSW_81CLASS_CANDY_LIVERY/au_nsw_81class_candy_livery_a.eng")));
  EXPECT_TRUE(files->FileExists(At("Stock/" + folder + "/LOCO.ENG")));
  // Both names differ from a stored one only near the end, _B for _A here and one more x below, so
  // comparing just the beginning would wrongly find them.
  EXPECT_FALSE(files->FileExists(At("Stock/" + folder + "/AU_NSW_81Class_Candy_Livery_B.ENG")));
  EXPECT_FALSE(files->FolderExists(At("Stock/AU_NSW_81Class_Candy_Liveryx")));
  std::string bytes;
  EXPECT_EQ(files->ReadAll(At("stock/" + folder + "/" + file), bytes), ReadStatus::Ok);
  EXPECT_EQ(bytes, "e");
}

// A file written behind the file system's back stays unseen until BeginRun, so whoever changes the
// disk directly must call it before asking again.
TEST_F(FileSystemTest, KeepsListingsAndSizesUntilTheNextRun) {
  install.MakeFolder("A");
  // Not just a check: this question makes the file system list A while it is empty, and that
  // listing answers the next one.
  EXPECT_FALSE(files->FileExists(At("A/late.act")));
  install.WriteBytes("A/late.act", "x");
  EXPECT_FALSE(files->FileExists(At("A/late.act")));
  files->BeginRun();
  EXPECT_TRUE(files->FileExists(At("A/late.act")));
  ASSERT_TRUE(files->Info(At("A/LATE.act")).has_value());
  EXPECT_EQ(files->Info(At("A/LATE.act"))->Size, 1u);
  install.WriteBytes("A/late.act", "xyz");
  // Still 1 although the file now has 3 bytes. The size was kept when asked for as LATE.act, so it
  // belongs to the file and not to the spelling used.
  EXPECT_EQ(files->Info(At("A/late.act"))->Size, 1u);
  files->BeginRun();
  EXPECT_EQ(files->Info(At("A/late.act"))->Size, 3u);
}

// What may stand at the name a rename goes to: the rename never replaces it.
struct RenameCase {
  const char* name;
  // Puts the obstacle in folder A. It runs after x.act is written and before the file system first
  // looks, so the first listing already holds it.
  std::function<void(test::Installation&)> inTheWay;
  RenameStatus expected;
};

void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }

class RenameTable : public testing::TestWithParam<RenameCase> {};

// Tries to rename x.act to x.act.old and checks the status, the bytes on disk, the kept listing
// and whatever stood in the way.
TEST_P(RenameTable, NeverReplacesWhatStandsAtTheNewName) {
  test::Installation install;
  install.WriteBytes("A/x.act", "activity");
  GetParam().inTheWay(install);
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  const auto at = [&](const char* relative) { return JoinPath(install.Root().u16string(), U16(relative)); };
  // Maps each other entry of A to its bytes, or to "folder", so that comparing two of these maps
  // shows an obstacle that was replaced, emptied or removed.
  const auto inTheWay = [&] {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(install.At("A"))) {
      const std::string name = entry.path().filename().string();
      if (name != "x.act" && name != "x.act.old") found[name] = entry.is_directory() ? "folder" : test::ReadBytes(entry.path());
    }
    // The target's name counts only when a refusal is expected. After a rename that is done,
    // x.act.old is the moved file itself, and counting it would make the two maps differ.
    if (GetParam().expected != RenameStatus::Done && fs::exists(install.At("A/x.act.old"))) {
      found["x.act.old"] = fs::is_directory(install.At("A/x.act.old")) ? "folder" : test::ReadBytes(install.At("A/x.act.old"));
    }
    return found;
  };
  const std::map<std::string, std::string> before = inTheWay();
  // Makes the file system hold a listing of A before the rename, so the checks afterwards show
  // that the rename brought that listing up to date without a new run.
  ASSERT_TRUE(files->FileExists(at("A/x.act")));

  EXPECT_EQ(files->RenameNoReplace(at("A/x.act"), at("A/x.act.old")), GetParam().expected);
  if (GetParam().expected == RenameStatus::Done) {
    EXPECT_EQ(test::ReadBytes(install.At("A/x.act.old")), "activity");
    EXPECT_FALSE(fs::exists(install.At("A/x.act")));
    // The folder's listing follows the rename.
    EXPECT_TRUE(files->FileExists(at("A/x.act.old")));
    EXPECT_FALSE(files->FileExists(at("A/x.act")));
  } else {
    // A refused rename must leave the source as it was, on disk and in the listing alike.
    EXPECT_EQ(test::ReadBytes(install.At("A/x.act")), "activity");
    EXPECT_TRUE(files->FileExists(at("A/x.act")));
  }
  EXPECT_EQ(inTheWay(), before);
}

// The last argument turns each row's name into part of a test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameTable,
    testing::Values(RenameCase{"NothingInTheWay", [](test::Installation&) {}, RenameStatus::Done},
                    RenameCase{"AFile", [](test::Installation& i) { i.WriteBytes("A/x.act.old", "earlier"); },
                               RenameStatus::TargetExists},
                    // A name in other letters is the same name to Windows: refused on every system.
                    RenameCase{"AFileInOtherLetters", [](test::Installation& i) { i.WriteBytes("A/X.ACT.OLD", "earlier"); },
                               RenameStatus::TargetExists},
                    RenameCase{"AFolder", [](test::Installation& i) { i.MakeFolder("A/x.act.old"); },
                               RenameStatus::TargetExists}),
    [](const testing::TestParamInfo<RenameCase>& p) { return std::string(p.param.name); });

TEST_F(FileSystemTest, RenamingAFileThatIsNotThereFails) {
  // The folder exists, so only the missing source can be the reason. That gives Failed and not
  // TargetExists.
  install.MakeFolder("A");
  EXPECT_EQ(files->RenameNoReplace(At("A/gone.act"), At("A/gone.act.old")), RenameStatus::Failed);
}

TEST_F(FileSystemTest, WritesTheReportByCreatingOrAppending) {
  const std::u16string report = At("report.wri");
  EXPECT_TRUE(files->WriteReport(report, "a\r\n", false));  // appending creates a missing file
  EXPECT_TRUE(files->WriteReport(report, "b\r\n", false));
  EXPECT_EQ(test::ReadBytes(install.At("report.wri")), "a\r\nb\r\n");
  // With true as its last argument WriteReport starts the file afresh: the a and b lines are gone.
  EXPECT_TRUE(files->WriteReport(report, "c\r\n", true));
  EXPECT_EQ(test::ReadBytes(install.At("report.wri")), "c\r\n");
  // A missing file is created, but a missing folder is not.
  EXPECT_FALSE(files->WriteReport(At("none/report.wri"), "x", true));
}

TEST(Names, SafeNames) {
  // Both slashes are refused on every system, so a name read from a file cannot lead into another
  // folder.
  for (const char16_t* bad : {u"", u".", u"..", u"a/b", u"a\\b", u"../x"}) EXPECT_FALSE(IsSafeName(bad)) << U8(bad);
  const char16_t withNul[] = {u'a', u'\0', u'b'};
  // The length is given because a view made from the pointer alone would stop at the NUL and test
  // just "a", which is a safe name.
  EXPECT_FALSE(IsSafeName(std::u16string_view(withNul, 3)));
  for (const char16_t* good : {u"GE_Dash9", u"Dash 9", u"...x", u"Fret (lourd)"}) EXPECT_TRUE(IsSafeName(good));
}

}  // namespace
}  // namespace norwelt

#ifdef _WIN32
namespace norwelt {
namespace {

// JoinPath writes the backslash, but paths with forward slashes inside, such as those the
// fixture's At builds, must be split as well.
TEST(OnWindows, PathsAreJoinedWithABackslashAndEitherSlashSeparates) {
  EXPECT_EQ(JoinPath(u"D:\\Jeux", u"TRAINS"), u"D:\\Jeux\\TRAINS");
  EXPECT_TRUE(IsPathSeparator(u'\\'));
  EXPECT_TRUE(IsPathSeparator(u'/'));
}

}  // namespace
}  // namespace norwelt
#endif
