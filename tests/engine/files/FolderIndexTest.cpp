// The folder index over folders held in memory: letter case as Windows
// folds it, names that are not UTF-8, folders that cannot be listed, and
// listings read once until they are forgotten or changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/files/FolderIndex.h"
#include "engine/files/Names.h"
#include "engine/files/TextCodec.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;

// Folders in memory, made from the paths of their files; notes every listing read.
class MemoryFolders final : public FolderReader {
 public:
  void AddFile(const std::string& path) { Add(path, EntryKind::File); }
  void AddFolder(const std::string& path) { Add(path, EntryKind::Folder); }
  void Remove(const std::string& path) {
    kinds_.erase(path);
    const std::size_t cut = path.rfind('/');
    auto& entries = folders_[cut == 0 ? "/" : path.substr(0, cut)];
    std::erase_if(entries, [&](const FolderEntry& e) { return e.native == path.substr(cut + 1); });
  }

  bool List(const std::string& folder, std::vector<FolderEntry>& entries) override {
    ++Listed[folder];
    if (Unlistable.count(folder) != 0 || kinds_.count(folder) == 0) return false;
    entries = folders_[folder];
    return true;
  }
  EntryKind KindAt(const std::string& path) override {
    ++Probed;
    const auto found = kinds_.find(path);
    return found != kinds_.end() ? found->second : EntryKind::Missing;
  }

  std::set<std::string> Unlistable;
  std::map<std::string, int> Listed;
  int Probed = 0;

 private:
  void Add(const std::string& path, EntryKind kind) {
    if (kinds_.count(path) != 0) return;
    kinds_[path] = kind;
    const std::size_t cut = path.rfind('/');
    const std::string parent = cut == 0 ? "/" : path.substr(0, cut);
    if (parent != "/") AddFolder(parent);
    folders_[parent].push_back({path.substr(cut + 1), kind});
  }

  std::map<std::string, EntryKind> kinds_{{"/", EntryKind::Folder}};
  std::map<std::string, std::vector<FolderEntry>> folders_;
};

class FolderIndexTest : public testing::Test {
 protected:
  EntryKind KindOf(const std::string& utf8) { return index.Find(U16(utf8)).Kind(); }
  std::string NativeOf(const std::u16string& path) { return index.Find(path).Native(); }
  MemoryFolders folders;
  FolderIndex index{folders};
};

struct CasePair {
  const char* stored;
  const char* asked;
};

// Pairs that Windows' file systems take for one name, across scripts.
TEST_F(FolderIndexTest, FindsNamesInAnyLetterCaseAsWindowsDoes) {
  const CasePair pairs[] = {
      {"ВЛ80С", "вл80с"},      {"Łódź", "ŁÓDŹ"},     {"CŒUR", "cœur"},      {"Ÿ", "ÿ"},
      {"Ω", "ω"},              {"Ő_Žďár", "ő_žĎÁR"}, {"Ա_Արմ", "ա_արմ"},    {"ǅ", "ǆ"},
      {"Σίγμα", "ΣΊΓΜΑ"},     {"Ελλάς", "ελλάς"},   {"ΤΈΛΟΣ", "τέλος"},    {"Ünïcödé", "üNÏCÖDÉ"},
      {"ЁЖИК_Ї", "ёжик_ї"},   {"ŘEŠ", "řeš"},       {"abcdefghijklmnopqrstuvwxyz_long_name", "ABCDEFGHIJKLMNOPQRSTUVWXYZ_LONG_NAME"},
  };
  for (const CasePair& p : pairs) folders.AddFile(std::string("/Stock/") + p.stored + "/" + p.stored + ".eng");
  for (const CasePair& p : pairs) {
    EXPECT_EQ(KindOf(std::string("/stock/") + p.asked), EntryKind::Folder) << p.asked;
    EXPECT_EQ(KindOf(std::string("/STOCK/") + p.asked + "/" + p.asked + ".ENG"), EntryKind::File) << p.asked;
    // The system is asked about the name as stored.
    EXPECT_EQ(NativeOf(U16(std::string("/stock/") + p.asked)), std::string("/Stock/") + p.stored);
  }
}

