// Missing items grouped as a player downloads them, and what each pack
// brings back: the activities and trains that need it alone.
#include <gtest/gtest.h>

#include "cli/Packs.h"
#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

// Builds small lists of missing items, each with the activities and trains that need it, and
// checks how PacksOf groups, counts and orders them. Items of one kind and one key fall into one
// pack. A pack brings back the units that need no other pack, and these weigh first in the order.
// The helpers keep each case short: a unit is a train flag with a key, and Wagon fills in a
// rolling-stock need from its folder.
PackUnit Activity(const char16_t* key) { return {false, key}; }
PackUnit Train(const char16_t* key) { return {true, key}; }

PackNeed Wagon(const char16_t* folder, std::vector<PackUnit> units) {
  return {PackKind::RollingStockFolder, folder, std::u16string(u"TRAINS/TRAINSET/") + folder, std::move(units)};
}

// Keeps the packs' order, so comparing these names checks the sorting as well as the grouping.
std::vector<std::string> Names(const std::vector<Pack>& packs) {
  std::vector<std::string> names;
  for (const Pack& pack : packs) names.push_back(Utf16ToUtf8(pack.Name));
  return names;
}

TEST(Packs, AFolderIsOnePackOfItsFiles) {
  std::vector<PackUnit> coaches;
  for (int i = 0; i < 53; ++i) coaches.push_back(Train((u"T_" + Utf8ToUtf16(std::to_string(i))).c_str()));
  coaches.push_back(Activity(u"Matin.act"));
  std::vector<PackNeed> needs;
  // The same 54 units are listed for each of the five files, yet must be counted once per pack: 53
  // trains and 1 activity, not five times that.
  for (int file = 0; file < 5; ++file) needs.push_back(Wagon(u"MT_MKIII_LHCS_Coaches", coaches));
  const auto packs = PacksOf(needs);
  ASSERT_EQ(packs.size(), 1u);
  EXPECT_EQ(packs[0].Needs, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(packs[0].Needing.Trains, 53u);
  EXPECT_EQ(packs[0].Needing.Activities, 1u);
  EXPECT_EQ(packs[0].BringsBack.Total(), 54u);
}

TEST(Packs, BringBackOnlyWhoNeedsNothingElse) {
  // Activity 2 needs A and C, 3 needs C and the route, and t needs A and the route. That leaves 1
  // for A alone and 4 for B alone.
  const std::vector<PackNeed> needs{
      Wagon(u"A", {Activity(u"1"), Activity(u"2"), Train(u"t")}),
      {PackKind::Consist, u"C.con", u"TRAINS/CONSISTS/C.con", {Activity(u"2"), Activity(u"3")}},
      {PackKind::RouteFiles, u"/r", u"NORDLAND", {Activity(u"3"), Train(u"t")}},
      Wagon(u"B", {Activity(u"4")}),
      Wagon(u"A", {Activity(u"1")}),
  };
  const auto packs = PacksOf(needs);
  ASSERT_EQ(packs.size(), 4u);
  // A brings back 1 (its two files), not 2 (C too) nor t (the route's paths too).
  EXPECT_EQ(Names(packs), (std::vector<std::string>{"TRAINS/TRAINSET/A", "TRAINS/TRAINSET/B", "TRAINS/CONSISTS/C.con",
                                                     "NORDLAND"}));
  EXPECT_EQ(packs[0].BringsBack.Activities, 1u);
  EXPECT_EQ(packs[0].BringsBack.Trains, 0u);
  EXPECT_EQ(packs[0].Needing.Activities, 2u);
  EXPECT_EQ(packs[0].Needing.Trains, 1u);
  // Needs holds positions in the input list: the two A entries, first and last, meet in one pack
  // although others stand between them.
  EXPECT_EQ(packs[0].Needs, (std::vector<std::size_t>{0, 4}));
  // B comes before C although only one unit needs it and two need C, because what a pack brings
  // back outweighs how many need it.
  EXPECT_EQ(packs[1].BringsBack.Total(), 1u);
  // Neither C nor the route brings back anyone alone; the one needed by
  // more comes first, then the kinds in their order.
  EXPECT_EQ(packs[2].BringsBack.Total(), 0u);
  EXPECT_EQ(packs[3].BringsBack.Total(), 0u);
}

TEST(Packs, AnActivityAndATrainOfOneNameAreTwo) {
  // The train flag is part of what a unit is; with the key alone these two would merge and one
  // count would be lost.
  const auto packs = PacksOf(std::vector<PackNeed>{Wagon(u"A", {Activity(u"x"), Train(u"x")})});
  ASSERT_EQ(packs.size(), 1u);
  EXPECT_EQ(packs[0].BringsBack.Activities, 1u);
  EXPECT_EQ(packs[0].BringsBack.Trains, 1u);
}

TEST(Packs, OfEqualWeightComeByKindThenInNaturalOrder) {
  // Each pack here is needed by one activity and brings it back, so weight cannot separate them.
  // Kind decides next, rolling stock, consist, then route, and Fret 2 comes before Fret 10 within
  // the first kind.
  const std::vector<PackNeed> needs{
      {PackKind::RouteFiles, u"/r", u"NORDLAND", {Activity(u"1")}},
      Wagon(u"Fret 10", {Activity(u"2")}),
      {PackKind::Consist, u"C.con", u"TRAINS/CONSISTS/C.con", {Activity(u"3")}},
      Wagon(u"Fret 2", {Activity(u"4")}),
  };
  EXPECT_EQ(Names(PacksOf(needs)), (std::vector<std::string>{"TRAINS/TRAINSET/Fret 2", "TRAINS/TRAINSET/Fret 10",
                                                              "TRAINS/CONSISTS/C.con", "NORDLAND"}));
}

TEST(Packs, KindsNeverShareAPack) {
  const std::vector<PackNeed> needs{
      {PackKind::Consist, u"same", u"TRAINS/CONSISTS/same", {Activity(u"1")}},
      {PackKind::RouteFiles, u"same", u"ROUTE", {Activity(u"1")}},
  };
  // Both needs carry the key "same", so grouping by key alone would give one pack.
  EXPECT_EQ(PacksOf(needs).size(), 2u);
}

}  // namespace
}  // namespace norwelt::cli
