// The summary of a run's timetables, from what the engine found.
#include "cli/TimetableSummary.h"

#include <algorithm>

#include "engine/files/TextPieces.h"

namespace norwelt::cli {
namespace {

constexpr std::u16string_view BadSeparator =
    u"  Open Rails ne peut pas le lire : son premier caractère n'est ni ; ni , ni une tabulation";

bool HasNotes(const TrainFindings& train) {
  return !train.Playable() || !train.UnknownTrains.empty() || !train.DroppedConsists.empty();
}

bool HasNotes(const TimetableFindings& timetable) {
  return !timetable.Runnable() ||
         std::any_of(timetable.Trains.begin(), timetable.Trains.end(), [](const TrainFindings& t) { return HasNotes(t); });
}

bool PoolFileFine(const PoolFileFindings& file) { return file.Readable && !file.BadSeparator; }

void AddTrainLines(std::vector<std::u16string>& lines, const TrainFindings& train, std::u16string_view route) {
  std::u16string heading = Concat(u"  ", train.Name);
  if (train.Static) heading += u" (statique)";
  heading += train.Playable() ? u" : jouable" : train.Unverified() ? u" : non vérifié" : u" : non jouable";
  lines.push_back(heading);
  if (train.NoPath) lines.push_back(u"    pas de chemin");
  if (train.NoConsist) lines.push_back(u"    pas de rame");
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
}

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
  if (findings.Timetables.empty() && findings.TimetableGroups.empty() && findings.PoolFiles.empty()) return;
  std::size_t trains = 0, unplayableTrains = 0;
  for (const TimetableFindings& timetable : findings.Timetables) {
    trains += timetable.Trains.size();
    unplayableTrains += static_cast<std::size_t>(std::count_if(
        timetable.Trains.begin(), timetable.Trains.end(), [](const TrainFindings& t) { return !t.Playable(); }));
  }
  const auto unplayable = static_cast<std::size_t>(std::count_if(
      findings.Timetables.begin(), findings.Timetables.end(), [](const TimetableFindings& t) { return !t.Playable(); }));
  const bool groupsFine = std::all_of(findings.TimetableGroups.begin(), findings.TimetableGroups.end(),
                                      [](const TimetableGroupFindings& g) { return g.Playable(); });
  const bool poolsFine = std::all_of(findings.PoolFiles.begin(), findings.PoolFiles.end(), PoolFileFine);

  lines.push_back(SummaryRule());
  const std::u16string ofTrains = Concat(Decimal(unplayableTrains), Concat(u" sur ", Decimal(trains)));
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
  const std::size_t first = lines.size();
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
    for (const TrainFindings& train : timetable.Trains) {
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
  }
  for (const PoolFileFindings& file : findings.PoolFiles) {
    if (PoolFileFine(file)) continue;
    lines.push_back(file.File);
    lines.emplace_back(file.Readable ? BadSeparator : u"  le fichier des bassins ne peut pas être lu");
  }
  for (std::size_t i = first; i < lines.size(); ++i) lines[i].insert(0, indent);
}

Json TrainsJson(const std::vector<TrainRef>& trains) {
  Json list = Json::array();
  for (const TrainRef& train : trains) list.push_back({{"timetable", Utf8(train.Timetable)}, {"train", Utf8(train.Train)}});
  return list;
}

void AddTimetablesJson(Json& document, const RunFindings& findings, std::u16string_view route) {
  Json timetables = Json::array();
  for (const TimetableFindings& t : findings.Timetables) {
    Json trains = Json::array();
    for (const TrainFindings& train : t.Trains) {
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
                        {"droppedConsists", Utf8(train.DroppedConsists)}});
    }
    timetables.push_back({{"file", Utf8(t.File)},
                          {"description", Utf8(t.Description)},
                          {"playable", t.Playable()},
                          {"readable", t.Readable},
                          {"badSeparator", t.BadSeparator},
                          {"missingRows", Texts(t.MissingRows)},
                          {"trains", trains}});
  }
  Json groups = Json::array();
  for (const TimetableGroupFindings& g : findings.TimetableGroups) {
    groups.push_back({{"file", Utf8(g.File)},
                      {"playable", g.Playable()},
                      {"readable", g.Readable},
                      {"missingFiles", Texts(g.MissingFiles)}});
  }
  Json poolFiles = Json::array();
  for (const PoolFileFindings& f : findings.PoolFiles) {
    Json pools = Json::array();
    for (const PoolFindings& pool : f.Pools) pools.push_back({{"name", Utf8(pool.Name)}, {"missing", Items(pool.Missing, route)}});
    poolFiles.push_back({{"file", Utf8(f.File)}, {"readable", f.Readable}, {"badSeparator", f.BadSeparator}, {"pools", pools}});
  }
  const TimetableTally& counts = findings.TimetableCounts;
  document["timetables"] = timetables;
  document["timetableGroups"] = groups;
  document["poolFiles"] = poolFiles;
  document["timetableCounts"] = {{"timetables", counts.Timetables}, {"trains", counts.Trains},
                                 {"paths", counts.Paths},           {"consists", counts.Consists},
                                 {"engines", counts.Locomotives},   {"wagons", counts.Wagons}};
}

}  // namespace norwelt::cli