TEST_F(FolderIndexTest, KeepsApartNamesThatWindowsKeepsApart) {
  const CasePair apart[] = {
      {"Straße", "STRASSE"},  // no expansion of the sharp s
      {"Eclair", "Éclair"},   // accents are not letter case
      {"K", "\u212A"},        // the Kelvin sign is upper case already
      {"ß", "ẞ"},            // nor between the two sharp s
  };
  for (const CasePair& p : apart) folders.AddFile(std::string("/A/") + p.stored);
  for (const CasePair& p : apart) EXPECT_EQ(KindOf(std::string("/A/") + p.asked), EntryKind::Missing) << p.asked;
}

TEST_F(FolderIndexTest, AnExactMatchWinsOtherwiseTheFirstInNameOrder) {
  for (const char* name : {"eclair", "ECLAIR", "Eclair"}) folders.AddFile(std::string("/A/") + name);
  folders.AddFile("/B/stock/x.eng");
  folders.AddFile("/B/STOCK/y.eng");
  EXPECT_EQ(NativeOf(u"/A/eclair"), "/A/eclair");
  EXPECT_EQ(NativeOf(u"/A/Eclair"), "/A/Eclair");
  EXPECT_EQ(NativeOf(u"/A/eCLAIR"), "/A/ECLAIR");
  // Folders alike: the first in name order is the one walked into.
  EXPECT_EQ(KindOf("/b/Stock/y.eng"), EntryKind::File);
  EXPECT_EQ(KindOf("/b/Stock/x.eng"), EntryKind::Missing);
  EXPECT_EQ(KindOf("/b/stock/x.eng"), EntryKind::File);
}

TEST_F(FolderIndexTest, FindsEveryNameOfALargeFolder) {
  for (int i = 0; i < 3000; ++i) folders.AddFile("/TRAINSET/Wagon_" + std::to_string(i) + "/w.wag");
  for (int i = 0; i < 3000; i += 7) {
    EXPECT_EQ(KindOf("/trainset/WAGON_" + std::to_string(i) + "/W.WAG"), EntryKind::File) << i;
  }
  EXPECT_EQ(KindOf("/TRAINSET/Wagon_3000"), EntryKind::Missing);
  EXPECT_EQ(folders.Listed["/TRAINSET"], 1);
}

// Archives made on Windows keep their names in the maker's code page.
TEST_F(FolderIndexTest, NamesThatAreNotUtf8StayDistinctAndKeepTheirBytes) {
  folders.AddFile("/ACTIVITIES/Vall\xE9" "e.act");
  folders.AddFile("/ACTIVITIES/Vall\xE8" "e.act");
  folders.AddFile("/ACTIVITIES/Vall\xC3\xA9" "e.act");
  const std::optional<std::vector<std::u16string>> names = index.Files(u"/ACTIVITIES");
  ASSERT_TRUE(names.has_value());
  ASSERT_EQ(names->size(), 3u);
  std::set<std::string> natives;
  for (const std::u16string& name : *names) {
    ASSERT_EQ(index.Find(u"/ACTIVITIES/" + name).Kind(), EntryKind::File);
    natives.insert(NativeOf(u"/ACTIVITIES/" + name));
  }
  EXPECT_EQ(natives, (std::set<std::string>{"/ACTIVITIES/Vall\xE9" "e.act", "/ACTIVITIES/Vall\xE8" "e.act",
                                            "/ACTIVITIES/Vall\xC3\xA9" "e.act"}));
  // The name built from a simulator file is the real é: only the UTF-8 file is it.
  EXPECT_EQ(NativeOf(u"/ACTIVITIES/VALLÉE.ACT"), "/ACTIVITIES/Vall\xC3\xA9" "e.act");
  EXPECT_EQ(index.NativeTarget(u"/ACTIVITIES/" + NameToText("Vall\xE9" "e.act") + u".old"),
            "/ACTIVITIES/Vall\xE9" "e.act.old");
}

