// Small pieces that several checks share.
#pragma once

#include <string>
#include <string_view>

#include "CheckRun.h"

namespace norwelt {

// label + name + " - " + general date + " - " + size + " octets".
std::u16string DescribeFile(const CheckRun& run, std::u16string_view label, std::u16string_view name,
                            const FileInfo& info);

// The line for a file that exists but cannot be read.
void LogUnreadable(CheckRun& run, std::u16string_view name);

std::u16string Concat(std::u16string_view a, std::u16string_view b);

// Decimal digits of a count.
std::u16string Decimal(std::uint64_t value);

}  // namespace norwelt
