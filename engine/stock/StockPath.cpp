// Windows' path rules for the names a car's files hold.
#include "engine/stock/StockPath.h"

#include <vector>

#include "engine/files/Names.h"
#include "engine/files/Platform.h"

namespace norwelt {
namespace {

// Builds, takes apart and normalises paths as plain text, with no look at the disk. A name is
// joined to a folder by ConcatPath or CombinePath, which leave "..", doubled separators and mixed
// slashes as they are; NormaliseStockPath then resolves these, and its result is the form
// NativeStockPath expects. The functions that return a part of a path as a view point into their
// argument, so that text must outlive the view.
bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

std::optional<std::u16string> NormaliseStockPath(std::u16string_view path) {
  std::vector<std::u16string_view> names;
  std::size_t i = 0;
  // Traced: trains\a/../b. puts trains and a in names, ".." drops a, and "b." is kept as b, which
  // gives trains/b.
  while (i < path.size()) {
    while (i < path.size() && IsSeparator(path[i])) ++i;
    std::size_t end = i;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end == i) break;
    std::u16string_view name = path.substr(i, end - i);
    i = end;
    if (name == u".") continue;
    if (name == u"..") {
      if (names.empty()) return std::nullopt;  // above the simulator's root
      names.pop_back();
      continue;
    }
    // "a." is "a"; "a.." and "..." keep their dots.
    if (name.size() >= 2 && name.back() == u'.' && name[name.size() - 2] != u'.') name.remove_suffix(1);
    names.push_back(name);
  }
  const bool endsInSeparator = !path.empty() && IsSeparator(path.back());
  // Only a last name with no separator after it is trimmed. "..." passes the loop whole and is
  // emptied here, so a/... gives a.
  if (!names.empty() && !endsInSeparator) {
    std::u16string_view& last = names.back();
    while (!last.empty() && (last.back() == u'.' || last.back() == u' ')) last.remove_suffix(1);
    if (last.empty()) names.pop_back();
  }
  std::u16string result;
  for (const std::u16string_view name : names) {
    if (!IsSafeName(name)) return std::nullopt;
    if (!result.empty()) result.push_back(u'/');
    result.append(name);
  }
  // An empty result is the root itself, as for a/.., and is not the same as nothing.
  return result;
}

bool IsRootedName(std::u16string_view name) {
  if (!name.empty() && IsSeparator(name[0])) return true;
  return name.size() >= 2 && name[1] == u':';
}

std::u16string ConcatPath(std::u16string_view folder, std::u16string_view name) {
  std::u16string path(folder);
  path.push_back(u'\\');
  path.append(name);
  return path;
}

std::optional<std::u16string> CombinePath(std::u16string_view folder, std::u16string_view name) {
  if (IsRootedName(name)) return std::nullopt;
  if (folder.empty()) return std::u16string(name);
  if (name.empty()) return std::u16string(folder);
  std::u16string path(folder);
  if (!IsSeparator(path.back())) path.push_back(u'\\');
  path.append(name);
  return path;
}

std::u16string_view DirectoryPart(std::u16string_view path) {
  std::size_t end = path.find_last_of(u"\\/");
  if (end == std::u16string_view::npos) return {};
  while (end > 0 && IsSeparator(path[end - 1])) --end;
  // a//b gives a; /b gives an empty view, the same as a path with no separator.
  return path.substr(0, end);
}

std::u16string_view FileNamePart(std::u16string_view path) {
  // A colon ends the folder part too, so C:x.ace gives x.ace.
  const std::size_t slash = path.find_last_of(u"\\/:");
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::u16string_view ExtensionPart(std::u16string_view path) {
  // Searched in the file name alone, so the dot in a.b/c is not taken for an extension.
  const std::u16string_view name = FileNamePart(path);
  const std::size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string_view{} : name.substr(dot);
}

std::u16string_view StemPart(std::u16string_view path) {
  const std::u16string_view name = FileNamePart(path);
  return name.substr(0, name.size() - ExtensionPart(name).size());
}

std::u16string WithExtension(std::u16string_view path, std::u16string_view extension) {
  // With no extension nothing is cut, so a/x and .dds give a/x.dds; the new extension must bring
  // its own dot.
  std::u16string result(path.substr(0, path.size() - ExtensionPart(path).size()));
  result.append(extension);
  return result;
}

std::u16string NativeStockPath(std::u16string_view root, std::u16string_view path) {
  std::u16string native(path);
  for (char16_t& c : native) {
    if (c == u'/') c = NativeSeparator;
  }
  return native.empty() ? std::u16string(root) : JoinPath(root, native);
}

std::u16string AsciiLower(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  }
  return lower;
}

bool AsciiEqualNoCase(std::u16string_view a, std::u16string_view b) {
  // Lengths can be compared first because folding ASCII letters never changes them.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i];
    char16_t y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace norwelt
