// The paths norwelt-check is given: its arguments as text and as the
// system's paths, the route folder they name, what is wrong with one that
// cannot be a route's, and where the report may not be written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/files/Platform.h"
#include "engine/run/RouteLayout.h"

namespace norwelt::cli {

// An argument as text: off Windows its bytes are kept whole, as names are.
std::u16string ArgText(const std::string& arg);
std::filesystem::path NativePath(const std::u16string& text);
std::u16string PathText(const std::filesystem::path& path);

// The route folder as an absolute path without "." or ".." and without a
// separator at its end, so that its parents are the simulator's folders.
std::u16string RouteFolder(const std::string& arg);

// What keeps the system from even looking at the route's folders, said for
// the user: a path longer than the system takes. Nothing when there is none.
std::optional<std::u16string> RoutePathProblem(const RouteLayout& layout);

// Why the report may not be written at `report`, or nothing: a report
// inside the route it checks, or inside the simulator's TRAINS folder,
// would overwrite the very files the run reads. Compared as the file system
// takes paths: each folder resolved (links, "..", the TRAINS folder in
// whatever letter case it has), and letter case set aside, as Windows does.
std::optional<std::u16string> ReportPlaceRefused(FileSystem& files, const RouteLayout& layout,
                                                 const std::u16string& report);

}  // namespace norwelt::cli
