// File and folder names as the simulator uses them: joined into paths,
// compared without regard to letter case, and checked before a name read
// from a file is looked up.
#pragma once

#include <string>
#include <string_view>

namespace norwelt {

// folder + native separator + name.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);
// The same into path, whose storage is reused.
void AssignPath(std::u16string& path, std::u16string_view folder, std::u16string_view name);

// Lower case for ASCII and Latin-1 letters; other characters unchanged.
inline char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  return c;
}
std::u16string FoldCase(std::u16string_view text);

// Name order ignoring letter case, ties broken by the exact text.
bool NameLess(std::u16string_view a, std::u16string_view b);

// A plain file or folder name: not empty, not "." or "..", and without a
// path separator or NUL, so that it cannot lead outside the folder it is
// looked up in.
bool IsSafeName(std::u16string_view name);

}  // namespace norwelt
