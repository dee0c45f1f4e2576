// Where a missing file may already be: loose names, the edit distance and
// its bounds, the base letters against Unicode's data, and a table of
// missing items over one fixture installation with what each is offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/files/BaseLetter.h"
#include "engine/files/Names.h"
#include "engine/hints/NearNames.h"
#include "engine/hints/Suggestions.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U8;

// The two sides are compared as folded names, so the fold has to reach one form from either
// spelling. The later tests rely on this: the edit counts, and the offers marked as the same name,
// work on such folded names.
TEST(LooseNames, CaseAccentsAndSeparatorsAreSetAside) {
  EXPECT_EQ(LooseName(u"DB BR218"), LooseName(u"db_br-218"));
  EXPECT_EQ(LooseName(u"DB BR218"), u"DBBR218");
  EXPECT_EQ(LooseName(u"Wagons_Réforme"), u"WAGONSREFORME");
  // A decomposed accent is dropped with its mark.
  EXPECT_EQ(LooseName(u"Wagons_Re\u0301forme"), u"WAGONSREFORME");
  // Unicode gives Ł and Ø no decomposition, so the test over its data below passes them by; they
  // are pinned here by hand.
  EXPECT_EQ(LooseName(u"Łódź Ørsted"), u"LODZORSTED");
  EXPECT_EQ(LooseName(u"Ἀθῆναι ВЛ80с Ёлка"), u"ΑΘΗΝΑΙВЛ80СЕЛКА");
  // Other signs stay: they are part of the name.
  EXPECT_EQ(LooseName(u"Fret (bois).con"), u"FRET(BOIS).CON");
  // Ligatures are letters of their own.
  EXPECT_EQ(LooseName(u"Œuvre straße"), u"ŒUVRESTRAßE");
}

// The expected base letter is worked out from Unicode's own table instead of a copied list. The
// first pass stores the decompositions and categories; the second follows a letter's decomposition
// down to its first element and compares that with BaseLetter.
TEST(LooseNames, EveryLetterWithDiacriticsOfUnicodesDataLosesThem) {
  std::ifstream data(NORWELT_UNICODE_DATA);
  ASSERT_TRUE(data) << "cannot read " << NORWELT_UNICODE_DATA << " (Debian's unicode-data)";
  std::map<unsigned long, std::vector<unsigned long>> decomposition;
  std::map<unsigned long, std::string> category;
  for (std::string line; std::getline(data, line);) {
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ';');) fields.push_back(cell);
    // Fields 0, 2 and 5 are indexed below, so a line with fewer than six cells is dropped first.
    if (fields.size() < 6) continue;
    const unsigned long code = std::stoul(fields[0], nullptr, 16);
    category[code] = fields[2];
    // Field 5 holds the decomposition. One that opens with a tag in angle brackets is a
    // compatibility mapping, not a letter with its marks, so it is left out.
    if (fields[5].empty() || fields[5][0] == '<') continue;
    std::stringstream parts(fields[5]);
    for (std::string part; parts >> part;) decomposition[code].push_back(std::stoul(part, nullptr, 16));
  }
  // é is e and a mark; ǖ is ü and a mark, so u and two marks.
  const auto base = [&](unsigned long code) {
    while (decomposition.count(code) != 0) code = decomposition[code].front();
    // The loop above asks count before it indexes, so a letter without an entry adds none to the
    // map. That matters because the checks below call this while iterating over the same map.
    return code;
  };
  int checked = 0;
  for (const auto& [code, parts] : decomposition) {
    // The ranges are accented Latin, then Greek and Cyrillic, then the extended blocks of Latin
    // and Greek. They end below 0x10000, so the cast to char16_t further down loses nothing.
    const bool script = (code >= 0xC0 && code <= 0x24F) || (code >= 0x370 && code <= 0x52F) ||
                        (code >= 0x1E00 && code <= 0x1FFF);
    // A decomposition of one element only points to another code point and is skipped. Of the
    // rest, only letters whose second element is a nonspacing mark (Mn) count as letters with a
    // diacritic.
    if (!script || category[code][0] != 'L' || parts.size() < 2 || category[parts[1]] != "Mn") continue;
    EXPECT_EQ(int{BaseLetter(static_cast<char16_t>(code))}, static_cast<int>(base(code))) << std::hex << code;
    ++checked;
  }
  // Without this floor, a data file that was cut short or split wrongly would leave the loop with
  // nothing to compare, and the test would still pass.
  EXPECT_GT(checked, 700);
  // Letters and signs without a decomposition must come back unchanged, ß and æ among them.
  for (const char16_t c : {u'a', u'Z', u'ß', u'æ', u'Ж', u'ω', u'€'}) EXPECT_EQ(BaseLetter(c), c);
}

