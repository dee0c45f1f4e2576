// Cutting the names out of a timetable train's cells, statement for
// statement as Open Rails' ProcessTimetable.cs and TTTrain.cs read them.
#include "engine/timetables/TimetableCells.h"

#include <algorithm>

#include "engine/files/Names.h"

namespace norwelt {
namespace {

// The pieces of a text between the separators, empty ones included (String.Split).
template <typename Each>
void ForEachPiece(std::u16string_view text, char16_t separator, Each each) {
  // A text without the separator, an empty one included, gives exactly one piece. "a$$b" gives
  // "a", "" and "b", so callers that don't want empty pieces must skip them. The pieces are views
  // into the caller's text.
  for (;;) {
    const std::size_t end = text.find(separator);
    each(text.substr(0, end));
    if (end == std::u16string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

// The result has at least one element, because even an empty text is one piece. Callers rely on
// this when they take front() of a command's Values without a check.
std::vector<std::u16string_view> TrimmedPieces(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string_view> pieces;
  ForEachPiece(text, separator, [&](std::u16string_view piece) { pieces.push_back(TrimCell(piece)); });
  return pieces;
}

bool Contains(std::u16string_view text, char16_t c) { return text.find(c) != std::u16string_view::npos; }

std::u16string Decimal(std::size_t value) {
  std::u16string digits;
  // The digits come out last first and go in at the front. The body runs before the test, so 0
  // gives "0" and not an empty text.
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

// A qualifier of the command, by its name.
const CommandQualifier* QualifierOf(const TrainCommand& command, std::u16string_view name) {
  // The pointer leads into the command itself, so the command must outlive it. When a name is
  // given twice, the first one is returned.
  if (!command.Qualifiers) return nullptr;
  for (const CommandQualifier& qualifier : *command.Qualifiers) {
    if (FoldEqual(qualifier.Name, name)) return &qualifier;
  }
  return nullptr;
}

// --- Time ------------------------------------------------------------------

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// One number of a time's text: its value, which stops growing once past
// every field's bound, and its count of digits.
struct TimeNumber {
  unsigned long long Value = 0;
  std::size_t Digits = 0;
};

// --- The start ---------------------------------------------------------------

struct StartCell {
  // Readable starts as true and is worked out only at the end of ReadStartCell, so a cell of
  // dollars alone, which returns early, stays readable.
  bool Readable = true, Timed = false, Created = false, Static = false;
  bool OnlyDollars = false, DirectionWithoutValue = false;
  // Views into the cell's text, empty when the cell doesn't name one. Ahead can come from "create"
  // or from "static", and the later of the two wins.
  std::u16string_view Ahead, FromPool, InPool;
};

// ExtractStartTime's reading of a #start cell.
StartCell ReadStartCell(std::u16string_view cell) {
  StartCell start;
  // Without a "$" the whole cell is both times. With "08:00$create=07:50" the activation time is
  // 08:00 and the start time 07:50, and both must read as times.
  std::u16string_view startTime = cell, activateTime = cell;
  if (Contains(cell, u'$')) {
    std::vector<TrainCommand> commands;
    ForEachPiece(cell, u'$', [&](std::u16string_view piece) {
      if (!piece.empty()) commands.push_back(ReadCommand(piece));
    });
    if (commands.empty()) {
      start.OnlyDollars = true;
      return start;
    }
    // Both times are cleared so that a cell opening with "$static" isn't taken as timed: an empty
    // text doesn't read as a time.
    startTime = activateTime = {};
    std::size_t first = 0;
    // The first command is the start time, unless it is "static".
    if (!FoldEqual(commands[0].Token, u"static")) {
      startTime = activateTime = commands[0].Token;
      first = 1;
    }
    for (std::size_t i = first; i < commands.size(); ++i) {
      const TrainCommand& command = commands[i];
      const CommandQualifier* ahead = QualifierOf(command, u"ahead");
      if (FoldEqual(command.Token, u"create")) {
        start.Created = true;
        // Only the start time is replaced. The activation time stays that of the first command,
        // which is why a "create" after a leading "static" can't make the train timed.
        startTime = command.Values ? command.Values->front() : std::u16string_view(u"00:00:01");
        if (ahead != nullptr && !ahead->Values.empty()) start.Ahead = ahead->Values.front();
      } else if (FoldEqual(command.Token, u"pool")) {
        if (!command.Values) continue;
        start.FromPool = command.Values->front();
        const CommandQualifier* direction = QualifierOf(command, u"direction");
        // The qualifier "/direction" without "=" is what counts here. "/direction=" has one empty
        // value and passes.
        if (direction != nullptr && direction->Values.empty()) start.DirectionWithoutValue = true;
      } else if (FoldEqual(command.Token, u"static")) {
        start.Static = true;
        if (ahead != nullptr && !ahead->Values.empty()) start.Ahead = ahead->Values.front();
        const CommandQualifier* pool = QualifierOf(command, u"pool");
        if (pool != nullptr && !pool->Values.empty()) start.InPool = pool->Values.front();
      }
    }
  }
  start.Timed = ReadsAsTimeSpan(startTime) && ReadsAsTimeSpan(activateTime);
  // A train created in a pool that does not exist is created static: the
  // static branch takes it either way.
  start.Readable = start.Timed || start.Static;
  return start;
}

// --- The reading of one train ----------------------------------------------

constexpr std::size_t NoRow = Timetable::None;

// Reads one train and is then spent: ReadFront first, then ReadRow for the rows if it returned
// true, then Take. ReadFront settles whether the train builds, and the row readers depend on that
// to decide whether references are recorded. The table, the lookup and the station marks are held
// by reference and must outlive the reader.
class TrainReader {
 public:
  TrainReader(const Timetable& table, std::size_t index, std::u16string_view description, const TrainLookup& loaded,
              std::vector<std::size_t>& stations)
      : table_(table),
        index_(index),
        train_(table.Trains[index]),
        description_(description),
        loaded_(loaded),
        stations_(stations),
        ownName_(TrainFullName(table, train_, description)) {}

  // The path, consist, start and dispose cells; false when BuildTrain
  // reads no further.
  bool ReadFront() {
    // Both cells and the names cut from them are stored before the first return, so the reading
    // carries them even when ReadFront returns false.
    reading_.PathCell = table_.TrainCell(train_, table_.PathRow, scratch_);
    reading_.PathName = PathNameOf(reading_.PathCell);
    reading_.ConsistCell = table_.TrainCell(train_, table_.ConsistRow, scratch_);
    reading_.Consists = SplitConsists(reading_.ConsistCell);
    // BuildTrain stops at an empty #path cell, then at an empty #consist cell.
    if (reading_.PathCell.empty()) return false;
    // A fault is recorded and the reading goes on. Neither this one nor an illegal character in a
    // name ends the train.
    if (PathCellThrows(reading_.PathCell)) Fault(CellFaultKind::OnlyDollars, table_.PathRow, reading_.PathCell);
    CheckedName(reading_.PathName, table_.PathRow);
    if (reading_.ConsistCell.empty()) return false;
    // Set once neither cell is empty, whether or not the consist cell yields a part. A cell of "+"
    // or "$reverse" alone gets this far but has no parts, so the train isn't valid.
    reading_.ReadOn = true;
    for (const ConsistPart& part : reading_.Consists.Parts) CheckedName(part.Name, table_.ConsistRow);
    // Without any car the train is not valid: its start is not read.
    const bool valid = !reading_.Consists.Parts.empty();
    if (valid) {
      reading_.StartCell = table_.TrainCell(train_, table_.StartRow, scratch_);
      ReadStart(reading_.StartCell);
    }
    // This must be settled before ReadDispose, which tests it for each reference it would record.
    reading_.Builds = valid && reading_.StartReadable;
    // Read even for a train that doesn't build: the faults in its commands are still recorded,
    // while its references and the final ProcessDispose are left out.
    ReadDispose(table_.TrainCell(train_, table_.DisposeRow, scratch_));
    return true;
  }

  void ReadRow(std::size_t row) { ReadRow(row, scratch_); }

  // Moves the result out, so it has to be the last call on the reader.
  TrainReading Take() { return std::move(reading_); }

 private:
  void Fault(CellFaultKind kind, std::size_t row, std::u16string_view text) {
    reading_.Faults.push_back(CellFault{kind, row, std::u16string(text)});
  }

  // A name Open Rails combines with a folder: false, once said, when it holds a character that refuses.
  bool CheckedName(std::u16string_view name, std::size_t row) {
    if (!HasIllegalPathCharacter(name)) return true;
    Fault(CellFaultKind::IllegalCharacter, row, name);
    return false;
  }

  void MissingValue(std::size_t row, std::u16string_view prefix, std::u16string_view name) {
    // The text is built as the user would know it, such as "/units" or "$forms", with the name
    // trimmed because a token can keep a space before its "=".
    std::u16string text(prefix);
    text.append(TrimCell(name));
    Fault(CellFaultKind::MissingValue, row, text);
  }

  // Qualifiers read through QualifierValues[0], in a catch that reads it again.
  void QualifiersNeedValues(const TrainCommand& command, std::size_t row,
                            std::initializer_list<std::u16string_view> names) {
    if (!command.Qualifiers) return;
    for (const CommandQualifier& qualifier : *command.Qualifiers) {
      // "/units" has no values and is a fault, but "/units=" has one empty value and isn't, since
      // ReadCommand splits whatever follows the "=".
      if (!qualifier.Values.empty()) continue;
      for (const std::u16string_view name : names) {
        if (FoldEqual(qualifier.Name, name)) MissingValue(row, u"/", qualifier.Name);
      }
    }
  }

  // A train's name completed as ProcessTimetableStopCommands, AttachInfo,
  // PickUpInfo, TransferInfo and DetachInfo complete it: a name without
  // ":" takes the naming train's own name after its first ":".
  std::u16string Completed(std::u16string_view name) const {
    // For a train whose own name is "T1:Line:B", "T2" becomes "T2:Line:B": everything after the
    // first ":" is taken. An own name without ":", as a static train can have, is appended whole.
    // ProcessDispose completes names differently and must not be merged with this.
    std::u16string full(name);
    if (Contains(name, u':')) return full;
    full.push_back(u':');
    const std::size_t colon = ownName_.find(u':');
    full.append(colon == std::u16string::npos ? std::u16string_view(ownName_)
                                              : std::u16string_view(ownName_).substr(colon + 1));
    return full;
  }

  void TrainNamed(std::u16string_view command, std::u16string_view name, const std::u16string& full) {
    // The completed name serves the lookup alone. The reference keeps the name as it was written,
    // so the report shows what stands in the cell.
    reading_.References.push_back(
        CommandReference{ReferenceKind::Train, std::u16string(command), std::u16string(name), loaded_(full)});
  }

  void TrainNamed(std::u16string_view command, std::u16string_view name) { TrainNamed(command, name, Completed(name)); }

  void PathNamed(std::u16string_view command, std::u16string_view name, std::size_t row) {
    // A name with an illegal character becomes a fault instead of a reference, so one name isn't
    // reported twice.
    if (!CheckedName(name, row)) return;
    reading_.References.push_back(CommandReference{ReferenceKind::Path, std::u16string(command), std::u16string(name)});
  }

  void PoolNamed(std::u16string_view command, std::u16string_view name, PoolUse use) {
    // The field that holds the lookup's result for trains is set to true here, because no pool is
    // looked up at this point.
    reading_.References.push_back(
        CommandReference{ReferenceKind::Pool, std::u16string(command), std::u16string(name), true, use});
  }

  static std::u16string Dollar(std::u16string_view token) {
    std::u16string command(u"$");
    command.append(TrimCell(token));
    return command;
  }

  // ExtractStartTime.
  void ReadStart(std::u16string_view cell) {
    const StartCell start = ReadStartCell(cell);
    const std::size_t row = table_.StartRow;
    // Such a cell is still readable and goes on, but none of the names below are set, so nothing
    // more is recorded for it.
    if (start.OnlyDollars) Fault(CellFaultKind::OnlyDollars, row, cell);
    if (start.DirectionWithoutValue) Fault(CellFaultKind::MissingValue, row, u"/direction");
    reading_.StartReadable = start.Readable;
    if (!start.Readable) return;
    // CreateAhead: a name without ":" takes the timetable's description.
    if (!start.Ahead.empty() && ((start.Timed && start.Created) || (!start.Timed && start.Static))) {
      std::u16string full(start.Ahead);
      // The completion uses the description and not the rest of the train's own name as Completed
      // does. With the description "Line", "T1" is looked up as "T1:Line".
      if (!Contains(start.Ahead, u':')) full.append(u":").append(description_);
      TrainNamed(u"/ahead", start.Ahead, full);
    }
    // A start from a pool needs a time, while a static train's "/pool" is recorded for any
    // readable start.
    if (start.Timed && !start.FromPool.empty()) PoolNamed(u"$pool", start.FromPool, PoolUse::Start);
    if (!start.InPool.empty()) PoolNamed(u"/pool", start.InPool, PoolUse::Listed);
  }

  // The last of forms, triggers, static, stable and pool (DisposeInfo).
  struct Dispose {
    // None means that no disposal command has been accepted yet in the cell, which is what makes a
    // "$pickup" or "$transfer" come too early.
    enum class Kind { None, Forms, Triggers, Static, Stable, Pool } Kind = Kind::None;
    std::u16string_view Command;  // as written, for the report
    std::u16string_view Target;   // the formed or triggered train
    bool FormTrain = false;       // it forms or triggers a train
    bool Formed = false;          // TerminationFormed: a run-round may be built
    bool FormStatic = false;
    // Unset means the qualifier wasn't given. In a "$stable" a qualifier without a value sets an
    // empty view instead, so it doesn't count as a missing path; "$forms" and "$triggers" leave
    // RunRound unset in that case.
    std::optional<std::u16string_view> RunRound, OutPath, InPath;
    std::u16string_view Pool;
  };

  void ReadDispose(std::u16string_view cell) {
    const std::size_t row = table_.DisposeRow;
    if (row == NoRow || cell.empty()) return;
    // Collected over the whole cell: each disposal command starts it afresh, so nothing of an
    // earlier one, such as its run-round, carries over to a later one.
    Dispose details;
    ForEachPiece(cell, u'$', [&](std::u16string_view piece) {
      if (piece.empty()) return;
      const TrainCommand command = ReadCommand(piece);
      // BuildTrain's switch takes the token as it is, trailing space included.
      const std::u16string_view token = command.Token;
      if (FoldEqual(token, u"forms") || FoldEqual(token, u"triggers")) {
        // The return leaves this piece and not the cell. As it comes before the reset,
        // "$forms=T2$triggers" still forms T2.
        if (!command.Values) return MissingValue(row, u"$", token);
        details = Dispose{};
        details.Kind = FoldEqual(token, u"forms") ? Dispose::Kind::Forms : Dispose::Kind::Triggers;
        details.Command = token;
        details.Target = command.Values->front();
        details.FormTrain = true;
        details.Formed = details.Kind == Dispose::Kind::Forms;
        if (const CommandQualifier* runRound = QualifierOf(command, u"runround")) {
          if (!runRound->Values.empty()) details.RunRound = runRound->Values.front();
        }
        QualifiersNeedValues(command, row, {u"runround", u"rrtime", u"speed"});
      } else if (FoldEqual(token, u"static")) {
        details = Dispose{};
        details.Kind = Dispose::Kind::Static;
        details.FormStatic = true;
      } else if (FoldEqual(token, u"stable")) {
        // Here the reset comes before the check, so "$forms=T2$stable" loses T2 and forms nothing,
        // besides giving the fault.
        details = Dispose{};
        details.Kind = Dispose::Kind::Stable;
        if (!command.Qualifiers) return Fault(CellFaultKind::NoQualifier, row, u"$stable");
        // Qualifiers are applied in the order written and can undo one another: "/forms=T2/static"
        // ends static, "/static/forms=T2" ends forming T2.
        for (const CommandQualifier& qualifier : *command.Qualifiers) ReadStableQualifier(details, qualifier);
        QualifiersNeedValues(command, row,
                             {u"out_path", u"out_time", u"in_path", u"in_time", u"forms", u"triggers", u"runround",
                              u"rrtime", u"rrpos", u"speed", u"name"});
      } else if (FoldEqual(token, u"pool")) {
        if (!command.Values) return MissingValue(row, u"$", token);
        details = Dispose{};
        details.Kind = Dispose::Kind::Pool;
        details.Pool = command.Values->front();
        QualifiersNeedValues(command, row, {u"direction"});
      } else if (FoldEqual(token, u"pickup") || FoldEqual(token, u"transfer")) {
        // A "$pickup" with no disposal before it is a fault. One that follows a disposal which
        // forms no train, such as "$pool", is passed over without a word.
        if (details.Kind == Dispose::Kind::None) return Fault(CellFaultKind::BeforeForms, row, Dollar(token));
        // Only after a command that forms a train.
        if (!details.FormTrain) return;
        if (FoldEqual(token, u"transfer")) QualifiersNeedValues(command, row, {u"units"});
        if (reading_.Builds && command.Values) TrainNamed(Dollar(token), command.Values->front());
      } else if (FoldEqual(token, u"attach") || FoldEqual(token, u"activate")) {
        if (reading_.Builds && command.Values) TrainNamed(Dollar(token), command.Values->front());
      } else if (FoldEqual(token, u"detach")) {
        ReadDetach(command, row);
      }
    });
    // Done after the last piece, because a later command may still replace the details.
    if (reading_.Builds) ProcessDispose(details, row);
  }

  static void ReadStableQualifier(Dispose& details, const CommandQualifier& qualifier) {
    // Gives an empty view for a qualifier without values, where front() would have nothing to
    // return.
    const auto value = [&]() { return qualifier.Values.empty() ? std::u16string_view() : qualifier.Values.front(); };
    if (FoldEqual(qualifier.Name, u"out_path")) {
      details.OutPath = value();
    } else if (FoldEqual(qualifier.Name, u"in_path")) {
      details.InPath = value();
    } else if (FoldEqual(qualifier.Name, u"forms") || FoldEqual(qualifier.Name, u"triggers")) {
      details.Command = qualifier.Name;
      details.Target = value();
      details.FormTrain = true;
      details.Formed = FoldEqual(qualifier.Name, u"forms");
      // Undoes an earlier "/static", just as the "/static" branch clears the train named by an
      // earlier "/forms" or "/triggers".
      details.FormStatic = false;
    } else if (FoldEqual(qualifier.Name, u"static")) {
      details.Target = {};
      details.FormTrain = false;
      details.Formed = false;
      details.FormStatic = true;
    } else if (FoldEqual(qualifier.Name, u"runround")) {
      details.RunRound = value();
    }
  }

  // DetachInfo: "/forms=" and "/static=" name the train the detached part becomes.
  void ReadDetach(const TrainCommand& command, std::size_t row) {
    // Checked before the test of Builds, so a missing value is recorded from the dispose cell of a
    // train that doesn't build too.
    QualifiersNeedValues(command, row, {u"units"});
    if (!reading_.Builds || !command.Qualifiers) return;
    for (const CommandQualifier& qualifier : *command.Qualifiers) {
      if ((FoldEqual(qualifier.Name, u"forms") || FoldEqual(qualifier.Name, u"static")) && !qualifier.Values.empty()) {
        std::u16string name(u"/");
        name.append(qualifier.Name);
        TrainNamed(name, qualifier.Values.front());
      }
    }
  }

  // ProcessDisposeInfo and BuildRunRound: the formed train is looked for,
  // and the stable's and the run-round's paths are loaded only when it is
  // found.
  void ProcessDispose(const Dispose& details, std::size_t row) {
    bool found = false;
    if (details.FormTrain) {
      std::u16string_view target = details.Target;
      // A "$forms" value can still hold an "=", as ReadCommand cuts a command at the first one
      // only. "$forms=A=B=C" arrives as "A=B=C", and the part looked for is "B".
      if (const std::size_t equals = target.find(u'='); equals != std::u16string_view::npos) {
        target = target.substr(equals + 1);
        target = target.substr(0, target.find(u'='));
      }
      std::u16string full(target);
      if (!Contains(target, u':')) {
        // The naming train's own name's second part, after its first ":".
        const std::size_t colon = ownName_.find(u':');
        if (colon == std::u16string::npos) {
          Fault(CellFaultKind::StaticFormsWithoutDescription, row, target);
          // Leaves the whole disposal, so the paths of a "$stable" aren't read either.
          return;
        }
        const std::u16string_view rest = std::u16string_view(ownName_).substr(colon + 1);
        full.push_back(u':');
        // Unlike Completed, this stops at the next ":". For a train named "T1:Line:B", "T2" is
        // looked up as "T2:Line".
        full.append(rest.substr(0, rest.find(u':')));
      }
      found = loaded_(full);
      // In a "$stable" the train is named by a qualifier, "/forms" or "/triggers". Elsewhere the
      // command itself names it, hence the other sign.
      std::u16string command(details.Kind == Dispose::Kind::Stable ? u"/" : u"$");
      command.append(TrimCell(details.Command));
      reading_.References.push_back(CommandReference{ReferenceKind::Train, command, std::u16string(details.Target), found});
    }
    // A stable needs its formed train to be found, or to end static. In the static case
    // "/out_path" alone is wanted, as no train comes back out of the stable along "/in_path".
    if (details.Kind == Dispose::Kind::Stable && (found || details.FormStatic)) {
      if (!details.OutPath) {
        Fault(CellFaultKind::StableWithoutPath, row, u"/out_path");
      } else {
        PathNamed(u"/out_path", *details.OutPath, row);
      }
      if (!details.FormStatic) {
        if (!details.InPath) {
          Fault(CellFaultKind::StableWithoutPath, row, u"/in_path");
        } else {
          PathNamed(u"/in_path", *details.InPath, row);
        }
      }
    }
    // Formed is false for "triggers", so a "/runround" there is kept in the details but its path
    // isn't recorded.
    if (details.Formed && found && details.RunRound) PathNamed(u"/runround", *details.RunRound, row);
    if (details.Kind == Dispose::Kind::Pool) PoolNamed(u"$pool", details.Pool, PoolUse::Listed);
  }

  void ReadRow(std::size_t row, std::u16string& scratch) {
    switch (table_.Rows[row]) {
      case RowKind::Station: {
        const std::u16string_view cell = table_.TrainCell(train_, row, scratch);
        if (cell.empty()) return;
        // A station named twice is read once: its first non-empty cell.
        std::size_t& seen = stations_[table_.StationOf[row]];
        if (seen == index_) return;
        seen = index_;
        if (reading_.Builds) ReadStop(cell, row);
        return;
      }
      case RowKind::Note: {
        const std::u16string_view cell = table_.TrainCell(train_, row, scratch);
        // Notes and stops are skipped for a train that doesn't build. The restart delay and speed
        // rows below are read regardless, as they yield faults but no references.
        if (!reading_.Builds) return;
        ForEachPiece(cell, u'$', [&](std::u16string_view piece) {
          if (!piece.empty()) ReadNoteCommand(ReadCommand(piece), row);
        });
        return;
      }
      case RowKind::RestartDelay:
        ReadRestartDelay(table_.TrainCell(train_, row, scratch), row);
        return;
      case RowKind::Speed:
        ReadSpeed(table_.TrainCell(train_, row, scratch), row);
        return;
      default:
        return;
    }
  }

  // ProcessStopInfo, StopInfo and BuildStopInfo: the commands after the
  // cell's first "$" run at a valid stop, or alone where there is no valid
  // time; never where a pass time is.
  void ReadStop(std::u16string_view cell, std::size_t row) {
    const std::size_t dollar = cell.find(u'$');
    if (dollar == std::u16string_view::npos) return;
    const std::u16string_view times = TrimCell(cell.substr(0, dollar));
    // "10:05-10:07" gives the arrival "10:05" and the departure "10:07". Without a dash both are
    // the whole text.
    std::u16string arrival(times), departure(times);
    if (const std::size_t dash = times.find(u'-'); dash != std::u16string_view::npos) {
      arrival = times.substr(0, dash);
      departure = times.substr(dash + 1);
    }
    const auto replaced = [](std::u16string text, char16_t from) {
      std::replace(text.begin(), text.end(), from, u':');
      return text;
    };
    bool valid = false, pass = false;
    // This test has to come first: a single digit such as "8" would read as a time of eight days,
    // but alone in a cell it isn't a valid stop.
    if (arrival.size() == 1) {
      valid = arrival == u"*" || arrival == u"x";
    } else if (arrival.starts_with(u'P')) {
      pass = ReadsAsTimeSpan(std::u16string_view(arrival).substr(1));
    } else if (Contains(arrival, u'P')) {
      pass = ReadsAsTimeSpan(replaced(arrival, u'P'));
    } else if (Contains(arrival, u'*')) {
      valid = ReadsAsTimeSpan(replaced(arrival, u'*'));
    } else if (Contains(arrival, u'x')) {
      valid = ReadsAsTimeSpan(replaced(arrival, u'x'));
    } else {
      valid = ReadsAsTimeSpan(arrival) || ReadsAsTimeSpan(departure);
    }
    // A "P" whose time can't be read is neither a pass nor a valid stop, so its commands still run
    // below, but as if not at a stop.
    if (pass) return;
    ForEachPiece(cell.substr(dollar + 1), u'$',
                 [&](std::u16string_view piece) { ReadStopCommand(ReadCommand(piece), row, valid, false); });
  }

  // ProcessCommands: "#note" commands, at no station.
  void ReadNoteCommand(const TrainCommand& command, std::size_t row) {
    if (FoldEqual(command.Token, u"acc") || FoldEqual(command.Token, u"dec")) {
      // Read in a catch that reads the value again.
      if (!command.Values) MissingValue(row, u"$", command.Token);
      return;
    }
    if (FoldEqual(command.Token, u"doo") || FoldEqual(command.Token, u"forcereversal")) return;
    // The flags passed here switch off what needs a station: "connect", "attach" and "pickup" do
    // nothing in a note.
    ReadStopCommand(command, row, false, true);
  }

  // TTTrain.ProcessTimetableStopCommands, at a stop (`atStop`) or not.
  void ReadStopCommand(const TrainCommand& command, std::size_t row, bool atStop, bool inNote) {
    // The token is trimmed here, unlike in ReadDispose, so "$wait =T1" is recognised as a wait.
    const std::u16string_view token = TrimCell(command.Token);
    const std::u16string name = Dollar(token);
    if (FoldEqual(token, u"wait") || FoldEqual(token, u"follow")) {
      if (!command.Values) {
        // $wait without a value is said and skipped; $follow goes through its values.
        if (FoldEqual(token, u"follow")) MissingValue(row, u"$", token);
        return;
      }
      QualifiersNeedValues(command, row, {u"maxdelay", u"owndelay", u"trigger", u"endtrigger"});
      for (const std::u16string_view value : *command.Values) TrainNamed(name, value);
    } else if (FoldEqual(token, u"connect")) {
      // Only at a station stop with a valid time.
      if (!atStop) return;
      if (!command.Values) return MissingValue(row, u"$", token);
      QualifiersNeedValues(command, row, {u"maxdelay", u"hold"});
      for (const std::u16string_view value : *command.Values) TrainNamed(name, value);
    } else if (FoldEqual(token, u"waitany")) {
      if (!command.Values) return MissingValue(row, u"$", token);
      // The values of "$waitany" are paths, not trains, so they go through the check for illegal
      // characters and get no completion.
      for (const std::u16string_view value : *command.Values) PathNamed(name, value, row);
    } else if (FoldEqual(token, u"detach")) {
      ReadDetach(command, row);
    } else if (FoldEqual(token, u"attach") || FoldEqual(token, u"pickup")) {
      // Only with a platform: in a station's cell.
      if (!inNote && command.Values) TrainNamed(name, command.Values->front());
    } else if (FoldEqual(token, u"transfer") || FoldEqual(token, u"activate")) {
      if (FoldEqual(token, u"transfer")) QualifiersNeedValues(command, row, {u"units"});
      if (command.Values) TrainNamed(name, command.Values->front());
    }
  }

  // ProcessRestartDelay and ProcessRestartDelayValues.
  void ReadRestartDelay(std::u16string_view cell, std::size_t row) {
    ForEachPiece(cell, u'$', [&](std::u16string_view piece) {
      if (piece.empty()) return;
      const TrainCommand command = ReadCommand(piece);
      const std::u16string_view token = command.Token;
      const bool delay = FoldEqual(token, u"new") || FoldEqual(token, u"path") || FoldEqual(token, u"station") ||
                         FoldEqual(token, u"follow") || FoldEqual(token, u"attach") || FoldEqual(token, u"detach") ||
                         FoldEqual(token, u"movingtable");
      if (delay || FoldEqual(token, u"reverse")) {
        // Without a "/" there is no list at all, which is this fault. A command that ends in a
        // bare "/" has one nameless qualifier and passes.
        if (!command.Qualifiers) return Fault(CellFaultKind::NoQualifier, row, Dollar(token));
        QualifiersNeedValues(command, row, delay ? std::initializer_list<std::u16string_view>{u"fix", u"var"}
                                                 : std::initializer_list<std::u16string_view>{u"additional"});
      }
    });
  }

  // ProcessSpeedInfo: a command without value ends the cell's reading.
  void ReadSpeed(std::u16string_view cell, std::size_t row) {
    // A return inside the lambda leaves one piece only, so the flag is what ends the cell: in
    // "$max=80$x$gradient=1" the gradient is no longer read.
    bool stopped = false;
    ForEachPiece(cell, u'$', [&](std::u16string_view piece) {
      if (piece.empty() || stopped) return;
      const TrainCommand command = ReadCommand(piece);
      if (!command.Values) {
        stopped = true;
        return;
      }
      if (!FoldEqual(command.Token, u"gradient")) return;
      if (!command.Qualifiers) return Fault(CellFaultKind::NoQualifier, row, Dollar(command.Token));
      QualifiersNeedValues(command, row, {u"perc", u"speed"});
    });
  }

  const Timetable& table_;
  std::size_t index_;
  const TimetableTrain& train_;
  std::u16string_view description_;
  const TrainLookup& loaded_;
  std::vector<std::size_t>& stations_;
  // Computed from train_ in the constructor, so it must stay declared after it.
  std::u16string ownName_;
  std::u16string scratch_;
  TrainReading reading_;
};

}  // namespace

// "Main$x" gives "Main". Without a "$" the whole cell is the name.
std::u16string_view PathNameOf(std::u16string_view cell) { return TrimCell(cell.substr(0, cell.find(u'$'))); }

bool PathCellThrows(std::u16string_view cell) {
  cell = TrimCell(cell);
  if (cell.empty()) return false;
  // True for a cell made of dollars alone, such as "$$". An empty cell gives false, as does "$x",
  // which has one piece with text.
  bool piece = false;
  ForEachPiece(cell, u'$', [&](std::u16string_view p) { piece = piece || !p.empty(); });
  return !piece;
}

bool HasExtension(std::u16string_view name) {
  // The dot must come after the last separator and have something behind it: "a.b\c" and "a." have
  // no extension, "a.pat" has one.
  const std::size_t last = name.find_last_of(u"\\/:.");
  return last != std::u16string_view::npos && name[last] == u'.' && last + 1 < name.size();
}

std::u16string FileNameOf(std::u16string_view name, std::u16string_view extension) {
  std::u16string file(name);
  if (HasExtension(name)) return file;
  // A dot at the end is taken off first, so that "a." with ".pat" gives "a.pat" and not "a..pat".
  // The extension must bring its own dot.
  if (!file.empty() && file.back() == u'.') file.pop_back();
  file.append(extension);
  return file;
}

bool HasIllegalPathCharacter(std::u16string_view name) {
  // A ":", "*" or "?" isn't refused here. RelativeNameOf turns those down by giving no name.
  return std::any_of(name.begin(), name.end(),
                     [](char16_t c) { return c < 0x20 || c == u'"' || c == u'<' || c == u'>' || c == u'|'; });
}

std::optional<RelativeName> RelativeNameOf(std::u16string_view name) {
  if (name.empty() || name.find_first_of(u":*?") != std::u16string_view::npos) return std::nullopt;
  if (name.front() == u'\\' || name.front() == u'/') return std::nullopt;
  RelativeName relative;
  std::size_t start = 0;
  // Runs one step past the end so that the last part is closed like the others. The bound is
  // tested before name[i] is read.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != u'\\' && name[i] != u'/') continue;
    const std::u16string_view part = name.substr(start, i - start);
    start = i + 1;
    if (part.empty()) {
      // A doubled separator is one; a separator at the end leaves no file name.
      if (i == name.size()) return std::nullopt;
      continue;
    }
    if (part == u".") continue;
    if (part == u"..") {
      // A ".." takes back the name before it, or counts one folder up when there is none.
      // "a\..\..\b.pat" gives Up 1 and the single name "b.pat".
      if (relative.Names.empty()) {
        ++relative.Up;
      } else {
        relative.Names.pop_back();
      }
      continue;
    }
    if (!IsSafeName(part)) return std::nullopt;
    relative.Names.emplace_back(part);
  }
  // A name such as ".." or "a\.." ends on a folder and leaves no file to open.
  if (relative.Names.empty()) return std::nullopt;
  return relative;
}

ConsistList SplitConsists(std::u16string_view cell) {
  ConsistList list;
  std::u16string proc(TrimCell(cell));
  const auto add = [&](std::u16string_view name) { list.Parts.push_back(ConsistPart{std::u16string(name), false}); };
  while (!proc.empty()) {
    // Taken anew in each round, because proc is rewritten at the end of the round and the old view
    // no longer matches it. The parts are stored as copies for the same reason.
    const std::u16string_view view = proc;
    // Between "<" and ">" a name may hold "+" and "$": "<a+b>+c" gives "a+b" and "c". Without the
    // ">" the whole rest is one name.
    if (view.front() == u'<') {
      const std::size_t end = view.find(u'>');
      if (end == std::u16string_view::npos) {
        add(view.substr(1));
        proc.clear();
      } else {
        add(view.substr(1, end - 1));
        proc = TrimCell(view.substr(end + 1));
      }
    } else if (view.front() == u'$') {
      // The match is exact in case and looks at the first eight characters only. What follows them
      // is read on as the next part, with no separator needed.
      if (view.size() >= 8 && view.substr(1, 7) == u"reverse") {
        // A "$reverse" with no part before it is ignored.
        if (!list.Parts.empty()) list.Parts.back().Reversed = true;
        proc = TrimCell(view.substr(8));
      } else {
        // Any other "$" ends the list, and the text from there on is kept as dropped: in "a$x+b"
        // the part "b" is never read.
        list.Dropped = view;
        proc.clear();
      }
    } else {
      const std::size_t plus = view.find(u'+');
      if (plus == 0) {
        // Skips a leading "+", so "a++b" gives "a" and "b" and no empty part between them.
        proc = TrimCell(view.substr(1));
      } else if (plus != std::u16string_view::npos) {
        std::u16string_view file = TrimCell(view.substr(0, plus));
        const std::size_t dollar = file.find(u'$');
        if (dollar != std::u16string_view::npos && dollar > 0) {
          // The command is put back in front of the rest for the next rounds. "a$reverse+b" adds
          // "a" and leaves "$reverse+b", which reverses "a", then "+b", which adds "b".
          std::u16string next(TrimCell(file.substr(dollar)));
          next.append(TrimCell(view.substr(plus)));
          file = TrimCell(file.substr(0, dollar));
          add(file);
          proc = std::move(next);
        } else {
          add(file);
          proc = TrimCell(view.substr(plus + 1));
        }
      } else {
        const std::size_t dollar = view.find(u'$');
        if (dollar != std::u16string_view::npos && dollar > 0) {
          add(TrimCell(view.substr(0, dollar)));
          proc = TrimCell(view.substr(dollar));
        } else {
          add(view);
          proc.clear();
        }
      }
    }
  }
  return list;
}

TrainCommand ReadCommand(std::u16string_view piece) {
  TrainCommand command;
  const std::u16string_view work = TrimCell(piece);
  std::u16string_view rest = work;
  // The qualifiers are cut off first, so an "=" in them isn't taken for the command's own.
  // "forms=T2/runround=P1" gives the token "forms", the value "T2" and the qualifier "runround"
  // with "P1".
  if (const std::size_t slash = work.find(u'/'); slash != std::u16string_view::npos) {
    rest = work.substr(0, slash);
    std::vector<CommandQualifier>& qualifiers = command.Qualifiers.emplace();
    ForEachPiece(work.substr(slash + 1), u'/', [&](std::u16string_view text) {
      CommandQualifier& qualifier = qualifiers.emplace_back();
      const std::size_t equals = text.find(u'=');
      qualifier.Name = TrimCell(text.substr(0, equals));
      if (equals == std::u16string_view::npos) return;
      // Only what lies between the first "=" and a second one.
      const std::u16string_view value = text.substr(equals + 1);
      qualifier.Values = TrimmedPieces(TrimCell(value.substr(0, value.find(u'='))), u'+');
    });
  }
  std::u16string_view values;
  if (const std::size_t equals = rest.find(u'='); equals != std::u16string_view::npos) {
    // The space before an "=" stays in the token: "forms =T2" gives "forms ". ReadDispose depends
    // on this, and ReadStopCommand trims it away.
    command.Token = rest.substr(0, equals);
    values = rest.substr(equals + 1);
  } else {
    command.Token = TrimCell(rest);
  }
  // "forms=" leaves Values unset, just like "forms" without "=". Once set, Values has at least one
  // element.
  if (!values.empty()) command.Values = TrimmedPieces(values, u'+');
  return command;
}

bool ReadsAsTimeSpan(std::u16string_view text) {
  text = TrimCell(text);
  if (!text.empty() && text.front() == u'-') text.remove_prefix(1);
  std::vector<TimeNumber> numbers;
  std::u16string separators;
  std::size_t i = 0;
  for (;;) {
    TimeNumber number;
    while (i < text.size() && IsAsciiDigit(text[i])) {
      // The limit lies far above the largest bound tested below, so a long run of digits can't
      // overflow and still fails the test. The digits go on being counted for the fraction.
      if (number.Value < 100000000000ull) number.Value = number.Value * 10 + (text[i] - u'0');
      ++number.Digits;
      ++i;
    }
    // Refuses an empty text and an empty field such as in "8:". So there is one more number than
    // there are separators, which the fixed indexes below rely on.
    if (number.Digits == 0) return false;
    numbers.push_back(number);
    if (i == text.size()) break;
    if (text[i] != u':' && text[i] != u'.') return false;
    separators.push_back(text[i]);
    ++i;
  }
  constexpr unsigned long long MaxDays = 10675199;
  // The first number of the group is the hours, the others minutes and seconds. "08:30" passes and
  // "24:00" doesn't.
  const auto hms = [&](std::size_t from, std::size_t count) {
    if (numbers[from].Value > 23) return false;
    for (std::size_t k = from + 1; k < from + count; ++k) {
      if (numbers[k].Value > 59) return false;
    }
    return true;
  };
  const auto fraction = [&](const TimeNumber& f) { return f.Digits <= 7; };
  const TimeNumber& first = numbers.front();
  // A number alone is a count of days, not hours: "8" reads as a time, and so does any number up
  // to MaxDays.
  if (separators.empty()) return first.Value <= MaxDays;
  if (separators == u":") return hms(0, 2);
  if (separators == u"::") return hms(0, 3);
  if (separators == u".:") return first.Value <= MaxDays && hms(1, 2);
  if (separators == u".::") return first.Value <= MaxDays && hms(1, 3);
  if (separators == u"::.") return hms(0, 3) && fraction(numbers[3]);
  if (separators == u".::.") return first.Value <= MaxDays && hms(1, 3) && fraction(numbers[4]);
  // With three colons the first number is the days, so "30:08:15:00" is accepted though 30 is no
  // hour.
  if (separators == u":::") return first.Value <= MaxDays && hms(1, 3);
  if (separators == u":::.") return first.Value <= MaxDays && hms(1, 3) && fraction(numbers[4]);
  return false;
}

std::u16string TrainFullName(const Timetable& table, const TimetableTrain& train, std::u16string_view description) {
  const std::u16string_view name = table.Name(train);
  std::u16string full;
  if (train.Static) {
    if (name.starts_with(u'$')) {
      // A static train whose name begins with "$" has no name of its own and gets one from its
      // column: column 12 gives "S12:" and the description.
      full = u"S" + Decimal(train.Column) + u":";
      full.append(description);
    } else {
      // This name has no description and often no ":", which is the case Completed and
      // ProcessDispose have to allow for in ownName_.
      full = TrimCell(name.substr(0, name.find(u'$')));
    }
    return full;
  }
  full = name;
  full.push_back(u':');
  full.append(description);
  return full;
}

bool TrainBuilds(const Timetable& table, const TimetableTrain& train) {
  std::u16string scratch;
  // Must give the same answer as Builds in TrainReader::ReadFront, so a change to the conditions
  // there has to be made here too. No faults are recorded on this way.
  if (table.TrainCell(train, table.PathRow, scratch).empty()) return false;
  const std::u16string_view consist = table.TrainCell(train, table.ConsistRow, scratch);
  if (consist.empty() || SplitConsists(consist).Parts.empty()) return false;
  return ReadStartCell(table.TrainCell(train, table.StartRow, scratch)).Readable;
}

// The rows read one by one are those of the kinds BuildTrain's loop reads.
TrainCellReader::TrainCellReader(const Timetable& table, std::u16string_view description, TrainLookup loaded)
    : table_(table), description_(description), loaded_(std::move(loaded)), stations_(table.StationCount + 1, NoRow) {
  // Begins at 1, so row 0 is never among the rows read.
  for (std::size_t r = 1; r < table.Rows.size(); ++r) {
    const RowKind kind = table.Rows[r];
    if (kind == RowKind::Station || kind == RowKind::Note || kind == RowKind::RestartDelay || kind == RowKind::Speed) {
      rows_.push_back(r);
    }
  }
  const std::size_t count = rows_.size();
  next_.resize(count);
  prev_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // A linked list over the indexes of rows_, in table order: the count ends it, and NoRow stands
    // before its first entry. Rows can then be taken out without moving the others.
    next_[i] = i + 1;
    prev_[i] = i == 0 ? NoRow : i - 1;
  }
  byCells_.resize(count);
  for (std::size_t i = 0; i < count; ++i) byCells_[i] = i;
  // The shortest rows come first, so Read finds those that no longer reach a column by going on
  // from where it last stopped.
  std::stable_sort(byCells_.begin(), byCells_.end(), [&](std::size_t a, std::size_t b) {
    return table.Cells.CellCount(rows_[a]) < table.Cells.CellCount(rows_[b]);
  });
}

TrainReading TrainCellReader::Read(std::size_t train) {
  // Trains have to be read with columns that don't go down, since a row taken out for one column
  // isn't put back for a smaller one.
  const std::size_t column = table_.Trains[train].Column;
  // Rows that end before this column reach no later train either.
  for (; dropped_ < byCells_.size() && table_.Cells.CellCount(rows_[byCells_[dropped_]]) <= column; ++dropped_) {
    const std::size_t i = byCells_[dropped_];
    // With cell counts 3, 9 and 5, a train in column 5 takes out the first and third rows: first_
    // becomes 1, and the second row's next is the count, which ends the walk.
    if (prev_[i] == NoRow) {
      first_ = next_[i];
    } else {
      next_[prev_[i]] = next_[i];
    }
    if (next_[i] < rows_.size()) prev_[next_[i]] = prev_[i];
  }
  TrainReader reader(table_, train, description_, loaded_, stations_);
  if (reader.ReadFront()) {
    // Goes in table order, which the rule that a station's first non-empty cell counts depends on.
    for (std::size_t i = first_; i < rows_.size(); i = next_[i]) reader.ReadRow(rows_[i]);
  }
  return reader.Take();
}

}  // namespace norwelt
