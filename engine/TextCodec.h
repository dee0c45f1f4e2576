// Conversions between bytes and UTF-16 text that hold on every platform:
// decoding a simulator file, UTF-8 both ways, and Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace norwelt {

// Decodes a whole file: by byte-order mark (UTF-16LE, UTF-16BE, UTF-8, the
// mark dropped); without one, UTF-16LE when the first characters look like
// it, otherwise UTF-8 when valid, otherwise the ANSI code page. Broken input
// becomes U+FFFD.
std::u16string DecodeText(std::string_view bytes);
// The same into `out`, whose storage is reused.
void DecodeText(std::string_view bytes, std::u16string& out);

// Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

std::string EncodeWindows1252(std::u16string_view text);
void AppendWindows1252(std::u16string_view text, std::string& out);
std::u16string DecodeWindows1252(std::string_view bytes);

}  // namespace norwelt
