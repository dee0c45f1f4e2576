// The summary, from the outcomes and the list of what to fetch, in the
// words of the language spoken.
#include "cli/Summary.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>

#include "cli/ItemWords.h"
#include "cli/NaturalOrder.h"
#include "cli/RouteFolders.h"
#include "cli/SameNeeds.h"
#include "cli/ShortList.h"
#include "engine/files/TextCodec.h"
#include "engine/files/TextPieces.h"

namespace norwelt::cli {

namespace {

using Lines = std::vector<std::u16string>;

// What the summary says in full; the JSON document and the page say all of it.
constexpr std::size_t GroupsShown = 10;  // groups of activities or trains of one list
constexpr std::size_t LinesShown = 10;   // lines of one group
constexpr std::size_t NamesShown = 3;    // names of a short list
constexpr std::size_t PacksShown = 8;
constexpr std::size_t FilesShown = 3;       // missing files of one pack
constexpr std::size_t CandidatesShown = 1;  // of each missing file, the surest
constexpr std::size_t RoutesShown = 3;   // routes of a pack's line of who needs it
constexpr std::size_t NamesShownByRoute = 2;  // names of each of those routes

// How much of each route the summary tells: everything, or, in an
// installation's, what the packs to fetch do not tell (what stays
// unplayable once they are fetched, what could not be checked, notes).
enum class Detail { Full, BeyondPacks };

// One activity or train as the summary may tell it: its own heading, its
// name in a group's list, and its lines, which units of one group share.
struct UnitLines {
  std::u16string Heading;
  std::u16string Name;
  Lines Body;
  // What the heading of a group of such units ends with, which they share
  // beside their lines (a train's outcome).
  std::u16string GroupEnd;
  // Units that tell something of their own (a rename) are never grouped.
  bool Alone = false;
};

// Units that say the same lines, said once, in the natural order of their
// names: a group of one with its own heading, a larger one with
// `groupHeading` of its count and names; past
// GroupsShown groups, the units left in one line (`others`), and past
// LinesShown lines of a group, how many more there are.
void AddGroups(Lines& lines, std::vector<UnitLines> units, std::u16string_view indent, const Words& words,
               const std::function<std::u16string(std::size_t count, const std::u16string& names)>& groupHeading,
               const std::function<std::u16string(std::size_t count, const std::u16string& names)>& others) {
  std::stable_sort(units.begin(), units.end(),
                   [](const UnitLines& a, const UnitLines& b) { return NaturalLess(a.Name, b.Name); });
  std::vector<std::vector<std::u16string>> keys;
  keys.reserve(units.size());
  for (const UnitLines& unit : units) {
    keys.push_back(unit.Body);
    keys.back().push_back(Concat(u"\x01", unit.GroupEnd));
    if (unit.Alone) keys.back().push_back(Concat(u"\x02", unit.Heading));
  }
  const std::vector<std::vector<std::size_t>> groups = GroupsOfSameNeeds(keys);
  const auto names = [&](auto first, auto last) {
    std::vector<std::u16string> list;
    for (auto at = first; at != last; ++at) {
      for (const std::size_t unit : *at) list.push_back(units[unit].Name);
    }
    return list;
  };
  const std::size_t groupsShown = groups.size() > GroupsShown + 1 ? GroupsShown : groups.size();
  for (std::size_t g = 0; g < groupsShown; ++g) {
    const std::vector<std::size_t>& group = groups[g];
    const UnitLines& first = units[group.front()];
    if (group.size() == 1) {
      lines.push_back(Concat(indent, first.Heading));
    } else {
      const auto at = groups.begin() + static_cast<std::ptrdiff_t>(g);
      lines.push_back(
          Concat(Concat(indent, groupHeading(group.size(), ShortList(names(at, at + 1), NamesShown, words))), first.GroupEnd));
    }
    const std::size_t shown = first.Body.size() > LinesShown + 1 ? LinesShown : first.Body.size();
    for (std::size_t l = 0; l < shown; ++l) lines.push_back(Concat(indent, first.Body[l]));
    if (shown < first.Body.size()) {
      const std::size_t more = first.Body.size() - shown;
      // As far in as the lines it stands for.
      const std::u16string_view line = first.Body[shown];
      const std::u16string_view margin = line.substr(0, line.find_first_not_of(u' '));
      lines.push_back(Concat(Concat(indent, margin), words.TrN("... and {0} more", "... and {0} more", more, more)));
    }
  }
  if (groups.size() > groupsShown) {
    const std::vector<std::u16string> left = names(groups.begin() + static_cast<std::ptrdiff_t>(groupsShown), groups.end());
    lines.push_back(Concat(indent, others(left.size(), ShortList(left, NamesShown, words))));
  }
}

// The line between the summary's parts: "=" seventy times, as the report's own.
std::u16string Rule() { return std::u16string(70, u'='); }

// Between the names of a list, and between the parts of a line.
std::u16string Comma(const Words& words) { return words.TrC("between the names of a list", ", "); }
std::u16string Semicolon(const Words& words) { return words.TrC("between the parts of a line", "; "); }

// The texts joined by `between`.
std::u16string Joined(const std::vector<std::u16string>& texts, std::u16string_view between) {
  std::u16string text;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) text += between;
    text += texts[i];
  }
  return text;
}

// A line of the shape "wagon      : text": the word padded to ten.
std::u16string KindLine(std::u16string_view word, std::u16string_view text, const Words& words) {
  std::u16string padded(word);
  padded.resize(std::max<std::size_t>(padded.size(), 10), u' ');
  return words.Tr("{0}: {1}", padded, text);
}

// ", rame x.con", ", rame libre" or ", rames x.con, y.con, rame libre":
// the consists that need an engine or a wagon.
// Many consists are cut short, in natural order.
std::u16string ConsistsOf(const MissingItem& item, const Words& words) {
  const std::size_t parts = item.Consists.size() + (item.InLooseConsist ? 1 : 0);
  if (parts == 0) return {};
  std::u16string names = ShortList(item.Consists, NamesShown, words);
  if (item.InLooseConsist) names += Concat(item.Consists.empty() ? u"" : Comma(words), words.Tr("loose consist"));
  if (parts == 1 && item.Consists.empty()) return Concat(Comma(words), names);
  // TRANSLATORS: {0} is a list of consists' files, "a.con, b.con, loose consist".
  return Concat(Comma(words), parts == 1 ? words.Tr("consist {0}", names) : words.Tr("consists {0}", names));
}

