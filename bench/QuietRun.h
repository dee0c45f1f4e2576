// What the benchmark's runs share: a display that shows nothing and answers
// No, and the native file system noting every file a run reads, which the
// floors read again.
#pragma once

#include <string>
#include <vector>

#include "CheckDisplay.h"
#include "ForwardingFileSystem.h"

namespace norwelt::bench {

class QuietDisplay final : public CheckDisplay {
 public:
  void ShowStatus(const StatusView&) override {}
  void ShowField(Field, std::u16string_view) override {}
  void Repaint() override {}
  void PumpEvents() override {}
  Answer AskYesNoCancel(std::u16string_view) override { return Answer::No; }
};

class ReadsNoted final : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  ReadStatus ReadAll(const std::u16string& path, std::string& bytes) override {
    Reads.push_back(path);
    return ForwardingFileSystem::ReadAll(path, bytes);
  }
  std::vector<std::u16string> Reads;
};

}  // namespace norwelt::bench
