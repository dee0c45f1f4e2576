// The page, from the outcomes, the packs and the candidates; every text
// read from the files goes through AppendHtml.
#include "cli/Page.h"

#include <algorithm>

#include "cli/Html.h"
#include "cli/ItemWords.h"
#include "cli/NaturalOrder.h"
#include "cli/Summary.h"
#include "engine/files/TextPieces.h"

namespace norwelt::cli {
namespace {

// Writes the page front to back into one string: the routes' table, the packs, the cars' files,
// then a section for each route. The methods append to out_, so the order of calls is the order of
// the markup, and each element opened must be closed before its parent. Text and Code take what
// comes from findings or translations and escape it; tags, class names and numbers are appended as
// they are. The writer holds references to its inputs, which must outlive it.
class PageWriter {
 public:
  PageWriter(std::span<const RouteResult> routes, const std::vector<Need>& needs, const PackList& packs,
             const Hints& hints, const PageFacts& facts, const Words& words)
      : routes_(routes), needs_(needs), packs_(packs), hints_(hints), facts_(facts), words_(words) {}

  std::string Page() {
    // TrN takes the count twice: the first chooses the singular or plural form, the second fills
    // {0}. The front route is read only when there is exactly one.
    const std::u16string title =
        routes_.size() == 1 ? words_.Tr("Norwelt: the route {0}", routes_.front().Name())
                            : words_.TrN("Norwelt: {0} route", "Norwelt: {0} routes", routes_.size(), routes_.size());
    AppendPageStart(out_, {facts_.Language, title, words_.Tr("Filter"),
                           words_.Tr("a route, an activity, a train or a file"), words_.Tr("Unfold all"),
                           words_.Tr("Fold all")});
    out_ += "<p class=\"meta\">";
    Text(words_.Tr("Checked on {0} by {1}; the report is {2}.", facts_.Date, facts_.Program, facts_.Report));
    out_ += "</p>\n";
    Routes();
    Packs();
    CarFiles();
    // Passes the place and not the route, because the section's id is made from it and the links
    // of the routes' table must match it.
    for (std::size_t r = 0; r < routes_.size(); ++r) Route(r);
    AppendPageEnd(out_);
    // out_ is a member and would be copied without the move. The writer is left without its text,
    // so Page is called once.
    return std::move(out_);
  }

 private:
  void Text(std::u16string_view text) { AppendHtml(out_, text); }
  void Code(std::u16string_view text) {
    out_ += "<code>";
    AppendHtml(out_, text);
    out_ += "</code>";
  }
  // Plain digits without grouping, as ids and data-value need them.
  void Number(std::size_t n) { out_ += std::to_string(n); }

  // A cell of a table, with its column's header, which a phone shows before it.
  void OpenCell(std::u16string_view label, bool number) {
    // Leaves the tag open after the label, so that the caller can add data-value. The caller must
    // write the closing ">" and later "</td>".
    out_ += number ? "<td class=\"number\" data-label=\"" : "<td data-label=\"";
    // TRANSLATORS: a table's header before its cell's value, where a phone shows them one below the other.
    Text(words_.Tr("{0}:", label));
    out_ += "\"";
  }

  // A count in a table, right-aligned; a number sorts by its value.
  void NumberCell(std::u16string_view label, std::size_t n, const char* outcome = nullptr) {
    // The count is written twice: in data-value as the bare number to sort by, then as the text
    // shown.
    OpenCell(label, true);
    out_ += " data-value=\"";
    Number(n);
    out_ += "\">";
    // A zero gets no outcome class, so a route with 0 unplayable activities is not marked as if it
    // had some.
    if (outcome != nullptr && n > 0) {
      out_ += "<span class=\"";
      out_ += outcome;
      out_ += "\">";
      Number(n);
      out_ += "</span>";
    } else {
      Number(n);
    }
    out_ += "</td>";
  }

  // `number` should be the same as the flag that the column's cells pass to OpenCell, so that
  // header and cells carry the same class.
  void Header(std::u16string_view text, bool number = false) {
    out_ += number ? "<th scope=\"col\" class=\"number\">" : "<th scope=\"col\">";
    Text(text);
    out_ += "</th>";
  }

  // --- Outcomes --------------------------------------------------------

  static const char* OutcomeClass(Outcome outcome) {
    // These names are fixed and not translated. They also stand as literals elsewhere in this
    // class, such as "outcome unplayable" for a route not checked, so a change of name must be
    // made in both places. Unplayable leaves the switch for the last return, which gives the
    // function a value on every path without a default that would hide a new outcome from compiler
    // warnings.
    switch (outcome) {
      case Outcome::Playable:
        return "playable";
      case Outcome::Unplayable:
        break;
      case Outcome::Unverified:
        return "unverified";
      case Outcome::Degraded:
        return "degraded";
    }
    return "unplayable";
  }