TEST(LooseNames, EditsAreCountedUpToTheirBound) {
  struct Case {
    std::u16string_view a, b;
    // When the names are further apart than the bound, the expected result is the bound plus one.
    std::size_t bound, edits;
  };
  // FRETNORD becomes FRTNORDX by losing E and gaining X, two edits. Against FRATNXRT it differs in
  // E/A, O/X and D/T: three, one past the bound of 2. KITTEN to SITTING takes K/S, E/I and an
  // added G, so three, well inside 5.
  for (const Case& c : {Case{u"FRETNORD", u"FRETNORD", 2, 0}, Case{u"FRETNORD", u"FRETNORT", 2, 1},
                        Case{u"FRETNORD", u"FRETNROD", 2, 1},  // two neighbours swapped: one edit
                        Case{u"FRETNORD", u"FRTNORDX", 2, 2}, Case{u"FRETNORD", u"FRATNXRT", 2, 3},
                        Case{u"ABC", u"ABCDEFG", 3, 4}, Case{u"", u"AB", 2, 2}, Case{u"KITTEN", u"SITTING", 5, 3}}) {
    EXPECT_EQ(BoundedEdits(c.a, c.b, c.bound), c.edits) << U8(c.a) << " / " << U8(c.b);
    // The count must not depend on which name comes first, including where one is empty or much
    // longer.
    EXPECT_EQ(BoundedEdits(c.b, c.a, c.bound), c.edits) << U8(c.b) << " / " << U8(c.a);
  }
  // Nothing for the shortest names, two edits for short ones, a few more for long ones.
  EXPECT_EQ(EditBound(3), 0u);
  EXPECT_EQ(EditBound(5), 1u);
  EXPECT_EQ(EditBound(8), 2u);
  EXPECT_EQ(EditBound(15), 3u);
  EXPECT_EQ(EditBound(30), 4u);
  EXPECT_EQ(Identifiers(u"DB_BR218 rot"), Identifiers(u"db br 218-Rot"));
  // Codes must agree even when the edit count is small: IC and PR are two edits apart, yet they
  // name different things. The table below refuses PKP IC for PKP PR on that ground.
  EXPECT_NE(Identifiers(u"PKP IC"), Identifiers(u"PKP PR"));
  EXPECT_EQ(Identifiers(u"Messagerie Nordland"), u"");
}

