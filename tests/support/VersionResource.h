// What Explorer shows of a Windows program: its name, version and
// description from its version resource, and its icon.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norwelt::test {

// Loads the program's version resource into memory, looks up strings in it and then counts the
// program's icons. The size has to be asked for first, and a failed ASSERT leaves only this
// function, not the calling test.
inline void ExpectVersionAndIcon(const std::wstring& program, const std::wstring& descriptionPart) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, data.data()));
  const auto value = [&](const std::wstring& name) {
    void* text = nullptr;
    UINT length = 0;
    // Language 040C (French) and code page 04B0 (Unicode). Strings stored under another pair come
    // back empty.
    const std::wstring key = L"\\StringFileInfo\\040C04B0\\" + name;
    return VerQueryValueW(data.data(), key.c_str(), &text, &length) && length > 0
               ? std::wstring(static_cast<const wchar_t*>(text))
               : std::wstring();
  };
  EXPECT_EQ(value(L"ProductName"), L"Norwelt");
  EXPECT_EQ(value(L"ProductVersion").substr(0, 2), L"1.");
  EXPECT_NE(value(L"FileDescription").find(descriptionPart), std::wstring::npos) << value(L"FileDescription");
  // With index -1 and no arrays the call only counts the icons.
  EXPECT_GE(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0), 1u);
}

}  // namespace norwelt::test
#endif