  std::u16string OutcomeWord(Outcome outcome) const {
    // Has the same cases as OutcomeClass; a new outcome needs a word here and a class there, since
    // OutcomeBadge shows both.
    switch (outcome) {
      case Outcome::Playable:
        return words_.TrC("outcome", "playable");
      case Outcome::Unplayable:
        break;
      case Outcome::Unverified:
        return words_.TrC("outcome", "not verified");
      case Outcome::Degraded:
        return words_.TrC("outcome", "playable, degraded");
    }
    return words_.TrC("outcome", "unplayable");
  }

  // The outcome as a word and a sign, so that colour is never alone.
  void OutcomeBadge(Outcome outcome) {
    out_ += "<span class=\"outcome ";
    out_ += OutcomeClass(outcome);
    out_ += "\">";
    Text(OutcomeWord(outcome));
    out_ += "</span>";
  }

  // --- Items -----------------------------------------------------------

  // "engine TRAINS/TRAINSET/x/y.eng (folder missing), in consists a.con, b.con and a loose consist".
  void Item(const MissingItem& item, std::u16string_view route, bool unreadable) {
    out_ += "<span class=\"kind\">";
    Text(KindWord(item.Kind, words_));
    out_ += "</span> ";
    // The route's name is passed because ItemPath builds the path from the item and the route
    // together.
    Code(ItemPath(item, route, u'/'));
    if (item.FolderMissing) {
      out_ += " ";
      Text(words_.Tr("(its folder is missing)"));
    }
    // A MissingItem also describes a file that is there but cannot be read. The item itself does
    // not say which, so the caller tells it from the list it came from.
    if (unreadable) {
      out_ += " ";
      Text(words_.Tr("(cannot be read)"));
    }
    if (!item.Consists.empty()) {
      out_ += ", ";
      // The number of consists chooses the wording and is not shown. The names follow, a space
      // before the first and a comma before the others: "in the consists a.con, b.con".
      Text(words_.TrN("in the consist", "in the consists", item.Consists.size()));
      for (std::size_t c = 0; c < item.Consists.size(); ++c) {
        out_ += c == 0 ? " " : ", ";
        Code(item.Consists[c]);
      }
    }
    // Independent of the named consists: an item found in both gets both parts, one after the
    // other.
    if (item.InLooseConsist) {
      out_ += ", ";
      Text(words_.Tr("in a loose consist of the activity"));
    }
  }

  void Candidates(const std::vector<Suggestion>& candidates, std::u16string_view route) {
    // No empty list is written. The order of the candidates is kept as given, since the page says
    // that the surest comes first.
    if (candidates.empty()) return;
    out_ += "<ul class=\"candidates\">";
    for (const Suggestion& s : candidates) {
      out_ += "<li>";
      Text(StrengthWord(s.Strength, words_));
      out_ += " ";
      Code(SuggestionPath(s, route, u'/'));
      out_ += " (";
      Text(ReasonText(s.Reason, words_));
      out_ += ")</li>";
    }
    out_ += "</ul>";
  }

  // --- The routes ------------------------------------------------------

