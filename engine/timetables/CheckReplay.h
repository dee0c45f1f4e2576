// Saying a check again without doing it again: the first check of a file
// is recorded (the lines it writes, the missing items it notes, what it
// counts) and each later check of the same file says, notes and counts the
// same, so that a file that a thousand timetable trains need is read once.
// A check recorded inside another one's record is in both.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/run/CheckRun.h"

namespace norwelt {

class CheckReplay {
 public:
  // The first time `key` is met, runs `check` with a target that notes into
  // `findings` and into the record; afterwards logs the record's lines,
  // notes its items into `findings` and counts what it counted, and shows
  // `key` in `field` as the check would.
  template <typename Check>
  void Run(CheckRun& run, FindingsTarget& findings, const std::u16string& key, Field field, Check&& check) {
    const auto found = records_.find(key);
    if (found != records_.end()) {
      Replay(run, findings, found->second, field, key);
      return;
    }
    CheckRecord& record = records_[key];
    Recorder recorder(run, findings, record);
    check(static_cast<FindingsTarget&>(recorder));
  }

 private:
  // Records for as long as it lives, whatever ends the check: the lines
  // logged, the items noted through it (which it hands on), the counts.
  class Recorder final : public FindingsTarget {
   public:
    Recorder(CheckRun& run, FindingsTarget& findings, CheckRecord& record);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    void NoteMissing(MissingItem item) override;
    void NoteUnreadable(MissingItem item) override;
    void NoteCar(const CarSeen& car) override;

   private:
    CheckRun& run_;
    FindingsTarget& findings_;
    CheckRecord& record_;
    RunTally before_;
  };

  static void Replay(CheckRun& run, FindingsTarget& findings, const CheckRecord& record, Field field,
                     const std::u16string& key);

  std::unordered_map<std::u16string, CheckRecord> records_;
};

}  // namespace norwelt
