// The files that cars name, as one installation holds them: each looked up
// through the engine's file system (letter case as Windows, never outside
// the simulator's root), read once and remembered by its normalised path,
// so that shapes, textures and sounds that many cars share cost once. Only
// what the checks need of each file is kept, never its contents.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/files/Platform.h"
#include "engine/stock/CabViewFile.h"
#include "engine/stock/CarFile.h"
#include "engine/stock/ShapeFile.h"
#include "engine/stock/SoundFile.h"

namespace norwelt {

// An include a file named: where it was looked for, and whether it was there.
struct IncludeNote {
  std::u16string Path;
  bool Found = false;
};

// What reading a file gave, and whether it could be read at all (a file too
// large or without the right to read it is there but unread).
template <typename T>
struct FileRead {
  bool Read = false;
  T Value{};
  std::vector<IncludeNote> Includes;
};

// A texture as Open Rails' texture manager finds it.
struct TextureFound {
  std::u16string Path;  // the file found, or the one named
  bool Found = false;
  // Only .ace and .dds (and .png, .jpg) are read; any other is never drawn.
  bool Supported = true;
  // A .png or .jpg is opened without a test: a missing one makes the shape fail.
  bool FailsShapeWhenMissing = false;
};

// An engine or wagon file: the first pass (engine or wagon, Type) and the
// full reading, both from the one reading of its text.
struct CarRead {
  CarClassRead Class;
  CarFileRead Full;
};

class StockFiles {
 public:
  // `root` is the simulator's folder, the native path the normalised paths
  // are below.
  StockFiles(FileSystem& files, std::u16string root);
  ~StockFiles();
  StockFiles(const StockFiles&) = delete;
  StockFiles& operator=(const StockFiles&) = delete;

  FileSystem& Files() { return files_; }
  bool Exists(const std::u16string& path);

  // Each read once; the reference stays valid as long as this object.
  const FileRead<CarRead>& Car(const std::u16string& path);
  const FileRead<ShapeRead>& Shape(const std::u16string& path);
  const FileRead<DescriptorRead>& Descriptor(const std::u16string& path);
  const FileRead<SoundRead>& Sound(const std::u16string& path);
  const FileRead<CabViewRead>& CabView(const std::u16string& path);

  // The texture at a path as built (nothing when Path.Combine leaves the
  // folder), found as Open Rails finds it: the .dds of the same name first,
  // then the .ace, then, in a season's folder, the same in the folder above.
  TextureFound Texture(const std::optional<std::u16string>& built, std::u16string_view name);

  // How many files have been read, for the benchmark's count.
  std::size_t FilesRead() const { return filesRead_; }

 private:
  class Includes;
  ReadStatus Bytes(const std::u16string& path, std::string& bytes);
  template <typename T, typename Parse>
  const FileRead<T>& Remember(std::unordered_map<std::u16string, FileRead<T>>& cache, const std::u16string& path,
                              Parse&& parse);

  FileSystem& files_;
  std::u16string root_;
  std::size_t filesRead_ = 0;
  std::unordered_map<std::u16string, bool> exists_;
  // The decoded texts of included files, kept: a few, small, shared by many cars.
  std::unordered_map<std::u16string, std::unique_ptr<std::u16string>> includeTexts_;
  std::unordered_map<std::u16string, FileRead<CarRead>> cars_;
  std::unordered_map<std::u16string, FileRead<ShapeRead>> shapes_;
  std::unordered_map<std::u16string, FileRead<DescriptorRead>> descriptors_;
  std::unordered_map<std::u16string, FileRead<SoundRead>> sounds_;
  std::unordered_map<std::u16string, FileRead<CabViewRead>> cabs_;
};

}  // namespace norwelt