// "wagon      : TRAINS\TRAINSET\x\y.wag (dossier manquant), rame z.con":
// the item's place under the simulator's root and the consists that need it.
std::u16string ItemLineIn(const MissingItem& item, std::u16string_view route, const Words& words,
                          char16_t separator = NativeSeparator) {
  std::u16string text = ItemPath(item, route, separator);
  if (item.FolderMissing) text += Concat(u" ", words.Tr("(folder missing)"));
  text += ConsistsOf(item, words);
  return KindLine(KindWord(item.Kind, words), text, words);
}

// A missing item that is there but cannot be read.
std::u16string UnreadableLine(const MissingItem& item, std::u16string_view route, const Words& words) {
  return Concat(Concat(ItemLineIn(item, route, words), u" "), words.Tr("(cannot be read)"));
}

// "      sans doute : path (why)": how sure the candidate is (the same
// file, likely the same, or another file that may stand in for the
// missing one), where it is and why.
std::u16string CandidateLine(SuggestionStrength strength, std::u16string_view path, SuggestionReason reason,
                             const Words& words) {
  // TRANSLATORS: {0} is how sure a candidate is ("surely"), {1} its path, {2} why it may be the file.
  return Concat(u"      ", words.Tr("{0}: {1} ({2})", StrengthWord(strength, words), path, ReasonText(reason, words)));
}

// The surest candidates, best first.
void AddCandidateLines(Lines& lines, const std::vector<Suggestion>& candidates, std::u16string_view route,
                       const Words& words) {
  for (std::size_t c = 0; c < candidates.size() && c < CandidatesShown; ++c) {
    const Suggestion& s = candidates[c];
    lines.push_back(CandidateLine(s.Strength, SuggestionPath(s, route, NativeSeparator), s.Reason, words));
  }
}

// "A, B (x.timetable-or), C (y.timetable-or)": each timetable's trains
// together, the timetable named after its last.
std::u16string TrainsText(const std::vector<TrainRef>& trains, const Words& words) {
  std::u16string text;
  std::u16string names;
  for (std::size_t i = 0; i < trains.size(); ++i) {
    if (!names.empty()) names += Comma(words);
    names += trains[i].Train;
    if (i + 1 == trains.size() || trains[i + 1].Timetable != trains[i].Timetable) {
      if (!text.empty()) text += Comma(words);
      text += words.Tr("{0} ({1})", names, trains[i].Timetable);
      names.clear();
    }
  }
  return text;
}

// A path below the simulator's root ("/" between names) as the summary writes places.
std::u16string Place(std::u16string_view path) {
  std::u16string place(path);
  std::replace(place.begin(), place.end(), u'/', static_cast<char16_t>(NativeSeparator));
  return place;
}

// --- Cars --------------------------------------------------------------------

// What the player meets, in a word or two.
std::u16string EffectWord(Consequence what, const Words& words) {
  switch (what) {
    case Consequence::None:
    case Consequence::Fatal:
      break;
    case Consequence::CarDropped:
      return words.TrC("what the player meets", "shorter");
    case Consequence::Invisible:
      return words.TrC("what the player meets", "invisible");
    case Consequence::PartNotDrawn:
      return words.TrC("what the player meets", "part not drawn");
    case Consequence::GreyTexture:
      return words.TrC("what the player meets", "grey texture");
    case Consequence::Silent:
      return words.TrC("what the player meets", "silent");
    case Consequence::NoCab:
      return words.TrC("what the player meets", "no cab");
  }
  return words.TrC("what the player meets", "does not start");
}

// Why Open Rails leaves a car out.
std::u16string DropWhy(DropReason why, const Words& words) {
  switch (why) {
    case DropReason::None:
    case DropReason::CarFileMissing:
      break;
    case DropReason::IncludeMissing:
      return words.TrC("why a car is left out", "a file it includes does not exist");
    case DropReason::Malformed:
      return words.TrC("why a car is left out", "its reading stops on an error");
    case DropReason::IncludesTooDeep:
      return words.TrC("why a car is left out", "its files include one another");
    case DropReason::EngineTypeMissing:
      return words.TrC("why a car is left out", "its Engine block has no Type");
    case DropReason::EngineTypeUnknown:
      return words.TrC("why a car is left out", "the Type of its Engine block is unknown");
    case DropReason::CabViewBroken:
      return words.TrC("why a car is left out", "its cab cannot be read");
  }
  return words.TrC("why a car is left out", "its file does not exist");
}

// The kind of a car's file, as the list of what to fetch names it.
std::u16string StockKindWord(StockFileKind kind, const Words& words) {
  switch (kind) {
    case StockFileKind::Include:
      return words.TrC("kind of car file", "included");
    case StockFileKind::Override:
      return words.TrC("kind of car file", "override");
    case StockFileKind::Shape:
      return words.TrC("kind of car file", "shape");
    case StockFileKind::FreightShape:
      return words.TrC("kind of car file", "freight");
    case StockFileKind::InsideShape:
      return words.TrC("kind of car file", "inside");
    case StockFileKind::CouplerShape:
      return words.TrC("kind of car file", "coupler");
    case StockFileKind::Texture:
      return words.TrC("kind of car file", "texture");
    case StockFileKind::Sound:
      return words.TrC("kind of car file", "sounds");
    case StockFileKind::Wave:
      return words.TrC("kind of car file", "sound");
    case StockFileKind::Cab:
      return words.TrC("kind of car file", "cab");
    case StockFileKind::CabTexture:
      return words.TrC("kind of car file", "cab texture");
    case StockFileKind::Descriptor:
      break;
  }
  return words.TrC("kind of car file", "descriptor");
}

