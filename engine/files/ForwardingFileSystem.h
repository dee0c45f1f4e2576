// A file system that hands every call to another one: the base of those
// that watch or change a few calls (a test's faults, a benchmark's count of
// the files read) and leave the rest as they are.
#pragma once

#include "engine/files/Platform.h"

namespace norwelt {

class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  void BeginRun() override { inner_.BeginRun(); }
  std::optional<std::vector<std::u16string>> ListFiles(const std::u16string& folder) override {
    return inner_.ListFiles(folder);
  }
  std::optional<std::vector<std::u16string>> ListFolders(const std::u16string& folder) override {
    return inner_.ListFolders(folder);
  }
  std::optional<FolderNames> ReadFolder(const std::u16string& folder) override { return inner_.ReadFolder(folder); }
  void HeldListings(const std::u16string& folder, const HeldListing& visit) override {
    inner_.HeldListings(folder, visit);
  }
  bool FolderExists(const std::u16string& path) override { return inner_.FolderExists(path); }
  bool FileExists(const std::u16string& path) override { return inner_.FileExists(path); }
  std::optional<FileInfo> Info(const std::u16string& path) override { return inner_.Info(path); }
  ReadStatus ReadAll(const std::u16string& path, std::string& bytes) override { return inner_.ReadAll(path, bytes); }
  RenameStatus RenameNoReplace(const std::u16string& from, const std::u16string& to) override {
    return inner_.RenameNoReplace(from, to);
  }
  ReportWrite WriteReport(const std::u16string& path, std::string_view bytes, bool create) override {
    return inner_.WriteReport(path, bytes, create);
  }

 protected:
  FileSystem& Inner() { return inner_; }

 private:
  FileSystem& inner_;
};

}  // namespace norwelt
