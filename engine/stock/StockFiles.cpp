// Looking up, reading once and remembering the files that cars name.
#include "engine/stock/StockFiles.h"

#include <array>

#include "engine/files/Names.h"
#include "engine/stock/StockPath.h"

namespace norwelt {

// Opens includes for one file's reading, noting each one.
class StockFiles::Includes final : public StfIncludes {
 public:
  Includes(StockFiles& owner, std::vector<IncludeNote>& notes) : owner_(owner), notes_(notes) {}

  // A null text is kept in the map as well, so an include that is missing or cannot be read is
  // tried once and answered from there for each later file that names it.
  const std::u16string* Open(const std::optional<std::u16string>& path, std::u16string_view built) override {
    if (!path) {
      std::u16string shown(built);
      for (char16_t& c : shown) {
        if (c == u'\\') c = u'/';
      }
      Note(shown, false);
      return nullptr;
    }
    const std::u16string key = FoldCase(*path);
    auto it = owner_.includeTexts_.find(key);
    if (it == owner_.includeTexts_.end()) {
      std::unique_ptr<std::u16string> text;
      std::string bytes;
      if (owner_.Bytes(*path, bytes) == ReadStatus::Ok) text = std::make_unique<std::u16string>(DecodeStfBytes(bytes));
      it = owner_.includeTexts_.emplace(key, std::move(text)).first;
    }
    // Noted on a map hit too: the texts are shared by the files read through this owner, but
    // notes_ belongs to the one being read now.
    Note(*path, it->second != nullptr);
    // The map holds the string through a pointer, so its address stays the same when later
    // includes make the map grow.
    return it->second.get();
  }

 private:
  // Compared with case folded, so an include named twice in different letter case, or met in both
  // passes over a car file, gives a single note; the first spelling stays.
  void Note(const std::u16string& path, bool found) {
    for (const IncludeNote& note : notes_) {
      if (FoldEqual(note.Path, path)) return;
    }
    notes_.push_back({path, found});
  }

  StockFiles& owner_;
  std::vector<IncludeNote>& notes_;
};

StockFiles::StockFiles(FileSystem& files, std::u16string root) : files_(files), root_(std::move(root)) {}

StockFiles::~StockFiles() = default;

bool StockFiles::Exists(const std::u16string& path) {
  const std::u16string key = FoldCase(path);
  if (const auto it = exists_.find(key); it != exists_.end()) return it->second;
  const bool found = files_.FileExists(NativeStockPath(root_, path));
  exists_.emplace(key, found);
  return found;
}

// Goes through Exists, so a missing file costs no read and is not counted; a read that fails after
// that is still counted.
ReadStatus StockFiles::Bytes(const std::u16string& path, std::string& bytes) {
  bytes.clear();
  if (!Exists(path)) return ReadStatus::Missing;
  ++filesRead_;
  return files_.ReadAll(NativeStockPath(root_, path), bytes);
}

// Keeps the result under the folded path. A failed read is kept too, with Read false and a default
// Value, and is not tried again. An unordered_map does not move its elements when it grows, which
// is what lets the callers hand out references.
template <typename T, typename Parse>
const FileRead<T>& StockFiles::Remember(std::unordered_map<std::u16string, FileRead<T>>& cache,
                                        const std::u16string& path, Parse&& parse) {
  const std::u16string key = FoldCase(path);
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  FileRead<T> read;
  std::string bytes;
  if (Bytes(path, bytes) == ReadStatus::Ok) {
    read.Read = true;
    // Writes into read.Includes by reference, so parse has to be done before read is moved into
    // the cache.
    Includes includes(*this, read.Includes);
    read.Value = parse(bytes, includes);
  }
  return cache.emplace(key, std::move(read)).first->second;
}

const FileRead<CarRead>& StockFiles::Car(const std::u16string& path) {
  return Remember(cars_, path, [&](const std::string& bytes, Includes& includes) {
    const std::u16string text = DecodeStfBytes(bytes);
    CarRead read;
    read.Class = ReadCarClass(text, path, &includes);
    read.Full = ReadCarFile(text, path, &includes);
    return read;
  });
}

const FileRead<ShapeRead>& StockFiles::Shape(const std::u16string& path) {
  return Remember(shapes_, path,
                  [&](const std::string& bytes, Includes& includes) { return ReadShape(bytes, path, &includes); });
}

const FileRead<DescriptorRead>& StockFiles::Descriptor(const std::u16string& path) {
  return Remember(descriptors_, path, [&](const std::string& bytes, Includes& includes) {
    return ReadShapeDescriptor(bytes, path, &includes);
  });
}

const FileRead<SoundRead>& StockFiles::Sound(const std::u16string& path) {
  return Remember(sounds_, path, [&](const std::string& bytes, Includes& includes) {
    return ReadSoundFile(DecodeStfBytes(bytes), path, &includes);
  });
}

const FileRead<CabViewRead>& StockFiles::CabView(const std::u16string& path) {
  return Remember(cabs_, path, [&](const std::string& bytes, Includes& includes) {
    return ReadCabViewFile(DecodeStfBytes(bytes), path, &includes);
  });
}

TextureFound StockFiles::Texture(const std::optional<std::u16string>& built, std::u16string_view name) {
  TextureFound found;
  const std::optional<std::u16string> path = built ? NormaliseStockPath(*built) : std::nullopt;
  // Reached when built is nothing or cannot be normalised; the name as written is reported, and
  // Supported stays true whatever its extension.
  if (!path) {
    found.Path.assign(name);
    for (char16_t& c : found.Path) {
      if (c == u'\\') c = u'/';
    }
    return found;
  }
  found.Path = *path;
  const std::u16string extension = AsciiLower(ExtensionPart(*path));
  if (extension == u".ace" || extension == u".dds") {
    static const std::array<std::u16string_view, 7> seasons{u"Autumn", u"AutumnSnow", u"Snow",      u"Spring",
                                                            u"SpringSnow", u"Winter", u"WinterSnow"};
    std::u16string at = *path;
    // At most five folders are tried. For trains/eng/Snow/a.ace these are Snow/a.dds and
    // Snow/a.ace, then eng/a.dds and eng/a.ace; eng is no season, so the search stops there.
    for (int depth = 0; depth < 5; ++depth) {
      for (const std::u16string_view kind : {std::u16string_view(u".dds"), std::u16string_view(u".ace")}) {
        std::u16string candidate = WithExtension(at, kind);
        if (Exists(candidate)) {
          found.Path = std::move(candidate);
          found.Found = true;
          return found;
        }
      }
      const std::u16string_view folder = DirectoryPart(at);
      bool season = false;
      for (const std::u16string_view s : seasons) season = season || AsciiEqualNoCase(FileNamePart(folder), s);
      if (folder.empty() || !season) break;
      // ConcatPath makes its new string before at is replaced, so folder, a view into at, is still
      // valid here.
      at = ConcatPath(DirectoryPart(folder), FileNamePart(at));
      // Needed for a season's folder directly below the root: Snow/a.ace becomes \a.ace, and the
      // leading separator must go before the next lookup.
      at = NormaliseStockPath(at).value_or(std::u16string());
      if (at.empty()) break;
    }
    return found;
  }
  // Looked up only under its own name, with no .dds or .ace in its place and no climb out of a
  // season's folder.
  found.Found = Exists(*path);
  if (extension == u".png" || extension == u".jpg" || extension == u".jpeg") {
    found.FailsShapeWhenMissing = true;
  } else {
    found.Supported = false;
  }
  return found;
}

}  // namespace norwelt
