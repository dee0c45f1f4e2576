// The shared pieces of the summaries.
#include "SummaryParts.h"

#include <algorithm>

#include "CheckSupport.h"
#include "TextCodec.h"

namespace norwelt::cli {
namespace {

// Keeps both spellings of a kind side by side, so the text line and the JSON object of an item
// take theirs from the same row.
struct KindRow {
  std::u16string_view Word;  // in the French summary
  const char* Key;           // in the JSON document
};

const KindRow& RowOf(MissingKind kind) {
  // The kind's numeric value is the index, so the rows must stand in the order of MissingKind's
  // values; a new kind needs its row at the matching position.
  static const KindRow rows[] = {{u"chemin", "path"},
                                 {u"service", "service"},
                                 {u"rame", "consist"},
                                 {u"locomotive", "engine"},
                                 {u"wagon", "wagon"}};
  return rows[static_cast<int>(kind)];
}

const char* ReasonKey(SuggestionReason reason) {
  switch (reason) {
    case SuggestionReason::SameFileElsewhere:
      return "sameFileElsewhere";
    case SuggestionReason::SameLooseName:
      return "sameLooseName";
    // Leaves the switch for the return below it, which also gives the function a result for a
    // value outside the cases.
    case SuggestionReason::NearName:
      break;
  }
  return "nearName";
}

// ", rame x.con", ", rame libre" or ", rames x.con, y.con, rame libre":
// the consists that need an engine or a wagon.
std::u16string ConsistsOf(const MissingItem& item) {
  // The parts are views into the item's own strings, so the item must outlive them.
  std::vector<std::u16string_view> parts(item.Consists.begin(), item.Consists.end());
  if (item.InLooseConsist) parts.push_back(u"rame libre");
  if (parts.empty()) return {};
  std::u16string text = parts.size() == 1 ? u", " : u", rames ";
  // The loose consist's label already holds "rame": alone it gives ", rame libre", while a single
  // named consist gets the word added here. Two or more parts share the plural "rames" instead.
  if (parts.size() == 1 && !item.Consists.empty()) text += u"rame ";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += u", ";
    text += parts[i];
  }
  return text;
}

}  // namespace

std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(ShownText(text)); }

std::u16string Plural(std::size_t n, std::u16string_view one, std::u16string_view many) {
  return Concat(Decimal(n), Concat(u" ", n == 1 ? one : many));
}

std::u16string ItemLine(const MissingItem& item, std::u16string_view route) {
  std::u16string line(RowOf(item.Kind).Word);
  // resize would cut a word longer than ten, hence the max. "rame" gets six spaces, "locomotive"
  // none, and the colons line up.
  line.resize(std::max<std::size_t>(line.size(), 10), u' ');
  line += u" : ";
  line += ItemPath(item, route, NativeSeparator);
  if (item.FolderMissing) line += u" (dossier manquant)";
  line += ConsistsOf(item);
  return line;
}

std::vector<std::u16string> CandidateLines(const std::vector<Suggestion>& candidates, std::u16string_view route) {
  std::vector<std::u16string> lines;
  for (const Suggestion& s : candidates) {
    std::u16string line = Concat(u"      peut-être : ", SuggestionPath(s, route, NativeSeparator));
    line += Concat(Concat(u" (", ReasonText(s.Reason)), u")");
    lines.push_back(std::move(line));
  }
  return lines;
}

// Adds to what `lines` already holds. With an indent of two spaces, headings start at column two
// and their details at column four.
void AppendUnplayable(const RunFindings& findings, std::u16string_view route, std::u16string_view indent,
                      std::vector<std::u16string>& lines) {
  for (const ActivityFindings& activity : findings.Activities) {
    if (activity.Playable()) continue;
    std::u16string heading = Concat(indent, activity.File);
    if (!activity.Name.empty()) heading += Concat(u" : ", activity.Name);
    if (activity.Renamed) heading += Concat(u" (renommée en ", Concat(activity.File, u".old)"));
    lines.push_back(heading);
    const std::u16string inner = Concat(indent, u"  ");
    // An unreadable activity gets this line in addition to its missing items, not in place of
    // them.
    if (!activity.Readable) lines.push_back(Concat(inner, u"le fichier de l'activité ne peut pas être lu"));
    for (const MissingItem& item : activity.Missing) lines.push_back(Concat(inner, ItemLine(item, route)));
  }
}

Json ItemJson(const MissingItem& m, std::u16string_view route) {
  // Paths take '/' here, not NativeSeparator as in ItemLine, so the JSON is the same on each
  // platform. The ordered type writes the keys in this order.
  Json entry{{"kind", RowOf(m.Kind).Key},
             {"path", Utf8(ItemPath(m, route, u'/'))},
             {"folder", Utf8(ItemFolder(m, route, u'/'))},
             {"file", Utf8(m.File)},
             {"folderMissing", m.FolderMissing}};
  if (m.Kind == MissingKind::Engine || m.Kind == MissingKind::Wagon) {
    // Starts as an array so that an item without named consists gives [] and not null.
    Json consists = Json::array();
    for (const std::u16string& consist : m.Consists) consists.push_back(Utf8(consist));
    entry["consists"] = consists;
    entry["inLooseConsist"] = m.InLooseConsist;
  }
  return entry;
}

Json CandidatesJson(const std::vector<Suggestion>& candidates, std::u16string_view route) {
  Json list = Json::array();
  for (const Suggestion& s : candidates) {
    // Each inner pair begins with a string, so the library builds an object from the braces; the
    // candidates keep their order.
    list.push_back({{"path", Utf8(SuggestionPath(s, route, u'/'))},
                    {"reason", ReasonKey(s.Reason)},
                    {"why", Utf8(ReasonText(s.Reason))}});
  }
  return list;
}

}  // namespace norwelt::cli
