// The hints on an installation as a player's looks: a few hundred
// rolling-stock folders of British, German, French, Polish, American and
// Danish stock, named the way their packs name them (repaint families
// whose folders share their file names, numbered units, operators' codes,
// multipacks), broken the ways players break them (a folder renamed, a
// consist written for an older release, files in a sibling folder, a pack
// unzipped one level off, names re-spaced or mistyped), beside references
// to stock that is not installed at all. The first candidate must be the
// right file nearly always, most files that are there must be found, and
// files that are not there must get almost no candidate.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "engine/hints/Suggestions.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U8;
using test::U16;

// Builds a tree of rolling-stock folders on disk together with two lists of references to it, then
// measures how well the hints answer them. Each builder writes its folders and, beside them,
// records references spelled otherwise than the disk has them, with the places that would be
// right, and references to files it did not write. The test asks one Suggestions object about both
// lists. The first list gives precision and recall by the first candidate alone, and the second
// gives the number of false hints.
struct Reference {
  MissingItem Item;
  // Where the file lies, any of them right; none when it is not installed.
  std::vector<std::string> At;
};

// Construction does all the work: once the object exists, the tree is on disk, both lists are
// filled and the route is set. The six builders share install_, the lists and the counters. Every
// reference is asked about against the whole tree, so one country's stock can be a wrong answer
// for another's: both the German and the Polish builder write Falns wagons, for instance.
class PlayerInstallation {
 public:
  PlayerInstallation() {
    BuildBritish();
    BuildGerman();
    BuildFrench();
    BuildPolish();
    BuildAmerican();
    BuildDanish();
    install_.MakeFolder("ROUTES/DEMO/ACTIVITIES");
    // The lookups take the route, so its folders are set here, after the stock is written and
    // before the test can ask anything.
    SetRouteFolder(route, install_.RouteFolder());
    SetRunFolders(route);
  }

  RouteLayout route;
  // Forty references with at least one right place each. Recall is counted over this list, so one
  // miss costs 1/40, or 0.025.
  std::vector<Reference> installed;
  // References with an empty At: any candidate for one of them counts as a false hint, however
  // weak the candidate is.
  std::vector<Reference> absent;
  // Counts packs rather than directories, since builders that nest folders take the extra ones off
  // again. The total comes to 303, so removing more than three packs fails the test's floor of
  // 300.
  int folders = 0;
  int files = 0;

 private:
  // Writes empty files, so a hint can rest on names and places but not on contents. An empty list
  // of names still makes the folder and counts it, which the nested packs below rely on.
  void Stock(const std::string& folder, const std::vector<std::string>& names) {
    install_.MakeFolder("TRAINS/TRAINSET/" + folder);
    ++folders;
    for (const std::string& name : names) {
      install_.WriteBytes("TRAINS/TRAINSET/" + folder + "/" + name, "");
      ++files;
    }
  }
  // Puts a file straight into TRAINSET, so it adds to the files but not to the folders.
  void Loose(const std::string& name) {
    install_.WriteBytes("TRAINS/TRAINSET/" + name, "");
    ++files;
  }
  // The kind comes from the file's ending: .eng in lower case is an engine, anything else a wagon.
  // folderMissing says whether the folder is absent under exactly this spelling, so callers pass
  // false when the tree holds the folder as written.
  static MissingItem Item(const std::string& folder, const std::string& file, bool folderMissing = true) {
    // The length is tested first because size() - 4 would wrap around on a shorter name and make
    // substr throw.
    const bool engine = file.size() > 4 && file.substr(file.size() - 4) == ".eng";
    return MissingItem(engine ? MissingKind::Engine : MissingKind::Wagon, U16(folder), U16(file), folderMissing);
  }
  // Callers give the right places relative to TRAINSET. The prefix is added here because the test
  // compares them with whole paths that start at TRAINS. With several places, any one of them is a
  // right first candidate.
  void There(const std::string& folder, const std::string& file, std::vector<std::string> at, bool folderMissing = true) {
    for (std::string& a : at) a = "TRAINS/TRAINSET/" + a;
    installed.push_back({Item(folder, file, folderMissing), std::move(at)});
  }
  // The file must not be written by any builder under the place named, or a correct hint would be
  // counted as a false one.
  void Gone(const std::string& folder, const std::string& file, bool folderMissing = true) {
    absent.push_back({Item(folder, file, folderMissing), {}});
  }

