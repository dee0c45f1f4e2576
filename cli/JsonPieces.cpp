// The pieces both versions of the JSON document share.
#include "cli/JsonPieces.h"

#include <cstdio>

#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

// What would steer a terminal that shows the document (SteersTheScreen),
// escaped as JSON allows any character: nlohmann::json escapes the
// controls below U+0020 itself and writes the others as they are. They can
// only stand inside a string, where an escape means the same.
std::string EscapeSteering(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size();) {
    // Reads 0 past the end, so a sequence cut short cannot read outside the string.
    const auto byte = [&](std::size_t k) { return k < json.size() ? static_cast<unsigned char>(json[k]) : 0u; };
    const unsigned lead = byte(i);
    std::size_t length = 1;
    unsigned code = lead;
    // The lead byte gives the length, and the payload bits are joined: E2 80 AE gives 0x2000 | 0 |
    // 0x2E, which is U+202E.
    if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
      code = ((lead & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
    } else if (lead >= 0xC0 && lead < 0xE0) {
      length = 2;
      code = ((lead & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
    } else if (lead >= 0xF0) {
      length = 4;
      code = 0x10000;  // beyond the units that steer
    }
    // Codes below 0x20 are left alone: after dump they are the line breaks of the indenting, and
    // an escape outside a string would make the JSON invalid.
    if (code >= 0x20 && code < 0x10000 && SteersTheScreen(static_cast<char16_t>(code))) {
      // Room for the backslash, the u, four hex digits and the closing zero; four digits are
      // enough because the code is below 0x10000.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", code);
      out += escape;
    } else {
      out.append(json, i, length);
    }
    i += length;
  }
  return out;
}

}  // namespace

std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(ShownText(text)); }

// The last kind leaves the switch for the final return, so a kind added without a case would be
// written as "wagon".
const char* KindKey(MissingKind kind) {
  switch (kind) {
    case MissingKind::Path:
      return "path";
    case MissingKind::Service:
      return "service";
    case MissingKind::Consist:
      return "consist";
    case MissingKind::Engine:
      return "engine";
    case MissingKind::Wagon:
      break;
  }
  return "wagon";
}

// Returns Json and not a `const char*`, so that "no failure" can be a JSON null beside the string
// keys.
Json RenameFailureKey(RenameFailure failure) {
  switch (failure) {
    case RenameFailure::None:
      break;
    case RenameFailure::TargetExists:
      return "targetExists";
    case RenameFailure::Denied:
      return "denied";
    case RenameFailure::Failed:
      return "failed";
    case RenameFailure::ReportNotWritable:
      return "reportNotWritable";
  }
  return nullptr;
}

// As in KindKey, a reason without a case would come out as the last key, "nearName".
const char* ReasonKey(SuggestionReason reason) {
  switch (reason) {
    case SuggestionReason::SameFileElsewhere:
      return "sameFileElsewhere";
    case SuggestionReason::SameLooseName:
      return "sameLooseName";
    case SuggestionReason::OtherVersion:
      return "otherVersion";
    case SuggestionReason::OneLevelDown:
      return "oneLevelDown";
    case SuggestionReason::InTrainset:
      return "inTrainset";
    case SuggestionReason::OtherLivery:
      return "otherLivery";
    case SuggestionReason::OneLevelUp:
      return "oneLevelUp";
    case SuggestionReason::NearName:
      break;
  }
  return "nearName";
}

const char* StrengthKey(SuggestionStrength strength) {
  switch (strength) {
    case SuggestionStrength::Same:
      return "same";
    case SuggestionStrength::Likely:
      return "likely";
    case SuggestionStrength::StandIn:
      break;
  }
  return "standIn";
}

// The escaping must follow dump: a backslash put into a text beforehand would itself be escaped
// and be read back as a plain backslash.
std::string JsonText(const Json& document) { return EscapeSteering(document.dump(2)) + "\n"; }

// Order and duplicates are kept, and no texts give [], not null.
Json Texts(const std::vector<std::u16string>& texts) {
  Json list = Json::array();
  for (const std::u16string& text : texts) list.push_back(Utf8(text));
  return list;
}

}  // namespace norwelt::cli
