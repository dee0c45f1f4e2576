// Writes simulator installations of a chosen size, the way the simulator
// writes them, for benchmarks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace norwelt::bench {

struct InstallationSize {
  int Activities = 20;
  int TrafficPerActivity = 25;
  int CarsPerConsist = 30;
  int TrainsetFolders = 2000;
  // Share of rolling-stock references and consists that name something missing.
  double MissingShare = 0.01;
  unsigned Seed = 1;
  // Open Rails timetables in ACTIVITIES\OpenRails, with a pool file and a
  // group file: each train a path and two joined consists of the first
  // hundred, station stops and commands.
  int Timetables = 0;
  int TrainsPerTimetable = 0;
  // Rolling-stock folders named as a real TRAINSET folder's are: each stock
  // under four spellings (a repaint, another version, other separators)
  // holding the same file names, repaint families of numbered units,
  // packs nested one level too deep and new releases of an engine beside
  // its old name, and missing references that are near misses of what is
  // there, for the suggestions to find.
  bool NearMissNames = false;
};

// Writes the installation under root and returns its route folder.
std::filesystem::path GenerateInstallation(const std::filesystem::path& root, const InstallationSize& size);
// Writes an installation of several routes (BENCH_01, BENCH_02, ...), each
// of the given size, that share one TRAINS folder, and returns their folders.
std::vector<std::filesystem::path> GenerateRoutes(const std::filesystem::path& root, const InstallationSize& size,
                                                  int routes);

// Degenerate installations, as a new user's worst archive may hold, whose
// size is a number of references; each returns its route folder.
// One activity naming that many distinct wagons, none of them there.
std::filesystem::path GenerateManyMissing(const std::filesystem::path& root, int references);
// That many activities, each naming a wagon that is not there: all of them
// unplayable, all renamed by a run that answers Yes.
std::filesystem::path GenerateManyUnplayable(const std::filesystem::path& root, int activities);
// For the hints: a TRAINSET of that many folders named by words, without
// numbers, each holding an engine of its own name, and one activity naming
// a twentieth as many engines in folders a letter or two away from some of
// them, so that each missing engine's folder has near names to weigh.
std::filesystem::path GenerateNearFolders(const std::filesystem::path& root, int folders);
// For the hints: a TRAINSET of that many numbered folders all holding the
// same wagon file, as a repaint family does, and one activity naming that
// file in a twentieth as many folders that are not there.
std::filesystem::path GenerateSharedFile(const std::filesystem::path& root, int folders);

// Degenerate Open Rails timetables, in the route's ACTIVITIES\OpenRails:
// `trains` trains that share one path and one consist, then `notes` rows
// "#note" of their first cell alone.
std::filesystem::path GenerateRepeatedNotes(const std::filesystem::path& root, int trains, int notes);
// One timetable of about `bytes` bytes (at most MaxTextFileBytes), its
// trains thousand: station rows of one-character cells, or #note rows of
// long cells.
std::filesystem::path GenerateLargeTimetable(const std::filesystem::path& root, std::size_t bytes, bool shortCells);
// `trains` trains, each with a consist of its own, every consist naming
// the same engine, which is not there.
std::filesystem::path GenerateSharedMissingEngine(const std::filesystem::path& root, int trains);

// For the cars' part: `folders` rolling-stock folders, each an engine and
// two wagons written as real ones are, every file of a real size (shapes
// compressed, binary, of thousands of vertices; textures, cab images and
// waves as large as the simulator's, their bytes never read by the check but
// their first); the wagons' sound file and its waves in the simulator's
// SOUND, shared by all; `missingShare` of the engines' textures and waves
// missing; consists of an engine and eleven wagons that name every car,
// and a quarter as many activities as folders, each running five of them.
std::filesystem::path GenerateRealStock(const std::filesystem::path& root, int folders, double missingShare);

}  // namespace norwelt::bench