// What Open Rails makes of the cars of an activity or a train, one line
// each: whether its player's train starts, then what the player meets with
// the cars that give it, the trains removed, and the cars that could not
// all be read. A car whose own file is missing is said with what is missing.
void AddStockLines(Lines& lines, const StockFindings& stock, const RouteCars& cars, bool activity,
                   std::u16string_view indent, const Words& words) {
  if (!stock.Followed) return;
  switch (stock.Start) {
    case TrainStart::Starts:
    case TrainStart::Unknown:
      break;
    case TrainStart::NoPlayerLocomotive:
      lines.push_back(Concat(indent, words.Tr("does not start: the player's train has no engine to drive")));
      break;
    case TrainStart::NoCarLeft:
      lines.push_back(Concat(indent, words.Tr("does not start: the player's train has no car left")));
      break;
  }
  for (const TrainEffect& effect : stock.Effects) {
    std::u16string text;
    for (const std::uint32_t number : effect.Cars) {
      const RouteCar& car = cars.List[number];
      const bool dropped = effect.What == Consequence::CarDropped;
      if (dropped && car.Report != nullptr && car.Report->Why == DropReason::CarFileMissing) continue;
      if (!text.empty()) text += Comma(words);
      if (dropped && car.Report != nullptr) {
        text += words.Tr("{0} (left out: {1})", Place(car.File), DropWhy(car.Report->Why, words));
      } else {
        text += Place(car.File);
      }
    }
    if (!text.empty()) lines.push_back(Concat(indent, KindLine(EffectWord(effect.What, words), text, words)));
  }
  for (const std::u16string& removed : stock.Removed) {
    const std::u16string text =
        activity ? words.Tr("service {0} removed, without any car", removed) : words.Tr("removed, without any car");
    lines.push_back(Concat(indent, KindLine(EffectWord(Consequence::CarDropped, words), text, words)));
  }
  for (const std::uint32_t number : stock.Unverified) {
    const RouteCar& car = cars.List[number];
    const bool own = car.Report != nullptr && car.Report->Status == CarStatus::Unverified;
    const std::u16string text = own ? words.TrC("a car", "{0} (cannot be read)", Place(car.File))
                                    : words.Tr("{0} (one of its files cannot be read)", Place(car.File));
    lines.push_back(Concat(indent, KindLine(words.TrC("kind of file", "car"), text, words)));
  }
}

// "forme      : TRAINS\TRAINSET\x\y.s (invisible), voiture TRAINS\TRAINSET\x\y.wag":
// the file, what its absence does, and the cars that name it.
std::u16string CarFileLine(const CarFileNeed& need, const Words& words) {
  std::vector<std::u16string> names;
  for (const std::u16string& car : need.Cars) names.push_back(Place(car));
  const std::u16string text =
      Concat(Concat(words.Tr("{0} ({1})", Place(need.Path), EffectWord(need.What, words)), Comma(words)),
             words.TrN("car {0}", "cars {0}", need.Cars.size(), Joined(names, Comma(words))));
  return KindLine(StockKindWord(need.Kind, words), text, words);
}

void AddFileCandidateLines(Lines& lines, const std::vector<FileSuggestion>& candidates, const Words& words) {
  for (const FileSuggestion& s : candidates) lines.push_back(CandidateLine(s.Strength, Place(s.Path), s.Reason, words));
}

// "      2 activités : a.act, b.act" and "      3 trains : A, B (x.timetable-or), C (y.timetable-or)".
void AddRouteNeedLines(Lines& lines, const Need::RouteNeed& need, const Words& words) {
  if (!need.Activities.empty()) {
    const std::size_t n = need.Activities.size();
    lines.push_back(Concat(u"      ", words.TrN("{0} activity: {1}", "{0} activities: {1}", n, n,
                                                Joined(need.Activities, Comma(words)))));
  }
  if (!need.Trains.empty()) {
    const std::size_t n = need.Trains.size();
    lines.push_back(Concat(u"      ", words.TrN("{0} train: {1}", "{0} trains: {1}", n, n, TrainsText(need.Trains, words))));
  }
}

// "2 itinéraires, 3 activités, 1 train : NORD (a.act), SUD (b.act, c.act, train T (x.timetable-or))".
template <typename Needed>
std::u16string WhoNeeds(const Needed& need, const std::vector<RouteResult>& routes, const Words& words) {
  std::vector<std::u16string> counts{words.TrN("{0} route", "{0} routes", need.Routes.size(), need.Routes.size())};
  if (need.ActivityCount > 0) {
    counts.push_back(words.TrN("{0} activity", "{0} activities", need.ActivityCount, need.ActivityCount));
  }
  if (need.TrainCount > 0) counts.push_back(words.TrN("{0} train", "{0} trains", need.TrainCount, need.TrainCount));
  std::vector<std::u16string> byRoute;
  for (const Need::RouteNeed& route : need.Routes) {
    std::u16string units = Joined(route.Activities, Comma(words));
    if (!route.Trains.empty()) {
      if (!route.Activities.empty()) units += Comma(words);
      units += words.TrN("train {0}", "trains {0}", route.Trains.size(), TrainsText(route.Trains, words));
    }
    byRoute.push_back(words.Tr("{0} ({1})", routes[route.Route].Name(), units));
  }
  return words.Tr("{0}: {1}", Joined(counts, Comma(words)), Joined(byRoute, Comma(words)));
}

// --- Activities ------------------------------------------------------------

// An activity as the summary tells it: its file and name, what became of
// its rename, then what it lacks.
UnitLines ActivityLines(const ActivityFindings& activity, std::u16string_view route, const RouteCars& cars,
                        const Words& words) {
  UnitLines unit;
  unit.Name = activity.File;
  unit.Heading = activity.File;
  if (!activity.Name.empty()) unit.Heading = words.Tr("{0}: {1}", activity.File, activity.Name);
  const std::u16string old = Concat(activity.File, u".old");
  if (activity.Renamed) unit.Heading += Concat(u" ", words.Tr("({0})", words.Tr("renamed to {0}", old)));
  if (activity.NotRenamed != RenameFailure::None) {
    unit.Heading += Concat(
        u" ", words.Tr("({0})", words.Tr("not renamed to {0}: {1}", old, RenameFailureText(activity.NotRenamed, words))));
  }
  unit.Alone = activity.Renamed || activity.NotRenamed != RenameFailure::None;
  if (!activity.Readable) unit.Body.push_back(Concat(u"  ", words.Tr("the activity's file cannot be read")));
  for (const MissingItem& item : activity.Missing) unit.Body.push_back(Concat(u"  ", ItemLineIn(item, route, words)));
  for (const MissingItem& item : activity.Unreadable) unit.Body.push_back(Concat(u"  ", UnreadableLine(item, route, words)));
  AddStockLines(unit.Body, activity.Stock, cars, true, u"  ", words);
  return unit;
}

