// The French summary, from the outcomes and the list of what to fetch.
#include "cli/FrenchSummary.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>

#include "cli/NaturalOrder.h"
#include "cli/SameNeeds.h"
#include "cli/ShortList.h"
#include "engine/files/TextCodec.h"
#include "engine/files/TextPieces.h"

namespace norwelt::cli {

std::u16string_view KindWord(MissingKind kind) {
  switch (kind) {
    case MissingKind::Path:
      return u"chemin";
    case MissingKind::Service:
      return u"service";
    case MissingKind::Consist:
      return u"rame";
    case MissingKind::Engine:
      return u"locomotive";
    case MissingKind::Wagon:
      break;
  }
  return u"wagon";
}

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


std::u16string_view RenameFailureWhy(RenameFailure failure) {
  switch (failure) {
    case RenameFailure::None:
      break;
    case RenameFailure::TargetExists:
      return u"un fichier ou un dossier de ce nom existe déjà";
    case RenameFailure::Denied:
      return u"le système le refuse (droits, support en lecture seule)";
    case RenameFailure::Failed:
      return u"erreur du système";
    case RenameFailure::ReportNotWritable:
      return u"le rapport ne pouvait plus être écrit";
  }
  return u"";
}

// "3 activités" or "1 activité".
std::u16string Plural(std::size_t n, std::u16string_view one, std::u16string_view many) {
  return Concat(Decimal(n), Concat(u" ", n == 1 ? one : many));
}

std::u16string Of(std::size_t part, std::size_t whole) { return Concat(Decimal(part), Concat(u" sur ", Decimal(whole))); }

// A line of the shape "wagon      : text": the word padded to ten.
std::u16string KindLine(std::u16string_view word, std::u16string_view text) {
  std::u16string line(word);
  line.resize(std::max<std::size_t>(line.size(), 10), u' ');
  line += u" : ";
  line += text;
  return line;
}

// ", rame x.con", ", rame libre" or ", rames x.con, y.con, rame libre":
// the consists that need an engine or a wagon.
// Many consists are cut short, in natural order.
std::u16string ConsistsOf(const MissingItem& item, const Words& words) {
  const std::size_t parts = item.Consists.size() + (item.InLooseConsist ? 1 : 0);
  if (parts == 0) return {};
  std::u16string text = parts == 1 ? u", " : u", rames ";
  if (parts == 1 && !item.Consists.empty()) text += u"rame ";
  text += ShortList(item.Consists, NamesShown, words);
  if (item.InLooseConsist) text += Concat(item.Consists.empty() ? u"" : u", ", u"rame libre");
  return text;
}

// "wagon      : TRAINS\TRAINSET\x\y.wag (dossier manquant), rame z.con":
// the item's place under the simulator's root and the consists that need it.
std::u16string ItemLine(const MissingItem& item, std::u16string_view route, const Words& words,
                        char16_t separator = NativeSeparator) {
  std::u16string line = KindLine(KindWord(item.Kind), ItemPath(item, route, separator));
  if (item.FolderMissing) line += u" (dossier manquant)";
  line += ConsistsOf(item, words);
  return line;
}

// The words before a candidate say how sure it is: the same file, likely
// the same, or another file that may stand in for the missing one.
std::u16string_view Lead(SuggestionStrength strength) {
  switch (strength) {
    case SuggestionStrength::Same:
      return u"      sans doute : ";
    case SuggestionStrength::Likely:
      return u"      peut-être : ";
    case SuggestionStrength::StandIn:
      break;
  }
  return u"      à défaut : ";
}

// "      sans doute : path (why)", "      peut-être : ..." or "      à
// défaut : ...": the surest candidates, best first.
void AddCandidateLines(Lines& lines, const std::vector<Suggestion>& candidates, std::u16string_view route) {
  for (std::size_t c = 0; c < candidates.size() && c < CandidatesShown; ++c) {
    const Suggestion& s = candidates[c];
    std::u16string line = Concat(Lead(s.Strength), SuggestionPath(s, route, NativeSeparator));
    line += Concat(Concat(u" (", ReasonText(s.Reason)), u")");
    lines.push_back(std::move(line));
  }
}

// "A, B (x.timetable-or), C (y.timetable-or)": each timetable's trains
// together, the timetable named after its last.
std::u16string TrainsText(const std::vector<TrainRef>& trains) {
  std::u16string text;
  for (std::size_t i = 0; i < trains.size(); ++i) {
    if (i > 0) text += u", ";
    text += trains[i].Train;
    if (i + 1 == trains.size() || trains[i + 1].Timetable != trains[i].Timetable) {
      text += Concat(u" (", Concat(trains[i].Timetable, u")"));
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
std::u16string_view EffectWord(Consequence what) {
  switch (what) {
    case Consequence::None:
    case Consequence::Fatal:
      break;
    case Consequence::CarDropped:
      return u"plus court";
    case Consequence::Invisible:
      return u"invisible";
    case Consequence::PartNotDrawn:
      return u"partie non dessinée";
    case Consequence::GreyTexture:
      return u"texture grise";
    case Consequence::Silent:
      return u"sans son";
    case Consequence::NoCab:
      return u"sans cabine";
  }
  return u"ne démarre pas";
}

// Why Open Rails leaves a car out.
std::u16string_view DropWhy(DropReason why) {
  switch (why) {
    case DropReason::None:
    case DropReason::CarFileMissing:
      break;
    case DropReason::IncludeMissing:
      return u"un fichier qu'elle inclut n'existe pas";
    case DropReason::Malformed:
      return u"sa lecture s'arrête sur une erreur";
    case DropReason::IncludesTooDeep:
      return u"ses fichiers s'incluent l'un l'autre";
    case DropReason::EngineTypeMissing:
      return u"son bloc Engine n'a pas de Type";
    case DropReason::EngineTypeUnknown:
      return u"le Type de son bloc Engine est inconnu";
    case DropReason::CabViewBroken:
      return u"sa cabine ne se lit pas";
  }
  return u"son fichier n'existe pas";
}

// The kind of a car's file, as the list of what to fetch names it.
std::u16string_view StockKindWord(StockFileKind kind) {
  switch (kind) {
    case StockFileKind::Include:
      return u"inclus";
    case StockFileKind::Override:
      return u"remplaçant";
    case StockFileKind::Shape:
      return u"forme";
    case StockFileKind::FreightShape:
      return u"chargement";
    case StockFileKind::InsideShape:
      return u"intérieur";
    case StockFileKind::CouplerShape:
      return u"attelage";
    case StockFileKind::Texture:
      return u"texture";
    case StockFileKind::Sound:
      return u"sons";
    case StockFileKind::Wave:
      return u"son";
    case StockFileKind::Cab:
      return u"cabine";
    case StockFileKind::CabTexture:
      return u"texture de cabine";
    case StockFileKind::Descriptor:
      break;
  }
  return u"descripteur";
}

// What Open Rails makes of the cars of an activity or a train, one line
// each: whether its player's train starts, then what the player meets with
// the cars that give it, the trains removed, and the cars that could not
// all be read. A car whose own file is missing is said with what is missing.
void AddStockLines(Lines& lines, const StockFindings& stock, const RouteCars& cars, bool activity,
                   std::u16string_view indent) {
  if (!stock.Followed) return;
  switch (stock.Start) {
    case TrainStart::Starts:
    case TrainStart::Unknown:
      break;
    case TrainStart::NoPlayerLocomotive:
      lines.push_back(Concat(indent, u"ne démarre pas : le train du joueur n'a aucune locomotive à conduire"));
      break;
    case TrainStart::NoCarLeft:
      lines.push_back(Concat(indent, u"ne démarre pas : le train du joueur n'a plus aucune voiture"));
      break;
  }
  for (const TrainEffect& effect : stock.Effects) {
    std::u16string text;
    for (const std::uint32_t number : effect.Cars) {
      const RouteCar& car = cars.List[number];
      const bool dropped = effect.What == Consequence::CarDropped;
      if (dropped && car.Report != nullptr && car.Report->Why == DropReason::CarFileMissing) continue;
      if (!text.empty()) text += u", ";
      text += Place(car.File);
      if (dropped && car.Report != nullptr) text += Concat(Concat(u" (retirée : ", DropWhy(car.Report->Why)), u")");
    }
    if (!text.empty()) lines.push_back(Concat(indent, KindLine(EffectWord(effect.What), text)));
  }
  for (const std::u16string& removed : stock.Removed) {
    const std::u16string text = activity ? Concat(Concat(u"service ", removed), u" retiré, sans aucune voiture")
                                         : std::u16string(u"retiré, sans aucune voiture");
    lines.push_back(Concat(indent, KindLine(EffectWord(Consequence::CarDropped), text)));
  }
  for (const std::uint32_t number : stock.Unverified) {
    const RouteCar& car = cars.List[number];
    const bool own = car.Report != nullptr && car.Report->Status == CarStatus::Unverified;
    lines.push_back(Concat(indent, KindLine(u"voiture", Concat(Place(car.File), own ? u" (ne peut pas être lue)"
                                                                              : u" (un de ses fichiers ne peut pas être lu)"))));
  }
}

// "forme      : TRAINS\TRAINSET\x\y.s (invisible), voiture TRAINS\TRAINSET\x\y.wag":
// the file, what its absence does, and the cars that name it.
std::u16string CarFileLine(const CarFileNeed& need) {
  std::u16string line = KindLine(StockKindWord(need.Kind), Place(need.Path));
  line += Concat(Concat(u" (", EffectWord(need.What)), u")");
  line += need.Cars.size() == 1 ? u", voiture " : u", voitures ";
  for (std::size_t i = 0; i < need.Cars.size(); ++i) {
    if (i > 0) line += u", ";
    line += Place(need.Cars[i]);
  }
  return line;
}

void AddFileCandidateLines(Lines& lines, const std::vector<FileSuggestion>& candidates) {
  for (const FileSuggestion& s : candidates) {
    lines.push_back(Concat(Concat(Lead(s.Strength), Place(s.Path)), Concat(Concat(u" (", ReasonText(s.Reason)), u")")));
  }
}

// "      2 activités : a.act, b.act" and "      3 trains : A, B (x.timetable-or), C (y.timetable-or)".
void AddRouteNeedLines(Lines& lines, const Need::RouteNeed& need) {
  if (!need.Activities.empty()) {
    std::u16string who = Concat(u"      ", Plural(need.Activities.size(), u"activité : ", u"activités : "));
    for (std::size_t i = 0; i < need.Activities.size(); ++i) {
      if (i > 0) who += u", ";
      who += need.Activities[i];
    }
    lines.push_back(who);
  }
  if (!need.Trains.empty()) {
    lines.push_back(
        Concat(Concat(u"      ", Plural(need.Trains.size(), u"train : ", u"trains : ")), TrainsText(need.Trains)));
  }
}

// "2 itinéraires, 3 activités, 1 train : NORD (a.act), SUD (b.act, c.act, train T (x.timetable-or))".
template <typename Needed>
std::u16string WhoNeeds(const Needed& need, const std::vector<RouteResult>& routes) {
  std::u16string who = Plural(need.Routes.size(), u"itinéraire", u"itinéraires");
  if (need.ActivityCount > 0) who += Concat(u", ", Plural(need.ActivityCount, u"activité", u"activités"));
  if (need.TrainCount > 0) who += Concat(u", ", Plural(need.TrainCount, u"train", u"trains"));
  who += u" : ";
  for (std::size_t r = 0; r < need.Routes.size(); ++r) {
    const Need::RouteNeed& route = need.Routes[r];
    if (r > 0) who += u", ";
    who += routes[route.Route].Name();
    who += u" (";
    for (std::size_t a = 0; a < route.Activities.size(); ++a) {
      if (a > 0) who += u", ";
      who += route.Activities[a];
    }
    if (!route.Trains.empty()) {
      if (!route.Activities.empty()) who += u", ";
      who += Concat(route.Trains.size() == 1 ? u"train " : u"trains ", TrainsText(route.Trains));
    }
    who += u")";
  }
  return who;
}

// --- Activities ------------------------------------------------------------

// An activity as the summary tells it: its file and name, what became of
// its rename, then what it lacks.
UnitLines ActivityLines(const ActivityFindings& activity, std::u16string_view route, const RouteCars& cars,
                        const Words& words) {
  UnitLines unit;
  unit.Name = activity.File;
  unit.Heading = activity.File;
  if (!activity.Name.empty()) unit.Heading += Concat(u" : ", activity.Name);
  const std::u16string old = Concat(activity.File, u".old");
  if (activity.Renamed) unit.Heading += Concat(u" (renommée en ", Concat(old, u")"));
  if (activity.NotRenamed != RenameFailure::None) {
    unit.Heading += Concat(Concat(u" (non renommée en ", old),
                           Concat(u" : ", Concat(RenameFailureWhy(activity.NotRenamed), u")")));
  }
  unit.Alone = activity.Renamed || activity.NotRenamed != RenameFailure::None;
  if (!activity.Readable) unit.Body.push_back(u"  le fichier de l'activité ne peut pas être lu");
  for (const MissingItem& item : activity.Missing) unit.Body.push_back(Concat(u"  ", ItemLine(item, route, words)));
  for (const MissingItem& item : activity.Unreadable) {
    unit.Body.push_back(Concat(Concat(u"  ", ItemLine(item, route, words)), u" (ne peut pas être lu)"));
  }
  AddStockLines(unit.Body, activity.Stock, cars, true, u"  ");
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
    lines.push_back(Concat(indent, u"Aucune activité à contrôler."));
    return;
  }
  if (counts.AllWhole()) {
    lines.push_back(Concat(indent, Concat(u"Toutes les activités sont jouables : ", Of(counts.Total(), counts.Total()))));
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
    list(Concat(u"Activités non jouables : ", Of(counts.Unplayable, counts.Total())), unplayable);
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
  list(Concat(u"Activités non vérifiées : ", Of(counts.Unverified, counts.Total())),
       [](const ActivityFindings& a) { return OutcomeOf(a) == Outcome::Unverified; });
  // Open Rails loads their cars with less than they name; no pack of the
  // list says so.
  list(Concat(u"Activités jouables, mais : ", Of(counts.Degraded, counts.Total())),
       [](const ActivityFindings& a) { return OutcomeOf(a) == Outcome::Degraded; });
}

// --- Activities renamed to .old ---------------------------------------------

// With --old: how many there are and how many are playable again, then
// each with what became of it and what it still misses.
void AddOldActivityLines(Lines& lines, const RouteResult& route, std::u16string_view indent) {
  const RunFindings& findings = route.Findings;
  if (!findings.OldActivitiesChecked) return;
  if (findings.OldActivities.empty()) {
    lines.push_back(Concat(indent, u"Aucune activité renommée en .old."));
    return;
  }
  const OutcomeCounts& counts = route.Outcome.OldActivities;
  std::u16string line = Concat(indent, Concat(u"Activités renommées en .old : ", Decimal(counts.Total())));
  line += Concat(u" ; de nouveau jouables : ", Decimal(counts.Playable));
  if (route.Outcome.Restored > 0) line += Concat(u" ; renommées en .act : ", Decimal(route.Outcome.Restored));
  lines.push_back(line);
  const std::u16string inner = Concat(indent, u"  ");
  for (const ActivityFindings& activity : findings.OldActivities) {
    std::u16string heading = Concat(indent, activity.File);
    if (!activity.Name.empty()) heading += Concat(u" : ", activity.Name);
    const std::u16string restored = activity.File.substr(0, activity.File.size() - 4);
    // Its cars are not followed: it is never degraded.
    switch (OutcomeOf(activity)) {
      case Outcome::Playable:
      case Outcome::Degraded:
        heading += u" : de nouveau jouable";
        if (activity.Restored) heading += Concat(u", renommée en ", restored);
        if (activity.NotRestored != RenameFailure::None) {
          heading += Concat(Concat(u", non renommée en ", restored),
                            Concat(u" : ", RenameFailureWhy(activity.NotRestored)));
        }
        break;
      case Outcome::Unplayable:
        heading += u" : toujours non jouable";
        break;
      case Outcome::Unverified:
        heading += u" : non vérifiée";
        break;
    }
    lines.push_back(heading);
    if (!activity.Readable) lines.push_back(Concat(inner, u"le fichier de l'activité ne peut pas être lu"));
    for (const MissingItem& item : activity.Missing) lines.push_back(Concat(inner, ItemLine(item, route.Name(), Words())));
    for (const MissingItem& item : activity.Unreadable) {
      lines.push_back(Concat(Concat(inner, ItemLine(item, route.Name(), Words())), u" (ne peut pas être lu)"));
    }
  }
}



// --- Timetables ------------------------------------------------------------

constexpr std::u16string_view BadSeparator =
    u"  Open Rails ne peut pas le lire : son premier caractère n'est ni ; ni , ni une tabulation";
constexpr std::u16string_view CannotRun = u"  Open Rails ne peut pas le lancer : ";

bool HasNotes(const TrainFindings& train) {
  return OutcomeOf(train) != Outcome::Playable || !train.UnknownTrains.empty() || !train.UnknownPools.empty() ||
         !train.DroppedConsists.empty() || !train.MenuStart.empty();
}

bool HasNotes(const TimetableFindings& timetable) {
  return !timetable.Runnable() || !timetable.Warnings.empty() ||
         std::any_of(timetable.Trains.begin(), timetable.Trains.end(), [](const TrainFindings& t) { return HasNotes(t); });
}

std::u16string_view OutcomeWords(const TrainFindings& train) {
  switch (OutcomeOf(train)) {
    case Outcome::Playable:
      return u" : jouable";
    case Outcome::Unplayable:
      break;
    case Outcome::Unverified:
      return u" : non vérifié";
    case Outcome::Degraded:
      return u" : jouable, mais";
  }
  return u" : non jouable";
}

// The same for several trains.
std::u16string_view OutcomeWordsOfSeveral(const TrainFindings& train) {
  switch (OutcomeOf(train)) {
    case Outcome::Playable:
      return u" : jouables";
    case Outcome::Unplayable:
      break;
    case Outcome::Unverified:
      return u" : non vérifiés";
    case Outcome::Degraded:
      return u" : jouables, mais";
  }
  return u" : non jouables";
}

bool HasWarnings(const TrainFindings& train) {
  return !train.UnknownTrains.empty() || !train.UnknownPools.empty() || !train.DroppedConsists.empty() ||
         !train.MenuStart.empty();
}

UnitLines TrainLines(const TrainFindings& train, std::u16string_view route, const RouteCars& cars, const Words& words) {
  UnitLines unit;
  unit.Name = train.Name;
  unit.Heading = Concat(u"  ", train.Name);
  if (train.Static) unit.Heading += u" (statique)";
  unit.Heading += OutcomeWords(train);
  unit.GroupEnd = Concat(train.Static ? u" (statiques)" : u"", OutcomeWordsOfSeveral(train));
  Lines& lines = unit.Body;
  if (train.NoPath) lines.push_back(u"    pas de chemin");
  if (train.NoConsist) lines.push_back(u"    pas de rame");
  if (train.StartUnreadable) lines.push_back(u"    heure de départ illisible : Open Rails ne prend pas ce train");
  for (const MissingItem& item : train.Missing) lines.push_back(Concat(u"    ", ItemLine(item, route, words)));
  // What an unreadable consist names was not checked.
  for (const MissingItem& item : train.Unreadable) {
    lines.push_back(Concat(Concat(u"    ", ItemLine(item, route, words)), u" (ne peut pas être lu)"));
  }
  for (const std::u16string& name : train.UnknownPools) {
    lines.push_back(Concat(u"    ", KindLine(u"bassin", Concat(name, u" (n'existe pas)"))));
  }
  for (const std::u16string& name : train.UnknownTrains) {
    lines.push_back(Concat(u"    ", KindLine(u"train", Concat(name, u" (n'existe pas)"))));
  }
  if (!train.DroppedConsists.empty()) {
    lines.push_back(Concat(u"    ", KindLine(u"rame", Concat(train.DroppedConsists, u" (ignoré par Open Rails)"))));
  }
  if (!train.MenuStart.empty()) lines.push_back(Concat(u"    le menu d'Open Rails ne peut pas le lancer : ", train.MenuStart));
  AddStockLines(lines, train.Stock, cars, false, u"    ");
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
  if (findings.TimetablesUnlisted) lines.emplace_back(u"Le dossier des horaires ACTIVITIES/OpenRails ne peut pas être lu");
  for (const TimetableFindings& timetable : findings.Timetables) {
    if (!HasNotes(timetable)) continue;
    const std::size_t before = lines.size();
    std::u16string heading = timetable.File;
    if (!timetable.Description.empty()) heading += Concat(u" : ", timetable.Description);
    lines.push_back(heading);
    if (!timetable.Readable) lines.push_back(u"  le fichier de l'horaire ne peut pas être lu");
    if (timetable.BadSeparator) lines.emplace_back(BadSeparator);
    for (const std::u16string& row : timetable.MissingRows) {
      lines.push_back(Concat(u"  Open Rails ne peut pas le lancer : il n'a pas de ligne ", row));
    }
    for (const std::u16string& reason : timetable.CannotRun) lines.push_back(Concat(CannotRun, reason));
    for (const std::u16string& warning : timetable.Warnings) lines.push_back(Concat(u"  ", warning));
    AddTrainGroups(lines, timetable, route, findings.Cars, detail, words);
    // Nothing but what the packs tell.
    if (lines.size() == before + 1) lines.pop_back();
  }
  for (const TimetableGroupFindings& group : findings.TimetableGroups) {
    if (OutcomeOf(group) == Outcome::Playable) continue;
    lines.push_back(group.File);
    if (!group.Readable) lines.push_back(u"  le fichier du groupe ne peut pas être lu");
    for (const std::u16string& file : group.MissingFiles) {
      lines.push_back(Concat(u"  ", KindLine(u"horaire", Concat(file, u" (n'existe pas)"))));
    }
    for (const std::u16string& reason : group.CannotRun) lines.push_back(Concat(CannotRun, reason));
  }
  for (const PoolFileFindings& file : findings.PoolFiles) {
    if (Readable(file)) continue;
    lines.push_back(file.File);
    if (!file.Fault.empty()) {
      lines.push_back(Concat(u"  Open Rails ne peut lancer aucun horaire du dossier : ", file.Fault));
    } else {
      lines.emplace_back(file.Readable ? BadSeparator : u"  le fichier des bassins ne peut pas être lu");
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
  if (outcome.TimetablesPlayable()) {
    std::u16string line = Concat(u"Tous les trains des horaires sont jouables : ", Of(outcome.Trains.Total(), outcome.Trains.Total()));
    if (outcome.Trains.Degraded > 0) line += Concat(u" ; jouables, mais : ", Of(outcome.Trains.Degraded, outcome.Trains.Total()));
    lines.push_back(line);
  } else {
    std::u16string line = Concat(u"Horaires non jouables : ", Of(outcome.Timetables.Unplayable, outcome.Timetables.Total()));
    if (outcome.Timetables.Unverified > 0) {
      line += Concat(u" ; non vérifiés : ", Of(outcome.Timetables.Unverified, outcome.Timetables.Total()));
    }
    line += Concat(u" ; trains non jouables : ", Of(outcome.Trains.Unplayable, outcome.Trains.Total()));
    if (outcome.Trains.Unverified > 0) line += Concat(u" ; non vérifiés : ", Of(outcome.Trains.Unverified, outcome.Trains.Total()));
    if (outcome.Trains.Degraded > 0) line += Concat(u" ; jouables, mais : ", Of(outcome.Trains.Degraded, outcome.Trains.Total()));
    lines.push_back(line);
  }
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
      if (pack.Kind != PackKind::Consist) lines.push_back(Concat(u"    ", ItemLine(need.Item, route, words)));
      AddCandidateLines(lines, hints.For(need, routes), route);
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
void AddCarFileLines(Lines& lines, std::span<const RouteResult> routes, const Hints& hints, bool installation) {
  const std::vector<CarFileNeed> files = CarFileNeedsOf(routes);
  if (files.empty()) return;
  lines.push_back(Rule());
  lines.push_back(Concat(u"Fichiers des voitures manquants, du plus demandé au moins demandé : ", Decimal(files.size())));
  const std::vector<RouteResult> all(routes.begin(), routes.end());
  for (const CarFileNeed& file : files) {
    lines.push_back(Concat(u"  ", CarFileLine(file)));
    if (installation) {
      lines.push_back(Concat(u"      ", WhoNeeds(file, all)));
    } else {
      AddRouteNeedLines(lines, file.Routes.front());
    }
    AddFileCandidateLines(lines, hints.For(file, routes));
  }
}

// --- The installation ------------------------------------------------------

// "12 activités contrôlées, 2 non jouables ; 3 trains d'horaires contrôlés,
// 1 non jouable", or why the route was not checked.
std::u16string RouteState(const RouteResult& route) {
  if (!route.Checked()) return Concat(u"non contrôlé : ", route.Failure);
  const OutcomeCounts& activities = route.Outcome.Activities;
  const OutcomeCounts& trains = route.Outcome.Trains;
  std::u16string state;
  if (activities.Total() == 0) {
    state = u"aucune activité à contrôler";
  } else {
    state = Plural(activities.Total(), u"activité contrôlée", u"activités contrôlées");
    if (activities.AllWhole()) state += activities.Total() == 1 ? u", jouable" : u", toutes jouables";
    if (activities.Unplayable > 0) state += Concat(u", ", Plural(activities.Unplayable, u"non jouable", u"non jouables"));
    if (activities.Unverified > 0) state += Concat(u", ", Plural(activities.Unverified, u"non vérifiée", u"non vérifiées"));
    if (activities.Degraded > 0) state += Concat(u", ", Plural(activities.Degraded, u"jouable, mais", u"jouables, mais"));
  }
  if (trains.Total() > 0) {
    state += Concat(u" ; ", Plural(trains.Total(), u"train d'horaire contrôlé", u"trains d'horaires contrôlés"));
    if (trains.AllWhole()) state += u", tous jouables";
    if (trains.Unplayable > 0) state += Concat(u", ", Plural(trains.Unplayable, u"non jouable", u"non jouables"));
    if (trains.Unverified > 0) state += Concat(u", ", Plural(trains.Unverified, u"non vérifié", u"non vérifiés"));
    if (trains.Degraded > 0) state += Concat(u", ", Plural(trains.Degraded, u"jouable, mais", u"jouables, mais"));
  }
  return state;
}

}  // namespace

std::u16string ItemLine(const MissingItem& item, std::u16string_view route, char16_t separator) {
  return ItemLine(item, route, Words(), separator);
}

std::vector<std::u16string> StockLines(const StockFindings& stock, const RouteCars& cars, bool activity) {
  Lines lines;
  AddStockLines(lines, stock, cars, activity, {});
  return lines;
}

std::u16string_view ReasonText(SuggestionReason reason) {
  switch (reason) {
    case SuggestionReason::SameFileElsewhere:
      return u"même fichier, autre dossier";
    case SuggestionReason::SameLooseName:
      return u"même nom, à la casse, aux accents et aux séparateurs près";
    case SuggestionReason::OtherVersion:
      return u"autre version";
    case SuggestionReason::OneLevelDown:
      return u"un niveau trop bas";
    case SuggestionReason::InTrainset:
      return u"posé dans TRAINSET";
    case SuggestionReason::OtherLivery:
      return u"même fichier, autre livrée";
    case SuggestionReason::OneLevelUp:
      return u"un niveau trop haut";
    case SuggestionReason::NearName:
      break;
  }
  return u"nom voisin";
}

std::vector<std::u16string> RouteSummaryLines(const RouteResult& route, const std::vector<Need>& needs,
                                              const PackList& packs, const Hints& hints, const Words& words) {
  Lines lines{Rule()};
  AddActivityLines(lines, route, {}, Detail::Full, words);
  AddTimetableLines(lines, route, words);
  if (route.Findings.OldActivitiesChecked) {
    lines.push_back(Rule());
    AddOldActivityLines(lines, route, {});
  }
  const std::span<const RouteResult> alone(&route, 1);
  AddPackLines(lines, alone, needs, packs, hints, false, words);
  AddCarFileLines(lines, alone, hints, false);
  return lines;
}

std::vector<std::u16string> InstallationSummaryLines(const std::vector<RouteResult>& routes,
                                                     const std::vector<Need>& needs, const PackList& packs,
                                                     const Hints& hints, const Words& words) {
  Lines lines{Rule()};
  lines.push_back(Concat(u"Itinéraires : ", Decimal(routes.size())));
  std::size_t width = 0;
  for (const RouteResult& route : routes) width = std::max(width, route.Name().size());
  RunOutcome all;
  for (const RouteResult& route : routes) {
    std::u16string line = Concat(u"  ", route.Name());
    line.resize(2 + width, u' ');
    lines.push_back(Concat(line, Concat(u" : ", RouteState(route))));
    all.Add(route.Outcome);
  }

  lines.push_back(Rule());
  const OutcomeCounts& activities = all.Activities;
  const OutcomeCounts& trains = all.Trains;
  if (activities.AllWhole() && trains.AllWhole()) {
    std::u16string line = Concat(u"Toutes les activités contrôlées sont jouables : ", Of(activities.Total(), activities.Total()));
    if (trains.Total() > 0) line += Concat(u" ; tous les trains des horaires aussi : ", Of(trains.Total(), trains.Total()));
    lines.push_back(line);
  } else {
    std::u16string line = Concat(u"Activités non jouables : ", Of(activities.Unplayable, activities.Total()));
    if (activities.Unverified > 0) line += Concat(u" ; non vérifiées : ", Of(activities.Unverified, activities.Total()));
    if (activities.Degraded > 0) line += Concat(u" ; jouables, mais : ", Of(activities.Degraded, activities.Total()));
    if (trains.Total() > 0) {
      line += Concat(u" ; trains non jouables : ", Of(trains.Unplayable, trains.Total()));
      if (trains.Unverified > 0) line += Concat(u" ; non vérifiés : ", Of(trains.Unverified, trains.Total()));
      if (trains.Degraded > 0) line += Concat(u" ; jouables, mais : ", Of(trains.Degraded, trains.Total()));
    }
    lines.push_back(line);
  }
  // Each route that has something to say, with what the packs do not tell.
  for (const RouteResult& route : routes) {
    Lines notes;
    if (!route.Outcome.Activities.AllWhole()) AddActivityLines(notes, route, u"  ", Detail::BeyondPacks, words);
    if (route.Findings.TimetablesChecked) {
      AddTimetableNotes(notes, route.Findings, route.Name(), u"  ", Detail::BeyondPacks, words);
    }
    if (!route.Findings.OldActivities.empty()) AddOldActivityLines(notes, route, u"  ");
    if (notes.empty()) continue;
    lines.push_back(std::u16string(route.Name()));
    lines.insert(lines.end(), notes.begin(), notes.end());
  }
  AddPackLines(lines, routes, needs, packs, hints, true, words);
  AddCarFileLines(lines, routes, hints, true);
  if (!all.EverythingPlayable(Strictness::DegradedNot)) {
    lines.push_back(Rule());
    lines.push_back(words.Tr("What each activity and train misses: --html FILE or --json"));
  }
  return lines;
}

std::u16string FailureText(const RouteRunEnd& end, const RouteLayout& layout, std::u16string_view report) {
  switch (end.Failure) {
    case RouteFailure::None:
      break;
    case RouteFailure::ReportRefused:
      return Concat(u"le rapport ne peut pas être écrit, ce n'est pas un fichier à lui seul (un lien, un dossier, un "
                    u"tube...) : ",
                    report);
    case RouteFailure::NoActivitiesFolder:
      return Concat(Concat(u"pas de dossier ", folders::Activities), Concat(u" lisible dans ", layout.RouteFolder));
    case RouteFailure::InternalError:
      return Concat(u"le contrôle s'est arrêté sur une erreur interne : ", Utf8ToUtf16(end.Error));
  }
  return {};
}

}  // namespace norwelt::cli
