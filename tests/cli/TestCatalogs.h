// The catalogs of tests/cli/catalogs, built into the tests as the
// program's are built into it: French, Polish and Czech plural rules, and
// English's in en_GB.
#pragma once

#include <span>

#include "cli/Catalogs.h"

namespace norwelt::test {

std::span<const cli::BuiltInCatalog> TestCatalogs();

}  // namespace norwelt::test