  void Routes() {
    out_ += "<section aria-labelledby=\"routes\">\n<h2 id=\"routes\">";
    Text(words_.Tr("Routes"));
    out_ += "</h2>\n<div class=\"table\"><table class=\"sortable routes\">\n<caption>";
    Text(words_.Tr("How many activities and timetable trains of each route can be played"));
    out_ += "</caption>\n<thead><tr>";
    // Four labels for the activities, then four for the trains. Each serves as column header and
    // as its cells' label, so their order must be that of the NumberCell calls below.
    const std::u16string labels[] = {
        words_.TrC("table header", "Activities"), words_.TrC("table header", "playable"),
        words_.TrC("table header", "unplayable"), words_.TrC("table header", "not verified"),
        words_.TrC("table header", "Timetable trains"), words_.TrC("table header", "playable"),
        words_.TrC("table header", "unplayable"), words_.TrC("table header", "not verified")};
    Header(words_.TrC("table header", "Route"));
    for (const std::u16string& label : labels) Header(label, true);
    out_ += "</tr></thead>\n<tbody>\n";
    for (std::size_t r = 0; r < routes_.size(); ++r) {
      const RouteResult& route = routes_[r];
      out_ += "<tr data-name=\"";
      Text(route.Name());
      // Counts from 1, as the section ids that Route writes: the first route is "route-1" in both.
      out_ += "\"><th scope=\"row\"><a href=\"#route-";
      Number(r + 1);
      out_ += "\">";
      Text(route.Name());
      out_ += "</a></th>";
      if (!route.Checked()) {
        // One cell in place of the eight counts. The colspan must follow the number of labels when
        // a column is added.
        out_ += "<td colspan=\"8\"><span class=\"outcome unplayable\">";
        Text(words_.Tr("not checked: {0}", route.Failure));
        out_ += "</span></td></tr>\n";
        continue;
      }
      // Runs on across both groups: the activities take labels 0 to 3, the trains 4 to 7.
      std::size_t label = 0;
      for (const OutcomeCounts* counts : {&route.Outcome.Activities, &route.Outcome.Trains}) {
        // The total comes first, then its split. With 7 playable, 2 degraded, 3 unplayable and 1
        // not verified, the cells read 13, 9, 3 and 1, provided that Total counts all four
        // outcomes.
        NumberCell(labels[label++], counts->Total());
        // The degraded among the playable: each says so below.
        NumberCell(labels[label++], counts->Playable + counts->Degraded, "playable");
        NumberCell(labels[label++], counts->Unplayable, "unplayable");
        NumberCell(labels[label++], counts->Unverified, "unverified");
      }
      out_ += "</tr>\n";
    }
    // The folders' full paths are kept out of the table and folded, one for each route, checked or
    // not.
    out_ += "</tbody>\n</table></div>\n<details class=\"folders\"><summary>";
    Text(words_.TrN("The folder checked", "The {0} folders checked", routes_.size(), routes_.size()));
    out_ += "</summary>\n<ul>";
    for (const RouteResult& route : routes_) {
      out_ += "<li>";
      Code(route.Layout.RouteFolder);
      out_ += "</li>";
    }
    out_ += "</ul>\n</details>\n</section>\n";
  }

  // --- The packs -------------------------------------------------------

  std::u16string UnitName(const NeedingUnit& unit) const {
    // An activity goes by its file, a train by its name with its timetable's file. With several
    // routes the route comes first: train "T12" of file "a" on route "Fret" gives "Fret: T12 (a)"
    // in English; with one route, "T12 (a)".
    std::u16string name = unit.Train ? words_.Tr("{0} ({1})", unit.Name, unit.File) : unit.File;
    if (routes_.size() > 1) name = words_.Tr("{0}: {1}", routes_[unit.Route].Name(), name);
    return name;
  }

  // How many, and who, folded: the routes in the order checked, each one's
  // activities then its trains in natural order.
  void UnitsCell(std::u16string_view label, const std::vector<std::size_t>& refs) {
    OpenCell(label, true);
    out_ += " data-value=\"";
    // The whole number of units, by which the column sorts, while the summary shown splits it into
    // activities and trains.
    Number(refs.size());
    out_ += "\">";
    // Nothing to unfold, so a bare 0 and no details element.
    if (refs.empty()) {
      out_ += "0</td>";
      return;
    }
    std::vector<const NeedingUnit*> units;
    units.reserve(refs.size());
    // Pointers into the shared list of units: sorting them changes neither that list nor the
    // pack's own order of references.
    for (const std::size_t ref : refs) units.push_back(&packs_.Units[ref]);
    std::sort(units.begin(), units.end(), [](const NeedingUnit* a, const NeedingUnit* b) {
      if (a->Route != b->Route) return a->Route < b->Route;
      // Reached when one is a train and the other is not; true when b is the train, which puts the
      // activities first.
      if (a->Train != b->Train) return b->Train;
      // Trains go by name, then by timetable file. Activities have no name and go straight to the
      // file.
      if (a->Train && a->Name != b->Name) return NaturalLess(a->Name, b->Name);
      return NaturalLess(a->File, b->File);
    });
    std::size_t activities = 0;
    // Trains are what remains: 5 units with 2 activities leave 3 trains. A group of zero is left
    // out of the summary below.
    for (const NeedingUnit* unit : units) activities += unit->Train ? 0 : 1;
    std::vector<std::u16string> counts;
    if (activities > 0) counts.push_back(words_.TrN("{0} activity", "{0} activities", activities, activities));
    if (units.size() > activities) {
      counts.push_back(words_.TrN("{0} train", "{0} trains", units.size() - activities, units.size() - activities));
    }
    out_ += "<details><summary>";
    for (std::size_t c = 0; c < counts.size(); ++c) {
      if (c > 0) Text(words_.TrC("between the names of a list", ", "));
      Text(counts[c]);
    }
    out_ += "</summary><ul class=\"names\">";
    for (const NeedingUnit* unit : units) {
      out_ += "<li>";
      Text(UnitName(*unit));
      out_ += "</li>";
    }
    out_ += "</ul></details></td>";
  }