  void BuildBritish() {
    // A Class 37 repaint family: every unit's folder holds Class37.eng.
    const char* liveries[] = {"Large Logo", "Railfreight", "EWS", "BR Blue", "Intercity", "DRS", "Transrail", "Mainline"};
    // Read in step with liveries: the unit and the livery at the same index make one folder, so
    // 37425 at index 6 is the Transrail one. Both arrays need the eight entries the loop reads.
    const int units[] = {37025, 37038, 37116, 37406, 37419, 37422, 37425, 37503};
    for (int i = 0; i < 8; ++i) {
      Stock("BR Class 37 " + std::to_string(units[i]) + " " + liveries[i], {"Class37.eng", "Class37_cab.eng"});
    }
    Stock("Class37_37401", {"Class37.eng", "Class37_cab.eng"});
    // Class37.eng lies in nine folders, so the file's name alone decides nothing. Only the number
    // 37401 tells the right folder from the other eight.
    There("BR Class 37 37401 Large Logo", "Class37.eng", {"Class37_37401/Class37.eng"});
    // The number and the livery pull apart here: 37425 is installed as Transrail, while
    // Railfreight is the livery of 37038. The number has to win.
    There("BR Class 37 37425 Railfreight", "Class37_cab.eng", {"BR Class 37 37425 Transrail/Class37_cab.eng"});
    // The files asked for exist in all nine folders, but no folder carries 37688 or 37057. A
    // sibling of another number is a wrong answer, even one in the same livery.
    Gone("BR Class 37 37688 Colas", "Class37.eng");
    Gone("BR Class 37 37057 EWS", "Class37_cab.eng");
    // HSTs of four operators, each set in its folder.
    for (const char* op : {"GNER", "Virgin", "FGW", "MML"}) {
      const std::string o = op;
      Stock("HST_" + o, {"43_" + o + "_PC.eng", "43_" + o + "_NPC.eng", "Mk3_TS_" + o + ".wag", "Mk3_TF_" + o + ".wag",
                         "Mk3_TRSB_" + o + ".wag"});
    }
    // The missing folder's name has a 2 that the folder on disk lacks, yet the wagon's full name
    // occurs in one folder only.
    There("HST_GNER_set2", "Mk3_TS_GNER.wag", {"HST_GNER/Mk3_TS_GNER.wag"});
    There("HST Virgin", "43_Virgin_PC.eng", {"HST_Virgin/43_Virgin_PC.eng"});
    Gone("HST_Grand_Central", "43_GC_PC.eng");
    // Mark 1 and Mark 2 coaches in their liveries.
    for (const char* livery : {"Maroon", "Blood_Custard", "Chocolate_Cream", "Blue_Grey", "Green"}) {
      const std::string l = livery;
      Stock("BR_Mk1_" + l, {"Mk1_BSK_" + l + ".wag", "Mk1_SK_" + l + ".wag", "Mk1_CK_" + l + ".wag", "Mk1_FK_" + l + ".wag"});
      Stock("BR_Mk2_" + l, {"Mk2a_TSO_" + l + ".wag", "Mk2a_BFK_" + l + ".wag"});
    }
    There("BR Mk1 Maroon", "Mk1 BSK Maroon.wag", {"BR_Mk1_Maroon/Mk1_BSK_Maroon.wag"});
    // The folder is right and only the file's separator differs, a hyphen for an underscore. The
    // next reference drops the separator altogether.
    There("BR_Mk1_Blood_Custard", "Mk1_SK_Blood-Custard.wag", {"BR_Mk1_Blood_Custard/Mk1_SK_Blood_Custard.wag"}, false);
    There("BR_Mk2_Blue_Grey", "Mk2a_TSO_BlueGrey.wag", {"BR_Mk2_Blue_Grey/Mk2a_TSO_Blue_Grey.wag"}, false);
    // The folder exists and holds BSK, SK, CK and FK coaches whose names are a few letters away,
    // so offering one of those is a false hint.
    Gone("BR_Mk1_Maroon", "Mk1_RMB_Maroon.wag", false);
    Gone("BR_Mk3_Maroon", "Mk3_TSO_Maroon.wag");
    // A new release of the Deltic, and a pack nested in its own folder.
    Stock("Class55_Deltic", {"DELTIC-BASIC_v2.eng", "Deltic_55009.eng", "Deltic_55022.eng"});
    // The reference has the old name and the disk the one ending in _v2. The two numbered engines
    // in the same folder are not versions of it.
    There("Class55_Deltic", "DELTIC-BASIC.eng", {"Class55_Deltic/DELTIC-BASIC_v2.eng"}, false);
    // 55009 and 55022 are installed, so the nearest names differ from this one only in the number.
    Gone("Class55_Deltic", "Deltic_55015.eng", false);
    Stock("D800", {});
    Stock("D800/D800", {"D800.eng", "D800_Sir_Brian.eng"});
    // The outer and the inner D800 were each counted by Stock, but they are one pack.
    --folders;
    There("D800", "D800.eng", {"D800/D800/D800.eng"}, false);
    // A multipack's variants in their subfolders.
    for (const char* castle : {"GWR 4073 Castle", "GWR 5029 Castle"}) {
      const std::string c = castle;
      // Takes the four digits after "GWR ", so "GWR 4073 Castle" gives 4073. A name with another
      // prefix length would need another offset.
      const std::string number = c.substr(4, 4);
      Stock(c, {});
      Stock(c + "/AI Firing", {number + ".eng", number + "_tender.wag"});
      Stock(c + "/Manual Firing", {number + ".eng", number + "_tender.wag"});
      // Three Stock calls were made for one pack: the castle's own folder and its two variants.
      folders -= 2;
    }
    // Both variants hold the same file names and nothing in the reference prefers one, so either
    // is accepted as the first candidate.
    There("GWR 4073 Castle", "4073.eng", {"GWR 4073 Castle/AI Firing/4073.eng", "GWR 4073 Castle/Manual Firing/4073.eng"},
          false);
    There("GWR_5029_Castle", "5029_tender.wag",
          {"GWR 5029 Castle/AI Firing/5029_tender.wag", "GWR 5029 Castle/Manual Firing/5029_tender.wag"});
    Gone("GWR 6000 King", "6000.eng");
    // A Class 66 pack unzipped without its folder.
    for (const char* op : {"EWS", "Freightliner", "GBRf"}) Loose(std::string("Class66_") + op + ".eng");
    // The engine lies directly in TRAINSET, where the folder of the reference should have been.
    There("Class66_EWS", "Class66_EWS.eng", {"Class66_EWS.eng"});
    Gone("Class66_DRS", "Class66_DRS.eng");
    // Wagons of many kinds, one folder each.
    for (const char* kind : {"HAA", "HTA", "MEA", "PGA", "TTA", "VGA", "OBA", "SPA", "BDA", "FEA"}) {
      for (const char* owner : {"EWS", "BR", "Freightliner"}) {
        const std::string k = kind;
        const std::string o = owner;
        Stock(o + "_" + k, {k + "_" + o + "_loaded.wag", k + "_" + o + "_empty.wag"});
      }
    }
    There("EWS HAA", "HAA_EWS_loaded.wag", {"EWS_HAA/HAA_EWS_loaded.wag"});
    There("BR_MEA", "MEA_BR-loaded.wag", {"BR_MEA/MEA_BR_loaded.wag"}, false);
    // No JNA wagon is installed, but ten other kinds of the same owner are, named on the same
    // pattern. The next reference turns this round: the kind is there, the owner is not.
    Gone("EWS_JNA", "JNA_EWS_loaded.wag");
    Gone("GBRf_HAA", "HAA_GBRf_loaded.wag");
  }

