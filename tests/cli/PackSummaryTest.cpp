// norwelt-check's list of what to fetch by pack, over small routes: what
// a pack brings back and who needs it with other packs, trains and
// activities that miss the same things said once, long lists cut short,
// what fetching cannot bring back, and the same packs in the JSON.
#include <nlohmann/json.hpp>

#include "tests/cli/CommandHarness.h"

namespace norwelt {
namespace {

using namespace clitest;
using nlohmann::json;

const std::string Sep(1, static_cast<char>(NativeSeparator));

std::string Place(std::initializer_list<const char*> parts) {
  std::string place;
  for (const char* part : parts) place += (place.empty() ? "" : Sep) + part;
  return place;
}

std::string Number(int n, int width) {
  std::string digits = std::to_string(n);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), '0') + digits;
}

// A timetable of `trains` trains that all run one consist of five coaches
// of one rolling-stock folder that is not there, and one activity that
// needs the same consist: the public route's case.
class SharedCoaches : public testing::Test {
 protected:
  void SetUp() override {
    install.WriteSimFile("ROUTES/DEMO/PATHS/Main.pat", {"\tName ( Main )"}, "P");
    std::vector<std::string> consist = {"\tName ( Coaches )"};
    for (int coach = 1; coach <= 5; ++coach) {
      consist.push_back("\tWagonData ( Coach_" + std::to_string(coach) + " MT_MKIII_LHCS_Coaches )");
    }
    install.WriteSimFile("TRAINS/CONSISTS/Coaches.con", consist, "D");
    install.WriteSimFile("ROUTES/DEMO/SERVICES/S.srv", {"\tTrain_Config ( Coaches )"}, "s");
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Matin.act", {"\tPlayer_Service_Definition ( S"});
    std::string header;
    std::string paths = "#path";
    std::string consists = "#consist";
    std::string starts = "#start";
    // Named out of order, and 10 before 9 in text order.
    for (int t = Trains; t >= 1; --t) {
      header += ";T_" + std::to_string(t) + "_EDB";
      paths += ";Main";
      consists += ";Coaches";
      starts += ";10:00";
    }
    install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/Semaine.timetable-or",
                       header + "\n" + paths + "\n" + consists + "\n" + starts + "\n");
  }
  int Run(Command& command, const char* how) {
    return command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), how});
  }

  static constexpr int Trains = 53;
  test::Installation install;
  test::TempFolder reports;
};

TEST_F(SharedCoaches, TheFolderIsOnePackThatBringsBackEveryTrainAndTheActivity) {
  Command command;
  EXPECT_EQ(Run(command, "--quiet"), 1);
  const Lines out = command.out.LinesOf();
  const std::string folder = Place({"TRAINS", "TRAINSET", "MT_MKIII_LHCS_Coaches"});
  // The trains that miss the same five coaches are said once, their names
  // in natural order and cut short.
  const auto trains = std::find(out.begin(), out.end(), "  53 trains : T_1_EDB, T_2_EDB, T_3_EDB ... et 50 autres : non jouables");
  ASSERT_NE(trains, out.end()) << test::U8(command.out.Text);
  for (int coach = 1; coach <= 5; ++coach) {
    EXPECT_EQ(*(trains + coach), "    wagon      : " + folder + Sep + "Coach_" + std::to_string(coach) +
                                     ".wag (dossier manquant), rame Coaches.con");
  }
  EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.find("Coach_1.wag") != std::string::npos; }),
            3);  // the activity's, the trains' and the pack's
  const auto pack = std::find(out.begin(), out.end(), "À télécharger, par paquet, ce qui rend le plus jouable d'abord : 1 paquet");
  ASSERT_NE(pack, out.end());
  EXPECT_EQ(Lines(pack + 1, pack + 3),
            (Lines{"  dossier de matériel " + folder + " (manquant) : 5 fichiers",
                   "    rend jouables 1 activité, 53 trains : Matin.act, T_1_EDB (Semaine.timetable-or), T_2_EDB "
                   "(Semaine.timetable-or) ... et 51 autres"}));
  // Of its five files, the first three and how many more.
  EXPECT_EQ(out.back(), "    ... et 2 autres fichiers");
  EXPECT_LT(out.size(), 30u);
}