  std::u16string PackKindWord(const Pack& pack) const {
    switch (pack.Kind) {
      case PackKind::RollingStockFolder:
        // FolderMissing looks the pack's items up in needs_, which must be the list that the packs
        // were made from.
        return FolderMissing(pack, needs_) ? words_.Tr("rolling-stock folder, missing")
                                           : words_.Tr("rolling-stock folder, incomplete");
      case PackKind::Consist:
        return words_.TrC("kind of file", "consist");
      case PackKind::RouteFiles:
        break;
    }
    return words_.Tr("the route's own paths and services");
  }

  void Packs() {
    out_ += "<section aria-labelledby=\"packs\">\n<h2 id=\"packs\">";
    Text(words_.Tr("To download, by pack"));
    out_ += "</h2>\n";
    // The heading stays so that the reader sees that nothing is missing. This early return must
    // close the section itself.
    if (packs_.Packs.empty()) {
      out_ += "<p>";
      Text(words_.Tr("Nothing is missing."));
      out_ += "</p>\n</section>\n";
      return;
    }
    out_ += "<p>";
    Text(words_.Tr("Those that bring back most first: a pack brings back the activities and trains that need "
                   "nothing else. Each missing file comes with the files of the installation that may be it, the "
                   "surest first."));
    out_ += "</p>\n<div class=\"table\"><table class=\"sortable packs\">\n<caption>";
    Text(words_.TrN("{0} pack to download", "{0} packs to download", packs_.Packs.size(), packs_.Packs.size()));
    out_ += "</caption>\n<thead><tr>";
    // Kept in variables because each is used both as a header and as the label of its column's
    // cells.
    const std::u16string bringsBack = words_.TrC("table header", "Brings back");
    const std::u16string neededBy = words_.TrC("table header", "Needed by");
    const std::u16string files = words_.TrC("table header", "Missing files, and where each may already be");
    Header(words_.TrC("table header", "Pack"));
    Header(bringsBack, true);
    Header(neededBy, true);
    Header(files);
    out_ += "</tr></thead>\n<tbody>\n";
    for (const Pack& pack : packs_.Packs) {
      // front() is valid because PacksOf makes a pack when it meets its first item, and so no pack
      // is without one.
      const Need& first = needs_[pack.Needs.front()];
      const std::u16string_view route = routes_[first.Route].Name();
      // Built from the first item by the same rule as PackName in PacksOfNeeds. A change to how a
      // kind of pack is named must be made in both places.
      const std::u16string name = pack.Kind == PackKind::RouteFiles ? std::u16string(route)
                                  : pack.Kind == PackKind::Consist  ? ItemPath(first.Item, route, u'/')
                                                                    : ItemFolder(first.Item, route, u'/');
      out_ += "<tr data-name=\"";
      Text(name);
      out_ += "\"><th scope=\"row\"><span class=\"kind\">";
      Text(PackKindWord(pack));
      out_ += "</span><br>";
      Code(name);
      out_ += "</th>";
      UnitsCell(bringsBack, pack.BringsBackUnits);
      UnitsCell(neededBy, pack.NeedingUnits);
      OpenCell(files, false);
      out_ += "><ul class=\"files\">";
      for (const std::size_t n : pack.Needs) {
        const Need& need = needs_[n];
        // Each item's own first route, which may differ from the pack's: two wagons of one folder
        // can be needed first by two routes.
        const std::u16string_view itemRoute = routes_[need.Route].Name();
        out_ += "<li>";
        // False because needs are gathered from the lists of missing items, not from those of
        // unreadable ones.
        Item(need.Item, itemRoute, false);
        Candidates(hints_.For(need, routes_), itemRoute);
        out_ += "</li>";
      }
      out_ += "</ul></td></tr>\n";
    }
    out_ += "</tbody>\n</table></div>\n</section>\n";
  }

  // --- The cars' files ------------------------------------------------

