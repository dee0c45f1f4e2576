// norwelt-check's paths, as the system takes them.
#include "cli/CommandPaths.h"

#include <system_error>
#include <vector>

#include "engine/files/TextPieces.h"
#include "engine/files/Names.h"
#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

namespace fs = std::filesystem;

// The path with its folders resolved as far as they exist: links and ".."
// followed, as the system would follow them to reach the file.
fs::path Resolved(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error).lexically_normal();
  if (error) return path.lexically_normal();
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  return error ? absolute : resolved;
}

// The last component is the report's own name: a link there is refused
// when the report is opened, so only its folders are resolved.
fs::path ResolvedFolders(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error).lexically_normal();
  if (error || !absolute.has_filename()) return Resolved(path);
  return Resolved(absolute.parent_path()) / absolute.filename();
}

// Component by component, letter case aside.
bool IsWithin(const fs::path& path, const fs::path& folder) {
  auto at = path.begin();
  for (const fs::path& part : folder) {
    if (part.empty()) continue;
    if (at == path.end() || FoldCase(PathText(*at)) != FoldCase(PathText(part))) return false;
    ++at;
  }
  return true;
}

// The simulator's TRAINS folder as the run finds it: the exact name first,
// otherwise the first in name order that is equal ignoring case.
std::optional<fs::path> TrainsFolder(FileSystem& files, const RouteLayout& layout) {
  if (layout.SimulatorRoot.empty()) return std::nullopt;
  const std::vector<std::u16string> names =
      files.ListFolders(layout.SimulatorRoot).value_or(std::vector<std::u16string>{});
  std::optional<std::u16string> found;
  for (const std::u16string& name : names) {
    if (name == folders::Trains) found = name;
  }
  for (const std::u16string& name : names) {
    if (!found && FoldCase(name) == FoldCase(folders::Trains)) found = name;
  }
  return NativePath(JoinPath(layout.SimulatorRoot, found.value_or(std::u16string(folders::Trains))));
}

}  // namespace

std::u16string ArgText(const std::string& arg) {
#ifdef _WIN32
  return Utf8ToUtf16(arg);
#else
  return NameToText(arg);
#endif
}

fs::path NativePath(const std::u16string& text) {
#ifdef _WIN32
  return fs::path(std::wstring(text.begin(), text.end()));
#else
  return fs::path(TextToName(text));
#endif
}

std::u16string PathText(const fs::path& path) {
#ifdef _WIN32
  const std::wstring& native = path.native();
  return std::u16string(native.begin(), native.end());
#else
  return NameToText(path.native());
#endif
}

std::u16string RouteFolder(const std::string& arg) {
  std::error_code error;
  fs::path path = fs::absolute(NativePath(ArgText(arg)), error).lexically_normal();
  if (path.has_relative_path() && !path.has_filename()) path = path.parent_path();
  return PathText(path);
}

std::optional<std::u16string> RoutePathProblem(const RouteLayout& layout) {
  for (const std::u16string* path : {&layout.RouteFolder, &layout.ActivitiesFolder}) {
    std::error_code error;
    (void)fs::status(NativePath(*path), error);
    bool tooLong = error == std::errc::filename_too_long;
#ifdef _WIN32
    // Windows' file systems take names of 255 characters at most, and say
    // of a longer one no more than that it is not there.
    for (const fs::path& part : NativePath(*path)) tooLong = tooLong || part.native().size() > 255;
#endif
    if (tooLong) {
      return Concat(Concat(u"le chemin de l'itinéraire est plus long que le système ne l'accepte (",
                           Decimal(path->size())),
                    Concat(u" caractères) : ", layout.RouteFolder));
    }
  }
  return std::nullopt;
}

std::optional<std::u16string> ReportPlaceRefused(FileSystem& files, const RouteLayout& layout,
                                                 const std::u16string& report) {
  const fs::path place = ResolvedFolders(NativePath(report));
  if (IsWithin(place, Resolved(NativePath(layout.RouteFolder)))) {
    return Concat(u"le rapport ne peut pas être écrit dans l'itinéraire contrôlé : ", report);
  }
  if (const std::optional<fs::path> trains = TrainsFolder(files, layout); trains && IsWithin(place, Resolved(*trains))) {
    return Concat(Concat(u"le rapport ne peut pas être écrit dans le dossier ", folders::Trains),
                  Concat(u" du simulateur : ", report));
  }
  return std::nullopt;
}

}  // namespace norwelt::cli
