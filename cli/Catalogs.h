// The catalogs built into norwelt-check: each po/LANG.po, compiled by
// msgfmt when the program is built and written into it as bytes, so that
// the program is one file wherever it goes (cmake/Catalogs.cmake).
#pragma once

#include <span>
#include <string_view>

namespace norwelt::cli {

struct BuiltInCatalog {
  std::string_view Language;  // the .po file's name without ".po": "fr", "pt_BR"
  std::string_view Bytes;     // the compiled catalog
};

// In the order of their languages' names.
std::span<const BuiltInCatalog> ProgramCatalogs();

}  // namespace norwelt::cli
