// A generated installation: trainset folders with their engines and wagons,
// pools of consists, services and paths, and activities that use them,
// all UTF-16LE with a byte-order mark, with the letter case of references
// sometimes differing from the stored names; and Open Rails timetables
// over the same paths and consists, in UTF-16 and in UTF-8.
#include "bench/Generator.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace norwelt::bench {
namespace {

namespace fs = std::filesystem;

// Widens each byte of `body` to two, so callers must pass ASCII: a UTF-8 accent would come out as
// two wrong characters. The header is put in front here, so bodies start at their first block.
// `kind` is the letter that tells the file types apart in that header: 'a' for activities, 's' for
// services, 'P' for paths, 'D' for consists. Parent folders are created, and a file already there
// is overwritten.
void WriteSimFile(const fs::path& path, char kind, const std::string& body) {
  fs::create_directories(path.parent_path());
  std::string text = std::string("SIMISA@@@@@@@@@@JINX0") + kind + "0t______\r\n\r\n" + body;
  std::string bytes = "\xFF\xFE";
  // Two bytes for each character, and two for the mark.
  bytes.reserve(text.size() * 2 + 2);
  // The generated text is ASCII: one UTF-16 code unit per byte.
  for (const char c : text) {
    bytes.push_back(c);
    bytes.push_back('\0');
  }
  // Binary mode matters here: a text stream on Windows would put an extra byte before each 0x0A
  // and shift all the UTF-16 units after it.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Four digits at least, more when the number needs them: 12 gives "Loco_0012", 12345 gives
// "Loco_12345". Files and the references to them are both named through this, so a change of
// format must reach both sides. The buffer cuts a result longer than 63 characters.
std::string Numbered(const char* stem, int n) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s_%04d", stem, n);
  return buffer;
}

// Writes a whole installation from one random sequence. Trainsets come first and draw nothing;
// consists, services, activities and timetables then draw in the order they are written. One draw
// added or moved therefore changes everything written after it, and figures from before and after
// such a change are no longer taken over the same input.
class Builder {
 public:
  Builder(const fs::path& root, const InstallationSize& size) : root_(root), size_(size), random_(size.Seed) {}

  // The routes share TRAINS: its rolling stock, and its consists, of which
  // with several routes each has its own, as routes of different authors do.
  std::vector<fs::path> Build(const std::vector<std::string>& routes) {
    WriteTrainset();
    // One consist and one service for every two traffic entries: 10 activities of 8 make 40 of
    // each. At least one, because Pick(consists) and `a % consists` cannot work with zero.
    const int consists = std::max(1, size_.Activities * size_.TrafficPerActivity / 2);
    const bool ownConsists = routes.size() > 1;
    if (!ownConsists) {
      for (int c = 0; c < consists; ++c) WriteConsist("Rame", c);
    }
    std::vector<fs::path> folders;
    for (const std::string& name : routes) {
      const fs::path route = root_ / "ROUTES" / name;
      const std::string consistStem = ownConsists ? name + "_Rame" : "Rame";
      if (ownConsists) {
        for (int c = 0; c < consists; ++c) WriteConsist(consistStem, c);
      }
      // Service s runs consist s of the same route, which is why the two loops share one count.
      for (int s = 0; s < consists; ++s) WriteService(route, consistStem, s);
      for (int p = 0; p < Paths; ++p) WritePath(route, p);
      for (int a = 0; a < size_.Activities; ++a) WriteActivity(route, name, a, consists);
      if (size_.Timetables > 0) WriteTimetables(route, consistStem, consists);
      folders.push_back(route);
    }
    return folders;
  }