// As Windows shows such a name, so it finds it: a simulator file's é is the
// é of a folder unzipped in Windows-1252, in any letter case; but only
// after an exact match and one in other letters.
TEST_F(FolderIndexTest, ANameInWindows1252BytesIsFoundUnderItsWindowsSpellingLast) {
  folders.AddFile("/A/Gar\xE9/x");
  folders.AddFile("/A/caf\xC9/x");
  folders.AddFile("/A/caf\xC3\xA9/x");
  folders.AddFile("/A/R\xE9gion de l'Ouest et du Nord/x");
  folders.AddFile("/B/Gar\xE9/x");
  folders.AddFile("/B/GAR\xC3\x89/x");
  folders.AddFile("/C/Gar\xE9/x");
  folders.AddFile("/C/gar\xE9/x");
  EXPECT_EQ(NativeOf(u"/A/Garé/x"), "/A/Gar\xE9/x");
  EXPECT_EQ(NativeOf(u"/A/GARÉ"), "/A/Gar\xE9");
  EXPECT_EQ(NativeOf(u"/A/café"), "/A/caf\xC3\xA9");
  EXPECT_EQ(NativeOf(u"/A/CAFÉ"), "/A/caf\xC3\xA9");
  EXPECT_EQ(NativeOf(u"/A/cafÉ"), "/A/caf\xC3\xA9");
  EXPECT_EQ(NativeOf(u"/A/Région de l'Ouest et du Nord/x"), "/A/R\xE9gion de l'Ouest et du Nord/x");
  EXPECT_EQ(NativeOf(u"/B/garé"), "/B/GAR\xC3\x89");
  // Among Windows spellings, an exact one first.
  EXPECT_EQ(NativeOf(u"/C/garé"), "/C/gar\xE9");
  EXPECT_EQ(NativeOf(u"/C/Garé"), "/C/Gar\xE9");
  EXPECT_EQ(NativeOf(u"/C/GARÉ"), "/C/Gar\xE9");
  EXPECT_EQ(KindOf("/A/Gare"), EntryKind::Missing);
  EXPECT_EQ(KindOf("/A/Garè"), EntryKind::Missing);
  // The name as listed finds itself first.
  EXPECT_EQ(NativeOf(u"/C/" + NameToText("gar\xE9")), "/C/gar\xE9");
}

TEST_F(FolderIndexTest, ANameWithDotsOrSpacesAtItsEndIsTheNameWithout) {
  folders.AddFile("/A/F/x");
  folders.AddFile("/A/G/x");
  folders.AddFile("/A/G./x");
  EXPECT_EQ(NativeOf(u"/A/F./x"), "/A/F/x");
  EXPECT_EQ(NativeOf(u"/A/f . /x"), "/A/F/x");
  EXPECT_EQ(NativeOf(u"/A/G./x"), "/A/G./x");
  EXPECT_EQ(NativeOf(u"/A/G../x"), "/A/G/x");
  EXPECT_EQ(KindOf("/A/.F"), EntryKind::Missing);
  EXPECT_EQ(KindOf("/A/ F"), EntryKind::Missing);
  EXPECT_EQ(KindOf("/A/F/x."), EntryKind::File);
}

TEST_F(FolderIndexTest, AFolderThatCannotBeListedFindsExactNamesOnly) {
  folders.AddFile("/Locked/Loco.eng");
  folders.AddFile("/Locked/Sub/w.wag");
  folders.Unlistable.insert("/Locked");
  EXPECT_EQ(KindOf("/Locked/Loco.eng"), EntryKind::File);
  EXPECT_EQ(KindOf("/Locked/loco.eng"), EntryKind::Missing);
  EXPECT_EQ(KindOf("/Locked/Sub/W.WAG"), EntryKind::File);
  EXPECT_FALSE(index.Files(u"/Locked").has_value());
  EXPECT_TRUE(index.Files(u"/Locked/Sub").has_value());
  // Each name is asked about once.
  const int probed = folders.Probed;
  EXPECT_EQ(KindOf("/Locked/Loco.eng"), EntryKind::File);
  EXPECT_EQ(KindOf("/Locked/loco.eng"), EntryKind::Missing);
  EXPECT_EQ(folders.Probed, probed);
}

