// The environment's languages as gettext reads them; the platform layer
// hands in the variables.
#include "engine/files/Platform.h"

namespace norwelt {

// Lists the languages to try, in order: the entries of LANGUAGE, then the locale itself,
// duplicates kept; empty when no locale is set.
std::vector<std::string> LanguagesOfEnvironment(
    const std::function<std::optional<std::string>(const char* name)>& variable) {
  std::string locale;
  // An empty variable counts as unset, so the next one is asked.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = variable(name);
    if (value && !value->empty()) {
      locale = *value;
      break;
    }
  }
  std::vector<std::string> languages;
  // Under "C" or "POSIX" LANGUAGE is ignored, and that locale is the only entry.
  if (!locale.empty() && locale != "C" && locale != "POSIX") {
    if (const auto list = variable("LANGUAGE")) {
      std::size_t start = 0;
      while (start <= list->size()) {
        std::size_t end = list->find(':', start);
        if (end == std::string::npos) end = list->size();
        // Skips empty entries: "de::fr" gives "de" and "fr".
        if (end > start) languages.push_back(list->substr(start, end - start));
        start = end + 1;
      }
    }
  }
  if (!locale.empty()) languages.push_back(locale);
  return languages;
}

}  // namespace norwelt