  std::u16string StockKindWord(StockFileKind kind) const {
    // Descriptor leaves the switch for the last return, as Unplayable does in OutcomeClass.
    switch (kind) {
      case StockFileKind::Include:
        return words_.TrC("kind of a car's file", "included file");
      case StockFileKind::Override:
        return words_.TrC("kind of a car's file", "Open Rails' own file");
      case StockFileKind::Shape:
        return words_.TrC("kind of a car's file", "shape");
      case StockFileKind::FreightShape:
        return words_.TrC("kind of a car's file", "freight shape");
      case StockFileKind::InsideShape:
        return words_.TrC("kind of a car's file", "inside view");
      case StockFileKind::CouplerShape:
        return words_.TrC("kind of a car's file", "coupler shape");
      case StockFileKind::Texture:
        return words_.TrC("kind of a car's file", "texture");
      case StockFileKind::Sound:
        return words_.TrC("kind of a car's file", "sound file");
      case StockFileKind::Wave:
        return words_.TrC("kind of a car's file", "sound");
      case StockFileKind::Cab:
        return words_.TrC("kind of a car's file", "cab");
      case StockFileKind::CabTexture:
        return words_.TrC("kind of a car's file", "cab texture");
      case StockFileKind::Descriptor:
        break;
    }
    return words_.TrC("kind of a car's file", "shape descriptor");
  }

  // What the player meets when the file is missing.
  std::u16string EffectWord(Consequence what) const {
    // None and Fatal share the last text, but CarFileNeedsOf leaves out files without consequence,
    // so on this page the text stands for Fatal.
    switch (what) {
      case Consequence::None:
      case Consequence::Fatal:
        break;
      case Consequence::CarDropped:
        return words_.TrC("what the player meets", "the car is left out");
      case Consequence::Invisible:
        return words_.TrC("what the player meets", "invisible");
      case Consequence::PartNotDrawn:
        return words_.TrC("what the player meets", "a part not drawn");
      case Consequence::GreyTexture:
        return words_.TrC("what the player meets", "grey texture");
      case Consequence::Silent:
        return words_.TrC("what the player meets", "silent");
      case Consequence::NoCab:
        return words_.TrC("what the player meets", "no cab");
    }
    return words_.TrC("what the player meets", "does not start");
  }

  // The files that the cars name and that are not there: what each does
  // to the player, the cars that name it, who meets it, and where it may
  // already be.
  void CarFiles() {
    // The list is worked out here from the routes, unlike the needs and the packs, which the
    // caller hands in.
    const std::vector<CarFileNeed> files = CarFileNeedsOf(routes_);
    // Without such files the whole section is left out, heading included, where Packs says that
    // nothing is missing.
    if (files.empty()) return;
    out_ += "<section aria-labelledby=\"car-files\">\n<h2 id=\"car-files\">";
    Text(words_.Tr("The cars' missing files"));
    out_ += "</h2>\n<div class=\"table\"><table class=\"sortable car-files\">\n<caption>";
    Text(words_.TrN("{0} file that the cars name is missing", "{0} files that the cars name are missing", files.size(),
                    files.size()));
    out_ += "</caption>\n<thead><tr>";
    const std::u16string effect = words_.TrC("table header", "What the player meets");
    const std::u16string cars = words_.TrC("table header", "Cars");
    const std::u16string met = words_.TrC("table header", "Met by");
    Header(words_.TrC("table header", "File, and where it may already be"));
    Header(effect);
    Header(cars);
    Header(met, true);
    out_ += "</tr></thead>\n<tbody>\n";
    for (const CarFileNeed& file : files) {
      out_ += "<tr data-name=\"";
      Text(file.Path);
      out_ += "\"><th scope=\"row\"><span class=\"kind\">";
      Text(StockKindWord(file.Kind));
      out_ += "</span><br>";
      Code(file.Path);
      // Written here and not by Candidates, whose suggestions need a route to give their path; a
      // FileSuggestion carries its own.
      const std::vector<FileSuggestion>& candidates = hints_.For(file, routes_);
      if (!candidates.empty()) {
        out_ += "<ul class=\"candidates\">";
        for (const FileSuggestion& c : candidates) {
          out_ += "<li>";
          Text(StrengthWord(c.Strength, words_));
          out_ += " ";
          Code(c.Path);
          out_ += " (";
          Text(ReasonText(c.Reason, words_));
          out_ += ")</li>";
        }
        out_ += "</ul>";
      }
      out_ += "</th>";
      OpenCell(effect, false);
      out_ += ">";
      Text(EffectWord(file.What));
      out_ += "</td>";
      OpenCell(cars, false);
      out_ += "><ul class=\"names\">";
      // In the order in which CarFileNeedsOf met them, one entry for each car.
      for (const std::u16string& car : file.Cars) {
        out_ += "<li>";
        Code(car);
        out_ += "</li>";
      }
      out_ += "</ul></td>";
      OpenCell(met, true);
      out_ += " data-value=\"";
      // Activities and trains together, over all routes: 3 activities on one route, 1 on another
      // and 2 trains sort as 6.
      Number(file.Needs());
      out_ += "\"><details><summary>";
      std::vector<std::u16string> counts;
      // At least one of the two counts is above zero, since a file enters the list when an
      // activity or a train meets it; the summary is therefore not empty.
      if (file.ActivityCount > 0) {
        counts.push_back(words_.TrN("{0} activity", "{0} activities", file.ActivityCount, file.ActivityCount));
      }
      if (file.TrainCount > 0) counts.push_back(words_.TrN("{0} train", "{0} trains", file.TrainCount, file.TrainCount));
      for (std::size_t c = 0; c < counts.size(); ++c) {
        if (c > 0) Text(words_.TrC("between the names of a list", ", "));
        Text(counts[c]);
      }
      out_ += "</summary><ul class=\"names\">";
      for (const Need::RouteNeed& who : file.Routes) {
        const std::u16string_view route = routes_[who.Route].Name();
        for (const std::u16string& activity : who.Activities) {
          out_ += "<li>";
          // The route is named only when the page has several, as in UnitName.
          Text(routes_.size() > 1 ? words_.Tr("{0} ({1})", activity, route) : activity);
          out_ += "</li>";
        }
        for (const TrainRef& train : who.Trains) {
          out_ += "<li>";
          Text(words_.Tr("{0} ({1})", train.Train, train.Timetable));
          out_ += "</li>";
        }
      }
      out_ += "</ul></details></td></tr>\n";
    }
    out_ += "</tbody>\n</table></div>\n</section>\n";
  }

