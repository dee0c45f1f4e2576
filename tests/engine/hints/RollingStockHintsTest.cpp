// Where a missing engine or wagon may be on a player's installation:
// repaint families whose folders share their file names, packs unzipped
// one level off, new releases of a file, and how sure each candidate is.
#include <gtest/gtest.h>

#include "engine/hints/Suggestions.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U8;

// Gives each test a small installation on disk and a way to read the hints as text. SetUp writes
// the folders and sets the route, then Offered asks suggestions_ about one missing item and turns
// the candidates into lines that can be compared whole. The other tests add folders of their own
// first and build a fresh Suggestions over the larger tree.
class RollingStockHints : public testing::Test {
 protected:
  void SetUp() override {
    // One pack's repaints: each unit's folder holds the same files.
    for (const char* unit : {"TGV 764 OUIGO", "TGV 765 OUIGO", "TGV 766 OUIGO", "TGV 767 OUIGO"}) {
      install_.AddStock(unit, "TGV_29821-FR.eng");
      install_.AddStock(unit, "TGV_R1_29821-FR.wag");
    }
    // Unit 763, renamed by the player.
    install_.AddStock("OUIGO_763_v2", "TGV_29821-FR.eng");
    // The second folder ends in a version. Its 1.1 must not be read as numbers of the unit, or a
    // reference to Duplex 203 would no longer match it.
    for (const char* unit : {"TGV Duplex 204", "TGV Duplex 203_v1.1"}) install_.AddStock(unit, "TGV_384037-FR.eng");
    install_.AddStock("RTGV2N Inoui", "RTGV2N_24001.eng");
    install_.AddStock("BR101 Verkehrsrot", "BR101.eng");
    install_.AddStock("BR101 052 Werbelok", "BR101.eng");
    install_.AddStock("PKP PR", "EN57-1001.eng");
    install_.AddStock("SBB Ae 6-6", "Ae_6_6.eng");
    install_.AddStock("UK Packs/Class 47 47401", "47401.eng");
    // Packs unzipped one level off.
    install_.AddStock("D800/D800", "D800.eng");
    install_.AddStock("GWR 4073 Castle/AI Firing", "4073.eng");
    install_.AddStock("GWR 4073 Castle/Manual Firing", "4073.eng");
    // The engine exists only in the OpenRails subfolder and its parent holds just an .sd file, so
    // a missing DB_E10 engine has nothing to be offered.
    install_.AddStock("DB_E10/OpenRails", "E10_123.eng");
    install_.AddStock("DB_E10", "E10_123.sd");
    install_.WriteBytes("TRAINS/TRAINSET/Class66_EWS.eng", "");
    install_.WriteBytes("TRAINS/TRAINSET/Class66_EWS.s", "");
    // New releases beside the old name.
    install_.AddStock("Deltic", "DELTIC-BASIC_v2.eng");
    install_.AddStock("F59PHI_NCDOT", "F59PHI_NCDOT_1755_v2.eng");
    install_.AddStock("DB_V100", "V100_rot.eng");
    install_.MakeFolder("ROUTES/DEMO/ACTIVITIES");
    // The route's folders are set after the tree is written and before any call to For, which
    // takes route_.
    SetRouteFolder(route_, install_.RouteFolder());
    SetRunFolders(route_);
  }

  // Each candidate as "path (why) strength".
  std::vector<std::string> Offered(const MissingItem& item) {
    // Indexed by the value of the strength, so the words must stay in the order of that
    // enumeration's values.
    static const char* const strengths[] = {"same", "likely", "standIn"};
    std::vector<std::string> offered;
    // Keeps the order in which the candidates come, so a comparison with the result also checks
    // the ranking.
    for (const Suggestion& s : suggestions_.For(item, route_)) {
      offered.push_back(U8(SuggestionPath(s, RouteName(route_), u'/')) + " (" + U8(ReasonText(s.Reason)) + ") " +
                        strengths[static_cast<int>(s.Strength)]);
    }
    return offered;
  }

