// Paths that a car's files name, made and normalised as Windows makes and
// normalises them, relative to the simulator's root and kept with "/": the
// form in which they are looked up, remembered and reported.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norwelt {

// A path as Windows resolves it, relative to the simulator's root: "/" and
// "\" are one separator, runs of them one, "." goes, ".." takes away the
// name before it whether or not that folder exists, a name ending in a
// single "." loses it, and the dots and spaces at the path's end go.
// Nothing when the path leaves the root or a name in it is not a plain
// name (IsSafeName): such a path is never looked up and counts as missing.
std::optional<std::u16string> NormaliseStockPath(std::u16string_view path);

// Rooted as Windows' Path.IsPathRooted sees it: a leading separator or a
// drive ("C:").
bool IsRootedName(std::u16string_view name);

// folder + "\" + name, as the simulator's code joins by concatenation: a
// leading separator in the name only doubles one, which collapses.
std::u16string ConcatPath(std::u16string_view folder, std::u16string_view name);
// Path.Combine(folder, name): a rooted name stands for itself, outside the
// folder, so nothing (not to be looked up).
std::optional<std::u16string> CombinePath(std::u16string_view folder, std::u16string_view name);

// Path.GetDirectoryName, GetFileName, GetFileNameWithoutExtension and
// ChangeExtension, "/" and "\" both separators.
std::u16string_view DirectoryPart(std::u16string_view path);
std::u16string_view FileNamePart(std::u16string_view path);
std::u16string_view StemPart(std::u16string_view path);
std::u16string_view ExtensionPart(std::u16string_view path);
std::u16string WithExtension(std::u16string_view path, std::u16string_view extension);

// The native path of a normalised path below the root.
std::u16string NativeStockPath(std::u16string_view root, std::u16string_view path);

// ASCII letters to lower case, the rest as it is: how the simulator's code
// compares its tokens.
std::u16string AsciiLower(std::u16string_view text);
bool AsciiEqualNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace norwelt