TEST_F(FolderIndexTest, ReadsEachFolderOnceUntilCleared) {
  folders.AddFile("/T/A/a.eng");
  folders.AddFile("/T/B/b.eng");
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(KindOf("/T/A/a.eng"), EntryKind::File);
    EXPECT_EQ(KindOf("/t/b/B.ENG"), EntryKind::File);
    EXPECT_EQ(KindOf("/T/C/c.eng"), EntryKind::Missing);
  }
  EXPECT_EQ(folders.Listed["/T"], 1);
  EXPECT_EQ(folders.Listed["/T/A"], 1);
  // What came later is seen only once the index forgets.
  folders.AddFile("/T/C/c.eng");
  EXPECT_EQ(KindOf("/T/C/c.eng"), EntryKind::Missing);
  index.Clear();
  EXPECT_EQ(KindOf("/T/C/c.eng"), EntryKind::File);
  EXPECT_EQ(folders.Listed["/T"], 2);
}

// A walk through many folders reads each of them once and keeps none: a
// folder held is given from its listing, one not held is read each time,
// and the folders above it are found through the listings held, in the
// system's own letters.
TEST_F(FolderIndexTest, AFolderReadOnceIsKeptNowhere) {
  folders.AddFile("/T/A/a.eng");
  folders.AddFile("/T/Stock/x.eng");
  folders.AddFile("/T/Stock/Sub/y.wag");
  folders.AddFolder("/T/Stock/Empty");
  ASSERT_EQ(KindOf("/t/a/A.ENG"), EntryKind::File);
  const int tList = folders.Listed["/T"];
  const std::optional<FolderNames> held = index.ReadOnce(u"/T/A");
  ASSERT_TRUE(held);
  EXPECT_EQ(held->Files, (std::vector<std::u16string>{u"a.eng"}));
  EXPECT_EQ(folders.Listed["/T/A"], 1);
  for (int round = 1; round <= 2; ++round) {
    const std::optional<FolderNames> stock = index.ReadOnce(u"/T/Stock");
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->Files, (std::vector<std::u16string>{u"x.eng"}));
    EXPECT_EQ(stock->Folders, (std::vector<std::u16string>{u"Empty", u"Sub"}));
    EXPECT_EQ(folders.Listed["/T/Stock"], round);
    ASSERT_TRUE(index.ReadOnce(u"/T/Stock/Sub"));
    EXPECT_EQ(folders.Listed["/T/Stock/Sub"], round);
  }
  EXPECT_EQ(folders.Listed["/T"], tList);
  EXPECT_FALSE(index.ReadOnce(u"/T/Gone"));
  // The run's own lookups still read the folder as they did.
  EXPECT_EQ(KindOf("/T/Stock/x.eng"), EntryKind::File);
  EXPECT_EQ(folders.Listed["/T/Stock"], 3);
}

TEST_F(FolderIndexTest, ARenameChangesTheListingInPlaceAndKeepsWhatLiesBelow) {
  folders.AddFile("/R/ACTIVITIES/a.act");
  folders.AddFile("/R/ACTIVITIES/b.act");
  folders.AddFile("/R/ACTIVITIES/Sub/x.act");
  EXPECT_EQ(KindOf("/R/ACTIVITIES/Sub/x.act"), EntryKind::File);
  EXPECT_EQ(KindOf("/R/ACTIVITIES/a.act"), EntryKind::File);
  folders.Remove("/R/ACTIVITIES/a.act");
  folders.AddFile("/R/ACTIVITIES/a.act.old");
  index.Renamed(u"/R/ACTIVITIES/a.act", u"/R/ACTIVITIES/a.act.old");
  EXPECT_EQ(KindOf("/R/ACTIVITIES/a.act"), EntryKind::Missing);
  EXPECT_EQ(KindOf("/r/activities/A.ACT.OLD"), EntryKind::File);
  EXPECT_EQ(KindOf("/R/ACTIVITIES/B.act"), EntryKind::File);
  EXPECT_EQ(KindOf("/R/ACTIVITIES/Sub/x.act"), EntryKind::File);
  EXPECT_EQ(index.Files(u"/R/ACTIVITIES"), (std::vector<std::u16string>{u"a.act.old", u"b.act"}));
  // The name renamed away stands in the way of no other: the same name in
  // other letters is found again.
  folders.AddFile("/R/ACTIVITIES/B.ACT");
  index.Clear();
  ASSERT_EQ(NativeOf(u"/R/ACTIVITIES/b.act"), "/R/ACTIVITIES/b.act");
  folders.Remove("/R/ACTIVITIES/b.act");
  folders.AddFile("/R/ACTIVITIES/c.act");
  index.Renamed(u"/R/ACTIVITIES/b.act", u"/R/ACTIVITIES/c.act");
  EXPECT_EQ(NativeOf(u"/R/ACTIVITIES/b.act"), "/R/ACTIVITIES/B.ACT");
  // No rename made a folder be read again: ACTIVITIES once before the clear and once after.
  EXPECT_EQ(folders.Listed["/R/ACTIVITIES"], 2);
  EXPECT_EQ(folders.Listed["/R/ACTIVITIES/Sub"], 1);
}

