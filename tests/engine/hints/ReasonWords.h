// The hints' tests: a candidate's reason in the words the summary gives it,
// so that the tables read as a user reads the summary.
#pragma once

#include <string>

#include "engine/hints/Suggestions.h"

namespace norwelt::test {

inline std::string Why(SuggestionReason reason) {
  switch (reason) {
    case SuggestionReason::SameFileElsewhere:
      return "même fichier, autre dossier";
    case SuggestionReason::SameLooseName:
      return "même nom, à la casse, aux accents et aux séparateurs près";
    case SuggestionReason::OtherVersion:
      return "autre version";
    case SuggestionReason::OneLevelDown:
      return "un niveau trop bas";
    case SuggestionReason::InTrainset:
      return "posé dans TRAINSET";
    case SuggestionReason::OtherLivery:
      return "même fichier, autre livrée";
    case SuggestionReason::OneLevelUp:
      return "un niveau trop haut";
    case SuggestionReason::NearName:
      break;
  }
  return "nom voisin";
}

}  // namespace norwelt::test
