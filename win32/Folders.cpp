// Drives and folders from the Win32 API.
#include "win32/Folders.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace norwelt::win32 {

// Turns Win32 calls for drives, volumes and directories into plain wide strings. Paths share one
// form: FullPath cuts trailing separators down to the root that RootOf finds, and FoldersDownTo
// and Joined work on that form. A root keeps its backslash, every deeper folder goes without. No
// state is kept between calls.
std::vector<std::wstring> DriveRoots() {
  std::vector<std::wstring> roots;
  std::wstring buffer(GetLogicalDriveStringsW(0, nullptr) + 1, L'\0');
  // The roots come as one block, each ended by a null. For C: and D: the call returns 8
  // characters, and the loop cuts at positions 3 and 7.
  buffer.resize(GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data()));
  for (std::size_t at = 0; at < buffer.size();) {
    const std::size_t end = buffer.find(L'\0', at);
    const std::wstring root = buffer.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
    if (!root.empty()) roots.push_back(root);
    if (end == std::wstring::npos) break;
    at = end + 1;
  }
  return roots;
}

std::wstring DriveLabel(const std::wstring& root) {
  std::wstring label = root;
  if (label.size() > 3 || label.size() < 2 || label[1] != L':') {
    if (label.size() > 1 && label.back() == L'\\') label.pop_back();
    return label;
  }
  return {static_cast<wchar_t>(std::towlower(label[0])), L':'};
}

bool DriveIsReady(const std::wstring& root) {
  // An empty removable drive answers "not ready" here, without the system
  // asking for a disk (the program starts with SEM_FAILCRITICALERRORS).
  return GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) != FALSE;
}

std::wstring CurrentFolder() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  // The first call counted the null and this one does not, so the resize drops it.
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return FullPath(folder);
}

std::wstring CurrentFolderOn(const std::wstring& root) {
  // To Win32, "C:" without a backslash means the current folder on that drive; "C:\" would give
  // the root instead.
  if (root.size() >= 2 && root[1] == L':') return FullPath(root.substr(0, 2));
  return root;
}

std::wstring FullPath(const std::wstring& folder) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    // Returns the length without the null when the path fits, and the size needed with it when it
    // does not, so only a smaller value means success. Otherwise the buffer grows and the call is
    // repeated.
    const DWORD length = GetFullPathNameW(folder.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) {
      full = folder;
      break;
    }
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    full.resize(length);
  }
  const std::wstring root = RootOf(full);
  while (full.size() > root.size() && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  return full;
}

std::wstring RootOf(const std::wstring& path) {
  if (path.size() >= 2 && path[1] == L':') return path.substr(0, 2) + L'\\';
  if (path.rfind(L"\\\\", 0) == 0) {
    // \\server\share\ .
    std::size_t end = path.find(L'\\', 2);
    // The first backslash found ends the server name, this one the share name.
    if (end != std::wstring::npos) end = path.find(L'\\', end + 1);
    return end == std::wstring::npos ? path + L'\\' : path.substr(0, end + 1);
  }
  return path;
}

std::vector<std::wstring> FoldersDownTo(const std::wstring& folder) {
  const std::wstring root = RootOf(folder);
  std::vector<std::wstring> chain{root};
  // For C:\A\B the root ends at 3, so the chain gets C:\A (cut at 4) and then C:\A\B (cut at 6). A
  // doubled backslash adds no entry.
  for (std::size_t at = root.size(); at < folder.size();) {
    std::size_t end = folder.find(L'\\', at);
    if (end == std::wstring::npos) end = folder.size();
    if (end > at) chain.push_back(folder.substr(0, end));
    at = end + 1;
  }
  return chain;
}

std::optional<std::vector<std::wstring>> Subfolders(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileExW(Joined(folder, L"*").c_str(), FindExInfoBasic, &found, FindExSearchLimitToDirectories,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    // An empty drive root has not even "." to list.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::vector<std::wstring>{};
    return std::nullopt;
  }
  std::vector<std::wstring> names;
  do {
    const std::wstring name = found.cFileName;
    // The directory limit given to the search is only a hint to the file system, so files must
    // still be sorted out here.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name != L"." && name != L"..") {
      names.push_back(name);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) == CSTR_LESS_THAN;
  });
  return names;
}

std::wstring Joined(const std::wstring& folder, const std::wstring& name) {
  if (!folder.empty() && folder.back() == L'\\') return folder + name;
  return folder + L'\\' + name;
}

}  // namespace norwelt::win32
