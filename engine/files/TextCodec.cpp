// Byte-level decoding of the simulator's text files and the report's code page.
#include "engine/files/TextCodec.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/files/Platform.h"

namespace norwelt {
namespace {

// Converts between raw bytes and UTF-16 text, and makes text fit for display. DecodeText and
// DecodeAsStreamReader choose a decoder from the leading bytes and give it what follows the mark,
// if there is one; the UTF-8 paths share DecodeUtf8Sequence, which decides what is valid.
// NameToText hides an undecodable byte of a file name in a lone low surrogate, TextToName restores
// it, and EscapedByte is how the output and display functions recognise such a unit. ShownLines
// builds on ShownLine, and that on ShownText. No state is kept between calls.
constexpr char16_t Replacement = u'\uFFFD';

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five bytes without a character.
constexpr std::array<char16_t, 32> High1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-16 code units in a given byte order; an odd last byte and unpaired
// surrogates become U+FFFD.
void DecodeUtf16(std::string_view bytes, bool littleEndian, std::u16string& out) {
  const std::size_t units = bytes.size() / 2;
  // An odd last byte gets a unit of its own: five bytes give two decoded units and one U+FFFD.
  out.resize(units + bytes.size() % 2);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  // Offset of the low byte within a pair; 1 - low is then the high byte. The bytes 41 00 read as
  // U+0041 in little-endian order, 00 41 in big-endian.
  const int low = littleEndian ? 0 : 1;
  for (std::size_t i = 0; i < units; ++i) {
    out[i] = static_cast<char16_t>(in[2 * i + low] | (in[2 * i + 1 - low] << 8));
  }
  if (bytes.size() % 2 != 0) out[units] = Replacement;
  // Surrogates are checked in a second pass, because a high one can only be judged once the unit
  // after it is decoded.
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t c = out[i];
    if (c < 0xD800 || c > 0xDFFF) continue;
    if (IsHighSurrogate(c) && i + 1 < units && IsLowSurrogate(out[i + 1])) {
      // Steps over the low half, which would otherwise be taken for an unpaired surrogate on the
      // next round.
      ++i;
    } else {
      out[i] = Replacement;
    }
  }
}

// UTF-32 in either byte order; a unit that is no character, and bytes
// left over at the end, become U+FFFD.
void DecodeUtf32(std::string_view bytes, bool littleEndian, std::u16string& out) {
  out.clear();
  out.reserve(bytes.size() / 4 + 1);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    char32_t cp = 0;
    for (int k = 0; k < 4; ++k) {
      // Takes the most significant byte first in both orders, so the shift below serves either.
      const unsigned char b = in[i + static_cast<std::size_t>(littleEndian ? 3 - k : k)];
      cp = (cp << 8) | b;
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(Replacement);
    } else if (cp >= 0x10000) {
      // Splits the 20 bits above U+FFFF into two halves of ten: U+1F600 leaves 0xF600, which gives
      // 0xD83D and 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  if (bytes.size() % 4 != 0) out.push_back(Replacement);
}

// A NUL in every odd byte of the first characters: ASCII text in UTF-16LE.
bool LooksLikeUtf16Le(std::string_view bytes) {
  const std::size_t checked = bytes.size() < 64 ? bytes.size() : 64;
  // With no odd byte to look at, the loop would find nothing wrong and an empty or one-byte file
  // would pass as UTF-16.
  if (checked < 2) return false;
  for (std::size_t i = 1; i < checked; i += 2) {
    if (bytes[i] != '\0') return false;
  }
  return true;
}

// The Windows-1252 character of a byte, U+FFFD for the five bytes without one.
char16_t Char1252(unsigned char b) {
  // Outside 0x80 to 0x9F the byte and its character have the same number. As no byte maps to
  // U+FFFD by right, callers can compare the result with Replacement to detect a byte without a
  // character.
  if (b < 0x80 || b > 0x9F) return b;
  return High1252[b - 0x80u] != 0 ? High1252[b - 0x80u] : Replacement;
}

// Writes one to four bytes by the size of the code point: U+20AC becomes E2 82 AC. Surrogates are
// not filtered here, so the callers replace them beforehand.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The code point at text[i], a surrogate pair taken whole; i is left on its last unit.
char32_t CodePointAt(std::u16string_view text, std::size_t& i) {
  if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
    ++i;
    // Reverses the split into halves: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200, which is
    // U+1F600. An unpaired surrogate is returned as it is below, and callers test for it.
    return 0x10000 + ((text[i - 1] - 0xD800u) << 10) + (text[i] - 0xDC00u);
  }
  return text[i];
}

// Decodes one UTF-8 sequence at bytes[i]; returns its length, 0 when invalid.
std::size_t DecodeUtf8Sequence(std::string_view bytes, std::size_t i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
    min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the input is invalid, and this check keeps the loop from
  // reading past it.
  if (i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if ((b & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // Rejects what the lead byte alone can't rule out: overlong forms (E0 80 80 gives 0, below
  // 0x800), values past the last code point (F4 90 80 80 gives 0x110000) and encoded surrogates.
  // Since surrogates never decode, a lone one in NameToText's result can only be a kept byte.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

namespace {

// UTF-8 to UTF-16; an invalid byte becomes what `invalid` makes of it.
template <typename Invalid>
std::u16string DecodeUtf8(std::string_view bytes, Invalid invalid) {
  std::u16string out;
  // Enough for any input: one to three bytes yield one unit, four bytes yield two, and an invalid
  // byte yields one.
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8Sequence(bytes, i, cp);
    if (length == 0) {
      // Moves on by a single byte, so a valid sequence starting right after is still found, and
      // each bad byte gets its own unit, which NameToText needs to give them all back.
      out.push_back(invalid(static_cast<unsigned char>(bytes[i])));
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += length;
  }
  return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view bytes) {
  return DecodeUtf8(bytes, [](unsigned char) { return Replacement; });
}

std::u16string NameToText(std::string_view bytes) {
  // Bytes below 0x80 are always valid UTF-8, so b is at least 0x80 here and the unit falls in the
  // range EscapedByte accepts: 0xE9 becomes U+DCE9.
  return DecodeUtf8(bytes, [](unsigned char b) { return static_cast<char16_t>(0xDC00 + b); });
}

std::string TextToName(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Must come before CodePointAt, whose result for a kept unit is a lone surrogate and would be
    // written as U+FFFD instead of the original byte.
    if (const int byte = EscapedByte(text, i); byte >= 0) {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    const char32_t cp = CodePointAt(text, i);
    AppendUtf8(cp >= 0xD800 && cp <= 0xDFFF ? char32_t{Replacement} : cp, out);
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8Sequence(bytes, i, cp);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t cp = CodePointAt(text, i);
    // Unlike TextToName, this makes no exception for kept bytes: they are lone surrogates too and
    // become U+FFFD.
    AppendUtf8(cp >= 0xD800 && cp <= 0xDFFF ? char32_t{Replacement} : cp, out);
  }
  return out;
}

void AppendWindows1252(std::u16string_view text, std::string& out) {
  const std::size_t start = out.size();
  // One byte per unit is the most that can be needed; the final resize cuts off what surrogate
  // pairs leave over.
  out.resize(start + text.size());
  char* next = out.data() + start;
  std::size_t i = 0;
  // Messages are mostly ASCII: four characters at a time while they are.
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 4 <= text.size(); i += 4) {
      std::uint64_t units = 0;
      std::memcpy(&units, text.data() + i, sizeof units);
      // The mask covers the bits above 0x7F in each of the four units. A block with any of them
      // set is left whole to the loop below, which goes on from the same i to the end of the text.
      if ((units & 0xFF80FF80FF80FF80u) != 0) break;
      // Squeezes out the zero high bytes: "ABCD" is 0x0044004300420041 in units and 0x44434241
      // packed. This relies on little-endian order, hence the condition above.
      const auto packed = static_cast<std::uint32_t>((units & 0xFFu) | ((units >> 8) & 0xFF00u) |
                                                     ((units >> 16) & 0xFF0000u) | ((units >> 24) & 0xFF000000u));
      std::memcpy(next, &packed, sizeof packed);
      next += 4;
    }
  }
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      *next++ = static_cast<char>(c);
      continue;
    }
    char byte = '?';
    if (const int kept = EscapedByte(text, i); kept >= 0) {
      // A kept 0x80 is written back as 0x80, while a kept 0x81, which has no character, stays "?".
      if (Char1252(static_cast<unsigned char>(kept)) != Replacement) byte = static_cast<char>(kept);
      *next++ = byte;
      continue;
    }
    // Searches the table backwards from character to byte: U+2122 stands at index 25 and gives
    // 0x99. What isn't found keeps the "?".
    for (std::size_t k = 0; k < High1252.size(); ++k) {
      if (High1252[k] != 0 && High1252[k] == c) byte = static_cast<char>(0x80 + k);
    }
    // A surrogate pair is one character, so one "?".
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    *next++ = byte;
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
}

std::string EncodeWindows1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendWindows1252(text, out);
  return out;
}

std::u16string DecodeWindows1252(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    out.push_back(Char1252(static_cast<unsigned char>(ch)));
  }
  return out;
}

bool HasKeptBytes(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (EscapedByte(text, i) >= 0) return true;
  }
  return false;
}

