// Conversions between the engine's UTF-16 texts and the Win32 API's wide
// strings, which are UTF-16 too.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "TextCodec.h"

namespace norwelt::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide strings are UTF-16");

inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

inline std::u16string FromWide(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// A text to show in a control: file names' kept bytes show as letters.
inline std::wstring Shown(std::u16string_view text) { return Wide(ShownText(text)); }

// A control's whole text.
inline std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace norwelt::win32
