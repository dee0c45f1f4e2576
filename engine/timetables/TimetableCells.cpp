// Cutting the names out of a timetable train's cells.
#include "engine/timetables/TimetableCells.h"

#include "engine/files/NameShapes.h"
#include "engine/files/Names.h"
#include "engine/timetables/TrimCell.h"

namespace norwelt {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

void AddPart(ConsistList& list, std::u16string& name, bool reversed) {
  const std::u16string_view trimmed = TrimCell(name);
  if (!trimmed.empty()) list.Parts.push_back(ConsistPart{std::u16string(trimmed), reversed});
  name.clear();
}

// Where a command or a qualifier begins, from `from` on; npos when none does.
std::size_t NextCommand(std::u16string_view cell, std::size_t from) { return cell.find_first_of(u"$/", from); }

bool EndsCommandName(char16_t c) { return IsBlank(c) || c == u'=' || c == u'$' || c == u'/'; }

// A command that names a path, a train or a pool.
struct NamingCommand {
  std::u16string_view Name;  // letter case folded
  ReferenceKind Kind;
  bool SeveralTrains;
};

const NamingCommand* NamingCommandOf(std::u16string_view folded) {
  static const NamingCommand commands[] = {
      {u"/RUNROUND", ReferenceKind::Path, false}, {u"/OUT_PATH", ReferenceKind::Path, false},
      {u"/IN_PATH", ReferenceKind::Path, false},  {u"$WAITANY", ReferenceKind::Path, false},
      {u"$FORMS", ReferenceKind::Train, false},   {u"$TRIGGERS", ReferenceKind::Train, false},
      {u"$ATTACH", ReferenceKind::Train, false},  {u"$PICKUP", ReferenceKind::Train, false},
      {u"$TRANSFER", ReferenceKind::Train, false}, {u"$ACTIVATE", ReferenceKind::Train, false},
      {u"$WAIT", ReferenceKind::Train, true},     {u"$FOLLOW", ReferenceKind::Train, true},
      {u"$CONNECT", ReferenceKind::Train, true},  {u"/AHEAD", ReferenceKind::Train, false},
      {u"/FORMS", ReferenceKind::Train, false},   {u"/TRIGGERS", ReferenceKind::Train, false},
      {u"$POOL", ReferenceKind::Pool, false},     {u"/POOL", ReferenceKind::Pool, false}};
  for (const NamingCommand& command : commands) {
    if (command.Name == folded) return &command;
  }
  return nullptr;
}

}  // namespace

std::u16string_view PathNameOf(std::u16string_view cell) { return TrimCell(cell.substr(0, cell.find(u'$'))); }

bool HasExtension(std::u16string_view name) { return !SplitExtension(name).Extension.empty(); }

std::u16string FileNameOf(std::u16string_view name, std::u16string_view extension) {
  std::u16string file(name);
  if (!HasExtension(name)) file.append(extension);
  return file;
}

ConsistList SplitConsists(std::u16string_view cell) {
  ConsistList list;
  std::u16string name;
  bool reversed = false;
  for (std::size_t i = 0; i < cell.size();) {
    const char16_t c = cell[i];
    if (c == u'<') {
      // Everything up to ">" is the name's own, "+" and "$" included.
      const std::size_t close = cell.find(u'>', i + 1);
      const std::size_t end = close == std::u16string_view::npos ? cell.size() : close;
      name.append(cell.substr(i + 1, end - i - 1));
      i = end == cell.size() ? end : end + 1;
    } else if (c == u'+') {
      AddPart(list, name, reversed);
      reversed = false;
      ++i;
    } else if (c == u'$') {
      std::size_t end = i + 1;
      while (end < cell.size() && !IsBlank(cell[end]) && cell[end] != u'+' && cell[end] != u'<' &&
             cell[end] != u'$') {
        ++end;
      }
      if (cell.substr(i, end - i) != u"$reverse") {
        list.Dropped = TrimCell(cell.substr(i));
        break;
      }
      reversed = true;
      i = end;
    } else {
      name.push_back(c);
      ++i;
    }
  }
  AddPart(list, name, reversed);
  return list;
}

std::vector<CommandReference> CommandReferences(std::u16string_view cell) {
  std::vector<CommandReference> references;
  for (std::size_t start = NextCommand(cell, 0); start != std::u16string_view::npos;) {
    std::size_t nameEnd = start + 1;
    while (nameEnd < cell.size() && !EndsCommandName(cell[nameEnd])) ++nameEnd;
    const std::size_t next = NextCommand(cell, nameEnd);
    const std::u16string_view command = cell.substr(start, nameEnd - start);
    std::u16string_view rest = TrimCell(cell.substr(nameEnd, next == std::u16string_view::npos ? next : next - nameEnd));
    start = next;
    const NamingCommand* naming = NamingCommandOf(FoldCase(command));
    if (naming == nullptr || !rest.starts_with(u'=')) continue;
    rest.remove_prefix(1);
    for (;;) {
      const std::size_t plus = rest.find(u'+');
      const std::u16string_view value = TrimCell(rest.substr(0, plus));
      if (!value.empty()) references.push_back(CommandReference{naming->Kind, std::u16string(command), std::u16string(value)});
      if (plus == std::u16string_view::npos || !naming->SeveralTrains) break;
      rest.remove_prefix(plus + 1);
    }
  }
  return references;
}

}  // namespace norwelt