// Those that cannot be played, each with what it misses, then those that
// could not all be checked; or that all are playable, or that there are
// none. Activities that miss the same things are said once.
void AddActivityLines(Lines& lines, const RouteResult& route, std::u16string_view indent, Detail detail,
                      const Words& words) {
  const RunFindings& findings = route.Findings;
  const OutcomeCounts& counts = route.Outcome.Activities;
  if (findings.Activities.empty()) {
    lines.push_back(Concat(indent, words.Tr("No activity to check.")));
    return;
  }
  if (counts.AllWhole()) {
    lines.push_back(Concat(indent, words.Tr("Every activity is playable: {0} of {1}", counts.Total(), counts.Total())));
    return;
  }
  const auto list = [&](std::u16string heading, const std::function<bool(const ActivityFindings&)>& said) {
    std::vector<UnitLines> units;
    for (const ActivityFindings& activity : findings.Activities) {
      if (said(activity)) units.push_back(ActivityLines(activity, route.Name(), findings.Cars, words));
    }
    if (units.empty()) return;
    lines.push_back(Concat(indent, heading));
    AddGroups(
        lines, units, indent, words,
        [&](std::size_t n, const std::u16string& names) {
          return words.TrN("{0} activity: {1}", "{0} activities: {1}", n, n, names);
        },
        [&](std::size_t n, const std::u16string& names) {
          return words.TrN("... and {0} other activity: {1}", "... and {0} other activities: {1}", n, n, names);
        });
  };
  const auto unplayable = [](const ActivityFindings& a) { return OutcomeOf(a) == Outcome::Unplayable; };
  if (detail == Detail::Full) {
    list(words.Tr("Unplayable activities: {0} of {1}", counts.Unplayable, counts.Total()), unplayable);
  } else {
    // What the packs do not tell: those that no pack brings back, and what became of a rename.
    const auto blocked = [&](const ActivityFindings& a) {
      return unplayable(a) && OutcomeOnceFetched(a) != Outcome::Playable;
    };
    std::size_t stay = 0;
    for (const ActivityFindings& activity : findings.Activities) stay += blocked(activity) ? 1 : 0;
    list(words.Tr("Activities that stay unplayable once every pack is fetched: {0}", stay), blocked);
    list(words.Tr("Activities renamed, or whose rename was not made:"), [&](const ActivityFindings& a) {
      return !blocked(a) && (a.Renamed || a.NotRenamed != RenameFailure::None);
    });
  }
  // Nothing found missing, but what an unreadable service or consist names was not checked.
  list(words.Tr("Activities not verified: {0} of {1}", counts.Unverified, counts.Total()),
       [](const ActivityFindings& a) { return OutcomeOf(a) == Outcome::Unverified; });
  // Open Rails loads their cars with less than they name; no pack of the
  // list says so.
  list(words.Tr("Activities playable, but degraded: {0} of {1}", counts.Degraded, counts.Total()),
       [](const ActivityFindings& a) { return OutcomeOf(a) == Outcome::Degraded; });
}

// --- Activities renamed to .old ---------------------------------------------

// With --old: how many there are and how many are playable again, then
// each with what became of it and what it still misses.
void AddOldActivityLines(Lines& lines, const RouteResult& route, std::u16string_view indent, const Words& words) {
  const RunFindings& findings = route.Findings;
  if (!findings.OldActivitiesChecked) return;
  if (findings.OldActivities.empty()) {
    lines.push_back(Concat(indent, words.Tr("No activity renamed to .old.")));
    return;
  }
  const OutcomeCounts& counts = route.Outcome.OldActivities;
  std::vector<std::u16string> parts{words.Tr("Activities renamed to .old: {0}", counts.Total()),
                                    words.Tr("playable again: {0}", counts.Playable)};
  if (route.Outcome.Restored > 0) parts.push_back(words.Tr("renamed to .act: {0}", route.Outcome.Restored));
  lines.push_back(Concat(indent, Joined(parts, Semicolon(words))));
  const std::u16string inner = Concat(indent, u"  ");
  for (const ActivityFindings& activity : findings.OldActivities) {
    std::u16string heading = activity.File;
    if (!activity.Name.empty()) heading = words.Tr("{0}: {1}", activity.File, activity.Name);
    const std::u16string restored = activity.File.substr(0, activity.File.size() - 4);
    // Its cars are not followed: it is never degraded.
    std::u16string state;
    switch (OutcomeOf(activity)) {
      case Outcome::Playable:
      case Outcome::Degraded:
        state = words.TrC("an activity renamed to .old", "playable again");
        if (activity.Restored) state += Concat(Comma(words), words.Tr("renamed to {0}", restored));
        if (activity.NotRestored != RenameFailure::None) {
          state += Concat(Comma(words), words.Tr("not renamed to {0}: {1}", restored,
                                                 RenameFailureText(activity.NotRestored, words)));
        }
        break;
      case Outcome::Unplayable:
        state = words.TrC("an activity renamed to .old", "still unplayable");
        break;
      case Outcome::Unverified:
        state = words.TrC("an activity renamed to .old", "not verified");
        break;
    }
    lines.push_back(Concat(indent, words.Tr("{0}: {1}", heading, state)));
    if (!activity.Readable) lines.push_back(Concat(inner, words.Tr("the activity's file cannot be read")));
    for (const MissingItem& item : activity.Missing) lines.push_back(Concat(inner, ItemLineIn(item, route.Name(), words)));
    for (const MissingItem& item : activity.Unreadable) {
      lines.push_back(Concat(inner, UnreadableLine(item, route.Name(), words)));
    }
  }
}



// --- Timetables ------------------------------------------------------------

std::u16string BadSeparator(const Words& words) {
  return Concat(u"  ", words.Tr("Open Rails cannot read it: its first character is neither ; nor , nor a tab"));
}
std::u16string CannotRun(std::u16string_view reason, const Words& words) {
  return Concat(u"  ", words.Tr("Open Rails cannot run it: {0}", reason));
}

bool HasNotes(const TrainFindings& train) {
  return OutcomeOf(train) != Outcome::Playable || !train.UnknownTrains.empty() || !train.UnknownPools.empty() ||
         !train.DroppedConsists.empty() || !train.MenuStart.empty();
}