  void BuildGerman() {
    // One folder of numbered units, and a family of one unit a folder.
    std::vector<std::string> br218;
    // Pads the numbers to three digits, from BR218_001 up to BR218_010, so the 020 asked for below
    // is not among them.
    for (int n = 1; n <= 10; ++n) br218.push_back("BR218_" + std::string(n < 10 ? "00" : "0") + std::to_string(n) + ".eng");
    Stock("DB_BR218", br218);
    There("DB BR218", "BR218 001.eng", {"DB_BR218/BR218_001.eng"});
    Gone("DB_BR218", "BR218_020.eng", false);
    for (const int unit : {3, 17, 25, 41, 52, 63, 88, 97, 101, 110, 120, 128}) {
      char number[8];
      // Unit 3 becomes "003" and 128 stays as it is. Three digits and the closing zero fit the
      // eight bytes.
      std::snprintf(number, sizeof number, "%03d", unit);
      Stock(std::string("DB BR 101 ") + number, {"br101.eng", "br101_dummy.eng"});
    }
    Stock("BR101_144_neu", {"br101.eng", "br101_dummy.eng"});
    // Thirteen folders hold br101.eng. The right one shares the numbers 101 and 144 with the
    // reference but has other words and another order.
    There("DB BR 101 144", "br101.eng", {"BR101_144_neu/br101.eng"});
    Gone("DB BR 101 139", "br101.eng");
    Gone("DB BR 101 070", "br101_dummy.eng");
    Stock("DB_V100", {"V100_rot.eng", "V100_blau.eng"});
    There("DB_V100", "V100 rot.eng", {"DB_V100/V100_rot.eng"}, false);
    // V100_rot.eng is installed and differs in a single digit, but that digit makes it another
    // class.
    Gone("DB_V200", "V200_rot.eng");
    for (const char* ice : {"ICE3_403", "ICE3_406", "ICE1_401", "ICE2_402"}) {
      const std::string i = ice;
      Stock(i, {i + "_Endwagen.eng", i + "_Mittelwagen.wag", i + "_Speisewagen.wag"});
    }
    There("ICE3-406", "ICE3_406_Endwagen.eng", {"ICE3_406/ICE3_406_Endwagen.eng"});
    Gone("ICE4_412", "ICE4_412_Endwagen.eng");
    for (const char* wagon : {"Eanos", "Falns", "Tads", "Res", "Sgns", "Habbins", "Shimmns", "Uacs", "Zacns", "Tamns"}) {
      for (const char* epoch : {"Ep4", "Ep5", "Ep6"}) {
        const std::string w = wagon;
        const std::string e = epoch;
        Stock("DB_" + w + "_" + e, {w + "_braun_" + e + ".wag", w + "_beladen_" + e + ".wag"});
      }
    }
    // The folder's words differ, Epoche against Ep, while the number 5 agrees. Ep4 and Ep6 folders
    // of the same wagon stand beside it as wrong answers.
    There("DB_Eanos_Epoche5", "Eanos_braun_Ep5.wag", {"DB_Eanos_Ep5/Eanos_braun_Ep5.wag"});
    // Two neighbouring letters are swapped in the file's name, while its folder is spelled as on
    // disk.
    There("DB_Falns_Ep4", "Falns_bruan_Ep4.wag", {"DB_Falns_Ep4/Falns_braun_Ep4.wag"}, false);
    Gone("DB_Eanos_Ep3", "Eanos_braun_Ep3.wag");
  }

