// Shared pieces of the checks.
#include "engine/activities/CheckSupport.h"

#include "engine/files/Names.h"
#include "engine/run/Texts.h"

namespace norwelt {

// Takes a file from the bare name another file gives it to an open reader, in two stages. The
// lookup shows and counts the file and returns a path or nothing; it logs nothing, so a caller
// must report a missing file itself. The opening stage takes that path, logs the file's
// description and then opens it, logging the failure of either step.
std::optional<std::u16string> LookUpNamedFile(CheckRun& run, const NamedFileKind& kind, std::u16string_view name,
                                              std::u16string& fileName) {
  fileName = Concat(name, kind.Extension);
  return LookUpFile(run, kind, name, fileName);
}

// With ServiceFiles and the name local, local.srv is shown, Services goes up by one and
// ServicesFolder is searched. Showing and counting come before the tests, so refused and missing
// names are counted too.
std::optional<std::u16string> LookUpFile(CheckRun& run, const NamedFileKind& kind, std::u16string_view name,
                                         const std::u16string& fileName) {
  run.Display.ShowField(kind.ShownIn, fileName);
  ++(run.Tally.*kind.Counter);
  const std::u16string& folder = run.Layout.*kind.Folder;
  // A name read from a file is looked up only when it cannot leave its folder.
  if (!IsSafeName(name) || !IsSafeName(fileName) || folder.empty()) return std::nullopt;
  std::u16string path = JoinPath(folder, fileName);
  if (!run.Files.FileExists(path)) return std::nullopt;
  return path;
}

bool LogFileDescription(CheckRun& run, std::u16string_view label, std::u16string_view fileName,
                        const std::u16string& path) {
  const std::optional<FileInfo> info = run.Files.Info(path);
  if (!info) {
    LogUnreadable(run, fileName);
    return false;
  }
  LogMessage(run, DescribeFile(run, label, fileName, *info));
  return true;
}

bool OpenDescribedFile(CheckRun& run, std::u16string_view label, std::u16string_view fileName,
                       const std::u16string& path, TextLineReader& reader) {
  // The description comes first, so a file whose date and size cannot be read is not opened, and a
  // failure is logged once, by the step that met it.
  if (!LogFileDescription(run, label, fileName, path)) return false;
  if (reader.Open(path) == ReadStatus::Ok) return true;
  LogUnreadable(run, fileName);
  return false;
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