  test::Installation install_;
  // Must stay declared before suggestions_, whose initializer dereferences it: members are built
  // in the order they are declared.
  std::unique_ptr<FileSystem> files_ = MakeNativeFileSystem();
  Suggestions suggestions_{*files_};
  RouteLayout route_;
};

TEST_F(RollingStockHints, EachMissingEngineOrWagonIsOfferedWhatItMayBe) {
  struct Case {
    const char* what;
    MissingItem item;
    // The whole list in order, and an empty one when nothing may be offered. A surplus candidate
    // fails the case just as a missing one does.
    std::vector<std::string> offered;
  };
  const MissingKind E = MissingKind::Engine, W = MissingKind::Wagon;
  // The last argument of an item is true where the tree has no folder of that exact name, and is
  // left out where the folder exists. In the SBB case the numbers are cut differently, 66 against
  // 6 and 6, and the folders match because their names are equal once separators are dropped.
  // V200_rot.eng is offered nothing although V100_rot.eng is one digit away.
  const std::vector<Case> cases = {
      {"a unit under a renamed folder, never its siblings of other numbers",
       MissingItem(E, u"TGV 763 OUIGO", u"TGV_29821-FR.eng", true),
       {"TRAINS/TRAINSET/OUIGO_763_v2/TGV_29821-FR.eng (même fichier, autre dossier) same"}},
      {"a unit that is not there", MissingItem(W, u"TGV 770 OUIGO", u"TGV_R1_29821-FR.wag", true), {}},
      {"a version is no number of the folder", MissingItem(E, u"TGV Duplex 203", u"TGV_384037-FR.eng", true),
       {"TRAINS/TRAINSET/TGV Duplex 203_v1.1/TGV_384037-FR.eng (même fichier, autre dossier) same"}},
      {"a sibling livery as a stand-in", MissingItem(E, u"RTGV2N Inoui 2", u"RTGV2N_24001.eng", true),
       {"TRAINS/TRAINSET/RTGV2N Inoui/RTGV2N_24001.eng (même fichier, autre livrée) standIn"}},
      {"the folder carrying all the numbers first", MissingItem(E, u"BR101_052", u"BR101.eng", true),
       {"TRAINS/TRAINSET/BR101 052 Werbelok/BR101.eng (même fichier, autre dossier) same",
        "TRAINS/TRAINSET/BR101 Verkehrsrot/BR101.eng (même fichier, autre livrée) standIn"}},
      {"another operator's code", MissingItem(E, u"PKP IC", u"EN57-1001.eng", true), {}},
      {"a folder of the same loose name, its numbers cut otherwise", MissingItem(E, u"SBB_Ae66", u"Ae_6_6.eng", true),
       {"TRAINS/TRAINSET/SBB Ae 6-6/Ae_6_6.eng (même fichier, autre dossier) same"}},
      {"a folder one level down in a pack's folder", MissingItem(E, u"Class_47-47401", u"47401.eng", true),
       {"TRAINS/TRAINSET/UK Packs/Class 47 47401/47401.eng (un niveau trop bas) same"}},
      {"a pack in a folder of its own name", MissingItem(E, u"D800", u"D800.eng"),
       {"TRAINS/TRAINSET/D800/D800/D800.eng (un niveau trop bas) same"}},
      {"a multipack's variants", MissingItem(E, u"GWR 4073 Castle", u"4073.eng"),
       {"TRAINS/TRAINSET/GWR 4073 Castle/AI Firing/4073.eng (un niveau trop bas) same",
        "TRAINS/TRAINSET/GWR 4073 Castle/Manual Firing/4073.eng (un niveau trop bas) same"}},
      {"never Open Rails' own version of a car", MissingItem(E, u"DB_E10", u"E10_123.eng"), {}},
      {"a pack unzipped without its folder", MissingItem(E, u"Class66_EWS", u"Class66_EWS.eng", true),
       {"TRAINS/TRAINSET/Class66_EWS.eng (posé dans TRAINSET) likely"}},
      {"a new release", MissingItem(E, u"Deltic", u"DELTIC-BASIC.eng"),
       {"TRAINS/TRAINSET/Deltic/DELTIC-BASIC_v2.eng (autre version) likely"}},
      {"a new release, numbered", MissingItem(E, u"F59PHI_NCDOT", u"F59PHI_NCDOT_1755.eng"),
       {"TRAINS/TRAINSET/F59PHI_NCDOT/F59PHI_NCDOT_1755_v2.eng (autre version) likely"}},
      {"a class is no version", MissingItem(E, u"DB_V100", u"V100_rot_v2.eng"),
       {"TRAINS/TRAINSET/DB_V100/V100_rot.eng (autre version) likely"}},
      {"another class", MissingItem(E, u"DB_V100", u"V200_rot.eng"), {}},
  };
  // All cases run against the same tree and the same suggestions_, and c.what names the one that
  // fails.
  for (const Case& c : cases) EXPECT_EQ(Offered(c.item), c.offered) << c.what;
}