  void BuildFrench() {
    // A repaint family: every OUIGO unit's folder holds the same files.
    for (int unit = 751; unit <= 762; ++unit) {
      Stock("TGV " + std::to_string(unit) + " OUIGO", {"TGV_29821-FR.eng", "TGV_R1_29821-FR.wag", "TGV_R4_29821-FR.wag"});
    }
    Stock("OUIGO_763_v2", {"TGV_29821-FR.eng", "TGV_R1_29821-FR.wag", "TGV_R4_29821-FR.wag"});
    // The folder on disk has other words, another order and a version at its end. Its 763 is what
    // sets it apart from units 751 to 762, which hold the same files.
    There("TGV 763 OUIGO", "TGV_29821-FR.eng", {"OUIGO_763_v2/TGV_29821-FR.eng"});
    There("TGV 763 OUIGO", "TGV_R4_29821-FR.wag", {"OUIGO_763_v2/TGV_R4_29821-FR.wag"});
    Gone("TGV 770 OUIGO", "TGV_29821-FR.eng");
    Gone("TGV 771 OUIGO", "TGV_R1_29821-FR.wag");
    for (int unit = 201; unit <= 207; ++unit) {
      Stock("TGV Duplex " + std::to_string(unit), {"TGV_384037-FR.eng", "TGV_R1_384037-FR.wag"});
    }
    Stock("Duplex_208", {"TGV_384037-FR.eng", "TGV_R1_384037-FR.wag"});
    There("TGV Duplex 208", "TGV_R1_384037-FR.wag", {"Duplex_208/TGV_R1_384037-FR.wag"});
    Gone("TGV Duplex 212", "TGV_384037-FR.eng");
    Stock("RTGV2N Inoui", {"RTGV2N_24001.eng", "RTGV2N_R1.wag"});
    Stock("RTGV2N Carmillon", {"RTGV2N_24001.eng", "RTGV2N_R1.wag"});
    Gone("RTGV2N Inoui 2", "RTGV2N_24001.eng");
    for (const char* loco : {"BB22200", "BB7200", "BB15000", "CC72000", "BB67400", "BB26000", "CC6500", "BB16500"}) {
      const std::string l = loco;
      Stock("SNCF_" + l, {l + "_En_Voyage.eng", l + "_Fret.eng"});
    }
    There("SNCF BB22200", "BB22200_En_Voyage.eng", {"SNCF_BB22200/BB22200_En_Voyage.eng"});
    // The opposite of the Deltic: the reference names a version and the disk holds the file
    // without one.
    There("SNCF_BB7200", "BB7200_Fret_v2.eng", {"SNCF_BB7200/BB7200_Fret.eng"}, false);
    // BB7200 is one digit away and its folder holds a file on the same pattern.
    Gone("SNCF_BB9200", "BB9200_En_Voyage.eng");
    Gone("SNCF_BB8500", "BB8500_Fret.eng");
    Stock("Corail_VTU", {"Corail_A10tu.wag", "Corail_B11tu.wag", "Corail_B5Dux.wag"});
    Stock("Corail_Grand_Confort", {"Corail_A8u.wag", "Corail_B10u.wag"});
    There("Corail-VTU", "Corail B11tu.wag", {"Corail_VTU/Corail_B11tu.wag"});
    Gone("Corail_VTU", "Corail_B6Du.wag", false);
    Stock("Wagons_Réforme", {"Tombereau_1.wag", "Tombereau_2.wag"});
    // The reference lacks the accent of the folder on disk and writes a space for the file's
    // underscore.
    There("Wagons_Reforme", "Tombereau 1.wag", {"Wagons_Réforme/Tombereau_1.wag"});
    for (const char* kind : {"Citerne", "Couvert", "Plat", "Tombereau", "Trémie", "Porte-autos"}) {
      for (const char* owner : {"SNCF", "Fret SNCF", "Ermewa", "VTG"}) {
        const std::string k = kind;
        const std::string o = owner;
        Stock(o + " " + k, {k + "_" + o + ".wag", k + "_" + o + "_charge.wag"});
      }
    }
    There("Ermewa_Citerne", "Citerne_Ermewa.wag", {"Ermewa Citerne/Citerne_Ermewa.wag"});
    Gone("Millet Citerne", "Citerne_Millet.wag");
  }

