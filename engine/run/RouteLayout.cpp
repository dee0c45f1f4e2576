// The route folder's derivations.
#include "engine/run/RouteLayout.h"

#include "engine/files/Names.h"
#include "engine/files/Platform.h"

namespace norwelt {
namespace {

// The last separator's position, or npos.
std::size_t LastSeparator(std::u16string_view path) {
  // The index runs one past the character examined, so the unsigned counter stops at 0 without
  // wrapping; an empty path yields npos.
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

// Members are initialised in the order the struct declares them, and later ones read earlier ones,
// so RouteFolder, RoutesFolder and SimulatorRoot must stay declared in that order, and
// ActivitiesFolder before TimetablesFolder. From "Sim/ROUTES/Alp" come "Sim/ROUTES" and then
// "Sim"; from "Alp" alone both are empty.
RouteLayout::RouteLayout(std::u16string_view routeFolder)
    : RouteFolder(routeFolder),
      RoutesFolder(BeforeLastSeparator(RouteFolder)),
      SimulatorRoot(BeforeLastSeparator(RoutesFolder)),
      ActivitiesFolder(JoinPath(RouteFolder, folders::Activities)),
      TimetablesFolder(JoinPath(ActivitiesFolder, folders::OpenRails)),
      PathsFolder(JoinPath(RouteFolder, folders::Paths)),
      ServicesFolder(JoinPath(RouteFolder, folders::Services)) {
  // Without a simulator root there is nothing to join to.
  if (SimulatorRoot.empty()) return;
  TrainsFolder = JoinPath(SimulatorRoot, folders::Trains);
  ConsistsFolder = JoinPath(TrainsFolder, folders::Consists);
  TrainsetFolder = JoinPath(TrainsFolder, folders::Trainset);
}

// The result is a view into the layout's own RouteFolder and is valid only as long as that string
// is. A folder ending in a separator gives an empty name.
std::u16string_view RouteName(const RouteLayout& layout) {
  const std::u16string_view folder = layout.RouteFolder;
  const std::size_t cut = LastSeparator(folder);
  return cut == std::u16string_view::npos ? folder : folder.substr(cut + 1);
}

}  // namespace norwelt
