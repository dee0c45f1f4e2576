// Fuzz target: a file's bytes through the decoder and the line reader, and
// every line through the tag test and the value operations.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/activities/ValueOps.h"
#include "engine/files/Names.h"
#include "engine/files/TextCodec.h"
#include "engine/files/TextLineReader.h"

namespace {

using namespace norwelt;

// One file, whatever its name.
class OneFile final : public FileSystem {
 public:
  explicit OneFile(std::string_view bytes) : bytes_(bytes) {}
  void BeginRun() override {}
  std::optional<std::vector<std::u16string>> ListFiles(const std::u16string&) override { return std::nullopt; }
  std::optional<std::vector<std::u16string>> ListFolders(const std::u16string&) override { return std::nullopt; }
  std::optional<FolderNames> ReadFolder(const std::u16string&) override { return std::nullopt; }
  void HeldListings(const std::u16string&, const HeldListing&) override {}
  bool FolderExists(const std::u16string&) override { return false; }
  bool FileExists(const std::u16string&) override { return true; }
  std::optional<FileInfo> Info(const std::u16string&) override { return FileInfo{{}, bytes_.size()}; }
  ReadStatus ReadAll(const std::u16string&, std::string& bytes) override {
    bytes.assign(bytes_);
    return ReadStatus::Ok;
  }
  RenameStatus RenameNoReplace(const std::u16string&, const std::u16string&) override { return RenameStatus::Failed; }
  ReportWrite WriteReport(const std::u16string&, std::string_view, bool) override { return true; }

 private:
  std::string_view bytes_;
};

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// True when part lies inside whole; an empty part may lie anywhere.
bool Within(std::u16string_view part, std::u16string_view whole) {
  if (part.empty()) return true;
  const auto begin = reinterpret_cast<std::uintptr_t>(whole.data());
  const auto at = reinterpret_cast<std::uintptr_t>(part.data());
  return at >= begin && at + part.size() * sizeof(char16_t) <= begin + whole.size() * sizeof(char16_t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = DecodeText(bytes);
  // What is written to the report is one byte per character at most, never a line break more.
  const std::string ansi = EncodeWindows1252(text);
  Check(ansi.size() <= text.size());
  Check(Utf8ToUtf16(Utf16ToUtf8(text)).size() >= 1 || text.empty());

  OneFile file(bytes);
  TextLineReader reader(file);
  if (reader.Open(u"fuzz") != ReadStatus::Ok) return 0;
  for (int pass = 0; pass < 2; ++pass) {
    while (!reader.AtEnd()) {
      const std::u16string_view line = reader.ReadLine();
      Check(line.find(u'\r') == std::u16string_view::npos && line.find(u'\n') == std::u16string_view::npos);
      Contains(line, u"Name");
      // Every value is a part of the line it was cut from.
      const std::u16string_view inner = InnerValue(line);
      Check(Within(inner, line));
      Check(Trim(InnerRaw(line)) == inner);
      const std::u16string_view tail = TailValue(line);
      const std::u16string_view service = Unquote(CutLastWord(tail));
      Check(Within(tail, line) && Within(service, tail));
      const Reference reference = SplitReference(inner);
      Check(Within(reference.Stem, inner) && Within(reference.Folder, inner));
      Check(reference.Stem.size() + reference.Folder.size() <= inner.size());
      IsSafeName(reference.Stem);
      IsSafeName(reference.Folder);
    }
    reader.Close();
    if (reader.Open(u"fuzz") != ReadStatus::Ok) Check(false);
  }
  return 0;
}