TEST_F(SharedCoaches, TheJsonHoldsThePackWithEveryFileAndEveryone) {
  Command command;
  EXPECT_EQ(Run(command, "--json"), 1);
  const json doc = json::parse(test::U8(command.out.Text));
  ASSERT_EQ(doc["packs"].size(), 1u);
  const json& pack = doc["packs"][0];
  EXPECT_EQ(pack["kind"], "rollingStockFolder");
  EXPECT_EQ(pack["name"], "TRAINS/TRAINSET/MT_MKIII_LHCS_Coaches");
  EXPECT_EQ(pack["folderMissing"], true);
  // Its files are entries of "missing", by their places there.
  ASSERT_EQ(pack["missing"].size(), 5u);
  EXPECT_EQ(doc["missing"][pack["missing"][0].get<std::size_t>()]["path"],
            "TRAINS/TRAINSET/MT_MKIII_LHCS_Coaches/Coach_1.wag");
  EXPECT_EQ(pack["bringsBackCount"], (json{{"routes", 1}, {"activities", 1}, {"trains", Trains}}));
  EXPECT_EQ(pack["neededByCount"], pack["bringsBackCount"]);
  ASSERT_EQ(pack["bringsBack"].size(), 1u);
  const json& brought = pack["bringsBack"][0];
  EXPECT_EQ(brought["route"], 0);
  EXPECT_EQ(brought["activities"], (json{"Matin.act"}));
  ASSERT_EQ(brought["trains"].size(), static_cast<std::size_t>(Trains));
  EXPECT_EQ(brought["trains"][0], (json{{"timetable", "Semaine.timetable-or"}, {"train", "T_53_EDB"}}));
}

// Past ten groups, the activities left are named in one line; past eight
// packs, how many more there are and where they all are.
TEST(PackSummary, LongListsAreCutShort) {
  test::Installation install;
  for (int a = 1; a <= 12; ++a) {
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Fret " + std::to_string(a) + ".act",
                         {"\tWagonData ( W Folder_" + Number(a, 2) + " )"});
  }
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--quiet"}), 1);
  const Lines out = command.out.LinesOf();
  // In name order Fret 10 comes before Fret 2; here, in natural order.
  EXPECT_TRUE(Has(out, "... et 2 autres activités : Fret 11.act, Fret 12.act")) << test::U8(command.out.Text);
  EXPECT_FALSE(Has(out, "Fret 11.act"));
  EXPECT_TRUE(Has(out, "Fret 10.act"));
  EXPECT_TRUE(Has(out, "  ... et 4 autres paquets : la liste entière avec --html ou --json"));
  // Each folder brings back its activity; of equal weight, in natural order.
  const auto first = std::find(out.begin(), out.end(), "  dossier de matériel " + Place({"TRAINS", "TRAINSET", "Folder_01"}) +
                                                           " (manquant) : 1 fichier");
  ASSERT_NE(first, out.end());
  EXPECT_EQ(*(first + 1), "    rend jouable 1 activité : Fret 1.act");
}

// What no pack brings back: an activity whose consist cannot be read is
// still not known to be playable once its missing wagon is fetched.
TEST(PackSummary, APackDoesNotBringBackWhatStaysUnverified) {
  test::Installation install;
  install.WriteBytes("TRAINS/CONSISTS/Packed.con", "SIMISA@F\x01\x02compressed");
  install.WriteSimFile("ROUTES/DEMO/SERVICES/S.srv", {"\tTrain_Config ( Packed )"}, "s");
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act", {"\tService_Definition ( S 0", "\tWagonData ( W Gone )"});
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/b.act", {"\tWagonData ( W Gone )"});
  install.WriteSimFile("ROUTES/OTHER/ACTIVITIES/c.act", {"\tPathID ( Lost )"});
  test::TempFolder reports;
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--quiet"}), 1);
  Lines out = command.out.LinesOf();
  EXPECT_TRUE(Has(out, "    rend jouable 1 activité : b.act")) << test::U8(command.out.Text);
  EXPECT_TRUE(Has(out, "    manque, avec d'autres paquets, à 1 activité : a.act"));

  // In an installation's summary, the packs tell b.act; what they do not
  // tell is said under its route.
  Command installation;
  EXPECT_EQ(installation.Run({Arg(install.Root()), "--report", Arg(reports.Path() / "r.wri"), "--quiet"}), 1);
  out = installation.out.LinesOf();
  const auto demo = std::find(out.begin(), out.end(), "DEMO");
  ASSERT_NE(demo, out.end()) << test::U8(installation.out.Text);
  EXPECT_EQ(Lines(demo + 1, demo + 5),
            (Lines{"  Activités qui resteront non jouables une fois tous les paquets téléchargés : 1", "  a.act",
                   "    wagon      : " + Place({"TRAINS", "TRAINSET", "Gone", "W.wag"}) + " (dossier manquant), rame libre",
                   "    rame       : " + Place({"TRAINS", "CONSISTS", "Packed.con"}) + " (ne peut pas être lu)"}));
  EXPECT_FALSE(Has(out, "  b.act"));
  // OTHER's activity misses its path alone: its route's pack tells it all.
  EXPECT_EQ(std::find(out.begin(), out.end(), "OTHER"), out.end());
  EXPECT_TRUE(Has(out, "    rend jouable 1 itinéraire, 1 activité : OTHER (c.act)"));
}

}  // namespace
}  // namespace norwelt