// One installation that holds every case's candidates, each case in its own names.
class SuggestionsTest : public testing::Test {
 protected:
  // The fixture's members are built before this runs, so suggestions_ exists before the folders
  // do. It is given only the file system then; the route comes with each call of For.
  void SetUp() override {
    // Rolling stock.
    for (const char* folder : {"DB_BR218", "DB BR218 rot", "Abstellgruppe", "Zugpferde", "DB_BR218 blau"}) {
      // Five folders hold the same engine, two more than are offered, so both the order and the
      // cut show. For DB_BR218_n the loose names are 1 edit away (DB_BR218), 3 (rot) and 4 (blau);
      // the other two are further off.
      install_.AddStock(folder, "BR 218.eng");
    }
    install_.AddStock("Kleinlok", "Koef.eng");
    install_.AddStock("Abstellgruppe", "Koef.eng");
    // Kleinloks exists but lacks Koef.eng, which makes the case of a missing file in a folder that
    // is there.
    install_.AddStock("Kleinloks", "V60.eng");
    // This folder and DB_BR218 share the loose name DBBR218, but only this one holds the BR 212.
    // The search may not stop at the first folder whose name fits.
    install_.AddStock("db_br-218", "BR_212.eng");
    install_.AddStock("Wagons_Reforme", "Tombereau 1.wag");
    install_.AddStock("Voitures_Nordlnd", "Voiture A.wag");
    // The file would fit IC_Bdhmnu.wag; only the folder's code, PR and not IC, keeps it from being
    // offered.
    install_.AddStock("PKP PR", "IC Bdhmnu.wag");
    install_.AddStock("Fourgons", "Fourgon_postal.wag");
    // Same loose name as the wagon above but another extension, so it must not be offered for a
    // .wag.
    install_.AddStock("Fourgons", "Fourgon_Postal.eng");
    install_.AddStock("Fourgones", "Wagon Poste.wag");
    install_.AddStock("DB V100", "");
    // A folder bearing an engine's name: a match by name alone would offer it where a file is
    // needed.
    install_.MakeFolder("TRAINS/TRAINSET/DB V100/V100.eng");
    // Consists, paths and services.
    for (const char* file : {"Express_Nord.con", "ExpressNord.con", "Express Nrd.con", "Expres Nrd.con",
                             "Rame Reforme.con", "PKP PR.con", "Kranz.con", "Voiture_B.con", "Messagerie_Nordland.con",
                             "Fret_Nord.srv"}) {
      // For Express Nord.con, two of these names have the same loose name, Express Nrd is one edit
      // away and Expres Nrd two, so the last would come fourth and is cut.
      install_.WriteBytes("TRAINS/CONSISTS/" + std::string(file), "");
    }
    install_.MakeFolder("TRAINS/CONSISTS/Citerne_Nord.con");
    // This file and the folder above match Citerne-Nord.con but for being a .txt and a folder, so
    // neither may be offered.
    install_.WriteBytes("TRAINS/CONSISTS/Citerne Nord.txt", "");
    // Express 102 is a single edit from the missing Express 101, yet the number differs, so it is
    // refused.
    for (const char* file : {"Fret_Nord.srv", "Express 102.srv", "Navette.srv"}) {
      install_.WriteBytes("ROUTES/DEMO/SERVICES/" + std::string(file), "");
    }
    install_.WriteBytes("ROUTES/DEMO/PATHS/Nordhavn - Sudby.pat", "");
    install_.MakeFolder("ROUTES/DEMO/ACTIVITIES");
    SetRouteFolder(route_, install_.RouteFolder());
    SetRunFolders(route_);
  }

  // Each candidate as "path (why)".
  std::vector<std::string> Offered(const MissingItem& item) {
    std::vector<std::string> offered;
    for (const Suggestion& s : suggestions_.For(item, route_)) {
      // The separator is passed in, so the expected strings are the same on every platform.
      offered.push_back(U8(SuggestionPath(s, RouteName(route_), u'\\')) + " (" + U8(ReasonText(s.Reason)) + ")");
    }
    return offered;
  }

  test::Installation install_;
  std::unique_ptr<FileSystem> files_ = MakeNativeFileSystem();
  // Members are initialized in the order of their declaration, and this one takes *files_, so
  // files_ has to stay above it.
  Suggestions suggestions_{*files_};
  RouteLayout route_;
};

// These three begin with a blank because With appends them straight to the path, in the form that
// Offered builds.
constexpr const char* SameFile = " (même fichier, autre dossier)";
constexpr const char* SameName = " (même nom, à la casse, aux accents et aux séparateurs près)";
constexpr const char* Near = " (nom voisin)";

std::string With(const char* path, const char* why) { return std::string(path) + why; }

