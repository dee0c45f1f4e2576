// Options, the routes' runs one after the other, the summary and the exit status.
#include "cli/CheckCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/ConsoleDisplay.h"
#include "cli/FrenchHelp.h"
#include "cli/FrenchSummary.h"
#include "cli/Hints.h"
#include "cli/JsonDocument.h"
#include "cli/Language.h"
#include "cli/Needs.h"
#include "cli/PackList.h"
#include "cli/Page.h"
#include "cli/RouteFolders.h"
#include "engine/files/TextCodec.h"
#include "engine/files/TextPieces.h"
#include "engine/route/CheckRoute.h"
#include "engine/run/Report.h"

#ifndef NORWELT_VERSION
#define NORWELT_VERSION "0"
#endif
#define NORWELT_WIDEN(text) u##text
#define NORWELT_UTF16(text) NORWELT_WIDEN(text)
#define NORWELT_VERSION_TEXT NORWELT_UTF16(NORWELT_VERSION)

namespace norwelt::cli {
namespace {

struct Options {
  std::vector<std::string> routes;
  std::string report = Utf16ToUtf8(texts::ReportFileName);
  bool rename = false;
  bool quiet = false;
  bool json = false;
  bool noTimetables = false;
  bool noSuggestions = false;
  std::optional<std::string> page;
};

int Fail(Output& err, std::u16string_view reason) {
  WriteLine(err, Concat(u"norwelt-check : ", reason));
  return NotChecked;
}

// Why the page could not be written, or nothing when it was.
std::optional<std::u16string> PageFailure(ReportWrite written, std::u16string_view page) {
  switch (written.What) {
    case ReportWrite::Written:
      return std::nullopt;
    case ReportWrite::NotOwnFile:
      return Concat(u"la page ne peut pas être écrite, ce n'est pas un fichier à lui seul (un lien, un dossier, un "
                    u"tube...) : ",
                    page);
    case ReportWrite::Failed:
      break;
  }
  return Concat(u"la page ne peut pas être écrite : ", page);
}

int Check(const Options& options, PlatformServices services, Output& out, Output& err) {
  // A folder the system cannot even look at, or that is no route, is said
  // before the report is touched, so that the last report stays.
  const CommandFolders folders = CheckedFolders(services.Files, options.routes, options.report, options.page);
  if (!folders.Error.empty()) return Fail(err, folders.Error);
  for (const std::u16string& notice : folders.Notices) WriteLine(err, Concat(u"norwelt-check : ", notice));
  const std::u16string& report = folders.Report;

  ConsoleDisplay display(!options.quiet && !options.json, options.rename, out, err);
  // The report's header is the test: nothing is checked, and nothing
  // renamed, when it cannot be written (a full disk takes an empty file).
  {
    CheckRun probe(display, services, report);
    StartReport(probe);
    if (probe.ReportFailed) return Fail(err, Concat(u"le rapport ne peut pas être écrit : ", report));
  }
  // So is the page's first line: refused, nothing is checked.
  if (options.page) {
    const ReportWrite trial = services.Files.WriteReport(folders.Page, "<!doctype html>\n", true);
    if (const std::optional<std::u16string> why = PageFailure(trial, folders.Page)) return Fail(err, *why);
  }
  Hints hints(services.Files, !options.noSuggestions);
  std::vector<RouteResult> routes;
  const std::size_t count = folders.Routes.size();
  for (std::size_t i = 0; i < count; ++i) {
    display.BeginRoute(i + 1, count);
    routes.push_back(CheckOneRoute(services, display, folders.Routes[i], report, i > 0, {!options.noTimetables}));
    display.EndProgress();
    routes.back().Failure = FailureText(routes.back().End, folders.Routes[i].Layout, report);
    // Now, while the file system still holds the listings of the route's run.
    hints.Note(routes.back());
  }
  if (count == 1 && !routes.front().Checked()) return Fail(err, routes.front().Failure);
  const std::vector<Need> needs = NeedsOf(routes);
  hints.Resolve(needs, routes);
  const PackList packs = PacksOfNeeds(needs, routes);
  const Words words = WordsOf(DefaultLanguage, ProgramCatalogs()).value_or(Words());

  // The summary comes whatever happened to the report: it tells what was renamed.
  if (count == 1 && options.json) {
    out.Write(Utf8ToUtf16(RouteJson(routes.front(), needs, packs, hints)));
  } else if (count == 1) {
    for (const std::u16string& line : RouteSummaryLines(routes.front(), needs, packs, hints, words)) WriteLine(out, line);
  } else if (options.json) {
    out.Write(Utf8ToUtf16(InstallationJson(routes, needs, packs, report, hints)));
  } else {
    for (const std::u16string& line : InstallationSummaryLines(routes, needs, packs, hints, words)) WriteLine(out, line);
  }
  if (!out.Flush()) return Fail(err, u"la sortie standard ne peut pas être écrite");
  std::optional<std::u16string> pageFailure;
  if (options.page) {
    const DateTime now = services.TimeSource.Now();
    const PageFacts facts{Utf8ToUtf16(DefaultLanguage), services.Formats.GeneralDate(now),
                          u"norwelt-check " NORWELT_VERSION_TEXT, report};
    const std::string page = PageHtml(routes, needs, packs, hints, facts, words);
    pageFailure = PageFailure(services.Files.WriteReport(folders.Page, page, true), folders.Page);
  }
  const bool playable = std::all_of(routes.begin(), routes.end(),
                                    [](const RouteResult& route) { return route.Outcome.EverythingPlayable(); });
  int status = playable ? AllPlayable : SomeUnplayable;
  for (const RouteResult& route : routes) {
    if (route.Checked()) continue;
    status = Fail(err, Concat(Concat(u"l'itinéraire ", route.Layout.RouteFolder),
                              Concat(u" n'a pas pu être contrôlé : ", route.Failure)));
  }
  if (std::any_of(routes.begin(), routes.end(), [](const RouteResult& r) { return r.End.ReportFailed; })) {
    status = Fail(err, Concat(u"le rapport n'a pas pu être écrit en entier : ", report));
  }
  if (pageFailure) status = Fail(err, *pageFailure);
  return status;
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args, PlatformServices services, Output& out, Output& err) {
  CLI::App app{
      "Contrôle les activités d'un ou de plusieurs itinéraires de Microsoft Train Simulator (chemins, "
      "services, rames, locomotives et wagons), puis leurs horaires Open Rails (chemins, rames, locomotives, "
      "wagons, commandes et bassins de chaque train), et dit où les fichiers qui manquent sont peut-être déjà. "
      "Statut de sortie : 0 si toutes les activités et tous les trains sont jouables, 1 si au moins un ne "
      "l'est pas ou n'a pas pu être vérifié, 2 si un itinéraire n'a pas pu être contrôlé.",
      "norwelt-check"};
  app.formatter(std::make_shared<FrenchHelp>());
  Options options;
  app.add_option("ITINERAIRE", options.routes,
                 "Le dossier d'un itinéraire (ROUTES\\nom), ou celui du simulateur (qui contient ROUTES) pour "
                 "tous ses itinéraires ; plusieurs peuvent être donnés")
      ->required()
      ->type_name("");
  app.add_option("--report", options.report, "Le fichier du rapport (Norwelt.log.wri dans le dossier courant)")
      ->type_name("FICHIER");
  app.add_flag("--rename", options.rename,
               "Répond Oui aux questions de la fenêtre : renomme en .old les activités dont une rame, "
               "une locomotive ou un wagon manque (jamais un horaire)");
  app.add_flag("-q,--quiet", options.quiet, "N'écrit pas les messages, seulement le résumé");
  app.add_flag("--json", options.json, "Écrit le résumé en JSON, sans les messages");
  app.add_flag("--no-timetables", options.noTimetables,
               "Ne contrôle que les activités, pas les horaires Open Rails de ACTIVITIES\\OpenRails (leurs "
               "chemins, rames, locomotives, wagons, commandes et bassins)");
  app.add_option("--html", options.page,
                 "Écrit aussi la réponse entière dans ce fichier, une page HTML à ouvrir dans un navigateur")
      ->type_name("FICHIER");
  app.add_flag("--no-suggestions", options.noSuggestions,
               "Ne cherche pas dans l'installation les fichiers qui pourraient être ceux qui manquent");
  app.set_help_flag("-h,--help", "Affiche cette aide");
  app.set_version_flag("--version", "norwelt-check " NORWELT_VERSION, "Affiche la version");
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out.Write(Utf8ToUtf16(app.help()));
    return out.Flush() ? AllPlayable : NotChecked;
  } catch (const CLI::CallForVersion& version) {
    out.Write(Utf8ToUtf16(std::string(version.what()) + "\n"));
    return out.Flush() ? AllPlayable : NotChecked;
  } catch (const CLI::ParseError& error) {
    return Fail(err, Utf8ToUtf16(FrenchParseError(app, error)));
  }
  return Check(options, services, out, err);
}

}  // namespace norwelt::cli
