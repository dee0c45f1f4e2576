// How the summary writes one missing item, in French and in JSON, for the
// activities' part and the timetables' alike.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/run/RunFindings.h"

namespace norwelt::cli {

using Json = nlohmann::ordered_json;

// The line between the summary's parts: "=" seventy times, as the
// report's own separator.
std::u16string SummaryRule();

// A text of the run in UTF-8, names' kept bytes as their characters.
std::string Utf8(std::u16string_view text);

// "wagon      : TRAINS\TRAINSET\x\y.wag (dossier manquant), rame z.con":
// the kind's word padded to ten, the item's place under the simulator's
// root, and the consists that need it.
std::u16string ItemLine(const MissingItem& item, std::u16string_view route);
// A line of the same shape for what is no file: "train      : name (n'existe pas)".
std::u16string KindLine(std::u16string_view word, std::u16string_view text);
// "3 activités" or "1 activité".
std::u16string Plural(std::size_t n, std::u16string_view one, std::u16string_view many);

// The item's object: kind, path, folder, file, folderMissing, and for an
// engine or a wagon its consists.
Json ItemJson(const MissingItem& item, std::u16string_view route);

// The document as JSON text (UTF-8), indented, with the controls and the
// bidirectional marks of the names escaped, and a line end.
std::string JsonText(const Json& document);

}  // namespace norwelt::cli
