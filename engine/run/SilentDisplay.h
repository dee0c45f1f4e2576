// A display that shows nothing and gives one answer to every prompt: for
// the runs that no one watches (the benchmark's, the fuzz targets', the
// tests' that look only at the report or the findings). A display that
// must watch something more derives from it and overrides that alone.
#pragma once

#include "engine/run/CheckDisplay.h"

namespace norwelt {

class SilentDisplay : public CheckDisplay {
 public:
  explicit SilentDisplay(Answer answer = Answer::No) : answer_(answer) {}
  void ShowStatus(const StatusView&) override {}
  void ShowField(Field, std::u16string_view) override {}
  void Repaint() override {}
  void PumpEvents() override {}
  Answer AskYesNoCancel(std::u16string_view) override { return answer_; }

 private:
  Answer answer_;
};

}  // namespace norwelt
