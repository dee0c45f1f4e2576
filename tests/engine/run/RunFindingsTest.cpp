// What a run notes of each activity: every missing item once, "the same
// item" taken as the name matching takes names, and where each belongs.
#include <gtest/gtest.h>

#include <optional>

#include "engine/run/RunFindings.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

TEST(RunFindings, NotesEachMissingItemOnceLetterCaseAside) {
  RunFindings findings;
  findings.Activities.emplace_back().File = u"a.act";
  std::optional<ItemNotes> notes(std::in_place, findings.Activities[0].Missing, &findings.Activities[0].Unreadable);
  notes->NoteMissing({MissingKind::Wagon, u"Gone", u"Common.wag", true});
  notes->NoteMissing({MissingKind::Wagon, u"GONE", u"common.WAG", true});  // the same on Windows
  notes->NoteMissing({MissingKind::Engine, u"Gone", u"Common.wag", true});  // another kind
  notes->NoteMissing({MissingKind::Wagon, u"Gone", u"Common.wag", false});  // its folder found meanwhile
  notes->NoteMissing({MissingKind::Wagon, u"Gon", u"eCommon.wag", true});  // the same letters, cut elsewhere
  // Names from a file may hold a NUL: where the folder ends is still told.
  notes->NoteMissing({MissingKind::Wagon, std::u16string(u"G\0x", 3), u"w.wag", true});
  notes->NoteMissing({MissingKind::Wagon, u"G", std::u16string(u"x\0w.wag", 7), true});
  notes->NoteMissing({MissingKind::Path, {}, u"Ünter.pat"});
  notes->NoteMissing({MissingKind::Path, {}, u"üNTER.PAT"});
  ASSERT_EQ(findings.Activities.size(), 1u);
  const std::vector<MissingItem>& missing = findings.Activities[0].Missing;
  ASSERT_EQ(missing.size(), 7u);
  EXPECT_EQ(missing[0].Folder, u"Gone");  // as first met
  EXPECT_EQ(missing[6].File, u"Ünter.pat");

  // A new activity starts its own list.
  const std::u16string firstKey = ItemKey(missing[0]);
  findings.Activities.emplace_back().File = u"b.act";
  notes.emplace(findings.Activities[1].Missing, &findings.Activities[1].Unreadable);
  notes->NoteMissing({MissingKind::Wagon, u"gone", u"COMMON.wag", true});
  EXPECT_EQ(findings.Activities[1].Missing.size(), 1u);
  EXPECT_EQ(ItemKey(findings.Activities[1].Missing[0]), firstKey);
}

// A route's own items are told apart by the route's place, the others by
// the place of its TRAINS folder; names letter case aside.
TEST(RunFindings, ARoutesPathsAndServicesAreItsOwnAndTrainsIsShared) {
  struct Route {
    std::u16string_view place;
    std::u16string_view trains;
  };
  const Route nord{u"1:10", u"1:20"};
  const Route sud{u"1:11", u"1:20"};
  const Route elsewhere{u"2:10", u"2:20"};
  const auto key = [](const MissingItem& item, const Route& route) {
    return InstallationItemKey(item, route.place, route.trains);
  };
  for (const MissingKind kind : {MissingKind::Path, MissingKind::Service}) {
    const MissingItem item(kind, {}, u"Main.x");
    EXPECT_NE(key(item, nord), key(item, sud));
    EXPECT_EQ(key(item, nord), key(MissingItem(kind, {}, u"MAIN.X"), nord));
  }
  for (const MissingKind kind : {MissingKind::Consist, MissingKind::Engine, MissingKind::Wagon}) {
    const MissingItem item(kind, u"Stock", u"Main.x", true);
    EXPECT_EQ(key(item, nord), key(item, sud));
    EXPECT_EQ(key(item, nord), key(MissingItem(kind, u"STOCK", u"main.x", true), sud));
    EXPECT_NE(key(item, nord), key(item, elsewhere));
    EXPECT_NE(key(item, nord), key(MissingItem(kind, u"Stock", u"Main.x", false), sud));
  }
}

TEST(RunFindings, ItemPathsLieUnderTheSimulatorsFolders) {
  struct Case {
    MissingItem item;
    const char16_t* path;
  };
  const Case cases[] = {
      {{MissingKind::Path, {}, u"Main.pat"}, u"ROUTES\\NORD\\PATHS\\Main.pat"},
      {{MissingKind::Service, {}, u"Local.srv"}, u"ROUTES\\NORD\\SERVICES\\Local.srv"},
      {{MissingKind::Consist, {}, u"Fret 1.con"}, u"TRAINS\\CONSISTS\\Fret 1.con"},
      {{MissingKind::Engine, u"GE_Dash9", u"Dash9.eng"}, u"TRAINS\\TRAINSET\\GE_Dash9\\Dash9.eng"},
      {{MissingKind::Wagon, u"US Boxcars", u"Boxcar1.wag", true}, u"TRAINS\\TRAINSET\\US Boxcars\\Boxcar1.wag"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(test::U8(ItemPath(c.item, u"NORD", u'\\')), test::U8(c.path));
  }
  EXPECT_EQ(test::U8(ItemFolder(cases[3].item, u"NORD", u'/')), "TRAINS/TRAINSET/GE_Dash9");
}

}  // namespace
}  // namespace norwelt
