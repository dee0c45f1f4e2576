// Runs of ASCII digits compared by value, the rest unit by unit with
// letter case folded; between names equal so, the first run with fewer
// leading zeros first ("7" before "07"), then name order.
#include "cli/NaturalOrder.h"

#include "engine/files/Names.h"

namespace norwelt::cli {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// -1, 0 or 1, as a < b, a == b or a > b, by value.
int CompareRuns(std::u16string_view a, std::u16string_view b) {
  std::size_t za = 0;
  std::size_t zb = 0;
  while (za + 1 < a.size() && a[za] == u'0') ++za;
  while (zb + 1 < b.size() && b[zb] == u'0') ++zb;
  const std::u16string_view va = a.substr(za);
  const std::u16string_view vb = b.substr(zb);
  if (va.size() != vb.size()) return va.size() < vb.size() ? -1 : 1;
  if (va != vb) return va < vb ? -1 : 1;
  return 0;
}

std::size_t RunEnd(std::u16string_view text, std::size_t from) {
  while (from < text.size() && IsDigit(text[from])) ++from;
  return from;
}

}  // namespace

bool NaturalLess(std::u16string_view a, std::u16string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  int zeros = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::size_t ei = RunEnd(a, i);
      const std::size_t ej = RunEnd(b, j);
      if (const int order = CompareRuns(a.substr(i, ei - i), b.substr(j, ej - j)); order != 0) return order < 0;
      if (zeros == 0 && ei - i != ej - j) zeros = ei - i < ej - j ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    const char16_t ca = FoldCase(a[i]);
    const char16_t cb = FoldCase(b[j]);
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return j < b.size();
  if (zeros != 0) return zeros < 0;
  return NameLess(a, b);
}

}  // namespace norwelt::cli