std::u16string Windows1252Spelling(std::u16string_view name) {
  std::u16string out(name);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (const int byte = EscapedByte(name, i); byte >= 0) {
      const char16_t c = Char1252(static_cast<unsigned char>(byte));
      // One unit replaces one unit, so positions in the name stay the same. A kept 0x80 becomes
      // U+20AC, a kept 0x81 becomes U+0081.
      out[i] = c != Replacement ? c : static_cast<char16_t>(byte);
    }
  }
  return out;
}

std::u16string ShownText(std::u16string_view text) {
  std::u16string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (const int byte = EscapedByte(text, i); byte >= 0) {
      const char16_t c = Char1252(static_cast<unsigned char>(byte));
      // Differs from Windows1252Spelling in the fallback: a "?" here, where a control character
      // would itself steer the screen.
      out[i] = c != Replacement ? c : u'?';
    }
  }
  return out;
}

bool SteersTheScreen(char16_t c) {
  return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFDD0 || c == 0xFDD1;
}

std::u16string ShownLine(std::u16string_view text) {
  // Kept bytes are resolved first, because SteersTheScreen doesn't look for their units. Each sign
  // below replaces a single unit, so the length is that of the text.
  std::u16string out = ShownText(text);
  for (char16_t& c : out) {
    if (!SteersTheScreen(c)) continue;
    if (c < 0x20) {
      // A line feed, U+000A, becomes U+240A.
      c = static_cast<char16_t>(0x2400 + c);  // the Control Pictures: ␀ to ␟
    } else if (c == 0x7F) {
      c = u'\u2421';  // ␡
    } else if (c == 0x2028) {
      c = u'\u2424';  // ␤
    } else if (c == 0x2029) {
      c = u'\u00B6';  // ¶
    } else {
      // What is left here are the C1 controls, the bidirectional marks and the two frame marks,
      // none of which gets a sign of its own.
      c = Replacement;
    }
  }
  return out;
}