bool HasNotes(const TimetableFindings& timetable) {
  return !timetable.Runnable() || !timetable.Warnings.empty() ||
         std::any_of(timetable.Trains.begin(), timetable.Trains.end(), [](const TrainFindings& t) { return HasNotes(t); });
}

// A train's outcome, said of one train or of several.
std::u16string OutcomeWords(const TrainFindings& train, std::size_t trains, const Words& words) {
  switch (OutcomeOf(train)) {
    case Outcome::Playable:
      return words.TrCN("outcome of trains", "playable", "playable", trains);
    case Outcome::Unplayable:
      break;
    case Outcome::Unverified:
      return words.TrCN("outcome of trains", "not verified", "not verified", trains);
    case Outcome::Degraded:
      return words.TrCN("outcome of trains", "playable, but degraded", "playable, but degraded", trains);
  }
  return words.TrCN("outcome of trains", "unplayable", "unplayable", trains);
}

bool HasWarnings(const TrainFindings& train) {
  return !train.UnknownTrains.empty() || !train.UnknownPools.empty() || !train.DroppedConsists.empty() ||
         !train.MenuStart.empty();
}

UnitLines TrainLines(const TrainFindings& train, std::u16string_view route, const RouteCars& cars, const Words& words) {
  UnitLines unit;
  unit.Name = train.Name;
  std::u16string name = train.Name;
  if (train.Static) name += Concat(u" ", words.Tr("(static)"));
  unit.Heading = Concat(u"  ", words.Tr("{0}: {1}", name, OutcomeWords(train, 1, words)));
  // After "2 trains : A, B".
  unit.GroupEnd = words.Tr("{0}: {1}", train.Static ? Concat(u" ", words.TrC("several trains", "(static)")) : u"",
                           OutcomeWords(train, 2, words));
  Lines& lines = unit.Body;
  if (train.NoPath) lines.push_back(Concat(u"    ", words.Tr("no path")));
  if (train.NoConsist) lines.push_back(Concat(u"    ", words.Tr("no consist")));
  if (train.StartUnreadable) {
    lines.push_back(Concat(u"    ", words.Tr("its start time cannot be read: Open Rails leaves this train out")));
  }
  for (const MissingItem& item : train.Missing) lines.push_back(Concat(u"    ", ItemLineIn(item, route, words)));
  // What an unreadable consist names was not checked.
  for (const MissingItem& item : train.Unreadable) lines.push_back(Concat(u"    ", UnreadableLine(item, route, words)));
  for (const std::u16string& pool : train.UnknownPools) {
    lines.push_back(
        Concat(u"    ", KindLine(words.TrC("kind of file", "pool"), words.Tr("{0} (does not exist)", pool), words)));
  }
  for (const std::u16string& other : train.UnknownTrains) {
    lines.push_back(
        Concat(u"    ", KindLine(words.TrC("kind of file", "train"), words.Tr("{0} (does not exist)", other), words)));
  }
  if (!train.DroppedConsists.empty()) {
    lines.push_back(Concat(u"    ", KindLine(KindWord(MissingKind::Consist, words),
                                             words.Tr("{0} (ignored by Open Rails)", train.DroppedConsists), words)));
  }
  if (!train.MenuStart.empty()) {
    lines.push_back(Concat(u"    ", words.Tr("the Open Rails menu cannot start it: {0}", train.MenuStart)));
  }
  AddStockLines(lines, train.Stock, cars, false, u"    ", words);
  return unit;
}

// A timetable's trains that have something to say, those that say the
// same said once; past the first line of each, which is what they share.
void AddTrainGroups(Lines& lines, const TimetableFindings& timetable, std::u16string_view route, const RouteCars& cars,
                    Detail detail, const Words& words) {
  std::vector<UnitLines> units;
  for (const TrainFindings& train : timetable.Trains) {
    if (!HasNotes(train)) continue;
    // What the packs tell is left to them: a train that they alone bring back.
    if (detail == Detail::BeyondPacks && OutcomeOf(train) == Outcome::Unplayable &&
        OutcomeOnceFetched(train, timetable) == Outcome::Playable && !HasWarnings(train)) {
      continue;
    }
    units.push_back(TrainLines(train, route, cars, words));
  }
  AddGroups(
      lines, units, {}, words,
      [&](std::size_t n, const std::u16string& names) {
        return Concat(u"  ", words.TrN("{0} train: {1}", "{0} trains: {1}", n, n, names));
      },
      [&](std::size_t n, const std::u16string& names) {
        return Concat(u"  ", words.TrN("... and {0} other train: {1}", "... and {0} other trains: {1}", n, n, names));
      });
}

// Each timetable, group and pool file that has something to say, its lines after `indent`.
void AddTimetableNotes(Lines& lines, const RunFindings& findings, std::u16string_view route, std::u16string_view indent,
                       Detail detail, const Words& words) {
  const std::size_t first = lines.size();
  if (findings.TimetablesUnlisted) lines.push_back(words.Tr("The timetables' folder ACTIVITIES/OpenRails cannot be read"));
  for (const TimetableFindings& timetable : findings.Timetables) {
    if (!HasNotes(timetable)) continue;
    const std::size_t before = lines.size();
    lines.push_back(timetable.Description.empty() ? timetable.File
                                                  : words.Tr("{0}: {1}", timetable.File, timetable.Description));
    if (!timetable.Readable) lines.push_back(Concat(u"  ", words.Tr("the timetable's file cannot be read")));
    if (timetable.BadSeparator) lines.push_back(BadSeparator(words));
    for (const std::u16string& row : timetable.MissingRows) {
      lines.push_back(CannotRun(words.Tr("it has no {0} row", row), words));
    }
    for (const std::u16string& reason : timetable.CannotRun) lines.push_back(CannotRun(reason, words));
    for (const std::u16string& warning : timetable.Warnings) lines.push_back(Concat(u"  ", warning));
    AddTrainGroups(lines, timetable, route, findings.Cars, detail, words);
    // Nothing but what the packs tell.
    if (lines.size() == before + 1) lines.pop_back();
  }
  for (const TimetableGroupFindings& group : findings.TimetableGroups) {
    if (OutcomeOf(group) == Outcome::Playable) continue;
    lines.push_back(group.File);
    if (!group.Readable) lines.push_back(Concat(u"  ", words.Tr("the group's file cannot be read")));
    for (const std::u16string& file : group.MissingFiles) {
      lines.push_back(
          Concat(u"  ", KindLine(words.TrC("kind of file", "timetable"), words.Tr("{0} (does not exist)", file), words)));
    }
    for (const std::u16string& reason : group.CannotRun) lines.push_back(CannotRun(reason, words));
  }
  for (const PoolFileFindings& file : findings.PoolFiles) {
    if (Readable(file)) continue;
    lines.push_back(file.File);
    if (!file.Fault.empty()) {
      lines.push_back(Concat(u"  ", words.Tr("Open Rails can run no timetable of the folder: {0}", file.Fault)));
    } else {
      lines.push_back(file.Readable ? BadSeparator(words) : Concat(u"  ", words.Tr("the pools' file cannot be read")));
    }
  }
  for (std::size_t i = first; i < lines.size(); ++i) lines[i].insert(0, indent);
}

