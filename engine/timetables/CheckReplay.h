// Saying a check again without doing it again: the first check of a file
// is recorded (the lines it writes, the missing items it notes, what it
// counts) and each later check of the same file says, notes and counts the
// same, so that a file that a thousand timetable trains need is read once.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/run/CheckRun.h"

namespace norwelt {

class CheckReplay {
 public:
  // The first time `key` is met, runs `check` and records it; afterwards
  // logs its lines, notes its missing items and counts what it counted,
  // and shows `key` in `field` as the check would.
  template <typename Check>
  void Run(CheckRun& run, const std::u16string& key, Field field, Check&& check) {
    const auto found = records_.find(key);
    if (found != records_.end()) {
      Replay(run, found->second, field, key);
      return;
    }
    CheckRecord& record = records_[key];
    const Recorder recorder(run, record);
    check();
  }

 private:
  // Records for as long as it lives, whatever ends the check.
  class Recorder {
   public:
    Recorder(CheckRun& run, CheckRecord& record);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

   private:
    CheckRun& run_;
    CheckRecord& record_;
    RunTally before_;
  };

  static void Replay(CheckRun& run, const CheckRecord& record, Field field, const std::u16string& key);

  std::unordered_map<std::u16string, CheckRecord> records_;
};

}  // namespace norwelt