  // The folder is created here because WriteTimetable only opens its file. Unlike the simulator's
  // files, the group and the pools are written as plain bytes, with no mark or header.
  void WriteTimetables(const fs::path& route, const std::string& consistStem, int consists) {
    const fs::path folder = route / "ACTIVITIES" / "OpenRails";
    fs::create_directories(folder);
    std::string group = "#Toutes les lignes\r\n";
    for (int t = 0; t < size_.Timetables; ++t) {
      // Capped so that trains draw from the first hundred consists at most, and from fewer when
      // fewer were written.
      WriteTimetable(folder, consistStem, t, std::min(consists, TimetableConsists));
      group += Numbered("Horaire", t) + ".timetable-or\r\n";
    }
    std::string pools = ";\r\n";
    // Pool p is stored on path p and reached from the next one: Depot_0004 lies on Chemin_0004,
    // with access from Chemin_0005. The names resolve as long as Pools does not exceed Paths.
    for (int p = 0; p < Pools; ++p) {
      pools += "#name;" + Numbered("Depot", p) + "\r\n#storage;" + Numbered("Chemin", p) + "\r\n#access;" +
               Numbered("Chemin", (p + 1) % Paths) + "\r\n";
    }
    std::ofstream(folder / "Depots.pool-or", std::ios::binary) << pools;
    std::ofstream(folder / "Toutes.timetablelist-or", std::ios::binary) << group;
  }

 private:
  // Paths written for each route, Chemin_0000 to Chemin_0019. References draw below this number or
  // take it as a modulo, so a path is missing only where "_gone" was added to its name.
  static constexpr int Paths = 20;
  // As in real timetables, hundreds of trains share a few dozen consists.
  static constexpr int TimetableConsists = 100;
  static constexpr int Pools = 5;
  static constexpr int Stations = 12;