// After the activities' lines, when the run met timetables: their count
// line, then each one with what it lacks.
void AddTimetableLines(Lines& lines, const RouteResult& route, const Words& words) {
  const RunFindings& findings = route.Findings;
  if (findings.TimetablesUnlisted) {
    lines.push_back(Rule());
    AddTimetableNotes(lines, findings, route.Name(), {}, Detail::Full, words);
    return;
  }
  if (findings.Timetables.empty() && findings.TimetableGroups.empty() && findings.PoolFiles.empty()) return;
  const RunOutcome& outcome = route.Outcome;
  lines.push_back(Rule());
  const OutcomeCounts& trains = outcome.Trains;
  std::vector<std::u16string> parts;
  if (outcome.TimetablesPlayable()) {
    parts.push_back(words.Tr("Every timetable train is playable: {0} of {1}", trains.Total(), trains.Total()));
  } else {
    const OutcomeCounts& timetables = outcome.Timetables;
    parts.push_back(words.Tr("Unplayable timetables: {0} of {1}", timetables.Unplayable, timetables.Total()));
    if (timetables.Unverified > 0) {
      parts.push_back(words.TrC("timetables", "not verified: {0} of {1}", timetables.Unverified, timetables.Total()));
    }
    parts.push_back(words.Tr("unplayable trains: {0} of {1}", trains.Unplayable, trains.Total()));
    if (trains.Unverified > 0) {
      parts.push_back(words.TrC("trains", "not verified: {0} of {1}", trains.Unverified, trains.Total()));
    }
  }
  if (trains.Degraded > 0) {
    parts.push_back(words.TrC("trains", "playable, but degraded: {0} of {1}", trains.Degraded, trains.Total()));
  }
  lines.push_back(Joined(parts, Semicolon(words)));
  AddTimetableNotes(lines, findings, route.Name(), {}, Detail::Full, words);
}

// --- What to fetch, by pack ------------------------------------------------

// "Fret de nuit.act", or "Fret 4711 (Nordland semaine.timetable-or)".
std::u16string UnitName(const NeedingUnit& unit) {
  return unit.Train ? Concat(unit.Name, Concat(u" (", Concat(unit.File, u")"))) : unit.File;
}

// "2 itinéraires, 3 activités, 1 train": the routes in an installation's
// summary only.
std::u16string CountsText(const std::vector<std::size_t>& refs, const PackList& packs, bool installation,
                          const Words& words) {
  std::size_t activities = 0;
  std::size_t trains = 0;
  std::vector<std::size_t> routes;
  for (const std::size_t ref : refs) {
    const NeedingUnit& unit = packs.Units[ref];
    ++(unit.Train ? trains : activities);
    if (std::find(routes.begin(), routes.end(), unit.Route) == routes.end()) routes.push_back(unit.Route);
  }
  std::vector<std::u16string> parts;
  if (installation) parts.push_back(words.TrN("{0} route", "{0} routes", routes.size(), routes.size()));
  if (activities > 0) parts.push_back(words.TrN("{0} activity", "{0} activities", activities, activities));
  if (trains > 0) parts.push_back(words.TrN("{0} train", "{0} trains", trains, trains));
  std::u16string text;
  for (const std::u16string& part : parts) {
    if (!text.empty()) text += words.TrC("between the names of a list", ", ");
    text += part;
  }
  return text;
}

// The units, in natural order and cut short: for one route, "a.act,
// b.act, Fret 4711 (x.timetable-or)"; for an installation, by route in
// the order checked, "NORD (a.act), SUD (b.act, c.act)".
std::u16string UnitsText(const std::vector<std::size_t>& refs, const PackList& packs,
                         std::span<const RouteResult> routes, bool installation, const Words& words) {
  // Each route's activities, then its trains, each in natural order.
  std::vector<std::vector<const NeedingUnit*>> byRoute(routes.size());
  for (const std::size_t ref : refs) byRoute[packs.Units[ref].Route].push_back(&packs.Units[ref]);
  const auto names = [&](std::vector<const NeedingUnit*>& units) {
    std::sort(units.begin(), units.end(), [](const NeedingUnit* a, const NeedingUnit* b) {
      if (a->Train != b->Train) return b->Train;
      return a->Train && a->Name != b->Name ? NaturalLess(a->Name, b->Name) : NaturalLess(a->File, b->File);
    });
    std::vector<std::u16string> list;
    for (const NeedingUnit* unit : units) list.push_back(UnitName(*unit));
    return ShortListAsGiven(list, installation ? NamesShownByRoute : NamesShown, words);
  };
  if (!installation) return names(byRoute.front());
  std::u16string text;
  std::size_t shown = 0;
  std::size_t left = 0;
  for (std::size_t r = 0; r < routes.size(); ++r) {
    if (byRoute[r].empty()) continue;
    if (shown == RoutesShown) {
      ++left;
      continue;
    }
    if (shown++ > 0) text += words.TrC("between the names of a list", ", ");
    text += words.Tr("{0} ({1})", routes[r].Name(), names(byRoute[r]));
  }
  if (left == 0) return text;
  return words.TrN("{0} ... and {1} other route", "{0} ... and {1} other routes", left, text, left);
}

