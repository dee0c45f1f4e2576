// norwelt_generate: writes an installation of a given size into a folder.
//   norwelt_generate <folder> [activities] [traffic] [cars] [trainset] [missing share] [seed] [routes] [near misses 0|1]
// With more than one route, the routes share the installation's TRAINS folder.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/Generator.h"

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s <folder> [activities] [traffic] [cars] [trainset] [missing share] [seed] [routes] "
                 "[near misses 0|1]\n",
                 argv[0]);
    return 2;
  }
  norwelt::bench::InstallationSize size;
  if (argc > 2) size.Activities = std::atoi(argv[2]);
  if (argc > 3) size.TrafficPerActivity = std::atoi(argv[3]);
  if (argc > 4) size.CarsPerConsist = std::atoi(argv[4]);
  if (argc > 5) size.TrainsetFolders = std::atoi(argv[5]);
  if (argc > 6) size.MissingShare = std::atof(argv[6]);
  if (argc > 7) size.Seed = static_cast<unsigned>(std::atoi(argv[7]));
  const int routes = argc > 8 ? std::atoi(argv[8]) : 1;
  if (argc > 9) size.NearMissNames = std::atoi(argv[9]) != 0;
  if (routes <= 1) {
    std::printf("%s\n", norwelt::bench::GenerateInstallation(argv[1], size).string().c_str());
  } else {
    for (const auto& route : norwelt::bench::GenerateRoutes(argv[1], size, routes)) std::printf("%s\n", route.string().c_str());
  }
  return 0;
}
