// Writes simulator installations of a chosen size, the way the simulator
// writes them, for benchmarks.
#pragma once

#include <filesystem>
#include <string>

namespace norwelt::bench {

struct InstallationSize {
  int Activities = 20;
  int TrafficPerActivity = 25;
  int CarsPerConsist = 30;
  int TrainsetFolders = 2000;
  // Share of rolling-stock references and consists that name something missing.
  double MissingShare = 0.01;
  unsigned Seed = 1;
};

// Writes the installation under root and returns its route folder.
std::filesystem::path GenerateInstallation(const std::filesystem::path& root, const InstallationSize& size);

}  // namespace norwelt::bench