std::u16string PackHeading(const Pack& pack, const std::vector<Need>& needs, std::span<const RouteResult> routes,
                           const Words& words) {
  const Need& first = needs[pack.Needs.front()];
  const std::u16string_view route = routes[first.Route].Name();
  const std::size_t files = pack.Needs.size();
  switch (pack.Kind) {
    case PackKind::RollingStockFolder: {
      const std::u16string folder = ItemFolder(first.Item, route, NativeSeparator);
      if (FolderMissing(pack, needs)) {
        return words.TrN("rolling-stock folder {0} (missing): {1} file", "rolling-stock folder {0} (missing): {1} files",
                         files, folder, files);
      }
      return words.TrN("rolling-stock folder {0} (incomplete): {1} file missing",
                       "rolling-stock folder {0} (incomplete): {1} files missing", files, folder, files);
    }
    case PackKind::Consist:
      return words.Tr("consist {0}", ItemPath(first.Item, route, NativeSeparator));
    case PackKind::RouteFiles:
      break;
  }
  return words.TrN("route {0}, its own paths and services: {1} file", "route {0}, its own paths and services: {1} files",
                   files, route, files);
}

// Each pack, those that bring back most first: what it is, whom it brings
// back, who needs it with other packs, its missing files and where each may
// already be. Past PacksShown packs and FilesShown files, how many more.
void AddPackLines(Lines& lines, std::span<const RouteResult> routes, const std::vector<Need>& needs,
                  const PackList& packs, const Hints& hints, bool installation, const Words& words) {
  if (packs.Packs.empty()) return;
  lines.push_back(Rule());
  const std::size_t count = packs.Packs.size();
  lines.push_back(words.TrN("To download, by pack, what brings back most first: {0} pack",
                            "To download, by pack, what brings back most first: {0} packs", count, count));
  // Cutting one pack off would say "and 1 other pack" where it fits.
  const std::size_t packsShown = count > PacksShown + 1 ? PacksShown : count;
  for (std::size_t p = 0; p < packsShown; ++p) {
    const Pack& pack = packs.Packs[p];
    lines.push_back(Concat(u"  ", PackHeading(pack, needs, routes, words)));
    if (!pack.BringsBackUnits.empty()) {
      const std::size_t n = pack.BringsBack.Total();
      lines.push_back(Concat(u"    ", words.TrN("brings back {0}: {1}", "brings back {0}: {1}", n,
                                               CountsText(pack.BringsBackUnits, packs, installation, words),
                                               UnitsText(pack.BringsBackUnits, packs, routes, installation, words))));
    }
    std::vector<std::size_t> others;
    for (const std::size_t ref : pack.NeedingUnits) {
      if (std::find(pack.BringsBackUnits.begin(), pack.BringsBackUnits.end(), ref) == pack.BringsBackUnits.end()) {
        others.push_back(ref);
      }
    }
    if (!others.empty()) {
      lines.push_back(Concat(u"    ", words.Tr("needed, with other packs, by {0}: {1}",
                                              CountsText(others, packs, installation, words),
                                              UnitsText(others, packs, routes, installation, words))));
    }
    const std::size_t files = pack.Needs.size();
    const std::size_t shown = files > FilesShown + 1 ? FilesShown : files;
    for (std::size_t f = 0; f < shown; ++f) {
      const Need& need = needs[pack.Needs[f]];
      const std::u16string_view route = routes[need.Route].Name();
      // A consist's pack is its one file, which its heading names.
      if (pack.Kind != PackKind::Consist) lines.push_back(Concat(u"    ", ItemLineIn(need.Item, route, words)));
      AddCandidateLines(lines, hints.For(need, routes), route, words);
    }
    if (shown < files) {
      lines.push_back(Concat(u"    ", words.TrN("... and {0} other file", "... and {0} other files", files - shown,
                                               files - shown)));
    }
  }
  if (count > packsShown) {
    const std::size_t left = count - packsShown;
    lines.push_back(Concat(u"  ", words.TrN("... and {0} other pack: the whole list with --html or --json",
                                            "... and {0} other packs: the whole list with --html or --json", left,
                                            left)));
  }
}

// --- The cars' files to fetch ----------------------------------------------

// Each missing file of the cars once, the most needed first: what it is and
// what its absence does, who meets it, and where it may already be.
void AddCarFileLines(Lines& lines, std::span<const RouteResult> routes, const Hints& hints, bool installation,
                     const Words& words) {
  const std::vector<CarFileNeed> files = CarFileNeedsOf(routes);
  if (files.empty()) return;
  lines.push_back(Rule());
  lines.push_back(words.Tr("Missing files of the cars, the most needed first: {0}", files.size()));
  const std::vector<RouteResult> all(routes.begin(), routes.end());
  for (const CarFileNeed& file : files) {
    lines.push_back(Concat(u"  ", CarFileLine(file, words)));
    if (installation) {
      lines.push_back(Concat(u"      ", WhoNeeds(file, all, words)));
    } else {
      AddRouteNeedLines(lines, file.Routes.front(), words);
    }
    AddFileCandidateLines(lines, hints.For(file, routes), words);
  }
}

// --- The installation ------------------------------------------------------