  // A share of 0 is never true, yet it still takes a number from the sequence.
  bool Chance(double share) { return std::uniform_real_distribution<double>(0, 1)(random_) < share; }
  // From 0 to count - 1. `count` must be at least 1, as the distribution needs a range that is not
  // empty; so TrainsetFolders must be at least 1 as soon as one car is written.
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  // A name as a route author may have typed it: now and then in other letter case.
  std::string Typed(std::string name) {
    // Styles 0 and 3 leave the name alone: about half the names stay as stored, a quarter go to
    // capitals and a quarter to small letters.
    const int style = Pick(4);
    for (char& c : name) {
      if (style == 1) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (style == 2) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
  }

  // Folder f's name. With near misses, the four folders of one stock are
  // Stock_00012, "Stock 00012 rouge", stock-00012 and Stock_00012_v2; one
  // stock in eight is a repaint family instead, four numbered units
  // ("Famille 00012 101" to "... 104") holding the same files.
  std::string FolderName(int f) const {
    // Without near misses every folder is a stock of its own, Stock_0012 for f = 12; with them, f
    // / 4 is the stock and f % 4 the folder within it.
    if (!size_.NearMissNames) return Numbered("Stock", f);
    char buffer[64];
    if (IsFamily(f)) {
      // Folder 41 belongs to stock 10, and 10 % 8 is 2, so it is a family: "Famille 00010 102".
      std::snprintf(buffer, sizeof buffer, "Famille %05d %03d", f / 4, 101 + f % 4);
      return buffer;
    }
    static const char* const spellings[] = {"Stock_%05d", "Stock %05d rouge", "stock-%05d", "Stock_%05d_v2"};
    // Folder 49 is stock 12, spelling 1: "Stock 00012 rouge".
    std::snprintf(buffer, sizeof buffer, spellings[f % 4], f / 4);
    return buffer;
  }

  // With near misses, the stocks whose folders are a repaint family; those
  // whose last folder holds its files one level down, in a folder of its
  // own name; and those whose second folder holds a new release of the
  // engine (Loco_00012_v2.eng) where the consists name the old one.
  bool IsFamily(int f) const { return size_.NearMissNames && (f / 4) % 8 == 2; }
  // Folder 35, for instance: stock 8, last of its four. The three tests look at different
  // remainders of f / 4 (2, 0 and 1), so no folder is of two kinds at once.
  bool IsNested(int f) const { return size_.NearMissNames && (f / 4) % 8 == 0 && f % 4 == 3; }
  // Folder 37, for instance: stock 9, second of its four.
  bool IsNewRelease(int f) const { return size_.NearMissNames && (f / 4) % 8 == 1 && f % 4 == 1; }

  // The stem of a file of folder f: with near misses, the same in the four folders of its stock.
  std::string StockStem(const char* stem, int f) const {
    // Must agree with FolderName on what a stock is: folders 48 to 51 all hold Loco_00012 with
    // near misses, while without them folder 48 alone holds Loco_0048.
    if (!size_.NearMissNames) return Numbered(stem, f);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s_%05d", stem, f / 4);
    return buffer;
  }

  void WriteTrainset() {
    for (int f = 0; f < size_.TrainsetFolders; ++f) {
      fs::path folder = root_ / "TRAINS" / "TRAINSET" / FolderName(f);
      // Folder 3 becomes Stock_00000_v2/Stock_00000_v2, with its files in the inner one.
      if (IsNested(f)) folder /= FolderName(f);
      const std::string loco = StockStem("Loco", f) + (IsNewRelease(f) ? "_v2" : "");
      WriteSimFile(folder / (loco + ".eng"), 'e',
                   "Wagon ( " + loco + "\r\n\tType ( Engine )\r\n\tMass ( 80t )\r\n)\r\nEngine ( " + loco +
                       "\r\n\tMaxPower ( 2000kW )\r\n)\r\n");
      // The extension is in capitals here and in small letters for engines, one more difference of
      // case between files and what is looked up.
      for (const char* car : {"Wagon_A", "Wagon_B"}) {
        const std::string wagon = StockStem(car, f);
        WriteSimFile(folder / (wagon + ".WAG"), 'w',
                     "Wagon ( " + wagon + "\r\n\tType ( Freight )\r\n\tMass ( 22t )\r\n)\r\n");
      }
    }
  }

  // "EngineData ( Loco_0012 Stock_0012 )" or a wagon of the same folder;
  // missing now and then, in the folder or in the file, and with near
  // misses also under a folder name one sign away or a file name whose
  // separator is another.
  std::string Reference(bool engine) {
    // With near misses, a reference can fail even at a missing share of 0: folder 3 keeps its
    // files one level below the name given here, and folder 5 holds Loco_00001_v2.eng where the
    // reference says Loco_00001.
    const int f = Pick(size_.TrainsetFolders);
    std::string stem = engine ? StockStem("Loco", f) : StockStem(Pick(2) == 0 ? "Wagon_A" : "Wagon_B", f);
    std::string folder = FolderName(f);
    if (Chance(size_.MissingShare)) {
      // The last two cases are drawn only with near misses; otherwise a missing reference is
      // plainly "_gone", in its folder or its file.
      switch (Pick(size_.NearMissNames ? 4 : 2)) {
        case 0:
          folder += "_gone";
          break;
        case 1:
          stem += "_gone";
          break;
        case 2:
          // A full stop goes into the middle: "Stock 00012 rouge" becomes "Stock 00.012 rouge".
          folder = folder.substr(0, folder.size() / 2) + "." + folder.substr(folder.size() / 2);
          break;
        default:
          // "Wagon_A_00012" becomes "Wagon A 00012", which then needs the quotes added below.
          std::replace(stem.begin(), stem.end(), '_', ' ');
          break;
      }
    }
    const std::string typed = Typed(stem);
    // A name with spaces is quoted, as the simulator writes it.
    const std::string reference = typed.find(' ') != std::string::npos ? "\"" + typed + "\"" : typed;
    const std::string typedFolder = Typed(folder);
    return reference + " " + (typedFolder.find(' ') != std::string::npos ? "\"" + typedFolder + "\"" : typedFolder);
  }

  std::string Cars(int cars, const char* indent) {
    std::string body;
    for (int i = 0; i < cars; ++i) {
      // The first car pulls; a train of more than 20 cars gets a second engine right behind it.
      const bool engine = i == 0 || (i == 1 && cars > 20);
      body += std::string(indent) + (engine ? "Engine (\r\n" : "Wagon (\r\n");
      body += std::string(indent) + "\tUiD ( " + std::to_string(i) + " )\r\n";
      body += std::string(indent) + (engine ? "\tEngineData ( " : "\tWagonData ( ") + Reference(engine) + " )\r\n";
      body += std::string(indent) + ")\r\n";
    }
    return body;
  }

  // The cars' UiDs run from 0 to CarsPerConsist - 1, so CarsPerConsist itself is the NextWagonUID
  // of the header.
  void WriteConsist(const std::string& stem, int c) {
    const std::string name = Numbered(stem.c_str(), c);
    WriteSimFile(root_ / "TRAINS" / "CONSISTS" / (name + ".con"), 'D',
                 "Train (\r\n\tTrainCfg ( \"" + name + "\"\r\n\t\tName ( \"" + name +
                     "\" )\r\n\t\tSerial ( 1 )\r\n\t\tMaxVelocity ( 33.3333 1.00000 )\r\n\t\tNextWagonUID ( " +
                     std::to_string(size_.CarsPerConsist) + " )\r\n\t\tDurability ( 1.00000 )\r\n" +
                     Cars(size_.CarsPerConsist, "\t\t") + "\t)\r\n)\r\n");
  }

  void WriteService(const fs::path& route, const std::string& consistStem, int s) {
    const std::string name = Numbered("Service", s);
    std::string consist = Numbered(consistStem.c_str(), s);
    // No consist is written under that name, so the service's consist is missing.
    if (Chance(size_.MissingShare)) consist += "_gone";
    std::string stops;
    // The count must match the "Station_Stops ( 12" written below.
    for (int i = 0; i < 12; ++i) {
      stops += "\t\t\tStation_Stop ( " + std::to_string(100 + i) + " \"Gare " + std::to_string(i) + "\" " +
               std::to_string(300 + 60 * i) + " )\r\n";
    }
    // Paths are handed out in turn: service 23 takes Chemin_0003.
    WriteSimFile(route / "SERVICES" / (name + ".srv"), 's',
                 "Service_Definition (\r\n\tSerial ( 1 )\r\n\tName ( \"" + name + "\" )\r\n\tTrain_Config ( " +
                     Typed(consist) + " )\r\n\tPathID ( \"" + Numbered("Chemin", s % Paths) +
                     "\" )\r\n\tMaxWheelAcceleration ( 0.5 )\r\n\tEfficiency ( 0.9 )\r\n\tTimeTable (\r\n"
                     "\t\tStartingSpeed ( 0 )\r\n\t\tStation_Stops ( 12\r\n" + stops + "\t\t)\r\n\t)\r\n)\r\n");
  }

  void WritePath(const fs::path& route, int p) {
    const std::string name = Numbered("Chemin", p);
    std::string nodes;
    // The count must match the "TrPathNodes ( 60" written below. Nothing is drawn, so the paths
    // differ in their names alone.
    for (int i = 0; i < 60; ++i) {
      nodes += "\t\tTrPathNode ( 00000000 " + std::to_string(i + 1) + " 4294967295 " + std::to_string(i) + " )\r\n";
    }
    WriteSimFile(route / "PATHS" / (name + ".pat"), 'P',
                 "Serial ( 1 )\r\nTrackPDPs (\r\n\tTrackPDP ( -6125 14962 210.5 470.1 -88.25 2 1 )\r\n)\r\n"
                 "TrackPath (\r\n\tTrPathName ( \"" + name + "\" )\r\n\tName ( \"" + name +
                     "\" )\r\n\tTrPathStart ( \"Gare A\" )\r\n\tTrPathEnd ( \"Gare B\" )\r\n\tTrPathNodes ( 60\r\n" +
                     nodes + "\t)\r\n)\r\n");
  }

  void WriteActivity(const fs::path& route, const std::string& routeName, int a, int consists) {
    const std::string name = Numbered("Activite", a);
    std::string traffic;
    for (int t = 0; t < size_.TrafficPerActivity; ++t) {
      // Traffic picks any of the route's services, so several activities can share one. UiDs start
      // at 1, since the player's service has 0.
      traffic += "\t\t\tService_Definition ( " + Typed(Numbered("Service", Pick(consists))) + " " +
                 std::to_string(30000 + 60 * t) + "\r\n\t\t\t\tUiD ( " + std::to_string(t + 1) +
                 " )\r\n\t\t\t\tEfficiency ( 0.8 )\r\n\t\t\t)\r\n";
    }
    std::string events;
    for (int e = 0; e < 30; ++e) {
      events += "\t\t\tEventCategoryLocation (\r\n\t\t\t\tID ( " + std::to_string(e) +
                " )\r\n\t\t\t\tOutcomes (\r\n\t\t\t\t\tDisplayMessage ( \"Message " + std::to_string(e) +
                "\" )\r\n\t\t\t\t)\r\n\t\t\t\tLocation ( -6125 14962 -290.5 470.1 10 )\r\n\t\t\t)\r\n";
    }
    // The player's service and the path are taken in turn, by modulo, so both exist whatever the
    // number of activities. The loose consist at the end names three cars of rolling stock
    // directly, which gives the activity references of its own besides those reached through its
    // services.
    WriteSimFile(route / "ACTIVITIES" / (name + ".act"), 'a',
                 "Tr_Activity (\r\n\tSerial ( 1 )\r\n\tTr_Activity_Header (\r\n\t\tRouteID ( " + routeName + " )\r\n\t\tName ( \"" +
                     name + "\" )\r\n\t\tPathID ( " + Typed(Numbered("Chemin", a % Paths)) +
                     " )\r\n\t\tStartTime ( 8 0 0 )\r\n\t)\r\n\tTr_Activity_File (\r\n"
                     "\t\tPlayer_Service_Definition ( " + Numbered("Service", a % consists) +
                     "\r\n\t\t\tUiD ( 0 )\r\n\t\t)\r\n\t\tTraffic_Definition ( \"" + name + "\"\r\n" + traffic +
                     "\t\t)\r\n\t\tEvents (\r\n" + events + "\t\t)\r\n\t\tActivityObjects (\r\n\t\t\tActivityObject (\r\n"
                     "\t\t\t\tTrain_Config (\r\n\t\t\t\t\tTrainCfg ( \"Loose\"\r\n" + Cars(3, "\t\t\t\t\t\t") +
                     "\t\t\t\t\t)\r\n\t\t\t\t)\r\n\t\t\t)\r\n\t\t)\r\n\t)\r\n)\r\n");
  }

  // ";Train_0000;;#comment;Train_0001..." with its rows; every other one
  // in UTF-16 with a mark, the others in UTF-8 without.
  void WriteTimetable(const fs::path& folder, const std::string& consistStem, int t, int consists) {
    const int trains = size_.TrainsPerTimetable;
    // Each timetable has its own block of ten thousand numbers, so names stay distinct between
    // timetables up to 10000 trains each: train 15 of timetable 2 is Train_20015.
    const auto train = [&](int n) { return Numbered("Train", t * 10000 + n); };
    // Six rows of settings, then one per station. Each starts with two cells, its label and the
    // comment column, and each train then adds exactly one cell to every row; a row left out of
    // that loop would shift the later trains' cells.
    std::vector<std::vector<std::string>> rows(6 + Stations);
    rows[0] = {"", "#comment"};
    rows[1] = {"#comment", Numbered("Horaire", t)};
    rows[2] = {"#path", ""};
    rows[3] = {"#consist", ""};
    rows[4] = {"#start", ""};
    rows[5] = {"#dispose", ""};
    for (int s = 0; s < Stations; ++s) rows[6 + static_cast<std::size_t>(s)] = {"Gare " + std::to_string(s), ""};
    for (int n = 0; n < trains; ++n) {
      std::string path = Numbered("Chemin", Pick(Paths));
      if (Chance(size_.MissingShare)) path += "_gone";
      if (Pick(3) == 0) path += " $endatlastsignal";
      // Two existing consists coupled together, the first in whatever case Typed gives it.
      std::string consist = Typed(Numbered(consistStem.c_str(), Pick(consists))) + " + " +
                            Numbered(consistStem.c_str(), Pick(consists));
      if (Pick(2) == 0) consist += " $reverse";
      // A third part that no consist file answers to.
      if (Chance(size_.MissingShare)) consist += " + " + Numbered("Rame_gone", n);
      // Hours from 5 to 22 and minutes from 10 to 59, so the minutes have two digits without
      // padding: train 20 starts at 7:30.
      std::string start = std::to_string(5 + n % 18) + ":" + std::to_string(10 + n % 50);
      std::string dispose;
      // The last train has no next one to form. Testing that first keeps $forms on a train that
      // exists.
      if (n + 1 < trains && Pick(3) == 0) {
        dispose = "$forms=" + train(n + 1) + " /runround=" + Numbered("Chemin", Pick(Paths));
      } else if (Pick(4) == 0) {
        dispose = "$pool=" + Numbered("Depot", Pick(Pools));
      }
      rows[0].push_back(train(n));
      rows[1].push_back("");
      rows[2].push_back(path);
      rows[3].push_back(consist);
      rows[4].push_back(start);
      rows[5].push_back(dispose);
      for (int s = 0; s < Stations; ++s) {
        std::string stop = std::to_string(6 + s) + ":" + std::to_string(10 + n % 40);
        // Waits only for a train of an earlier column. The first train has none, and Pick(0) would
        // have an empty range.
        if (n > 0 && Pick(10) == 0) stop += " $wait=" + train(Pick(n));
        rows[6 + static_cast<std::size_t>(s)].push_back(stop);
      }
    }
    std::string text;
    for (const std::vector<std::string>& row : rows) {
      for (std::size_t c = 0; c < row.size(); ++c) text += (c > 0 ? ";" : "") + row[c];
      text += "\r\n";
    }
    std::string bytes;
    if (t % 2 == 0) {
      // The generated text is ASCII: one UTF-16 code unit per byte.
      bytes = "\xFF\xFE";
      for (const char c : text) {
        bytes.push_back(c);
        bytes.push_back('\0');
      }
    } else {
      bytes = text;
    }
    std::ofstream(folder / (Numbered("Horaire", t) + ".timetable-or"), std::ios::binary) << bytes;
  }

  fs::path root_;
  InstallationSize size_;
  // Seeded once. Every draw goes through Chance or Pick, so the same size and seed repeat the same
  // choices on the same build.
  std::mt19937 random_;
};

}  // namespace

// TRAINSET exists but stays empty, so each reference is missing; and since both names carry r, no
// two are alike and the run must keep as many items as there are references.
fs::path GenerateManyMissing(const fs::path& root, int references) {
  const fs::path route = root / "ROUTES" / "BENCH";
  fs::create_directories(root / "TRAINS" / "TRAINSET");
  std::string body = "Tr_Activity (\r\n\tTr_Activity_Header (\r\n\t\tName ( \"Missing\" )\r\n\t)\r\n";
  for (int r = 0; r < references; ++r) body += "\t\tWagonData ( " + Numbered("Gone", r) + " " + Numbered("Away", r) + " )\r\n";
  body += ")\r\n";
  WriteSimFile(route / "ACTIVITIES" / "Missing.act", 'a', body);
  return route;
}

// All activities lack the same wagon, so the work that grows is that of each activity and its
// renaming, not of the missing items in it.
fs::path GenerateManyUnplayable(const fs::path& root, int activities) {
  const fs::path route = root / "ROUTES" / "BENCH";
  fs::create_directories(root / "TRAINS" / "TRAINSET");
  for (int a = 0; a < activities; ++a) {
    WriteSimFile(route / "ACTIVITIES" / (Numbered("Unplayable", a) + ".act"), 'a',
                 "Tr_Activity (\r\n\t\tWagonData ( Gone Away )\r\n)\r\n");
  }
  return route;
}

namespace {

// Folder i's name in words: "Kessel Nordlicht Tal", each i its own.
std::string Words(int i) {
  static const char* const syllables[] = {"Kessel", "Nord", "licht", "Tal", "Berg", "Wald", "Strom", "Feld", "Brand",
                                          "Hafen", "Moor", "Stein", "Wiesen", "Kohle", "Erz", "Kies"};
  std::string name;
  for (int part = 0; part < 5; ++part) {
    if (part == 2) name += ' ';
    // The digits of i in base 16, lowest first, one syllable each: 27 is 11 then 1, hence
    // "SteinNord KesselKesselKessel". Five digits keep names distinct below 1048576; from there on
    // they repeat.
    name += syllables[i % 16];
    i /= 16;
  }
  return name;
}

std::string EngineData(const std::string& file, const std::string& folder) {
  return "\t\tEngineData ( \"" + file + "\" \"" + folder + "\" )\r\n";
}

// An empty file: it can be found by its name, but holds no definition to read.
void WriteStockFile(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write("", 0);
}

}  // namespace

fs::path GenerateNearFolders(const fs::path& root, int folders) {
  const fs::path route = root / "ROUTES" / "BENCH";
  for (int f = 0; f < folders; ++f) WriteStockFile(root / "TRAINS" / "TRAINSET" / Words(f) / (Words(f) + ".eng"));
  std::string body = "Tr_Activity (\r\n\tTr_Activity_Header (\r\n\t\tName ( \"Near\" )\r\n\t)\r\n";
  // One missing engine for every twenty folders, at least one. From 20 folders up, m * 20 + 7
  // stays below `folders`, so the name being altered belongs to a folder that was written.
  for (int m = 0; m < std::max(1, folders / 20); ++m) {
    // A letter dropped from one folder's name: a near name of it.
    std::string folder = Words(m * 20 + 7);
    // "FeldKessel KesselKesselKessel" becomes "FeldKessel KeselKesselKessel". The engine's own
    // name is left whole, so only the folder is wrong.
    folder.erase(folder.size() / 2, 1);
    body += EngineData(Words(m * 20 + 7), folder);
  }
  body += ")\r\n";
  WriteSimFile(route / "ACTIVITIES" / "Near.act", 'a', body);
  return route;
}

// Every folder holds the same Tds.wag, and each reference asks for it in a folder that does not
// exist. With 200 folders that makes 10 missing wagons, each of which 200 folders could supply.
fs::path GenerateSharedFile(const fs::path& root, int folders) {
  const fs::path route = root / "ROUTES" / "BENCH";
  for (int f = 0; f < folders; ++f) {
    char folder[64];
    std::snprintf(folder, sizeof folder, "Wagenpark %06d", f);
    WriteStockFile(root / "TRAINS" / "TRAINSET" / folder / "Tds.wag");
  }
  std::string body = "Tr_Activity (\r\n\tTr_Activity_Header (\r\n\t\tName ( \"Shared\" )\r\n\t)\r\n";
  for (int m = 0; m < std::max(1, folders / 20); ++m) {
    body += "\t\tWagonData ( Tds \"" + Numbered("Verschollen", m) + "\" )\r\n";
  }
  body += ")\r\n";
  WriteSimFile(route / "ACTIVITIES" / "Shared.act", 'a', body);
  return route;
}

namespace {

// The route of the timetables' degenerate cases: its one path, its one
// consist (an existing wagon), and the timetable's header and first rows
// for `trains` trains.
std::string TimetableRoute(const fs::path& route, int trains) {
  // `route` must be <root>/ROUTES/<name>, as TRAINS is found two levels above it.
  const fs::path root = route.parent_path().parent_path();
  WriteSimFile(route / "PATHS" / "Chemin.pat", 'P', "TrackPath (\r\n\tName ( Chemin )\r\n)\r\n");
  WriteSimFile(root / "TRAINS" / "CONSISTS" / "Rame.con", 'D',
               "Train (\r\n\tTrainCfg ( Rame\r\n\t\tWagonData ( W Stock )\r\n\t)\r\n)\r\n");
  WriteSimFile(root / "TRAINS" / "TRAINSET" / "Stock" / "W.wag", 'w', "Wagon ( W )\r\n");
  fs::create_directories(route / "ACTIVITIES" / "OpenRails");
  // The header's first cell is empty; the other rows start with their label. Each train adds one
  // cell to all four, and with no trains only the labels remain.
  std::string header = "", path = "#path", consist = "#consist", start = "#start";
  for (int t = 0; t < trains; ++t) {
    header += ";" + Numbered("T", t);
    path += ";Chemin";
    consist += ";Rame";
    start += ";10:00";
  }
  return header + "\r\n" + path + "\r\n" + consist + "\r\n" + start + "\r\n";
}

// Opens the file without creating its folder, so TimetableRoute must have run first.
void WriteTimetable(const fs::path& route, const std::string& text) {
  std::ofstream(route / "ACTIVITIES" / "OpenRails" / "Degenere.timetable-or", std::ios::binary) << text;
}

}  // namespace

fs::path GenerateRepeatedNotes(const fs::path& root, int trains, int notes) {
  const fs::path route = root / "ROUTES" / "BENCH";
  std::string text = TimetableRoute(route, trains);
  // "#note\r\n" is seven bytes.
  text.reserve(text.size() + static_cast<std::size_t>(notes) * 7);
  for (int n = 0; n < notes; ++n) text += "#note\r\n";
  WriteTimetable(route, text);
  return route;
}

fs::path GenerateLargeTimetable(const fs::path& root, std::size_t bytes, bool shortCells) {
  const fs::path route = root / "ROUTES" / "BENCH";
  // The memory measure in bench/Degenerate.cpp expects exactly 1000 trains from a run over this
  // file; change both together.
  constexpr int Trains = 1000;
  std::string text = TimetableRoute(route, Trains);
  text.reserve(bytes);
  // Two bytes a cell or 107, so a row of the first kind takes about 2 KB and one of the second
  // about 107 KB.
  const std::string cell = shortCells ? ";a" : ";$wait=" + std::string(100, 'x');
  // Stops before a row that would pass `bytes`, so the file stays below the limit asked for, by
  // about a row at most. The 16 covers the row's label and line end: "Gare_0000" and its line end
  // take 11.
  for (int r = 0; text.size() + 16 + cell.size() * Trains < bytes; ++r) {
    text += shortCells ? Numbered("Gare", r) : std::string("#note");
    for (int t = 0; t < Trains; ++t) text += cell;
    text += "\r\n";
  }
  WriteTimetable(route, text);
  return route;
}

fs::path GenerateSharedMissingEngine(const fs::path& root, int trains) {
  const fs::path route = root / "ROUTES" / "BENCH";
  // Called for the path file and the folders it creates; the text it returns is not used, as here
  // each train needs a consist of its own.
  TimetableRoute(route, 0);
  std::string header, path = "#path", consist = "#consist", start = "#start";
  for (int t = 0; t < trains; ++t) {
    const std::string name = Numbered("Rame", t);
    // Each consist names the same absent engine, so one missing item is reached through as many
    // consists as there are trains.
    WriteSimFile(root / "TRAINS" / "CONSISTS" / (name + ".con"), 'D',
                 "Train (\r\n\tTrainCfg ( " + name + "\r\n\t\tEngineData ( Disparue Perdu )\r\n\t)\r\n)\r\n");
    header += ";" + Numbered("T", t);
    path += ";Chemin";
    consist += ";" + name;
    start += ";10:00";
  }
  WriteTimetable(route, header + "\r\n" + path + "\r\n" + consist + "\r\n" + start + "\r\n");
  return route;
}

fs::path GenerateInstallation(const fs::path& root, const InstallationSize& size) {
  return Builder(root, size).Build({"BENCH"}).front();
}

// Names run from BENCH_01. With two or more routes, each gets its own consists under its name,
// such as BENCH_02_Rame_0000; a single one uses the plain "Rame" consists.
std::vector<fs::path> GenerateRoutes(const fs::path& root, const InstallationSize& size, int routes) {
  std::vector<std::string> names;
  for (int r = 1; r <= routes; ++r) {
    char name[32];
    std::snprintf(name, sizeof name, "BENCH_%02d", r);
    names.push_back(name);
  }
  return Builder(root, size).Build(names);
}

}  // namespace norwelt::bench