  // --- Each route ------------------------------------------------------

  // An item of the page, folded: its outcome and name, then what it has to say.
  void OpenItem(std::u16string_view name, Outcome outcome) {
    // data-name holds the whole text passed in, which callers join from two names so that either
    // can be found in it. The summary is left open: the caller writes the visible name, closes the
    // summary, opens the list and at the end closes list and details.
    out_ += "<details class=\"item\" data-name=\"";
    Text(name);
    out_ += "\"><summary>";
    OutcomeBadge(outcome);
    out_ += " ";
  }

  void Line(std::u16string_view text) {
    out_ += "<li>";
    Text(text);
    out_ += "</li>";
  }

  void ItemLine(const MissingItem& item, std::u16string_view route, bool unreadable) {
    out_ += "<li>";
    Item(item, route, unreadable);
    out_ += "</li>";
  }

  void Activities(const RouteResult& route) {
    const RunFindings& findings = route.Findings;
    out_ += "<h3>";
    Text(words_.TrN("{0} activity", "{0} activities", findings.Activities.size(), findings.Activities.size()));
    out_ += "</h3>\n";
    // The heading already shows the count of 0; this sentence takes the place of the list.
    if (findings.Activities.empty()) {
      out_ += "<p>";
      Text(words_.Tr("No activity to check."));
      out_ += "</p>\n";
      return;
    }
    std::vector<const ActivityFindings*> activities;
    // Pointers are sorted so that the findings, which are const, stay in their order. The stable
    // sort keeps files that compare equal in the order checked.
    for (const ActivityFindings& activity : findings.Activities) activities.push_back(&activity);
    std::stable_sort(activities.begin(), activities.end(),
                     [](const ActivityFindings* a, const ActivityFindings* b) { return NaturalLess(a->File, b->File); });
    for (const ActivityFindings* activity : activities) {
      // Worked out once, so that the badge and the closing line below cannot disagree.
      const Outcome outcome = OutcomeOf(*activity);
      OpenItem(Concat(Concat(activity->File, u" "), activity->Name), outcome);
      out_ += "<b>";
      Text(activity->File);
      out_ += "</b>";
      if (!activity->Name.empty()) {
        out_ += " &mdash; ";
        Text(activity->Name);
      }
      out_ += "</summary><ul>";
      // The name after a renaming: "a.act" gives "a.act.old". Both lines below use it, for a
      // renaming done and for one that failed.
      const std::u16string old = Concat(activity->File, u".old");
      if (activity->Renamed) Line(words_.Tr("renamed to {0}", old));
      // None means that no renaming failed, not that one was done, so both this line and the one
      // above may be absent.
      if (activity->NotRenamed != RenameFailure::None) {
        Line(words_.Tr("not renamed to {0}: {1}", old, RenameFailureText(activity->NotRenamed, words_)));
      }
      if (!activity->Readable) Line(words_.Tr("the activity's file cannot be read"));
      for (const MissingItem& item : activity->Missing) ItemLine(item, route.Name(), false);
      // The same kind of item as in the loop above; the flag adds that the file is there but
      // cannot be read.
      for (const MissingItem& item : activity->Unreadable) ItemLine(item, route.Name(), true);
      for (const std::u16string& line : StockLines(activity->Stock, route.Findings.Cars, true, words_)) Line(line);
      // Not written for a degraded activity, so it does not stand under a list of what its cars
      // lack.
      if (outcome == Outcome::Playable) Line(words_.Tr("Nothing is missing."));
      out_ += "</ul></details>\n";
    }
  }

