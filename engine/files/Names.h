// File and folder names as the simulator uses them: joined into paths,
// compared without regard to letter case, and checked before a name read
// from a file is looked up.
#pragma once

#include <string>
#include <string_view>

#include "engine/files/UpperCase.h"

namespace norwelt {

// folder + native separator + name.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);
// The same into path, whose storage is reused.
void AssignPath(std::u16string& path, std::u16string_view folder, std::u16string_view name);

// Letter case folded as Windows' file systems fold it, to upper case: names
// equal after folding name the same file there.
inline char16_t FoldCase(char16_t c) { return ToUpperUnit(c); }
std::u16string FoldCase(std::u16string_view text);
// Equal once letter case is folded: the same name to Windows.
inline bool FoldEqual(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

// A name with letter case, accents, spaces, "_" and "-" set aside: two
// names equal so are one name written two ways (DB BR218, db_br-218). It
// only says what a missing name may stand for; files are matched by FoldCase.
std::u16string LooseName(std::u16string_view name);
// Whether the unit is one of the separators that LooseName drops.
inline bool IsLooseSeparator(char16_t c) { return c == u' ' || c == u'_' || c == u'-'; }

// Name order: the one order of names everywhere, letter case ignored as
// Windows' file systems keep their folders, ties broken by the exact text.
// Among names equal ignoring case it is their exact order, which is the
// order in which a case-blind lookup takes them.
bool NameLess(std::u16string_view a, std::u16string_view b);

// The name as Windows opens it: without the dots and spaces at its end,
// which it drops ("F." and "F " open "F").
std::u16string_view WithoutTrailingDotsAndSpaces(std::u16string_view name);

// A plain file or folder name, as Windows takes names: without a path
// separator, NUL or ":" (a stream of another file there), not made of dots
// and spaces alone (Windows drops those at a name's end, so "..." or " "
// would be the folder itself), and not a device's name (CON, PRN, AUX, NUL,
// COM1 to COM9, LPT1 to LPT9, CONIN$, CONOUT$, in any letter case, with or
// without an extension, dots or spaces), which opens a device and never a
// file of the simulator. Names read from a file are looked up only when
// they are safe: so they cannot lead outside the folder they are looked up
// in, and count as missing on every system otherwise.
bool IsSafeName(std::u16string_view name);
// The device's names that stand for no file in any folder.
bool IsDeviceName(std::u16string_view name);

}  // namespace norwelt
