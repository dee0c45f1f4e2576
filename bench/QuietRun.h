// What the benchmark's runs share: the native file system noting every file
// a run reads, which the floors read again, and a report's lines, which the
// floors write again. Their display is the engine's SilentDisplay.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/ForwardingFileSystem.h"
#include "engine/run/SilentDisplay.h"

namespace norwelt::bench {

class ReadsNoted final : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  ReadStatus ReadAll(const std::u16string& path, std::string& bytes) override {
    Reads.push_back(path);
    return ForwardingFileSystem::ReadAll(path, bytes);
  }
  std::vector<std::u16string> Reads;
};

// The report's lines, each with its CR LF.
inline std::vector<std::string> ReportLines(const std::filesystem::path& report) {
  std::ifstream in(report, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(all.substr(start, end - start + 2));
  }
  return lines;
}

}  // namespace norwelt::bench