// A repaint family of many folders costs what a few cost: only the
// folders nearest the missing one's name, or holding its numbers, are weighed.
TEST_F(RollingStockHints, ALargeFamilyStillFindsTheUnitByItsNumber) {
  // Three hundred folders, 100 to 399, hold the same wagon file, so only the folder's name can
  // single out 327.
  for (int unit = 100; unit < 400; ++unit) {
    install_.AddStock("Corail VTU " + std::to_string(unit), "Corail_B11tu.wag");
  }
  // Carries 327 as well but has more words around it, so it belongs in the list, behind the plain
  // folder.
  install_.AddStock("VTU_Corail_327_Grand_Confort", "Corail_B11tu.wag");
  Suggestions suggestions(*files_);
  const std::vector<Suggestion> found =
      suggestions.For(MissingItem(MissingKind::Wagon, u"VTU 327 GC", u"Corail_B11tu.wag", true), route_);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(U8(found[0].Folder), "Corail VTU 327");
  // Just the two folders with 327 may appear. Neighbours such as 326 or 328 hold the same file but
  // are other units.
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(U8(found[1].Folder), "VTU_Corail_327_Grand_Confort");
}

// Names as stored: a folder and a file in decomposed accents are offered
// in their own bytes, never re-spelled as the missing item writes them.
TEST_F(RollingStockHints, ACandidateIsWrittenAsItsOwnName) {
  // The bytes CC 81 are the combining acute accent in UTF-8, placed after a plain e. The literal
  // is split because the f of "forme" is a hexadecimal digit and would otherwise be read as part
  // of the escape.
  const std::string folder = "Wagons_Re\xCC\x81" "forme";
  const std::string file = "Tombereau_e\xCC\x81" "te\xCC\x81.wag";
  install_.AddStock(folder, file);
  install_.WriteBytes("TRAINS/CONSISTS/Re\xCC\x81" "forme Octet.con", "");
  Suggestions suggestions(*files_);
  const std::vector<Suggestion> wagon =
      suggestions.For(MissingItem(MissingKind::Wagon, u"Wagons_Réforme", u"Tombereau été.wag"), route_);
  ASSERT_EQ(wagon.size(), 1u);
  // Compared as bytes: a result put into composed form would look the same on screen and still
  // fail here.
  EXPECT_EQ(U8(wagon[0].Folder), folder);
  EXPECT_EQ(U8(wagon[0].File), file);
  const std::vector<Suggestion> consist =
      suggestions.For(MissingItem(MissingKind::Consist, {}, u"Réforme_Octet.con"), route_);
  ASSERT_EQ(consist.size(), 1u);
  EXPECT_EQ(U8(consist[0].File), "Re\xCC\x81" "forme Octet.con");
}

}  // namespace
}  // namespace norwelt
