// What both versions of the JSON document are made of: the keys of the
// engine's kinds and reasons, texts in UTF-8, and the document's text with
// what would steer a terminal escaped.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hints/Suggestions.h"
#include "engine/run/RunFindings.h"

namespace norwelt::cli {

using Json = nlohmann::ordered_json;

// A text of the run in UTF-8, names' kept bytes as their characters.
std::string Utf8(std::u16string_view text);
Json Texts(const std::vector<std::u16string>& texts);

const char* KindKey(MissingKind kind);
// null, or why a rename asked for was not made.
Json RenameFailureKey(RenameFailure failure);
const char* ReasonKey(SuggestionReason reason);
const char* StrengthKey(SuggestionStrength strength);

// The document as JSON text, indented, and a line end; what would steer a
// terminal that shows it (SteersTheScreen) escaped as \u.
std::string JsonText(const Json& document);

}  // namespace norwelt::cli