// Renames one after the other in a large folder and in a small one: every
// name stays found, those renamed away never, and the folders below keep
// their listings, however often the slots are made anew.
TEST_F(FolderIndexTest, ManyRenamesKeepEveryOtherName) {
  // Three quarters renamed: enough for the large folder's slots to be made anew.
  const auto renamed = [](int i) { return i % 4 != 3; };
  for (const int count : {3, 1000}) {
    index.Clear();
    const std::string folder = "/F" + std::to_string(count);
    for (int i = 0; i < count; ++i) folders.AddFile(folder + "/a" + std::to_string(i) + ".act");
    folders.AddFile(folder + "/Sub/x.act");
    ASSERT_EQ(KindOf(folder + "/sub/X.ACT"), EntryKind::File);
    for (int i = 0; i < count; ++i) {
      if (!renamed(i)) continue;
      const std::string from = folder + "/a" + std::to_string(i) + ".act";
      folders.Remove(from);
      folders.AddFile(from + ".old");
      index.Renamed(U16(from), U16(from + ".old"));
    }
    for (int i = 0; i < count; ++i) {
      const std::string name = folder + "/A" + std::to_string(i) + ".ACT";
      EXPECT_EQ(KindOf(name), renamed(i) ? EntryKind::Missing : EntryKind::File) << name;
      EXPECT_EQ(KindOf(name + ".OLD"), renamed(i) ? EntryKind::File : EntryKind::Missing) << name;
    }
    EXPECT_EQ(KindOf(folder + "/Sub/x.act"), EntryKind::File);
    EXPECT_EQ(folders.Listed[folder], 1);
    EXPECT_EQ(folders.Listed[folder + "/Sub"], 1);
    const std::optional<std::vector<std::u16string>> names = index.Files(U16(folder));
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->size(), static_cast<std::size_t>(count));
    EXPECT_TRUE(std::is_sorted(names->begin(), names->end(), NameLess));
  }
}

TEST_F(FolderIndexTest, ARenameInAFolderThatCannotBeListedKeepsWhatLiesBelow) {
  folders.AddFile("/Locked/Sub/w.wag");
  folders.AddFile("/Locked/a.act");
  folders.Unlistable.insert("/Locked");
  EXPECT_EQ(KindOf("/Locked/Sub/w.wag"), EntryKind::File);
  EXPECT_EQ(KindOf("/Locked/a.act"), EntryKind::File);
  EXPECT_EQ(KindOf("/Locked/a.act.old"), EntryKind::Missing);
  folders.Remove("/Locked/a.act");
  folders.AddFile("/Locked/a.act.old");
  index.Renamed(u"/Locked/a.act", u"/Locked/a.act.old");
  EXPECT_EQ(KindOf("/Locked/a.act"), EntryKind::Missing);
  EXPECT_EQ(KindOf("/Locked/a.act.old"), EntryKind::File);
  EXPECT_EQ(KindOf("/Locked/Sub/W.WAG"), EntryKind::File);
  // The folder below was not read a second time: its listing was kept.
  EXPECT_EQ(folders.Listed["/Locked/Sub"], 1);
}

TEST_F(FolderIndexTest, RelativePathsAndDotsAreTakenAsTheyStand) {
  folders.AddFile("/A/b.act");
  EXPECT_EQ(KindOf("/A/b.act/.."), EntryKind::Missing);
  EXPECT_EQ(index.Find(u"/").Kind(), EntryKind::Folder);
  EXPECT_EQ(index.Find(u"").Kind(), EntryKind::Missing);
  EXPECT_FALSE(index.NativeTarget(u"b.act").has_value());
  EXPECT_FALSE(index.NativeTarget(u"/None/b.act").has_value());
}

}  // namespace
}  // namespace norwelt
