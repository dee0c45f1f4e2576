// Building and asking the unplayable-activity prompt.
#include "engine/activities/Prompt.h"

#include "engine/run/Report.h"

namespace norwelt {

// Builds the question about an unplayable activity and turns the answer into flags on the run
// record. Nothing is renamed or stopped here: Yes and Cancel only leave a request for other code
// to act on.
std::u16string PromptText(const CheckRun& run, const PromptContext& context, std::u16string_view error) {
  std::u16string text;
  for (const PromptLine& line : context) {
    text += line.Label;
    text += line.Value;
    text += u"\r\n";
  }
  text += error;
  text += u"\r\n";
  text += texts::NotPlayable;
  text += u"\r\n";
  text += texts::AskRename;
  text += run.ActivityFile;
  text += texts::OldSuffix;
  text += u"\r\n";
  return text;
}

void AskUnplayable(CheckRun& run, const PromptContext& context, std::u16string_view error) {
  if (run.PromptsOff) {
    LogMessage(run, error);
    return;
  }
  switch (run.Display.AskYesNoCancel(PromptText(run, context, error))) {
    case Answer::Yes:
      run.RenameRequested = true;
      break;
    case Answer::Cancel:
      run.StopRequested = true;
      break;
    // Both flags stay as they are, so a request made at an earlier prompt still stands.
    case Answer::No:
      break;
  }
}

}  // namespace norwelt
