// What the route dialog lists: the machine's drives, and the folders from a
// drive's root down to the open folder and below it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace norwelt::win32 {

// The roots of the drives, "C:\" and so on.
std::vector<std::wstring> DriveRoots();

// "c:" for "C:\", as drive lists show it.
std::wstring DriveLabel(const std::wstring& root);

// False for a drive that holds no medium, or cannot be read.
bool DriveIsReady(const std::wstring& root);

// The process's current folder.
std::wstring CurrentFolder();

// The process's current folder on that drive.
std::wstring CurrentFolderOn(const std::wstring& root);

// The folder as a full path, without a trailing backslash except at a root.
std::wstring FullPath(const std::wstring& folder);

// "C:\" for "C:\A\B", "\\server\share\" for "\\server\share\A".
std::wstring RootOf(const std::wstring& path);

// The folders from the root down to `folder`, the root first.
std::vector<std::wstring> FoldersDownTo(const std::wstring& folder);

// The names of the folder's subfolders in the user's alphabetical order,
// or nothing when it cannot be listed.
std::optional<std::vector<std::wstring>> Subfolders(const std::wstring& folder);

// A folder's path with a name added.
std::wstring Joined(const std::wstring& folder, const std::wstring& name);

}  // namespace norwelt::win32
