// Test support: the timetables of route DEMO.
#include "tests/support/TimetableRoute.h"

#include <filesystem>

#include "engine/files/TextCodec.h"

namespace norwelt::test {
namespace {

// Lays down a route on disk with fixed content, so that a check of timetables can be compared with
// known results. WriteMorningRoute comes first and gives the base; paths and consists follow, then
// the timetable, pool and list files that refer to them by name. Joined gives each row its CRLF,
// the last one too. The dates are set at the end, by a walk over the whole installation.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const std::string OpenRails = "ROUTES/DEMO/ACTIVITIES/Openrails/";

}  // namespace

// The literal is U+FEFF in little-endian order, so "A" becomes the bytes FF FE 41 00.
std::string Utf16WithMark(const std::string& utf8) { return "\xFF\xFE" + Utf16Le(U16(utf8)); }

void WriteTimetableRoute(Installation& install) {
  WriteMorningRoute(install);
  const std::vector<std::string> path = {"TrackPath (", "\tName ( \"Nord\" )", "\tTrPathStart ( \"Nordhavn\" )",
                                         "\tTrPathEnd ( \"Sudby\" )", ")"};
  // The three files have the same content, with Name "Nord" in each, so they can only be told
  // apart by file name.
  for (const char* name : {"Nord.v2", "Boucle.pat", "Garage 1.pat"}) {
    install.WriteSimFile(std::string("ROUTES/DEMO/PATHS/") + name, path, "P");
  }
  const std::vector<std::string> pair = {"Train (", "\tTrainCfg ( \"Paire\"", "\t\tName ( \"Paire\" )",
                                         "\t\tEngineData ( Dash9 GE_Dash9 )", "\t\tWagonData ( Boxcar1 US_Boxcars )",
                                         "\t)", ")"};
  install.WriteSimFile("TRAINS/CONSISTS/loco+wagon.con", pair, "D");
  // The same two vehicles under a name that starts with "$". Week-end writes it as <$loco+wagon>,
  // where the brackets keep "$" and "+" part of the name.
  install.WriteSimFile("TRAINS/CONSISTS/$loco+wagon.con", pair, "D");
  install.WriteSimFile("TRAINS/CONSISTS/Voitures.con",
                       {"Train (", "\tTrainCfg ( \"Voitures\"", "\t\tName ( \"Voitures\" )",
                        "\t\tEngineData ( E1 Gone_Folder )", "\t\tWagonData ( Voiture_X US_Boxcars )", "\t)", ")"},
                       "D");

  // Each row has seven cells, so that a cell's position gives its column: $create in the third
  // cell stands under the empty heading after Train 1. A separator more or less would move cells
  // to another train.
  install.WriteBytes(OpenRails + "Semaine.timetable-or",
                     Utf16WithMark(Joined({";Train 1;;#comment;Train 2;$static;Train 3",
                                           "#comment;;;Semaine;;;",
                                           "#path;Main $endatlastsignal;;;Nord.v2;;Perdu",
                                           "#consist;Fret1 + <loco+wagon> $reverse;;;Voitures;Fret 1;Fantome $reverse",
                                           "#start;10:00;$create;;11:00;;12:00",
                                           "#dispose;$forms=Train 2 /runround=Boucle;;;$forms=Train 9;;$pool=Depot"})));
  install.WriteBytes(OpenRails + "Week-end.timetable_or",
                     Joined({",Express,Omnibus", "#path,Main,Main",
                             "#consist,<$loco+wagon>$reverse,Fret1 $Reverse + Fantome",
                             "#start,08:00 $wait=Train 1:Semaine,09:00",
                             "Nordhavn,$connect=Express+Omnibus,08:30 $follow=Train 1"}));
  install.WriteBytes(OpenRails + "Nuit.timetable-or",
                     "\xEF\xBB\xBF" + Joined({"\tFret de nuit", "#PATH /binary\tPerdu", "#Consist\tFret1",
                                               "#path\tMAIN", "#start\t22:00 $activate=TRAIN 1:semaine",
                                               "Sudby\t23:00 $pickup=fret de nuit"}));
  install.WriteBytes(OpenRails + "Casse.timetable-or", Joined({"#comment;Train", "#path;Main", "#consist;Fret1"}));
  install.WriteBytes(OpenRails + "Incomplet.timetable-or", Joined({";A", "#path;Main", "#start;10:00"}));
  install.WriteBytes(OpenRails + "Depots.pool-or", Joined({";", "#name;Depot", "#storage;Garage 2", "#access;Garage 1"}));
  install.WriteBytes(OpenRails + "Tout.timetablelist-or",
                     Joined({"#Toute la semaine", "Semaine.timetable-or", "Week-end.timetable_or", "Disparu.timetable-or"}));
  install.WriteBytes(OpenRails + "notes.txt", "Rien pour Open Rails\r\n");

  // This must stay last: a file written after the walk would keep the time of its writing.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(install.Root())) {
    if (entry.is_regular_file()) Installation::SetModifiedAt(entry.path(), {2002, 10, 26, 16, 20, 13});
  }
}

}  // namespace norwelt::test
