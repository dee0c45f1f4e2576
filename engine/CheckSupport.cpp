// Shared pieces of the checks.
#include "CheckSupport.h"

#include "Texts.h"

namespace norwelt {

// Builds the text that checks put in their log lines: DescribeFile joins label, name, date and
// size through Concat and Decimal, while LogUnreadable hands its message to LogMessage.
std::u16string Concat(std::u16string_view a, std::u16string_view b) {
  std::u16string text;
  text.reserve(a.size() + b.size());
  text.append(a);
  text.append(b);
  return text;
}

std::u16string Decimal(std::uint64_t value) {
  std::u16string digits;
  // The body runs before the test so that 0 gives "0"; digits come lowest first, so 507 grows as
  // 7, 07, 507.
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

std::u16string DescribeFile(const CheckRun& run, std::u16string_view label, std::u16string_view name,
                            const FileInfo& info) {
  std::u16string line = Concat(label, name);
  line += texts::Dash;
  line += run.Formats.GeneralDate(info.Modified);
  line += texts::Dash;
  line += Decimal(info.Size);
  line += texts::Octets;
  return line;
}

void LogUnreadable(CheckRun& run, std::u16string_view name) { LogMessage(run, texts::FileUnreadable, name); }

}  // namespace norwelt
