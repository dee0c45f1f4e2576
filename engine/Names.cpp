// Name handling shared by the checks and the platform layer.
#include "Names.h"

#include "BaseLetter.h"
#include "Platform.h"

namespace norwelt {

// Joins folder and name into paths, and folds, orders and vets names one UTF-16 unit at a time,
// without asking the file system.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
  std::u16string path;
  AssignPath(path, folder, name);
  return path;
}

void AssignPath(std::u16string& path, std::u16string_view folder, std::u16string_view name) {
  // Neither folder nor name may view path's own text, which is overwritten from here on.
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
    // Skipped characters leave no gap, so names that differ only in them come out equal.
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
  if (a.size() != b.size()) return a.size() < b.size();
  // Reached only when the folded names are equal: "A" goes before "a", so sorting gives one fixed
  // order.
  return a < b;
}

bool IsSafeName(std::u16string_view name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  for (const char16_t c : name) {
    // Both slashes are refused, whichever one NativeSeparator is.
    if (c == u'/' || c == u'\\' || c == u'\0') return false;
  }
  return true;
}

}  // namespace norwelt
