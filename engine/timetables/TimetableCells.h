// What the cells of a timetable train name: the path of its #path cell,
// the consists of its #consist cell, and the paths, trains and pools that
// the commands of its other cells name ("$name=value /qualifier=value").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norwelt {

// The path a #path cell names: the text before its first "$", trimmed
// ("R 22443 Lublin-Belzec $endatlastsignal" names "R 22443 Lublin-Belzec").
std::u16string_view PathNameOf(std::u16string_view cell);

// True when the name ends with an extension: a "." after which something follows.
bool HasExtension(std::u16string_view name);
// The file name of a named path or consist: the name, with the extension
// added when it has none.
std::u16string FileNameOf(std::u16string_view name, std::u16string_view extension);

struct ConsistPart {
  std::u16string Name;
  bool Reversed = false;
};

// A #consist cell: consists joined by "+", each maybe followed by
// "$reverse"; a part in "<" ">" may hold "+" and "$" itself. Any other "$"
// word makes Open Rails drop the rest of the cell, which is kept in
// Dropped from that word on.
struct ConsistList {
  std::vector<ConsistPart> Parts;
  std::u16string Dropped;
};

ConsistList SplitConsists(std::u16string_view cell);

enum class ReferenceKind { Path, Train, Pool };

struct CommandReference {
  ReferenceKind Kind = ReferenceKind::Path;
  // The command or qualifier as written, with its "$" or "/" ("$forms").
  std::u16string Command;
  // The name it gives, trimmed: a path as a #path cell names it, a train
  // ("name" or "name:description"), or a pool.
  std::u16string Name;
};

// The references of one cell's commands, in the order written. Paths come
// from /runround, /out_path, /in_path and $waitany; trains from $forms,
// $triggers, $attach, $pickup, $transfer, $activate, $wait, $follow,
// $connect, /ahead, /forms and /triggers; pools from $pool and /pool.
// $wait, $follow and $connect may name several trains joined by "+"; the
// others name their first value only. Names of commands are matched
// without regard to letter case.
std::vector<CommandReference> CommandReferences(std::u16string_view cell);

}  // namespace norwelt