  void BuildPolish() {
    Stock("PKP_EU07", {"EU07-001.eng", "EU07-120.eng", "EU07-345.eng"});
    Stock("PKP_ET22", {"ET22-1001.eng", "ET22-650.eng"});
    Stock("PKP_SM42", {"SM42-001.eng", "SM42-1002.eng"});
    Stock("PKP PR", {"Bdhmnu.wag", "Ampz.wag", "EN57-1001.eng"});
    // EU7 and EU07 agree only if a number is compared by its value, without its leading zero.
    There("PKP_EU7", "EU07-120.eng", {"PKP_EU07/EU07-120.eng"});
    There("PKP ET22", "ET22-650.eng", {"PKP_ET22/ET22-650.eng"});
    Gone("PKP_EU07", "EU07-500.eng", false);
    // Bdhmnu.wag is installed, but in PKP PR. The two-letter code is all that separates the
    // folders, and the wrong one must not be offered.
    Gone("PKP IC", "Bdhmnu.wag");
    Gone("PKP_EP09", "EP09-001.eng");
    for (const char* wagon : {"Eaos", "Falns", "Zas", "Sgs", "Gags", "Hbbillns"}) {
      for (const char* region : {"PKP Cargo", "CTL", "Lotos"}) {
        const std::string w = wagon;
        const std::string r = region;
        Stock(r + " " + w, {w + "_" + r + ".wag"});
      }
    }
    There("PKP_Cargo_Eaos", "Eaos_PKP Cargo.wag", {"PKP Cargo Eaos/Eaos_PKP Cargo.wag"});
    Gone("DB Cargo Eaos", "Eaos_DB Cargo.wag");
  }