std::u16string ShownLines(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t start = 0;;) {
    // Only the full pair separates lines; a CR or LF standing alone stays in its line and shows as
    // a sign. The split has to come before ShownLine, which would turn the separators into signs
    // as well.
    const std::size_t end = text.find(u"\r\n", start);
    out += ShownLine(text.substr(start, end == std::u16string_view::npos ? end : end - start));
    if (end == std::u16string_view::npos) return out;
    out += u"\r\n";
    // After a final CR LF, start equals the size: the last piece is empty and the loop ends on the
    // next round.
    start = end + 2;
  }
}

void DecodeText(std::string_view bytes, std::u16string& out) {
  // substr shortens to what is there, so a file shorter than the mark just doesn't match.
  const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), true, out);
  if (starts("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), false, out);
  if (starts("\xEF\xBB\xBF")) {
    out = Utf8ToUtf16(bytes.substr(3));
  } else if (LooksLikeUtf16Le(bytes)) {
    // This guess is made before the UTF-8 test because NUL is valid UTF-8: "A" and "B" stored as
    // 41 00 42 00 would pass there and come out with NULs between the letters.
    DecodeUtf16(bytes, true, out);
  } else if (IsValidUtf8(bytes)) {
    out = Utf8ToUtf16(bytes);
  } else {
    out = DecodeAnsi(bytes);
  }
}

void DecodeAsStreamReader(std::string_view bytes, StreamReaderText& out) {
  // All three fields are reset first, since the UTF-32 and UTF-16 branches return without setting
  // the flags and out may hold an earlier result.
  out.Text.clear();
  out.InvalidUtf8 = false;
  out.Utf16WithoutMark = false;
  const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  // UTF-32LE's mark begins with UTF-16LE's: it is tested first.
  if (starts(std::string_view("\xFF\xFE\0\0", 4))) return DecodeUtf32(bytes.substr(4), true, out.Text);
  // The explicit length is needed because the mark contains NULs, at which a plain literal would
  // end.
  if (starts(std::string_view("\0\0\xFE\xFF", 4))) return DecodeUtf32(bytes.substr(4), false, out.Text);
  if (starts("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), true, out.Text);
  if (starts("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), false, out.Text);
  if (starts("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
  } else {
    // Only noted for the caller: the text is still decoded as UTF-8 below, so the NULs remain in
    // it.
    out.Utf16WithoutMark = LooksLikeUtf16Le(bytes);
  }
  out.InvalidUtf8 = !IsValidUtf8(bytes);
  out.Text = Utf8ToUtf16(bytes);
}

std::u16string DecodeText(std::string_view bytes) {
  std::u16string out;
  DecodeText(bytes, out);
  return out;
}

}  // namespace norwelt