TEST_F(SuggestionsTest, EachMissingItemIsOfferedWhatMayStandForIt) {
  struct Case {
    const char* what;
    MissingItem item;
    std::vector<std::string> offered;
  };
  const MissingKind E = MissingKind::Engine, W = MissingKind::Wagon, C = MissingKind::Consist,
                    S = MissingKind::Service, P = MissingKind::Path;
  const std::vector<Case> cases = {
      {"the same file in other folders, the nearest folder names first, three at most",
       MissingItem(E, u"DB_BR218_n", u"BR 218.eng", true),
       {With("TRAINS\\TRAINSET\\DB_BR218\\BR 218.eng", SameFile),
        With("TRAINS\\TRAINSET\\DB BR218 rot\\BR 218.eng", SameFile),
        With("TRAINS\\TRAINSET\\DB_BR218 blau\\BR 218.eng", SameFile)}},
      {"the same file elsewhere, letter case aside, for a folder that is there",
       MissingItem(E, u"Kleinloks", u"KOEF.eng"),
       {With("TRAINS\\TRAINSET\\Kleinlok\\Koef.eng", SameFile),
        With("TRAINS\\TRAINSET\\Abstellgruppe\\Koef.eng", SameFile)}},
      {"a folder of the same loose name holding the file under a loose name",
       MissingItem(E, u"DB BR218", u"BR 212.eng", true), {With("TRAINS\\TRAINSET\\db_br-218\\BR_212.eng", SameName)}},
      {"accents", MissingItem(W, u"Wagons_Réforme", u"Tombereau_1.wag", true),
       {With("TRAINS\\TRAINSET\\Wagons_Reforme\\Tombereau 1.wag", SameName)}},
      {"a folder a few edits away", MissingItem(W, u"Voitures_Nordland", u"Voiture_A.wag", true),
       {With("TRAINS\\TRAINSET\\Voitures_Nordlnd\\Voiture A.wag", Near)}},
      {"another operator's folder", MissingItem(W, u"PKP IC", u"IC_Bdhmnu.wag", true), {}},
      {"the file of the same loose name in its own folder, of its own extension",
       MissingItem(W, u"Fourgons", u"Fourgon postal.wag"), {With("TRAINS\\TRAINSET\\Fourgons\\Fourgon_postal.wag", SameName)}},
      {"a file of the same loose name in a folder of a near name, for a folder that is there",
       MissingItem(W, u"Fourgons", u"Wagon_Poste.wag"), {With("TRAINS\\TRAINSET\\Fourgones\\Wagon Poste.wag", Near)}},
      {"a folder where a file is needed", MissingItem(E, u"DB_V100", u"V100.eng", true), {}},
      {"loose names before near ones, in name order, three at most", MissingItem(C, {}, u"Express Nord.con"),
       {With("TRAINS\\CONSISTS\\ExpressNord.con", SameName), With("TRAINS\\CONSISTS\\Express_Nord.con", SameName),
        With("TRAINS\\CONSISTS\\Express Nrd.con", Near)}},
      {"accents in a consist", MissingItem(C, {}, u"Rame_Réforme.con"),
       {With("TRAINS\\CONSISTS\\Rame Reforme.con", SameName)}},
      {"one edit on a short name", MissingItem(S, {}, u"Fret Nort.srv"),
       {With("ROUTES\\DEMO\\SERVICES\\Fret_Nord.srv", Near)}},
      {"one edit on a shortest name", MissingItem(C, {}, u"Krans.con"), {With("TRAINS\\CONSISTS\\Kranz.con", Near)}},
      {"two edits on a shortest name", MissingItem(C, {}, u"Kxans.con"), {}},
      {"three edits on a short name", MissingItem(S, {}, u"Frat_Nxrt.srv"), {}},
      {"three edits on a long name", MissingItem(C, {}, u"Mesagere Nordlnd.con"),
       {With("TRAINS\\CONSISTS\\Messagerie_Nordland.con", Near)}},
      {"four edits on a long name", MissingItem(C, {}, u"Mesagere Nordnd.con"), {}},
      {"another number", MissingItem(S, {}, u"Express 101.srv"), {}},
      {"another code", MissingItem(C, {}, u"PKP IC.con"), {}},
      {"another letter", MissingItem(C, {}, u"Voiture_A.con"), {}},
      {"a folder or a file of another extension", MissingItem(C, {}, u"Citerne-Nord.con"), {}},
      {"a file of another kind's folder", MissingItem(S, {}, u"Express_Nord.srv"), {}},
      {"no candidate at all", MissingItem(P, {}, u"Sudby - Fjellvik.pat"), {}},
      {"a name of separators alone", MissingItem(P, {}, u"_ -.pat"), {}},
  };
  // The lists are compared in order, so ranking is checked along with content. The rows share one
  // Suggestions object, and a row's answer must not depend on those asked before it.
  for (const Case& c : cases) EXPECT_EQ(Offered(c.item), c.offered) << c.what;
}

