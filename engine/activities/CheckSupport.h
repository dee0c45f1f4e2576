// Small pieces that several checks share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/TextLineReader.h"
#include "engine/files/TextPieces.h"
#include "engine/run/CheckRun.h"
#include "engine/run/Report.h"

namespace norwelt {

// A kind of file that a check finds by the name another file gives it.
struct NamedFileKind {
  std::u16string_view Extension;
  Field ShownIn;
  std::uint64_t RunTally::*Counter;
  std::u16string RouteLayout::*Folder;
};

inline constexpr NamedFileKind PathFiles{u".pat", Field::Path, &RunTally::Paths, &RouteLayout::PathsFolder};
inline constexpr NamedFileKind ServiceFiles{u".srv", Field::Service, &RunTally::Services, &RouteLayout::ServicesFolder};
inline constexpr NamedFileKind ConsistFiles{u".con", Field::Consist, &RunTally::Consists,
                                            &RouteLayout::ConsistsFolder};

// The steps every named file's check begins with: its file name (the name
// and the kind's extension) kept in `fileName`, shown in the kind's field
// and counted, then looked up. The file's path when the name is a plain
// name and the file is there; nothing otherwise.
std::optional<std::u16string> LookUpNamedFile(CheckRun& run, const NamedFileKind& kind, std::u16string_view name,
                                              std::u16string& fileName);
// The same for a file name that the caller has built from `name`.
std::optional<std::u16string> LookUpFile(CheckRun& run, const NamedFileKind& kind, std::u16string_view name,
                                         const std::u16string& fileName);

// The file's line of name, date and size. When its date and size cannot be
// read, the line that says the file cannot be read, and false.
bool LogFileDescription(CheckRun& run, std::u16string_view label, std::u16string_view fileName,
                        const std::u16string& path);

// The same, then the file opened in `reader`; false, once said, when the
// file cannot be described or read.
bool OpenDescribedFile(CheckRun& run, std::u16string_view label, std::u16string_view fileName,
                       const std::u16string& path, TextLineReader& reader);

// label + name + " - " + general date + " - " + size + " octets".
std::u16string DescribeFile(const CheckRun& run, std::u16string_view label, std::u16string_view name,
                            const FileInfo& info);

// The line for a file that exists but cannot be read.
void LogUnreadable(CheckRun& run, std::u16string_view name);

}  // namespace norwelt
