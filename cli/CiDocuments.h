// The answer in the formats continuous integration reads: a JUnit XML
// report (a test case per activity and per timetable train, a failure
// naming what it misses; GitLab, Jenkins and most CI read it) and a SARIF
// 2.1.0 log (each missing file a result at the line of the activity,
// service, consist or timetable that names it, so that code hosts
// annotate that line). Their structure is here; their words are the
// French summary's.
#pragma once

#include <string>

#include "cli/JsonDocument.h"

namespace norwelt::cli {

// The JUnit report, as UTF-8 XML.
std::string JunitDocument(const CommandAnswer& answer);

// The SARIF log, as UTF-8 JSON. Each file is named relative to
// `workingFolder` (the repository's root, where a CI job runs) when it
// lies below it, against the base "%SRCROOT%", otherwise by its absolute
// file URI.
std::string SarifDocument(const CommandAnswer& answer, std::u16string_view workingFolder);

}  // namespace norwelt::cli
