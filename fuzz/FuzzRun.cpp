// Fuzz target: a whole run over a small installation in memory whose
// activity, service, consist and path files are the fuzzed bytes. Every
// name a run looks up must stay inside the installation's folders.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/activities/Checks.h"
#include "engine/files/Names.h"

namespace {

using namespace norwelt;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Parts of the input, in this order: activity, service, consist, path.
constexpr std::string_view PartSeparator = "=====FILE=====";

const std::u16string Root = u"/fuzz/MSTS";
const std::u16string Route = Root + u"/ROUTES/R";

bool StartsWith(const std::u16string& path, const std::u16string& prefix) {
  return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 && path[prefix.size()] == u'/';
}

// The leaf directly under `folder`, or nothing when the path is not there.
std::optional<std::u16string> LeafUnder(const std::u16string& path, const std::u16string& folder) {
  if (!StartsWith(path, folder)) return std::nullopt;
  std::u16string leaf = path.substr(folder.size() + 1);
  if (leaf.find(u'/') != std::u16string::npos) return std::nullopt;
  return leaf;
}

// Every file the checks may name exists, with the fuzzed bytes of its kind;
// rolling stock exists or not after the length of its names.
class FuzzFiles final : public FileSystem {
 public:
  explicit FuzzFiles(std::vector<std::string_view> parts) : parts_(std::move(parts)) {}

  void BeginRun() override {}

  std::optional<std::vector<std::u16string>> ListFiles(const std::u16string& folder) override {
    Guard(folder);
    if (folder != Route + u"/ACTIVITIES") return std::nullopt;
    return std::vector<std::u16string>{u"b.act", u"A.ACT", u"notes.txt"};
  }

  std::optional<std::vector<std::u16string>> ListFolders(const std::u16string& folder) override {
    Guard(folder);
    return std::nullopt;
  }

  std::optional<FolderNames> ReadFolder(const std::u16string& folder) override {
    Guard(folder);
    return std::nullopt;
  }
  void HeldListings(const std::u16string& folder, const HeldListing&) override { Guard(folder); }

  bool FolderExists(const std::u16string& path) override {
    Guard(path);
    const auto leaf = LeafUnder(path, Root + u"/TRAINS/TRAINSET");
    return leaf && leaf->size() % 2 == 0;
  }

  bool FileExists(const std::u16string& path) override { return Part(path) != nullptr; }

  std::optional<FileInfo> Info(const std::u16string& path) override {
    const std::string_view* part = Part(path);
    if (part == nullptr) return std::nullopt;
    return FileInfo{{2002, 10, 26, 16, 20, 13}, part->size()};
  }

  ReadStatus ReadAll(const std::u16string& path, std::string& bytes) override {
    const std::string_view* part = Part(path);
    if (part == nullptr) return ReadStatus::Missing;
    bytes.assign(*part);
    return ReadStatus::Ok;
  }

  RenameStatus RenameNoReplace(const std::u16string& from, const std::u16string& to) override {
    Check(LeafUnder(from, Route + u"/ACTIVITIES").has_value());
    Check(to == from + u".old");
    // The first rename succeeds, a second one onto the same name would replace.
    if (renamed_.size() > 0 && renamed_.back() == to) return RenameStatus::TargetExists;
    renamed_.push_back(to);
    return RenameStatus::Done;
  }

  ReportWrite WriteReport(const std::u16string&, std::string_view bytes, bool create) override {
    Check(bytes.ends_with("\r\n"));
    // A message is one line: no line break before its end.
    if (!create) Check(bytes.find_first_of("\r\n") == bytes.size() - 2);
    return true;
  }

 private:
  // Nothing outside the installation, and no name that climbs out of its folder.
  static void Guard(const std::u16string& path) {
    Check(StartsWith(path, Root));
    for (std::size_t start = Root.size() + 1; start <= path.size();) {
      std::size_t end = path.find(u'/', start);
      if (end == std::u16string::npos) end = path.size();
      const std::u16string_view part = std::u16string_view(path).substr(start, end - start);
      Check(IsSafeName(part));
      start = end + 1;
    }
  }

  const std::string_view* Part(const std::u16string& path) {
    Guard(path);
    const auto has = [&](const std::u16string& folder, std::u16string_view extension) {
      const auto leaf = LeafUnder(path, folder);
      return leaf && FoldCase(*leaf).ends_with(extension);
    };
    std::size_t index = 99;
    if (has(Route + u"/ACTIVITIES", u".ACT")) index = 0;
    if (has(Route + u"/SERVICES", u".SRV")) index = 1;
    if (has(Root + u"/TRAINS/CONSISTS", u".CON")) index = 2;
    if (has(Route + u"/PATHS", u".PAT")) index = 3;
    if (StartsWith(path, Root + u"/TRAINS/TRAINSET")) {
      // A stock file: present when its folder is and its name is not a multiple of three long.
      const std::u16string rest = path.substr(Root.size() + 17);  // after "/TRAINS/TRAINSET/"
      const std::size_t slash = rest.find(u'/');
      if (slash != std::u16string::npos && slash % 2 == 0 && (rest.size() - slash) % 3 != 0) return &empty_;
      return nullptr;
    }
    return index < parts_.size() ? &parts_[index] : nullptr;
  }

  std::vector<std::string_view> parts_;
  std::vector<std::u16string> renamed_;
  const std::string_view empty_;
};

// Answers in turn Yes, No, No, Cancel, ...
class CyclingDisplay final : public CheckDisplay {
 public:
  void ShowStatus(const StatusView& view) override { Check(view.Text().size() < (1u << 30)); }
  void ShowField(Field field, std::u16string_view) override {
    Check(static_cast<int>(field) >= 1 && static_cast<int>(field) <= FieldCount);
  }
  void Repaint() override {}
  void PumpEvents() override {}
  Answer AskYesNoCancel(std::u16string_view text) override {
    Check(text.ends_with(u".old\r\n"));
    static constexpr Answer cycle[] = {Answer::Yes, Answer::No, Answer::No, Answer::Cancel};
    return cycle[count_++ % 4];
  }

 private:
  unsigned count_ = 0;
};

class FixedClock final : public Clock {
 public:
  DateTime Now() override { return {2002, 10, 26, 16, 20, 13}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() < 3) {
    const std::size_t cut = input.find(PartSeparator);
    if (cut == std::string_view::npos) break;
    parts.push_back(input.substr(0, cut));
    input.remove_prefix(cut + PartSeparator.size());
  }
  parts.push_back(input);

  FuzzFiles files(parts);
  FixedClock clock;
  FrenchFormats formats;
  CyclingDisplay display;
  CheckRun run(display, {files, clock, formats}, u"/fuzz/MSTS/Norwelt.log.wri");
  SetRouteFolder(run, Route);
  CheckActivities(run);
  Check(run.Tally.Activities <= 2);
  return 0;
}
