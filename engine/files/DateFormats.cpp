// Date and time texts that do not depend on the platform.
#include <cstdio>

#include "engine/files/Platform.h"
#include "engine/files/TextCodec.h"

namespace norwelt {
namespace {

// Turns a date and time into text: GeneralDate joins the short date and the time, and
// FrenchFormats writes each with fixed widths. Ascii widens the result byte by byte, which is
// right only for ASCII text.
std::u16string Ascii(const char* text) {
  std::u16string out;
  for (; *text != '\0'; ++text) out.push_back(static_cast<char16_t>(*text));
  return out;
}

}  // namespace

std::u16string DateFormats::GeneralDate(const DateTime& t) const {
  std::u16string text = ShortDate(t);
  // Midnight exactly gives the date alone: in French form 05/03/2001, but 05/03/2001 00:00:01 one
  // second later.
  if (t.Hour != 0 || t.Minute != 0 || t.Second != 0) {
    text.push_back(u' ');
    text += Time(t);
  }
  return text;
}

std::u16string FrenchFormats::ShortDate(const DateTime& t) const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", t.Day, t.Month, t.Year);
  return Ascii(buffer);
}

std::u16string FrenchFormats::Time(const DateTime& t) const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
  return Ascii(buffer);
}

}  // namespace norwelt
