// The French summary, from the outcomes and the list of what to fetch.
#include "cli/FrenchSummary.h"

#include <algorithm>

#include "engine/files/TextCodec.h"
#include "engine/files/TextPieces.h"

namespace norwelt::cli {
namespace {

using Lines = std::vector<std::u16string>;

// The line between the summary's parts: "=" seventy times, as the report's own.
std::u16string Rule() { return std::u16string(70, u'='); }

}  // namespace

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
std::u16string ConsistsOf(const MissingItem& item) {
  std::vector<std::u16string_view> parts(item.Consists.begin(), item.Consists.end());
  if (item.InLooseConsist) parts.push_back(u"rame libre");
  if (parts.empty()) return {};
  std::u16string text = parts.size() == 1 ? u", " : u", rames ";
  if (parts.size() == 1 && !item.Consists.empty()) text += u"rame ";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += u", ";
    text += parts[i];
  }
  return text;
}

}  // namespace

std::u16string ItemLine(const MissingItem& item, std::u16string_view route, char16_t separator) {
  std::u16string line = KindLine(KindWord(item.Kind), ItemPath(item, route, separator));
  if (item.FolderMissing) line += u" (dossier manquant)";
  line += ConsistsOf(item);
  return line;
}

namespace {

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
// défaut : ...", one line per candidate, best first.
void AddCandidateLines(Lines& lines, const std::vector<Suggestion>& candidates, std::u16string_view route) {
  for (const Suggestion& s : candidates) {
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

// --- Activities ------------------------------------------------------------

// Those that cannot be played, each with what it misses, then those that
// could not all be checked; or that all are playable, or that there are none.
void AddActivityLines(Lines& lines, const RouteResult& route, std::u16string_view indent) {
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
  const std::u16string inner = Concat(indent, u"  ");
  // Each activity of an outcome: its file and name, what became of its rename, then what it lacks.
  const auto list = [&](std::u16string_view title, Outcome which, std::size_t count) {
    if (count == 0) return;
    lines.push_back(Concat(indent, Concat(title, Of(count, counts.Total()))));
    for (const ActivityFindings& activity : findings.Activities) {
      if (OutcomeOf(activity) != which) continue;
      std::u16string heading = Concat(indent, activity.File);
      if (!activity.Name.empty()) heading += Concat(u" : ", activity.Name);
      const std::u16string old = Concat(activity.File, u".old");
      if (activity.Renamed) heading += Concat(u" (renommée en ", Concat(old, u")"));
      if (activity.NotRenamed != RenameFailure::None) {
        heading += Concat(Concat(u" (non renommée en ", old),
                          Concat(u" : ", Concat(RenameFailureWhy(activity.NotRenamed), u")")));
      }
      lines.push_back(heading);
      if (!activity.Readable) lines.push_back(Concat(inner, u"le fichier de l'activité ne peut pas être lu"));
      for (const MissingItem& item : activity.Missing) lines.push_back(Concat(inner, ItemLine(item, route.Name())));
      for (const MissingItem& item : activity.Unreadable) {
        lines.push_back(Concat(Concat(inner, ItemLine(item, route.Name())), u" (ne peut pas être lu)"));
      }
      AddStockLines(lines, activity.Stock, findings.Cars, true, inner);
    }
  };
  list(u"Activités non jouables : ", Outcome::Unplayable, counts.Unplayable);
  // Nothing found missing, but what an unreadable service or consist names was not checked.
  list(u"Activités non vérifiées : ", Outcome::Unverified, counts.Unverified);
  // Open Rails loads their cars with less than they name.
  list(u"Activités jouables, mais : ", Outcome::Degraded, counts.Degraded);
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
    for (const MissingItem& item : activity.Missing) lines.push_back(Concat(inner, ItemLine(item, route.Name())));
    for (const MissingItem& item : activity.Unreadable) {
      lines.push_back(Concat(Concat(inner, ItemLine(item, route.Name())), u" (ne peut pas être lu)"));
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

void AddTrainLines(Lines& lines, const TrainFindings& train, std::u16string_view route, const RouteCars& cars) {
  std::u16string heading = Concat(u"  ", train.Name);
  if (train.Static) heading += u" (statique)";
  heading += OutcomeWords(train);
  lines.push_back(heading);
  if (train.NoPath) lines.push_back(u"    pas de chemin");
  if (train.NoConsist) lines.push_back(u"    pas de rame");
  if (train.StartUnreadable) lines.push_back(u"    heure de départ illisible : Open Rails ne prend pas ce train");
  for (const MissingItem& item : train.Missing) lines.push_back(Concat(u"    ", ItemLine(item, route)));
  // What an unreadable consist names was not checked.
  for (const MissingItem& item : train.Unreadable) {
    lines.push_back(Concat(Concat(u"    ", ItemLine(item, route)), u" (ne peut pas être lu)"));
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
}

// Each timetable, group and pool file that has something to say, its lines after `indent`.
void AddTimetableNotes(Lines& lines, const RunFindings& findings, std::u16string_view route, std::u16string_view indent) {
  const std::size_t first = lines.size();
  if (findings.TimetablesUnlisted) lines.emplace_back(u"Le dossier des horaires ACTIVITIES/OpenRails ne peut pas être lu");
  for (const TimetableFindings& timetable : findings.Timetables) {
    if (!HasNotes(timetable)) continue;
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
    for (const TrainFindings& train : timetable.Trains) {
      if (HasNotes(train)) AddTrainLines(lines, train, route, findings.Cars);
    }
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
void AddTimetableLines(Lines& lines, const RouteResult& route) {
  const RunFindings& findings = route.Findings;
  if (findings.TimetablesUnlisted) {
    lines.push_back(Rule());
    AddTimetableNotes(lines, findings, route.Name(), {});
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
  AddTimetableNotes(lines, findings, route.Name(), {});
}

// --- What to fetch ---------------------------------------------------------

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
                                              const Hints& hints) {
  Lines lines{Rule()};
  AddActivityLines(lines, route, {});
  AddTimetableLines(lines, route);
  if (route.Findings.OldActivitiesChecked) {
    lines.push_back(Rule());
    AddOldActivityLines(lines, route, {});
  }
  const std::span<const RouteResult> alone(&route, 1);
  const std::vector<CarFileNeed> files = CarFileNeedsOf(alone);
  if (needs.empty() && files.empty()) return lines;
  lines.push_back(Rule());
  lines.push_back(
      Concat(u"Fichiers manquants, du plus demandé au moins demandé : ", Decimal(needs.size() + files.size())));
  for (std::size_t i = 0, j = 0; i < needs.size() || j < files.size();) {
    if (j == files.size() || (i < needs.size() && NeededBefore(needs[i], files[j]))) {
      const Need& need = needs[i++];
      lines.push_back(Concat(u"  ", ItemLine(need.Item, route.Name())));
      AddRouteNeedLines(lines, need.Routes.front());
      AddCandidateLines(lines, hints.For(need, alone), route.Name());
    } else {
      const CarFileNeed& file = files[j++];
      lines.push_back(Concat(u"  ", CarFileLine(file)));
      AddRouteNeedLines(lines, file.Routes.front());
      AddFileCandidateLines(lines, hints.For(file, alone));
    }
  }
  return lines;
}

std::vector<std::u16string> InstallationSummaryLines(const std::vector<RouteResult>& routes,
                                                     const std::vector<Need>& needs, const Hints& hints) {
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
  // Each route that has something to say, with what it has.
  for (const RouteResult& route : routes) {
    Lines notes;
    if (!route.Outcome.Activities.AllWhole()) AddActivityLines(notes, route, u"  ");
    if (route.Findings.TimetablesChecked) AddTimetableNotes(notes, route.Findings, route.Name(), u"  ");
    if (!route.Findings.OldActivities.empty()) AddOldActivityLines(notes, route, u"  ");
    if (notes.empty()) continue;
    lines.push_back(std::u16string(route.Name()));
    lines.insert(lines.end(), notes.begin(), notes.end());
  }

  const std::vector<CarFileNeed> files = CarFileNeedsOf(routes);
  if (needs.empty() && files.empty()) return lines;
  lines.push_back(Rule());
  lines.push_back(Concat(u"Fichiers manquants de toute l'installation, du plus demandé au moins demandé : ",
                         Decimal(needs.size() + files.size())));
  for (std::size_t i = 0, j = 0; i < needs.size() || j < files.size();) {
    if (j == files.size() || (i < needs.size() && NeededBefore(needs[i], files[j]))) {
      const Need& need = needs[i++];
      const RouteResult& route = routes[need.Route];
      lines.push_back(Concat(u"  ", ItemLine(need.Item, route.Name())));
      lines.push_back(Concat(u"      ", WhoNeeds(need, routes)));
      AddCandidateLines(lines, hints.For(need, routes), route.Name());
    } else {
      const CarFileNeed& file = files[j++];
      lines.push_back(Concat(u"  ", CarFileLine(file)));
      lines.push_back(Concat(u"      ", WhoNeeds(file, routes)));
      AddFileCandidateLines(lines, hints.For(file, routes));
    }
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
