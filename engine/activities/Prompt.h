// The question asked when an activity turns out not to be playable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/run/CheckRun.h"

namespace norwelt {

struct PromptLine {
  std::u16string_view Label;
  std::u16string Value;
};

// The label-and-value lines that head a prompt.
using PromptContext = std::vector<PromptLine>;

// The whole text of the prompt, CR LF after every piece.
std::u16string PromptText(const CheckRun& run, const PromptContext& context, std::u16string_view error);

// Asks whether to rename the activity file: Yes asks for the rename, Cancel
// for the run to stop once the activity has been read, No for nothing.
// With the run's prompts off, nothing is asked: the error line is logged.
void AskUnplayable(CheckRun& run, const PromptContext& context, std::u16string_view error);

}  // namespace norwelt
