// The candidates of a missing item, in French and in JSON.
#include "cli/Candidates.h"

#include "engine/files/TextPieces.h"

namespace norwelt::cli {
namespace {

// Why a file may be the missing one, in the French summary.
std::u16string_view ReasonText(SuggestionReason reason) {
  switch (reason) {
    case SuggestionReason::SameFileElsewhere:
      return u"même fichier, autre dossier";
    case SuggestionReason::SameLooseName:
      return u"même nom, à la casse, aux accents et aux séparateurs près";
    case SuggestionReason::NearName:
      break;
  }
  return u"nom voisin";
}

const char* ReasonKey(SuggestionReason reason) {
  switch (reason) {
    case SuggestionReason::SameFileElsewhere:
      return "sameFileElsewhere";
    case SuggestionReason::SameLooseName:
      return "sameLooseName";
    case SuggestionReason::NearName:
      break;
  }
  return "nearName";
}

}  // namespace

std::vector<std::u16string> CandidateLines(const std::vector<Suggestion>& candidates, std::u16string_view route) {
  std::vector<std::u16string> lines;
  for (const Suggestion& s : candidates) {
    std::u16string line = Concat(u"      peut-être : ", SuggestionPath(s, route, NativeSeparator));
    line += Concat(Concat(u" (", ReasonText(s.Reason)), u")");
    lines.push_back(std::move(line));
  }
  return lines;
}

Json CandidatesJson(const std::vector<Suggestion>& candidates, std::u16string_view route) {
  Json list = Json::array();
  for (const Suggestion& s : candidates) {
    list.push_back({{"path", Utf8(SuggestionPath(s, route, u'/'))},
                    {"reason", ReasonKey(s.Reason)},
                    {"why", Utf8(ReasonText(s.Reason))}});
  }
  return list;
}

}  // namespace norwelt::cli
