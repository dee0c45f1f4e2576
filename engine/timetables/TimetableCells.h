// What a timetable train's cells name, as Open Rails' BuildTrain and the
// functions it calls read them: the path of its #path cell, the consists of
// its #consist cell, whether its start time can be read, and the paths,
// trains and pools that its commands name where Open Rails reads them,
// with what makes Open Rails fail the whole timetable. Nothing here
// touches a file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timetables/TimetableReader.h"

namespace norwelt {

// ExtractPathString: the text before the cell's first "$", trimmed
// ("R 22443 Lublin-Belzec $endatlastsignal" names "R 22443 Lublin-Belzec").
std::u16string_view PathNameOf(std::u16string_view cell);
// A cell made of "$" alone ("$", "$ $"): no piece is left to take the path
// from (pathCommands.RemoveAt(0)), and the timetable cannot be run.
bool PathCellThrows(std::u16string_view cell);

// Path.GetExtension: a "." after the last "\", "/" or ":" with something
// after it. A name that ends with a dot has none.
bool HasExtension(std::u16string_view name);
// Path.ChangeExtension when a name has none: a dot at its end replaced by
// the extension ("A." is "A.pat"), otherwise the extension added.
std::u16string FileNameOf(std::u16string_view name, std::u16string_view extension);
// Path.Combine and its kin throw on '"', '<', '>', '|' and the characters
// below U+0020 (.NET Framework's invalid path characters).
bool HasIllegalPathCharacter(std::u16string_view name);

// Path.Combine(folder, name) for a name that holds "\\" or "/": how many
// folders it climbs ("..") before the names it goes down into, each as
// written. Nothing for a name that may not be looked up: rooted ("\\x",
// "C:x"), holding ":", "*" or "?" (which no file name holds on Windows), a
// component that is no safe name (IsSafeName: dots and spaces alone, a
// device's name), or no file name at its end.
struct RelativeName {
  std::size_t Up = 0;
  std::vector<std::u16string> Names;
};

std::optional<RelativeName> RelativeNameOf(std::u16string_view name);

struct ConsistPart {
  std::u16string Name;
  bool Reversed = false;
};

// ProcessConsistInfo: consists joined by "+", each maybe followed by
// "$reverse" (its first seven letters after the "$", in lower case); a part
// that begins with "<" runs, as written, to the first ">", and what follows
// begins the next part. Any other "$" word drops the rest of the cell,
// kept in Dropped from that word on.
struct ConsistList {
  std::vector<ConsistPart> Parts;
  std::u16string Dropped;
};

ConsistList SplitConsists(std::u16string_view cell);

// TTTrainCommands: one "$"-piece of a cell, trimmed, cut at each "/" into
// the command and its qualifiers; the command's token is what comes before
// its first "=" (not trimmed then) and its values what follows, joined by
// "+", each trimmed. Letter case is kept; Open Rails lowers it, and every
// comparison here sets it aside.
struct CommandQualifier {
  std::u16string_view Name;
  std::vector<std::u16string_view> Values;
};

struct TrainCommand {
  std::u16string_view Token;
  // None without "=" or with nothing after it.
  std::optional<std::vector<std::u16string_view>> Values;
  // None without a "/".
  std::optional<std::vector<CommandQualifier>> Qualifiers;
};

TrainCommand ReadCommand(std::u16string_view piece);

// TimeSpan.TryParse under an invariant culture: [-]d, [-][d.]h:m[:s[.f]],
// [-]d:h:m:s[.f], white space around, ASCII digits, h to 23, m and s to
// 59, f of 1 to 7 digits.
bool ReadsAsTimeSpan(std::u16string_view text);

enum class ReferenceKind { Path, Train, Pool };

enum class PoolUse {
  Start,   // "$pool=" in the train's own #start: it cannot start as the player without it
  Listed,  // "$static /pool=", "#dispose $pool=": Open Rails goes on without it
};

struct CommandReference {
  ReferenceKind Kind = ReferenceKind::Path;
  // The command or qualifier as written, with its "$" or "/" ("$forms").
  std::u16string Command;
  // The name it gives, as written and trimmed.
  std::u16string Name;
  // A train: whether one of that name is loaded with this one.
  bool Found = true;
  PoolUse Pool = PoolUse::Listed;
};

// What makes Open Rails fail the whole timetable while it reads a train's
// cells: an exception that nothing catches.
enum class CellFaultKind {
  MissingValue,        // a command or qualifier read without its value
  NoQualifier,         // "$stable" and the restart delays' commands read their qualifiers
  BeforeForms,         // "#dispose $pickup" or "$transfer" before any forms, triggers, static, stable or pool
  StableWithoutPath,   // "$stable" without its "/out_path" or "/in_path"
  OnlyDollars,         // a #path or #start cell of "$" alone
  IllegalCharacter,    // a path or consist name that Path.Combine refuses
  StaticFormsWithoutDescription,  // a static train named without ":" forms a train named without ":"
};

struct CellFault {
  CellFaultKind Kind = CellFaultKind::MissingValue;
  std::size_t Row = 0;
  // The command, qualifier or name at fault, as written.
  std::u16string Text;
};

// The name Open Rails gives a train (BuildTrain): "header:description", or
// for a static train "S<column>:description" when its header begins with
// "$", otherwise the header's text before its first "$".
std::u16string TrainFullName(const Timetable& table, const TimetableTrain& train, std::u16string_view description);

// Open Rails builds the train as one that others can name: its path and
// consist cells are not empty, the consist cell names a consist and its
// start time can be read (or it is static, or starts in a pool), whatever
// files are there.
bool TrainBuilds(const Timetable& table, const TimetableTrain& train);

struct TrainReading {
  // The #path cell, the name it gives and whether it names one at all.
  std::u16string PathCell;
  std::u16string PathName;
  std::u16string ConsistCell;
  ConsistList Consists;
  // Both cells say something: BuildTrain reads on.
  bool ReadOn = false;
  // The #start cell, and whether its start can be read.
  std::u16string StartCell;
  bool StartReadable = true;
  bool Builds = false;
  // The paths to load, the trains and pools named, in the order Open Rails
  // meets them: #start, #dispose, then the #note and station rows in row
  // order (each station by its first non-empty cell).
  std::vector<CommandReference> References;
  std::vector<CellFault> Faults;
};

// A full train name, letter case aside: is such a train loaded?
using TrainLookup = std::function<bool(std::u16string_view)>;

// Reads the trains of one timetable, in column order: each train's rows
// are only those that reach its column, so that a file of short rows costs
// its cells, not its rows times its trains. Every station counts as passed
// by the train's path: the track database is not read.
class TrainCellReader {
 public:
  TrainCellReader(const Timetable& table, std::u16string_view description, TrainLookup loaded);
  // `train` at least the one read before.
  TrainReading Read(std::size_t train);

 private:
  const Timetable& table_;
  std::u16string_view description_;
  TrainLookup loaded_;
  // The rows trains read one by one, in row order, linked while they still
  // reach the next train's column; `byCells` holds them by their count of
  // cells, up to `dropped` unlinked.
  std::vector<std::size_t> rows_, next_, prev_, byCells_;
  std::size_t first_ = 0, dropped_ = 0;
  // For each station, the last train that read it.
  std::vector<std::size_t> stations_;
};

}  // namespace norwelt
