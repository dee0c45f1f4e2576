// Each word once, for every answer.
#include "cli/ItemWords.h"

namespace norwelt::cli {

// Turns the enum values of the answers into words by asking Words for an English text, with a
// context that says what the word is about for all but the rename failures. The functions keep no
// state and do not call each other. Their switches have no default label: one case breaks out to
// the return at the end, which also answers for a value outside the enum.
std::u16string KindWord(MissingKind kind, const Words& words) {
  switch (kind) {
    case MissingKind::Path:
      return words.TrC("kind of file", "path");
    case MissingKind::Service:
      return words.TrC("kind of file", "service");
    case MissingKind::Consist:
      return words.TrC("kind of file", "consist");
    case MissingKind::Engine:
      return words.TrC("kind of file", "engine");
    case MissingKind::Wagon:
      break;
  }
  return words.TrC("kind of file", "wagon");
}

// A value without a case of its own reads "failing that", the weakest of the three claims.
std::u16string StrengthWord(SuggestionStrength strength, const Words& words) {
  switch (strength) {
    case SuggestionStrength::Same:
      return words.TrC("how sure a candidate is", "surely");
    case SuggestionStrength::Likely:
      return words.TrC("how sure a candidate is", "maybe");
    case SuggestionStrength::StandIn:
      break;
  }
  return words.TrC("how sure a candidate is", "failing that");
}

// The JSON document writes this text as "why" beside the key of the same reason, so the words
// depend on the language and the key is what a program can compare.
std::u16string ReasonText(SuggestionReason reason, const Words& words) {
  switch (reason) {
    case SuggestionReason::SameFileElsewhere:
      return words.TrC("why a candidate", "same file, another folder");
    case SuggestionReason::SameLooseName:
      return words.TrC("why a candidate", "same name, but for letter case, accents and separators");
    case SuggestionReason::OtherVersion:
      return words.TrC("why a candidate", "another version");
    case SuggestionReason::OneLevelDown:
      return words.TrC("why a candidate", "one level too deep");
    case SuggestionReason::InTrainset:
      return words.TrC("why a candidate", "lying in TRAINSET");
    case SuggestionReason::OtherLivery:
      return words.TrC("why a candidate", "same file, another livery");
    case SuggestionReason::OneLevelUp:
      return words.TrC("why a candidate", "one level too high");
    case SuggestionReason::NearName:
      break;
  }
  return words.TrC("why a candidate", "a near name");
}

// The texts have no capital and no full stop, so that they fit inside a longer sentence; with None
// there is no reason to put there.
std::u16string RenameFailureText(RenameFailure failure, const Words& words) {
  switch (failure) {
    case RenameFailure::None:
      break;
    case RenameFailure::TargetExists:
      return words.Tr("a file or folder of that name is already there");
    case RenameFailure::Denied:
      return words.Tr("the system refuses it (rights, a read-only medium)");
    case RenameFailure::Failed:
      return words.Tr("an error of the system");
    case RenameFailure::ReportNotWritable:
      return words.Tr("the report could no longer be written");
  }
  return {};
}

}  // namespace norwelt::cli