TEST_F(SuggestionsTest, OnlyListingsAreReadEachOnce) {
  // The wrapper passes calls on to the real file system and notes the paths asked for. A
  // Suggestions of its own is needed, since the fixture's does not go through it.
  test::FaultyFileSystem faulty(*files_);
  Suggestions suggestions(faulty);
  // The second and third rounds must be answered from what the first one read; otherwise paths
  // would appear more than once in the record.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(suggestions.For(MissingItem(MissingKind::Engine, u"Verschollen", u"BR 218.eng", true), route_).size(), 3u);
    EXPECT_EQ(suggestions.For(MissingItem(MissingKind::Consist, {}, u"Express Nord.con"), route_).size(), 3u);
  }
  std::vector<std::u16string> expected = {route_.TrainsetFolder, route_.ConsistsFolder};
  for (const auto& entry : std::filesystem::directory_iterator(install_.At("TRAINS/TRAINSET"))) {
    expected.push_back(JoinPath(route_.TrainsetFolder, entry.path().filename().u16string()));
  }
  // A folder inside a rolling-stock folder may hold a pack one level down.
  expected.push_back(JoinPath(JoinPath(route_.TrainsetFolder, u"DB V100"), u"V100.eng"));
  // Neither the directory iterator nor the search promises an order, so both lists are sorted.
  // Duplicates survive sorting, so a folder read twice fails the comparison just as an extra or
  // absent one does.
  std::sort(expected.begin(), expected.end());
  std::sort(faulty.Paths.begin(), faulty.Paths.end());
  EXPECT_EQ(faulty.Paths, expected);
}

// After a run, the folders it looked into are not read again, and the
// answers are the same.
TEST_F(SuggestionsTest, TheListingsThatARunHoldsAreNotReadAgain) {
  const MissingItem engine(MissingKind::Engine, u"DB_BR218_n", u"BR 218.eng", true);
  // Taken before the run begins, from listings read directly, as the answer to compare with.
  const std::vector<Suggestion> fresh = suggestions_.For(engine, route_);
  files_->BeginRun();
  // Asking for one file is enough for the run to hold its folder's listing where listings are
  // held; the next line asks for a listing outright. Zugpferde is left alone on purpose.
  ASSERT_TRUE(files_->FileExists(JoinPath(JoinPath(route_.TrainsetFolder, u"DB_BR218"), u"BR 218.eng")));
  ASSERT_TRUE(files_->ListFiles(JoinPath(route_.TrainsetFolder, u"Kleinlok")));
  // Made only after the run's own lookups, so its record holds nothing but what Suggestions asks
  // for.
  test::FaultyFileSystem faulty(*files_);
  Suggestions suggestions(faulty);
  suggestions.TakeHeldListings(route_);
  // Nothing but TRAINSET's own listing, which the run holds too.
  EXPECT_EQ(faulty.Paths, std::vector<std::u16string>{route_.TrainsetFolder});
  const std::vector<Suggestion> held = suggestions.For(engine, route_);
  // This stops the test on a difference in size, since the loop below indexes both lists by the
  // length of one.
  ASSERT_EQ(held.size(), fresh.size());
  for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i].Folder, fresh[i].Folder);
  const auto asked = [&](const char16_t* folder) {
    return std::count(faulty.Paths.begin(), faulty.Paths.end(), JoinPath(route_.TrainsetFolder, folder));
  };
  // The run never looked into this folder, so the search has to read it, and only once.
  EXPECT_EQ(asked(u"Zugpferde"), 1);
#ifdef _WIN32
  EXPECT_EQ(asked(u"Kleinlok"), 1);  // Windows holds no listing
#else
  EXPECT_EQ(asked(u"Kleinlok"), 0);
  EXPECT_EQ(asked(u"DB_BR218"), 0);
#endif
}

}  // namespace
}  // namespace norwelt