  void Train(const TrainFindings& train, const TimetableFindings& timetable, std::u16string_view route,
             const RouteCars& cars) {
    // The badge is the train's own outcome; the timetable's stands in its heading, written by
    // Timetables.
    OpenItem(Concat(Concat(train.Name, u" "), timetable.File), OutcomeOf(train));
    out_ += "<b>";
    Text(train.Name);
    out_ += "</b>";
    if (train.Static) {
      out_ += " ";
      Text(words_.Tr("(static)"));
    }
    out_ += "</summary><ul>";
    // These tests are independent, so a train with several faults gets a line for each.
    if (train.NoPath) Line(words_.Tr("no path"));
    if (train.NoConsist) Line(words_.Tr("no consist"));
    if (train.StartUnreadable) Line(words_.Tr("its start time cannot be read: Open Rails leaves this train out"));
    if (train.UnknownStartPool) Line(words_.Tr("its #start takes it from a pool that does not exist"));
    for (const MissingItem& item : train.Missing) ItemLine(item, route, false);
    for (const MissingItem& item : train.Unreadable) ItemLine(item, route, true);
    for (const std::u16string& pool : train.UnknownPools) Line(words_.Tr("the pool {0} does not exist", pool));
    for (const std::u16string& other : train.UnknownTrains) Line(words_.Tr("the train {0} does not exist", other));
    if (!train.DroppedConsists.empty()) Line(words_.Tr("Open Rails ignores {0}", train.DroppedConsists));
    if (!train.MenuStart.empty()) Line(words_.Tr("the Open Rails menu cannot start it: {0}", train.MenuStart));
    for (const std::u16string& line : StockLines(train.Stock, cars, false, words_)) Line(line);
    // The outcome alone does not decide: the further tests keep this sentence from standing under
    // one of the lines above. A new line that a playable train can get needs its test here too.
    if (OutcomeOf(train) == Outcome::Playable && train.Missing.empty() && train.UnknownPools.empty() &&
        train.UnknownTrains.empty() && train.DroppedConsists.empty() && train.MenuStart.empty()) {
      Line(words_.Tr("Nothing is missing."));
    }
    out_ += "</ul></details>\n";
  }

