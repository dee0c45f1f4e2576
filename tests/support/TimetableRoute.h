// Test support: route DEMO with Open Rails timetables beside its activity,
// one file or train for each rule of their check.
#pragma once

#include <string>

#include "tests/support/Fixture.h"

namespace norwelt::test {

// The Morning route (WriteMorningRoute) and, in ACTIVITIES\Openrails (its
// letter case not Open Rails' own):
// - Semaine.timetable-or, UTF-16 with a mark, ";": a continued column, a
//   #comment column with the description "Semaine", a static train, joined
//   consists with $reverse and <...>, a path with $endatlastsignal, a path
//   named with a dot, a command path, $forms to a train that does not
//   exist, a pool whose storage path is missing, and a missing path, a
//   missing consist, a missing engine folder and a missing wagon file;
// - Week-end.timetable_or, UTF-8 without a mark, ",": another timetable's
//   train by "name:description", a train named without its timetable's
//   description, and a consist cell that Open Rails cuts at "$Reverse";
// - Nuit.timetable-or, UTF-8 with a mark, tabs: rows in other letter case,
//   with a qualifier, and a row that comes twice;
// - Casse.timetable-or, whose first character is no separator;
// - Incomplet.timetable-or, without a #consist row;
// - Depots.pool-or: pool Depot, its storage path missing;
// - Tout.timetablelist-or: three timetables, one of them not there;
// - notes.txt, which is none of Open Rails' files.
// Every file is dated 26/10/2002 16:20:13.
void WriteTimetableRoute(Installation& install);

// The UTF-8 text as UTF-16LE with a byte-order mark.
std::string Utf16WithMark(const std::string& utf8);

}  // namespace norwelt::test
