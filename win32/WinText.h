// Conversions between the engine's UTF-16 texts and the Win32 API's wide
// strings, which are UTF-16 too.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "engine/files/TextCodec.h"

namespace norwelt::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide strings are UTF-16");

inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

inline std::u16string FromWide(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// A text to show in a control of one line: file names' kept bytes show as
// letters, and what a route's file may hold that would cut or steer the
// text (a NUL, a line end, a control character, a bidirectional override)
// as a visible sign, as in the status view.
inline std::wstring Shown(std::u16string_view text) { return Wide(ShownLine(text)); }
// The same for each line of a text of several, CR LF between them.
inline std::wstring ShownLines(std::u16string_view text) { return Wide(norwelt::ShownLines(text)); }

// A control's whole text.
inline std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace norwelt::win32
