// The summary of a run's timetables, from what the engine found.
#include "cli/TimetableSummary.h"

#include <algorithm>

#include "engine/activities/CheckSupport.h"

namespace norwelt::cli {
namespace {

// Turns the timetable findings of a run into French text lines and into JSON. The text goes
// through AddTimetableLines, which writes a count and then calls AddTimetableNotes, and that one
// can also be called alone with an indent. Both judge pool files with PoolFileFine and groups with
// Playable(), so the count and the notes agree on what is fine. The text leaves out what has
// nothing to say, while the JSON lists every timetable, train, group and pool file in the
// findings. None of these functions changes the findings; they only append to the lines or the
// document handed in.
constexpr std::u16string_view BadSeparator =
    u"  Open Rails ne peut pas le lire : son premier caractère n'est ni ; ni , ni une tabulation";

// Decides whether AddTrainLines is called for a train at all. A playable train still gets its
// lines when it names unknown trains or pools, has dropped consists or has a MenuStart text. A new
// kind of line in AddTrainLines that can concern a playable train must be tested here too, or it
// is not shown.
bool HasNotes(const TrainFindings& train) {
  return !train.Playable() || !train.UnknownTrains.empty() || !train.UnknownPools.empty() ||
         !train.DroppedConsists.empty() || !train.MenuStart.empty();
}

// One train with notes is enough to bring in its timetable, because the train's lines need the
// timetable's heading above them.
bool HasNotes(const TimetableFindings& timetable) {
  return !timetable.Runnable() || !timetable.Warnings.empty() ||
         std::any_of(timetable.Trains.begin(), timetable.Trains.end(), [](const TrainFindings& t) { return HasNotes(t); });
}

// Used both for the count and for skipping files in the notes, so the sentence that everything is
// playable cannot stand above a note about a pool file.
bool PoolFileFine(const PoolFileFindings& file) { return file.Readable && !file.BadSeparator && file.Fault.empty(); }

constexpr std::u16string_view CannotRun = u"  Open Rails ne peut pas le lancer : ";

void AddTrainLines(std::vector<std::u16string>& lines, const TrainFindings& train, std::u16string_view route) {
  std::u16string heading = Concat(u"  ", train.Name);
  if (train.Static) heading += u" (statique)";
  // Playable() is asked first, so "non vérifié" appears only for a train that is not playable and
  // whose Unverified is set.
  heading += train.Playable() ? u" : jouable" : train.Unverified() ? u" : non vérifié" : u" : non jouable";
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
  // DroppedConsists is one text and not a list, so it gives at most one line.
  if (!train.DroppedConsists.empty()) {
    lines.push_back(Concat(u"    ", KindLine(u"rame", Concat(train.DroppedConsists, u" (ignoré par Open Rails)"))));
  }
  if (!train.MenuStart.empty()) lines.push_back(Concat(u"    le menu d'Open Rails ne peut pas le lancer : ", train.MenuStart));
}

// The value starts as an array, so an empty list is written as [] and not as null. Items does the
// same.
Json Texts(const std::vector<std::u16string>& texts) {
  Json list = Json::array();
  for (const std::u16string& text : texts) list.push_back(Utf8(text));
  return list;
}

Json Items(const std::vector<MissingItem>& items, std::u16string_view route) {
  Json list = Json::array();
  for (const MissingItem& item : items) list.push_back(ItemJson(item, route));
  return list;
}

}  // namespace

void AddTimetableLines(std::vector<std::u16string>& lines, const RunFindings& findings, std::u16string_view route) {
  // This test has to come before the one for empty findings: a folder that could not be listed may
  // leave all three lists empty, and the early return would then lose the notice. No count is
  // given here, since zero of zero would read as if all were playable.
  if (findings.TimetablesUnlisted) {
    lines.push_back(Separator(u'='));
    AddTimetableNotes(lines, findings, route, {});
    return;
  }
  // Without timetables, groups or pool files not even the separator is written.
  if (findings.Timetables.empty() && findings.TimetableGroups.empty() && findings.PoolFiles.empty()) return;
  std::size_t trains = 0, unplayableTrains = 0;
  for (const TimetableFindings& timetable : findings.Timetables) {
    trains += timetable.Trains.size();
    unplayableTrains += static_cast<std::size_t>(std::count_if(
        timetable.Trains.begin(), timetable.Trains.end(), [](const TrainFindings& t) { return !t.Playable(); }));
  }
  const auto unplayable = static_cast<std::size_t>(std::count_if(
      findings.Timetables.begin(), findings.Timetables.end(), [](const TimetableFindings& t) { return !t.Playable(); }));
  // all_of is true for an empty list, so a run without groups or pool files is not held back from
  // the good sentence.
  const bool groupsFine = std::all_of(findings.TimetableGroups.begin(), findings.TimetableGroups.end(),
                                      [](const TimetableGroupFindings& g) { return g.Playable(); });
  const bool poolsFine = std::all_of(findings.PoolFiles.begin(), findings.PoolFiles.end(), PoolFileFine);

  lines.push_back(Separator(u'='));
  const std::u16string ofTrains = Concat(Decimal(unplayableTrains), Concat(u" sur ", Decimal(trains)));
  // A faulty group or pool file is enough for the other branch, even when each timetable is
  // playable. With 5 playable timetables and one unreadable pool file, the line begins "Horaires
  // non jouables : 0 sur 5", and the notes below name the file.
  if (unplayable == 0 && groupsFine && poolsFine) {
    lines.push_back(Concat(u"Tous les trains des horaires sont jouables : ", Concat(Decimal(trains), Concat(u" sur ", Decimal(trains)))));
  } else {
    std::u16string line = Concat(u"Horaires non jouables : ", Concat(Decimal(unplayable), Concat(u" sur ", Decimal(findings.Timetables.size()))));
    line += Concat(u" ; trains non jouables : ", ofTrains);
    lines.push_back(line);
  }

  AddTimetableNotes(lines, findings, route, {});
}

void AddTimetableNotes(std::vector<std::u16string>& lines, const RunFindings& findings, std::u16string_view route,
                       std::u16string_view indent) {
  // Remembers where this call's lines begin, so that the loop at the end indents these and leaves
  // the caller's alone. With 12 lines already present, indenting starts at index 12.
  const std::size_t first = lines.size();
  if (findings.TimetablesUnlisted) lines.emplace_back(u"Le dossier des horaires ACTIVITIES/OpenRails ne peut pas être lu");
  for (const TimetableFindings& timetable : findings.Timetables) {
    if (!HasNotes(timetable)) continue;
    std::u16string heading = timetable.File;
    if (!timetable.Description.empty()) heading += Concat(u" : ", timetable.Description);
    lines.push_back(heading);
    if (!timetable.Readable) lines.push_back(u"  le fichier de l'horaire ne peut pas être lu");
    // emplace_back is needed because a string does not convert implicitly from a string view;
    // push_back would not compile.
    if (timetable.BadSeparator) lines.emplace_back(BadSeparator);
    for (const std::u16string& row : timetable.MissingRows) {
      lines.push_back(Concat(u"  Open Rails ne peut pas le lancer : il n'a pas de ligne ", row));
    }
    for (const std::u16string& reason : timetable.CannotRun) lines.push_back(Concat(CannotRun, reason));
    for (const std::u16string& warning : timetable.Warnings) lines.push_back(Concat(u"  ", warning));
    for (const TrainFindings& train : timetable.Trains) {
      // A timetable shown for one train's sake does not list its other trains unless they have
      // notes themselves.
      if (HasNotes(train)) AddTrainLines(lines, train, route);
    }
  }
  for (const TimetableGroupFindings& group : findings.TimetableGroups) {
    if (group.Playable()) continue;
    lines.push_back(group.File);
    if (!group.Readable) lines.push_back(u"  le fichier du groupe ne peut pas être lu");
    for (const std::u16string& file : group.MissingFiles) {
      lines.push_back(Concat(u"  ", KindLine(u"horaire", Concat(file, u" (n'existe pas)"))));
    }
    for (const std::u16string& reason : group.CannotRun) lines.push_back(Concat(CannotRun, reason));
  }
  for (const PoolFileFindings& file : findings.PoolFiles) {
    if (PoolFileFine(file)) continue;
    lines.push_back(file.File);
    // Fault comes first and hides the other two states, so each pool file gets a single line below
    // its name.
    if (!file.Fault.empty()) {
      lines.push_back(Concat(u"  Open Rails ne peut lancer aucun horaire du dossier : ", file.Fault));
    } else {
      // Here Fault is empty and PoolFileFine was false, so the file is either unreadable or has a
      // bad separator. Readable alone therefore picks the right text.
      lines.emplace_back(file.Readable ? BadSeparator : u"  le fichier des bassins ne peut pas être lu");
    }
  }
  // Indenting last lets AddTrainLines and the code above write their own two or four spaces
  // without knowing the caller's indent.
  for (std::size_t i = first; i < lines.size(); ++i) lines[i].insert(0, indent);
}

Json TrainsJson(const std::vector<TrainRef>& trains) {
  Json list = Json::array();
  for (const TrainRef& train : trains) list.push_back({{"timetable", Utf8(train.Timetable)}, {"train", Utf8(train.Train)}});
  return list;
}

// Builds each array in full before storing it in the document. The arrays are stored even when
// empty, whereas timetablesUnlisted is present only when true, so a reader must take its absence
// as false.
void AddTimetablesJson(Json& document, const RunFindings& findings, std::u16string_view route) {
  Json timetables = Json::array();
  for (const TimetableFindings& t : findings.Timetables) {
    Json trains = Json::array();
    for (const TrainFindings& train : t.Trains) {
      // "playable" and "verified" are separate: the second only says that no item was unreadable.
      // An empty MenuStart becomes null, while an empty DroppedConsists stays an empty string.
      trains.push_back({{"name", Utf8(train.Name)},
                        {"static", train.Static},
                        {"playable", train.Playable()},
                        {"verified", train.Unreadable.empty()},
                        {"noPath", train.NoPath},
                        {"noConsist", train.NoConsist},
                        {"missing", Items(train.Missing, route)},
                        {"unreadable", Items(train.Unreadable, route)},
                        {"unknownTrains", Texts(train.UnknownTrains)},
                        {"unknownPools", Texts(train.UnknownPools)},
                        {"unknownStartPool", train.UnknownStartPool},
                        {"startUnreadable", train.StartUnreadable},
                        {"droppedConsists", Utf8(train.DroppedConsists)},
                        {"menuStart", train.MenuStart.empty() ? Json() : Json(Utf8(train.MenuStart))}});
    }
    timetables.push_back({{"file", Utf8(t.File)},
                          {"description", Utf8(t.Description)},
                          {"playable", t.Playable()},
                          {"readable", t.Readable},
                          {"badSeparator", t.BadSeparator},
                          {"missingRows", Texts(t.MissingRows)},
                          {"cannotRun", Texts(t.CannotRun)},
                          {"warnings", Texts(t.Warnings)},
                          {"trains", trains}});
  }
  Json groups = Json::array();
  for (const TimetableGroupFindings& g : findings.TimetableGroups) {
    groups.push_back({{"file", Utf8(g.File)},
                      {"playable", g.Playable()},
                      {"readable", g.Readable},
                      {"missingFiles", Texts(g.MissingFiles)},
                      {"cannotRun", Texts(g.CannotRun)}});
  }
  Json poolFiles = Json::array();
  for (const PoolFileFindings& f : findings.PoolFiles) {
    Json pools = Json::array();
    // What the single pools lack or have invalid is given only here; the text notes speak of the
    // pool file as a whole.
    for (const PoolFindings& pool : f.Pools) {
      pools.push_back({{"name", Utf8(pool.Name)},
                       {"missing", Items(pool.Missing, route)},
                       {"invalid", pool.Invalid.empty() ? Json() : Json(Utf8(pool.Invalid))}});
    }
    poolFiles.push_back({{"file", Utf8(f.File)},
                         {"readable", f.Readable},
                         {"badSeparator", f.BadSeparator},
                         {"fault", f.Fault.empty() ? Json() : Json(Utf8(f.Fault))},
                         {"pools", pools}});
  }
  const TimetableTally& counts = findings.TimetableCounts;
  // Only when ACTIVITIES\OpenRails is there but could not be listed.
  if (findings.TimetablesUnlisted) document["timetablesUnlisted"] = true;
  document["timetables"] = timetables;
  document["timetableGroups"] = groups;
  document["poolFiles"] = poolFiles;
  // The counts come from the engine's tally and are not recounted from the arrays above.
  // Locomotives is written under the key "engines".
  document["timetableCounts"] = {{"timetables", counts.Timetables}, {"trains", counts.Trains},
                                 {"paths", counts.Paths},           {"consists", counts.Consists},
                                 {"engines", counts.Locomotives},   {"wagons", counts.Wagons}};
}

}  // namespace norwelt::cli
