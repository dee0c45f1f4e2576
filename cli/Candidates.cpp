// The candidates of a missing item, in French and in JSON.
#include "cli/Candidates.h"

#include "engine/activities/CheckSupport.h"

namespace norwelt::cli {
namespace {

// The switch has no default, so that a compiler can warn when a reason is added without a key.
// NearName leaves the switch for the last return, which gives the function a value on every path.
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

// The words before a candidate say how sure it is: the same file, likely
// the same, or another file that may stand in for the missing one.
std::u16string_view Lead(SuggestionStrength strength) {
  switch (strength) {
    case SuggestionStrength::Same:
      return u"      sans doute : ";
    case SuggestionStrength::Likely:
      return u"      peut-être : ";
    case SuggestionStrength::StandIn:
      break;
  }
  return u"      à défaut : ";
}

}  // namespace

// One line for each candidate, in the order given: the lead, the path with the platform's
// separator, then the reason in brackets. No candidates give no lines.
std::vector<std::u16string> CandidateLines(const std::vector<Suggestion>& candidates, std::u16string_view route) {
  std::vector<std::u16string> lines;
  for (const Suggestion& s : candidates) {
    std::u16string line = Concat(Lead(s.Strength), SuggestionPath(s, route, NativeSeparator));
    line += Concat(Concat(u" (", ReasonText(s.Reason)), u")");
    lines.push_back(std::move(line));
  }
  return lines;
}

Json CandidatesJson(const std::vector<Suggestion>& candidates, std::u16string_view route) {
  // Made an array from the start, so that no candidates give [] rather than null.
  Json list = Json::array();
  for (const Suggestion& s : candidates) {
    // The path has "/" on every platform, unlike the printed lines. The reason and strength keys
    // are fixed words for programs to compare, while "why" carries the same text that
    // CandidateLines prints.
    list.push_back({{"path", Utf8(SuggestionPath(s, route, u'/'))},
                    {"reason", ReasonKey(s.Reason)},
                    {"strength", StrengthKey(s.Strength)},
                    {"why", Utf8(ReasonText(s.Reason))}});
  }
  return list;
}

}  // namespace norwelt::cli