  void BuildAmerican() {
    Stock("F59PHI_NCDOT", {"F59PHI_NCDOT_1755_v2.eng", "F59PHI_NCDOT_1797.eng"});
    There("F59PHI_NCDOT", "F59PHI_NCDOT_1755.eng", {"F59PHI_NCDOT/F59PHI_NCDOT_1755_v2.eng"}, false);
    Gone("F59PHI_NCDOT", "F59PHI_NCDOT_1810.eng", false);
    for (const char* road : {"BNSF", "UP", "CSX", "NS", "CN", "CP"}) {
      for (const char* model : {"GP38", "SD40-2", "SD70M", "ES44AC", "C44-9W"}) {
        const std::string r = road;
        const std::string m = model;
        Stock(r + "_" + m, {r + "_" + m + "_2264.eng", r + "_" + m + "_2310.eng"});
      }
    }
    There("BNSF GP38", "BNSF_GP38_2264.eng", {"BNSF_GP38/BNSF_GP38_2264.eng"});
    There("UP-SD70M", "UP_SD70M_2310.eng", {"UP_SD70M/UP_SD70M_2310.eng"});
    // All thirty locomotive folders hold a 2264 and a 2310, so a 2400 has close neighbours both in
    // its own folder and in the others.
    Gone("BNSF_GP38", "BNSF_GP38_2400.eng", false);
    Gone("UP_Big_Boy", "UP_4014.eng");
    // A hopper family: every car's folder holds the same two files.
    for (int car = 4700; car < 4712; ++car) {
      Stock("BN_Hopper_" + std::to_string(car), {"BN_Hopper_Loaded.wag", "BN_Hopper_Empty.wag"});
    }
    There("BN Hopper 4705", "BN_Hopper_Loaded.wag", {"BN_Hopper_4705/BN_Hopper_Loaded.wag"});
    // Twelve folders, 4700 to 4711, hold this very file, but none has the number asked for.
    Gone("BN_Hopper_7777", "BN_Hopper_Loaded.wag");
    for (const char* car : {"Boxcar_50ft", "Tank_23K", "Gondola_52ft", "Flatcar_89ft", "Reefer_57ft", "Coil_Car"}) {
      for (const char* road : {"BNSF", "UP", "ATSF", "SP"}) {
        const std::string c = car;
        const std::string r = road;
        Stock(r + "_" + c, {r + "_" + c + ".wag", r + "_" + c + "_loaded.wag"});
      }
    }
    There("ATSF Boxcar 50ft", "ATSF_Boxcar_50ft_loaded.wag", {"ATSF_Boxcar_50ft/ATSF_Boxcar_50ft_loaded.wag"});
    Gone("CR_Boxcar_50ft", "CR_Boxcar_50ft.wag");
  }

