// Name handling shared by the checks and the platform layer.
#include "engine/files/Names.h"

#include "engine/files/BaseLetter.h"
#include "engine/files/Platform.h"

namespace norwelt {

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
  std::u16string path;
  AssignPath(path, folder, name);
  return path;
}

// Clears path before appending, so neither folder nor name may be a view into path. The separator
// is added unconditionally: an empty folder gives a path that starts with one.
void AssignPath(std::u16string& path, std::u16string_view folder, std::u16string_view name) {
  path.clear();
  path.reserve(folder.size() + 1 + name.size());
  path.append(folder);
  path.push_back(NativeSeparator);
  path.append(name);
}

std::u16string FoldCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = FoldCase(c);
  return out;
}

std::u16string LooseName(std::u16string_view name) {
  std::u16string loose;
  loose.reserve(name.size());
  for (const char16_t c : name) {
    // Both spellings in the header's example, "DB BR218" and "db_br-218", end as "DBBR218". A name
    // made only of separators and marks gives an empty text.
    if (IsLooseSeparator(c) || IsCombiningMark(c)) continue;
    loose.push_back(FoldCase(BaseLetter(c)));
  }
  return loose;
}

bool NameLess(std::u16string_view a, std::u16string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t fa = FoldCase(a[i]);
    const char16_t fb = FoldCase(b[i]);
    if (fa != fb) return fa < fb;
  }
  // Reached when the shorter name is a folded prefix of the other, so "ab" comes before "ABC".
  if (a.size() != b.size()) return a.size() < b.size();
  // Without this tie-break "AB" and "ab" would count as equivalent, and sorting could leave them
  // in either order.
  return a < b;
}

// The result views the caller's text, which must outlive it.
std::u16string_view WithoutTrailingDotsAndSpaces(std::u16string_view name) {
  while (!name.empty() && (name.back() == u'.' || name.back() == u' ')) name.remove_suffix(1);
  return name;
}

namespace {

// Only text is folded, so upper must already be in capitals.
bool EqualsAsciiIgnoringCase(std::u16string_view text, std::u16string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i] >= u'a' && text[i] <= u'z' ? static_cast<char16_t>(text[i] - u'a' + u'A') : text[i];
    if (c != upper[i]) return false;
  }
  return true;
}

}  // namespace

bool IsDeviceName(std::u16string_view name) {
  // What stands before the first dot is the device: "CON.txt" is CON.
  std::u16string_view stem = WithoutTrailingDotsAndSpaces(name);
  // Without a dot, find gives npos and the whole name stays. "CON .txt" leaves "CON ", whose space
  // is dropped next.
  stem = stem.substr(0, stem.find(u'.'));
  while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
  for (const std::u16string_view device : {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"}) {
    if (EqualsAsciiIgnoringCase(stem, device)) return true;
  }
  // Four units exactly: "COM10" is no device, and stem[3] below is in range.
  if (stem.size() != 4) return false;
  const bool port = EqualsAsciiIgnoringCase(stem.substr(0, 3), u"COM") || EqualsAsciiIgnoringCase(stem.substr(0, 3), u"LPT");
  // Windows takes the superscript digits for ports too.
  const char16_t digit = stem[3];
  return port && ((digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3');
}

bool IsSafeName(std::u16string_view name) {
  // Refuses the empty name, "." and ".." too.
  if (WithoutTrailingDotsAndSpaces(name).empty()) return false;
  for (const char16_t c : name) {
    // Both slashes are refused on every platform, whichever is native.
    if (c == u'/' || c == u'\\' || c == u'\0' || c == u':') return false;
  }
  return !IsDeviceName(name);
}

}  // namespace norwelt
