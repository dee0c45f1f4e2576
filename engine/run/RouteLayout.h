// Where a route's files lie: the simulator's folder names, and the folders
// of one run derived from the route folder the user chose. Every part of
// the programs that names a simulator folder takes it from here.
#pragma once

#include <string>
#include <string_view>

namespace norwelt {

// The simulator's own folder names, as Windows spells them. Off Windows
// they are matched without regard to letter case, like every name.
namespace folders {
inline constexpr std::u16string_view Routes = u"ROUTES";
inline constexpr std::u16string_view Activities = u"ACTIVITIES";
// In ACTIVITIES: Open Rails' timetables, their groups and pools.
inline constexpr std::u16string_view OpenRails = u"OpenRails";
inline constexpr std::u16string_view Paths = u"PATHS";
inline constexpr std::u16string_view Services = u"SERVICES";
inline constexpr std::u16string_view Trains = u"TRAINS";
inline constexpr std::u16string_view Consists = u"CONSISTS";
inline constexpr std::u16string_view Trainset = u"TRAINSET";
}  // namespace folders

// Every folder of one route, derived at once from the route folder: the
// route's own two levels up to the simulator's root and its TRAINS, and
// down to ACTIVITIES, PATHS and SERVICES. Without a simulator root (a
// route folder fewer than two levels deep), the folders below the root
// stay empty rather than pointing at the file system's root.
struct RouteLayout {
  explicit RouteLayout(std::u16string_view routeFolder = {});

  std::u16string RouteFolder;
  std::u16string RoutesFolder;
  std::u16string SimulatorRoot;
  std::u16string TrainsFolder;
  std::u16string ConsistsFolder;
  std::u16string TrainsetFolder;  // TRAINS\TRAINSET, where engines and wagons lie
  std::u16string ActivitiesFolder;
  std::u16string TimetablesFolder;  // ACTIVITIES\OpenRails
  std::u16string PathsFolder;
  std::u16string ServicesFolder;
};

// The last component of the route folder: the route's own name.
std::u16string_view RouteName(const RouteLayout& layout);

}  // namespace norwelt