  void BuildDanish() {
    Stock("DSB_ME", {"ME_1501.eng", "ME_1505.eng", "ME_1532.eng"});
    Stock("DSB_MZ", {"MZ_1401.eng", "MZ_1452.eng"});
    Stock("DSB_IC3", {"MFA_5001.eng", "FF_5201.wag", "MFB_5601.eng"});
    Stock("DSB_Bn", {"Bn_50-86-29.wag", "Bn_50-86-30.wag"});
    There("DSB_IC-3", "MFA_5001.eng", {"DSB_IC3/MFA_5001.eng"});
    There("DSB ME", "ME_1505.eng", {"DSB_ME/ME_1505.eng"});
    Gone("DSB_ME", "ME_1530.eng", false);
    Gone("DSB_MY", "MY_1101.eng");
    // The folder exists and holds 29 and 30, so the last digits alone show that 31 is not there.
    Gone("DSB_Bn", "Bn_50-86-31.wag", false);
    // Freight wagons and units, one folder each.
    for (const char* wagon : {"Gs", "Hbis", "Tds", "Rs", "Lgs", "Ks"}) {
      for (int n = 1; n <= 5; ++n) {
        const std::string w = wagon;
        // The number stands in both the folder's and the file's name and runs from 21 to 25, so
        // DSB_Gs_23 holds Gs_23.wag.
        Stock("DSB_" + w + "_" + std::to_string(20 + n), {w + "_" + std::to_string(20 + n) + ".wag"});
      }
    }
    There("DSB Gs 23", "Gs_23.wag", {"DSB_Gs_23/Gs_23.wag"});
    // An EMU family of one unit a folder, sharing their files.
    for (int unit = 1; unit <= 16; ++unit) {
      Stock("S-tog SA " + std::to_string(8100 + unit), {"SA_Motor.eng", "SA_Mellem.wag"});
    }
    There("S-tog_SA_8105", "SA_Motor.eng", {"S-tog SA 8105/SA_Motor.eng"});
  }

  test::Installation install_;
};

// Judges the hints by totals rather than case by case, so single misses are printed and do not
// fail the test. Run it after a change to the ranking and read the printed lines to see which
// references moved.
TEST(PlayerInstallationHints, TheFirstCandidateIsRightAndFilesNotThereGetNone) {
  PlayerInstallation player;
  auto files = MakeNativeFileSystem();
  Suggestions suggestions(*files);
  int hinted = 0, right = 0;
  for (const Reference& r : player.installed) {
    const std::vector<Suggestion> found = suggestions.For(r.Item, player.route);
    // An empty string stands for no candidate. It never matches a place in At, so such a reference
    // lowers recall but leaves precision alone.
    const std::string first = found.empty() ? "" : U8(SuggestionPath(found[0], RouteName(player.route), u'/'));
    hinted += found.empty() ? 0 : 1;
    const bool ok = std::find(r.At.begin(), r.At.end(), first) != r.At.end();
    right += ok ? 1 : 0;
    if (!ok) {
      std::printf("missed %s/%s: %s\n", U8(r.Item.Folder).c_str(), U8(r.Item.File).c_str(),
                  first.empty() ? "nothing" : first.c_str());
    }
  }
  int falseHints = 0;
  for (const Reference& r : player.absent) {
    const std::vector<Suggestion> found = suggestions.For(r.Item, player.route);
    // Only whether there is a candidate matters here, not how many: a reference with three wrong
    // ones adds one false hint.
    if (found.empty()) continue;
    ++falseHints;
    std::printf("absent %s/%s: %s\n", U8(r.Item.Folder).c_str(), U8(r.Item.File).c_str(),
                U8(SuggestionPath(found[0], RouteName(player.route), u'/')).c_str());
  }
  // With no hint at all precision is set to 0 instead of dividing by zero, and the check below
  // then fails.
  const double precision = hinted == 0 ? 0 : static_cast<double>(right) / hinted;
  const double recall = static_cast<double>(right) / static_cast<double>(player.installed.size());
  std::printf("%d folders, %d files; first candidate right %d of %d (%.3f), found %d of %zu (%.3f); "
              "%d of %zu absent files given a hint\n",
              player.folders, player.files, right, hinted, precision, right, player.installed.size(), recall,
              falseHints, player.absent.size());
  EXPECT_GE(player.folders, 300);
  // Pins the size of the list that the limit on false hints is set against. Adding or removing a
  // Gone call means changing this number too.
  EXPECT_EQ(player.absent.size(), 36u);
  // With at most forty hinted references this allows one wrong first candidate: 39 of 40 is 0.975,
  // while 38 of 40 is 0.95.
  EXPECT_GE(precision, 0.97);
  // At least 34 of the 40 must be found, since 34/40 is exactly 0.85.
  EXPECT_GE(recall, 0.85);
  EXPECT_LE(falseHints, 2);
}

}  // namespace
}  // namespace norwelt