// "12 activités contrôlées, 2 non jouables ; 3 trains d'horaires contrôlés,
// 1 non jouable", or why the route was not checked.
std::u16string RouteState(const RouteResult& route, const Words& words) {
  if (!route.Checked()) return words.Tr("not checked: {0}", route.Failure);
  const OutcomeCounts& activities = route.Outcome.Activities;
  const OutcomeCounts& trains = route.Outcome.Trains;
  std::vector<std::u16string> parts;
  if (activities.Total() == 0) {
    parts.push_back(words.Tr("no activity to check"));
  } else {
    const std::size_t n = activities.Total();
    std::vector<std::u16string> said{words.TrN("{0} activity checked", "{0} activities checked", n, n)};
    if (activities.AllWhole()) said.push_back(words.TrCN("activities checked", "playable", "all playable", n));
    if (const std::size_t k = activities.Unplayable; k > 0) {
      said.push_back(words.TrCN("activities", "{0} unplayable", "{0} unplayable", k, k));
    }
    if (const std::size_t k = activities.Unverified; k > 0) {
      said.push_back(words.TrCN("activities", "{0} not verified", "{0} not verified", k, k));
    }
    if (const std::size_t k = activities.Degraded; k > 0) {
      said.push_back(words.TrCN("activities", "{0} playable, but degraded", "{0} playable, but degraded", k, k));
    }
    parts.push_back(Joined(said, Comma(words)));
  }
  if (trains.Total() > 0) {
    const std::size_t n = trains.Total();
    std::vector<std::u16string> said{words.TrN("{0} timetable train checked", "{0} timetable trains checked", n, n)};
    if (trains.AllWhole()) said.push_back(words.TrC("trains checked", "all playable"));
    if (const std::size_t k = trains.Unplayable; k > 0) {
      said.push_back(words.TrCN("trains", "{0} unplayable", "{0} unplayable", k, k));
    }
    if (const std::size_t k = trains.Unverified; k > 0) {
      said.push_back(words.TrCN("trains", "{0} not verified", "{0} not verified", k, k));
    }
    if (const std::size_t k = trains.Degraded; k > 0) {
      said.push_back(words.TrCN("trains", "{0} playable, but degraded", "{0} playable, but degraded", k, k));
    }
    parts.push_back(Joined(said, Comma(words)));
  }
  return Joined(parts, Semicolon(words));
}

}  // namespace

std::u16string ItemLine(const MissingItem& item, std::u16string_view route, const Words& words, char16_t separator) {
  return ItemLineIn(item, route, words, separator);
}

std::vector<std::u16string> StockLines(const StockFindings& stock, const RouteCars& cars, bool activity,
                                       const Words& words) {
  Lines lines;
  AddStockLines(lines, stock, cars, activity, {}, words);
  return lines;
}

std::vector<std::u16string> RouteSummaryLines(const RouteResult& route, const std::vector<Need>& needs,
                                              const PackList& packs, const Hints& hints, const Words& words) {
  Lines lines{Rule()};
  AddActivityLines(lines, route, {}, Detail::Full, words);
  AddTimetableLines(lines, route, words);
  if (route.Findings.OldActivitiesChecked) {
    lines.push_back(Rule());
    AddOldActivityLines(lines, route, {}, words);
  }
  const std::span<const RouteResult> alone(&route, 1);
  AddPackLines(lines, alone, needs, packs, hints, false, words);
  AddCarFileLines(lines, alone, hints, false, words);
  return lines;
}

std::vector<std::u16string> InstallationSummaryLines(const std::vector<RouteResult>& routes,
                                                     const std::vector<Need>& needs, const PackList& packs,
                                                     const Hints& hints, const Words& words) {
  Lines lines{Rule()};
  lines.push_back(words.Tr("Routes: {0}", routes.size()));
  std::size_t width = 0;
  for (const RouteResult& route : routes) width = std::max(width, route.Name().size());
  RunOutcome all;
  for (const RouteResult& route : routes) {
    std::u16string line = Concat(u"  ", route.Name());
    line.resize(2 + width, u' ');
    lines.push_back(words.Tr("{0}: {1}", line, RouteState(route, words)));
    all.Add(route.Outcome);
  }

  lines.push_back(Rule());
  const OutcomeCounts& activities = all.Activities;
  const OutcomeCounts& trains = all.Trains;
  std::vector<std::u16string> parts;
  if (activities.AllWhole() && trains.AllWhole()) {
    parts.push_back(words.Tr("Every activity checked is playable: {0} of {1}", activities.Total(), activities.Total()));
    if (trains.Total() > 0) parts.push_back(words.Tr("every timetable train too: {0} of {1}", trains.Total(), trains.Total()));
  } else {
    parts.push_back(words.Tr("Unplayable activities: {0} of {1}", activities.Unplayable, activities.Total()));
    if (activities.Unverified > 0) {
      parts.push_back(words.TrC("activities", "not verified: {0} of {1}", activities.Unverified, activities.Total()));
    }
    if (activities.Degraded > 0) {
      parts.push_back(
          words.TrC("activities", "playable, but degraded: {0} of {1}", activities.Degraded, activities.Total()));
    }
    if (trains.Total() > 0) {
      parts.push_back(words.Tr("unplayable trains: {0} of {1}", trains.Unplayable, trains.Total()));
      if (trains.Unverified > 0) {
        parts.push_back(words.TrC("trains", "not verified: {0} of {1}", trains.Unverified, trains.Total()));
      }
      if (trains.Degraded > 0) {
        parts.push_back(words.TrC("trains", "playable, but degraded: {0} of {1}", trains.Degraded, trains.Total()));
      }
    }
  }
  lines.push_back(Joined(parts, Semicolon(words)));
  // Each route that has something to say, with what the packs do not tell.
  for (const RouteResult& route : routes) {
    Lines notes;
    if (!route.Outcome.Activities.AllWhole()) AddActivityLines(notes, route, u"  ", Detail::BeyondPacks, words);
    if (route.Findings.TimetablesChecked) {
      AddTimetableNotes(notes, route.Findings, route.Name(), u"  ", Detail::BeyondPacks, words);
    }
    if (!route.Findings.OldActivities.empty()) AddOldActivityLines(notes, route, u"  ", words);
    if (notes.empty()) continue;
    lines.push_back(std::u16string(route.Name()));
    lines.insert(lines.end(), notes.begin(), notes.end());
  }
  AddPackLines(lines, routes, needs, packs, hints, true, words);
  AddCarFileLines(lines, routes, hints, true, words);
  if (!all.EverythingPlayable(Strictness::DegradedNot)) {
    lines.push_back(Rule());
    lines.push_back(words.Tr("What each activity and train misses: --html FILE or --json"));
  }
  return lines;
}

std::u16string FailureText(const RouteRunEnd& end, const RouteLayout& layout, std::u16string_view report,
                           const Words& words) {
  switch (end.Failure) {
    case RouteFailure::None:
      break;
    case RouteFailure::ReportRefused:
      return words.Tr("the report cannot be written, it is not a file of its own (a link, a folder, a pipe...): {0}",
                      report);
    case RouteFailure::NoActivitiesFolder:
      return NoActivitiesFolderText(layout.RouteFolder, words);
    case RouteFailure::InternalError:
      return words.Tr("the check stopped on an internal error: {0}", Utf8ToUtf16(end.Error));
  }
  return {};
}

}  // namespace norwelt::cli
