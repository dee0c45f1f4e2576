// The words for what every answer of norwelt-check names, in the language
// it speaks: the kinds of files, how sure a candidate is and why, and why a
// rename was not made. The summary, the page and the JSON document's "why"
// all say them so.
#pragma once

#include <string>

#include "cli/Words.h"
#include "engine/hints/Suggestions.h"
#include "engine/run/RunFindings.h"

namespace norwelt::cli {

// "path", "service", "consist", "engine", "wagon".
std::u16string KindWord(MissingKind kind, const Words& words);
// How sure a candidate is: "surely", "maybe", "failing that".
std::u16string StrengthWord(SuggestionStrength strength, const Words& words);
// Why a file of the installation may be the missing one.
std::u16string ReasonText(SuggestionReason reason, const Words& words);
// Why an activity was not renamed as asked; empty for None.
std::u16string RenameFailureText(RenameFailure failure, const Words& words);

}  // namespace norwelt::cli
