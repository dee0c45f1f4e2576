// Conversions between bytes and UTF-16 text that hold on every platform:
// decoding a simulator file, UTF-8 both ways, file names without loss,
// Windows-1252, and texts as the screen shows them.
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

// A file as .NET's StreamReader reads it when it detects byte-order marks,
// as Open Rails reads its timetables, pools and groups: by its mark
// (UTF-32LE, UTF-32BE, UTF-16LE, UTF-16BE, UTF-8, the mark dropped),
// otherwise as UTF-8, each invalid sequence becoming U+FFFD; never as
// UTF-16 without a mark, nor in the ANSI code page.
struct StreamReaderText {
  std::u16string Text;
  // Without a mark: bytes that are no UTF-8, which DecodeText would read
  // in the ANSI code page.
  bool InvalidUtf8 = false;
  // Without a mark: bytes that DecodeText would take for UTF-16LE.
  bool Utf16WithoutMark = false;
};
void DecodeAsStreamReader(std::string_view bytes, StreamReaderText& out);

// Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// A file name as the system spells it off Windows, and back, without loss:
// a byte that is not part of valid UTF-8, as in names unzipped from an
// archive made in an old code page, becomes the code unit U+DC00 + byte
// (U+DC80 to U+DCFF) and goes back to that same byte.
std::u16string NameToText(std::string_view bytes);
std::string TextToName(std::u16string_view text);
// The byte that a code unit of NameToText stands for, or -1.
inline int EscapedByte(std::u16string_view text, std::size_t i) {
  const char16_t c = text[i];
  if (c < 0xDC80 || c > 0xDCFF) return -1;
  // The low half of a surrogate pair is a character of its own.
  if (i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF) return -1;
  return c - 0xDC00;
}

// True when the text holds a unit of NameToText that stands for a byte.
bool HasKeptBytes(std::u16string_view text);
// The name as Windows spells it when it reads those bytes in Windows-1252,
// as it does a name unzipped from an archive made there: each kept byte as
// its character, the five bytes without one as the control character of the
// same number, as Windows' own conversion gives them.
std::u16string Windows1252Spelling(std::u16string_view name);

// Windows-1252 of the report: a character it lacks becomes "?", a byte
// kept from a file name is written as it was.
std::string EncodeWindows1252(std::u16string_view text);
void AppendWindows1252(std::u16string_view text, std::string& out);
std::u16string DecodeWindows1252(std::string_view bytes);

// A text as the screen shows it: each byte kept from a file name as its
// Windows-1252 character ("?" for the five bytes without one).
std::u16string ShownText(std::u16string_view text);
// What would break a line of a view or a terminal there, or steer it: line
// ends and the other control characters but the tab, DEL, the C1 controls
// (U+009B opens a terminal's commands), the line and paragraph separators,
// the bidirectional overrides and isolates (which reorder what follows
// them), and the two marks that Qt's documents keep for frames. The one
// list of them: a line shows each as a sign, the JSON document escapes each.
bool SteersTheScreen(char16_t unit);
// The same for one line of a view of many: each unit that steers the
// screen shows as a visible sign instead.
std::u16string ShownLine(std::u16string_view text);
// The same for each line of a text of several, CR LF between them.
std::u16string ShownLines(std::u16string_view text);

}  // namespace norwelt