  void Timetables(const RouteResult& route) {
    const RunFindings& findings = route.Findings;
    // Timetables that were not checked get no heading at all, so that the page does not suggest
    // that there are none. Groups and pool files are left out with them.
    if (!findings.TimetablesChecked) return;
    // No return here: what the findings do hold is still written below.
    if (findings.TimetablesUnlisted) {
      out_ += "<p><span class=\"outcome unplayable\">";
      Text(words_.Tr("The timetables' folder ACTIVITIES/OpenRails cannot be read."));
      out_ += "</span></p>\n";
    }
    for (const TimetableFindings& timetable : findings.Timetables) {
      out_ += "<h3>";
      Text(words_.Tr("Timetable {0}", timetable.File));
      if (!timetable.Description.empty()) {
        out_ += " &mdash; ";
        Text(timetable.Description);
      }
      out_ += " ";
      OutcomeBadge(OutcomeOf(timetable));
      out_ += "</h3>\n";
      // Gathered before anything is written, so that a timetable without faults gets no empty
      // list.
      std::vector<std::u16string> faults;
      if (!timetable.Readable) faults.push_back(words_.Tr("the timetable's file cannot be read"));
      if (timetable.BadSeparator) {
        faults.push_back(words_.Tr("Open Rails cannot read it: its first character is neither ; nor , nor a tab"));
      }
      for (const std::u16string& row : timetable.MissingRows) {
        faults.push_back(words_.Tr("Open Rails cannot run it: it has no {0} row", row));
      }
      for (const std::u16string& reason : timetable.CannotRun) {
        faults.push_back(words_.Tr("Open Rails cannot run it: {0}", reason));
      }
      // Warnings are finished texts: they are shown as they stand, after the faults.
      faults.insert(faults.end(), timetable.Warnings.begin(), timetable.Warnings.end());
      if (!faults.empty()) {
        out_ += "<ul class=\"faults\">";
        for (const std::u16string& fault : faults) Line(fault);
        out_ += "</ul>\n";
      }
      // Sorted by pointer as the activities are: "Train 2" comes before "Train 10", and trains of
      // one name keep the timetable's order.
      std::vector<const TrainFindings*> trains;
      for (const TrainFindings& train : timetable.Trains) trains.push_back(&train);
      std::stable_sort(trains.begin(), trains.end(),
                       [](const TrainFindings* a, const TrainFindings* b) { return NaturalLess(a->Name, b->Name); });
      // The cars belong to the route, not to the train, whose stock findings refer to them; they
      // must come from the same route.
      for (const TrainFindings* train : trains) Train(*train, timetable, route.Name(), route.Findings.Cars);
    }
    for (const TimetableGroupFindings& group : findings.TimetableGroups) {
      out_ += "<h3>";
      Text(words_.Tr("Timetable group {0}", group.File));
      out_ += " ";
      OutcomeBadge(OutcomeOf(group));
      out_ += "</h3>\n";
      // The heading and its badge say enough, so no empty list follows.
      if (OutcomeOf(group) == Outcome::Playable) continue;
      out_ += "<ul class=\"faults\">";
      if (!group.Readable) Line(words_.Tr("the group's file cannot be read"));
      for (const std::u16string& file : group.MissingFiles) Line(words_.Tr("the timetable {0} does not exist", file));
      for (const std::u16string& reason : group.CannotRun) Line(words_.Tr("Open Rails cannot run it: {0}", reason));
      out_ += "</ul>\n";
    }
    for (const PoolFileFindings& file : findings.PoolFiles) {
      // Pool files appear only when something is wrong, unlike the groups. The function Readable
      // judges the file as a whole, while the field file.Readable, used below, is one part of
      // that.
      if (Readable(file)) continue;
      out_ += "<h3>";
      Text(words_.Tr("Pool file {0}", file.File));
      out_ += "</h3>\n<ul class=\"faults\">";
      // The order of the tests picks the message. A fault comes first; with none, a file whose
      // field says readable but which the function refused has a wrong first character; what is
      // left could not be read at all.
      if (!file.Fault.empty()) {
        Line(words_.Tr("Open Rails can run no timetable of the folder: {0}", file.Fault));
      } else if (file.Readable) {
        Line(words_.Tr("Open Rails cannot read it: its first character is neither ; nor , nor a tab"));
      } else {
        Line(words_.Tr("the pool file cannot be read"));
      }
      out_ += "</ul>\n";
    }
  }

  void Route(std::size_t r) {
    const RouteResult& route = routes_[r];
    out_ += "<section class=\"route\" id=\"route-";
    // The second route gets "route-2" on the section and "route-2-name" on its heading, to which
    // aria-labelledby points. The number, not the name, makes the id, so routes of the same name
    // have different ids.
    Number(r + 1);
    out_ += "\" aria-labelledby=\"route-";
    Number(r + 1);
    out_ += "-name\">\n<h2 id=\"route-";
    Number(r + 1);
    out_ += "-name\">";
    Text(route.Name());
    out_ += "</h2>\n<p class=\"path\">";
    Code(route.Layout.RouteFolder);
    out_ += "</p>\n";
    // Such a route shows its name, its folder and the reason. This exit closes the section as the
    // last line does, and both must follow a change of the markup.
    if (!route.Checked()) {
      out_ += "<p><span class=\"outcome unplayable\">";
      Text(words_.Tr("not checked: {0}", route.Failure));
      out_ += "</span></p>\n</section>\n";
      return;
    }
    Activities(route);
    Timetables(route);
    out_ += "</section>\n";
  }

  // A view like the references below it: the routes stay the caller's, and the places in needs_
  // and packs_ refer to this same order.
  std::span<const RouteResult> routes_;
  const std::vector<Need>& needs_;
  const PackList& packs_;
  const Hints& hints_;
  const PageFacts& facts_;
  const Words& words_;
  std::string out_;
};

}  // namespace

std::string PageHtml(std::span<const RouteResult> routes, const std::vector<Need>& needs, const PackList& packs,
                     const Hints& hints, const PageFacts& facts, const Words& words) {
  // The writer lives for this one expression, so the references it holds cannot outlast the
  // arguments.
  return PageWriter(routes, needs, packs, hints, facts, words).Page();
}

}  // namespace norwelt::cli
