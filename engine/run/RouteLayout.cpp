// The route folder's derivations.
#include "engine/run/RouteLayout.h"

#include "engine/files/Names.h"
#include "engine/files/Platform.h"

namespace norwelt {
namespace {

// The last separator's position, or npos.
std::size_t LastSeparator(std::u16string_view path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return i - 1;
  }
  return std::u16string_view::npos;
}

std::u16string_view BeforeLastSeparator(std::u16string_view path) {
  const std::size_t cut = LastSeparator(path);
  return cut == std::u16string_view::npos ? std::u16string_view() : path.substr(0, cut);
}

}  // namespace

void SetRouteFolder(RouteLayout& layout, std::u16string_view routeFolder) {
  layout.RouteFolder = routeFolder;
  layout.RoutesFolder = BeforeLastSeparator(layout.RouteFolder);
  layout.SimulatorRoot = BeforeLastSeparator(layout.RoutesFolder);
  // Without a simulator root there is nothing to join to: the folders below
  // it stay empty rather than pointing at the file system's root.
  if (layout.SimulatorRoot.empty()) {
    layout.TrainsFolder.clear();
    layout.ConsistsFolder.clear();
    layout.TrainsetFolder.clear();
  } else {
    layout.TrainsFolder = JoinPath(layout.SimulatorRoot, folders::Trains);
    layout.ConsistsFolder = JoinPath(layout.TrainsFolder, folders::Consists);
    layout.TrainsetFolder = JoinPath(layout.TrainsFolder, folders::Trainset);
  }
}

void SetRunFolders(RouteLayout& layout) {
  layout.ActivitiesFolder = JoinPath(layout.RouteFolder, folders::Activities);
  layout.TimetablesFolder = JoinPath(layout.ActivitiesFolder, folders::OpenRails);
  layout.PathsFolder = JoinPath(layout.RouteFolder, folders::Paths);
  layout.ServicesFolder = JoinPath(layout.RouteFolder, folders::Services);
}

std::u16string_view RouteName(const RouteLayout& layout) {
  const std::u16string_view folder = layout.RouteFolder;
  const std::size_t cut = LastSeparator(folder);
  return cut == std::u16string_view::npos ? folder : folder.substr(cut + 1);
}

}  // namespace norwelt
