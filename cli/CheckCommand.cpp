// Options, the routes' runs one after the other, the summary and the exit status.
#include "cli/CheckCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "cli/CiDocuments.h"
#include "cli/CommandError.h"
#include "cli/ConsoleDisplay.h"
#include "cli/FrenchHelp.h"
#include "cli/Hints.h"
#include "cli/JsonDocument.h"
#include "cli/Language.h"
#include "cli/Needs.h"
#include "cli/PackList.h"
#include "cli/Page.h"
#include "cli/RouteFolders.h"
#include "cli/Summary.h"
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
  bool old = false;
  bool restore = false;
  bool quiet = false;
  bool json = false;
  int jsonVersion = JsonVersion;
  std::string junit;
  std::string sarif;
  bool noTimetables = false;
  bool noStock = false;
  bool strict = false;
  bool noSuggestions = false;
  std::optional<std::string> page;
  std::string language;
  // The words of the language spoken.
  Words words;

  bool JsonV2() const { return json && jsonVersion >= JsonVersion; }
};

// The cars of one installation, followed once for all its routes: a file
// that several routes' cars share is read once.
struct InstallationStock {
  InstallationStock(FileSystem& files, std::u16string root) : Files(files, std::move(root)), Cars(Files) {}
  StockFiles Files;
  CarLoader Cars;
};

// Each installation's, by the place of its TRAINS folder.
class StockOfInstallations {
 public:
  explicit StockOfInstallations(FileSystem& files) : files_(files) {}
  CarLoader& For(const NamedRoute& route) {
    std::unique_ptr<InstallationStock>& stock = stock_[route.TrainsPlace];
    if (!stock) stock = std::make_unique<InstallationStock>(files_, route.Layout.SimulatorRoot);
    return stock->Cars;
  }

 private:
  FileSystem& files_;
  std::map<std::u16string, std::unique_ptr<InstallationStock>> stock_;
};

int Fail(Output& err, std::u16string_view reason, const Words& words) {
  WriteLine(err, words.Tr("norwelt-check: {0}", reason));
  return NotChecked;
}

// What was asked for, as the answer's JSON says it.
CommandAnswer AnswerFor(const Options& options) {
  CommandAnswer answer;
  answer.Timetables = !options.noTimetables;
  answer.Suggestions = !options.noSuggestions;
  answer.Stock = !options.noStock;
  answer.Strict = options.strict;
  answer.Rename = options.rename;
  answer.Old = options.old || options.restore;
  answer.Restore = options.restore;
  answer.Language = options.words;
  return answer;
}

// A command that could check nothing: its one line on standard error and,
// for the JSON's version 2, the document that says so.
int Fail(const Options& options, FileSystem& files, Output& out, Output& err, const CommandError& error,
         const std::u16string& report = {}) {
  if (options.JsonV2()) {
    CommandAnswer answer = AnswerFor(options);
    answer.Status = NotChecked;
    answer.Report = report;
    if (!report.empty()) answer.AbsoluteReport = AbsolutePath(report);
    answer.Errors.push_back(error);
    out.Write(Utf8ToUtf16(CommandJson(answer, Hints(files, false))));
    out.Flush();
  }
  return Fail(err, error.Message, options.words);
}

// One route's run, its report after those of the routes before it when it
// appends, with what the options ask of it.
RouteResult CheckRouteOf(const Options& options, PlatformServices services, ConsoleDisplay& display,
                         const NamedRoute& route, const std::u16string& report, bool appends,
                         StockOfInstallations& stock) {
  RouteResult result = CheckOneRoute(services, display, route, report, appends,
                                     {!options.noTimetables, options.noStock ? nullptr : &stock.For(route),
                                      options.old || options.restore, options.restore});
  display.EndProgress();
  result.Failure = FailureText(result.End, route.Layout, report, options.words);
  return result;
}

int Check(const Options& options, PlatformServices services, Output& out, Output& err, std::string_view language) {
  // A folder the system cannot even look at, or that is no route, is said
  // before the report is touched, so that the last report stays.
  const Words& words = options.words;
  const CommandFolders folders = CheckedFolders(services.Files, options.routes, options.report,
                                                {options.junit, options.sarif, options.page}, words);
  if (folders.Error) return Fail(options, services.Files, out, err, *folders.Error, ArgText(options.report));
  for (const std::u16string& notice : folders.Notices) WriteLine(err, words.Tr("norwelt-check: {0}", notice));
  const std::u16string& report = folders.Report;

  ConsoleDisplay display(!options.quiet && !options.json, options.rename, out, err, words);
  // The report's header is the test: nothing is checked, and nothing
  // renamed, when it cannot be written (a full disk takes an empty file).
  {
    CheckRun probe(display, services, report);
    StartReport(probe);
    if (probe.ReportFailed) {
      return Fail(options, services.Files, out, err, NotWritable(probe.ReportStart, report, WrittenFile::Report, words), report);
    }
  }
  // So is the page's first line: refused, nothing is checked.
  if (!folders.Page.empty()) {
    const ReportWrite trial = services.Files.WriteReport(folders.Page, "<!doctype html>\n", true);
    if (!trial) return Fail(options, services.Files, out, err, NotWritable(trial.What, folders.Page, WrittenFile::Page, words), report);
  }
  CommandAnswer answer = AnswerFor(options);
  answer.Report = report;
  answer.AbsoluteReport = AbsolutePath(report);
  answer.ReportWritten = true;
  answer.Notices = folders.Notices;
  Hints hints(services.Files, !options.noSuggestions);
  StockOfInstallations stock(services.Files);
  std::vector<RouteResult>& routes = answer.Routes;
  const std::size_t count = folders.Routes.size();
  for (std::size_t i = 0; i < count; ++i) {
    display.BeginRoute(i + 1, count);
    routes.push_back(CheckRouteOf(options, services, display, folders.Routes[i], report, i > 0, stock));
    // Now, while the file system still holds the listings of the route's run.
    hints.Note(routes.back());
  }
  // One route alone that could not be checked: no summary but version 2's document.
  const bool alone = count == 1 && !routes.front().Checked();
  if (alone && !options.JsonV2()) return Fail(err, routes.front().Failure, words);
  answer.Needs = NeedsOf(routes);
  hints.Resolve(answer.Needs, routes);
  hints.Resolve(CarFileNeedsOf(routes), routes);
  answer.Packs = PacksOfNeeds(answer.Needs, routes);
  const PackList& packs = answer.Packs;

  const Strictness strictness = options.strict ? Strictness::DegradedNot : Strictness::DegradedPlayable;
  const bool playable = std::all_of(routes.begin(), routes.end(), [&](const RouteResult& route) {
    return route.Outcome.EverythingPlayable(strictness);
  });
  answer.Status = playable ? AllPlayable : SomeUnplayable;
  for (const RouteResult& route : routes) {
    if (route.Checked()) continue;
    answer.Errors.push_back({ErrorCode::RouteNotChecked,
                             alone ? route.Failure
                                   : words.Tr("the route {0} could not be checked: {1}", route.Layout.RouteFolder,
                                              route.Failure)});
  }
  if (std::any_of(routes.begin(), routes.end(), [](const RouteResult& r) { return r.End.ReportFailed; })) {
    answer.Errors.push_back({ErrorCode::ReportIncomplete, words.Tr("the report could not be written in full: {0}", report)});
  }
  // The CI's files, written whole, as the report is: a file of their own.
  const auto write = [&](const std::u16string& path, const std::string& bytes, WrittenFile kind) {
    if (path.empty()) return;
    const ReportWrite written = services.Files.WriteReport(path, bytes, true);
    if (written) return;
    CommandError error = NotWritable(written.What, path, kind, words);
    error.Code = ErrorCode::OutputFileNotWritable;
    answer.Errors.push_back(std::move(error));
  };
  write(folders.Junit, JunitDocument(answer), WrittenFile::Junit);
  write(folders.Sarif, SarifDocument(answer, AbsolutePath(u".")), WrittenFile::Sarif);
  if (!folders.Page.empty()) {
    const DateTime now = services.TimeSource.Now();
    const PageFacts facts{Utf8ToUtf16(language), services.Formats.GeneralDate(now),
                          u"norwelt-check " NORWELT_VERSION_TEXT, report};
    write(folders.Page, PageHtml(routes, answer.Needs, packs, hints, facts, words), WrittenFile::Page);
  }
  if (!answer.Errors.empty()) answer.Status = NotChecked;

  // The summary comes whatever happened to the report: it tells what was renamed.
  if (options.JsonV2()) {
    out.Write(Utf8ToUtf16(CommandJson(answer, hints)));
  } else if (count == 1 && options.json) {
    out.Write(Utf8ToUtf16(RouteJson(routes.front(), answer.Needs, hints, words)));
  } else if (count == 1) {
    for (const std::u16string& line : RouteSummaryLines(routes.front(), answer.Needs, packs, hints, words)) {
      WriteLine(out, line);
    }
  } else if (options.json) {
    out.Write(Utf8ToUtf16(InstallationJson(routes, answer.Needs, report, hints, words)));
  } else {
    for (const std::u16string& line : InstallationSummaryLines(routes, answer.Needs, packs, hints, words)) {
      WriteLine(out, line);
    }
  }
  if (!out.Flush()) return Fail(err, words.Tr("standard output cannot be written"), words);
  for (const CommandError& error : answer.Errors) Fail(err, error.Message, words);
  return answer.Status;
}

// With --json, a command line that cannot be read is said as a document too.
bool AsksForJsonV2(const std::vector<std::string>& args) {
  bool json = false;
  bool v1 = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    json = json || args[i] == "--json";
    if (args[i] == "--json-version=1" || (args[i] == "--json-version" && i + 1 < args.size() && args[i + 1] == "1")) {
      v1 = true;
    }
  }
  return json && !v1;
}

// The value of --lang, as CLI11 reads it (the first one given), so that
// the help and the errors in the arguments are said in it too.
std::optional<std::string> LanguageAsked(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    if (args[i] == "--lang" && i + 1 < args.size()) return args[i + 1];
    if (args[i].starts_with("--lang=")) return args[i].substr(7);
  }
  return std::nullopt;
}

// The language asked for when it is one spoken, else the user's.
std::string LanguageOf(const std::vector<std::string>& args, std::span<const std::string> userLanguages,
                       std::span<const std::string> spoken) {
  if (const std::optional<std::string> asked = LanguageAsked(args)) {
    if (std::find(spoken.begin(), spoken.end(), *asked) != spoken.end()) return *asked;
  }
  return ChooseLanguage(userLanguages, spoken);
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args, PlatformServices services, Output& out, Output& err,
                    std::span<const std::string> userLanguages) {
  const std::vector<std::string> spoken = SpokenLanguages(ProgramCatalogs());
  const std::string language = LanguageOf(args, userLanguages, spoken);
  const Words words = WordsOf(language, ProgramCatalogs()).value_or(Words());
  CLI::App app{
      "Contrôle les activités d'un ou de plusieurs itinéraires de Microsoft Train Simulator (chemins, "
      "services, rames, locomotives et wagons), puis leurs horaires Open Rails (chemins, rames, locomotives, "
      "wagons, commandes et bassins de chaque train), puis chaque locomotive et wagon comme Open Rails le "
      "charge (formes, textures, sons, cabines), et dit où les fichiers qui manquent sont peut-être déjà. "
      "Statut de sortie : 0 si toutes les activités et tous les trains sont jouables (même dégradés, sauf avec "
      "--strict), 1 si au moins un ne l'est pas ou n'a pas pu être vérifié, 2 si un itinéraire n'a pas pu "
      "être contrôlé.",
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
  app.add_flag("--old", options.old,
               "Contrôle aussi les activités renommées en .old, et dit lesquelles seraient de nouveau jouables");
  app.add_flag("--restore", options.restore,
               "Comme --old, et rend leur nom aux activités .old de nouveau jouables (x.act.old redevient x.act), sans "
               "jamais remplacer un fichier");
  app.add_option("--junit", options.junit,
                 "Écrit aussi un rapport JUnit (un cas de test par activité et par train d'horaire), que lisent "
                 "GitLab, Jenkins et la plupart des CI")
      ->type_name("FICHIER");
  app.add_option("--sarif", options.sarif,
                 "Écrit aussi un journal SARIF 2.1.0 (chaque fichier manquant à la ligne qui le nomme), que lisent "
                 "les hébergeurs de code")
      ->type_name("FICHIER");
  app.add_flag("-q,--quiet", options.quiet, "N'écrit pas les messages, seulement le résumé");
  app.add_flag("--json", options.json, "Écrit le résumé en JSON, sans les messages");
  app.add_option("--json-version", options.jsonVersion,
                 "La version du document JSON : 2 (par défaut), ou 1, celui d'avant, pour les scripts qui le lisent")
      ->check(CLI::IsMember({1, 2}))
      ->type_name("N");
  app.add_flag("--no-timetables", options.noTimetables,
               "Ne contrôle que les activités, pas les horaires Open Rails de ACTIVITIES\\OpenRails (leurs "
               "chemins, rames, locomotives, wagons, commandes et bassins)");
  app.add_flag("--no-stock", options.noStock,
               "Ne suit pas les locomotives et wagons dans leurs fichiers (formes, textures, sons, cabines) "
               "comme Open Rails les charge");
  app.add_flag("--strict", options.strict,
               "Statut de sortie 1 aussi quand une activité ou un train est jouable, mais dégradé (une voiture "
               "invisible, sans son, une texture grise, sans cabine, un train plus court)");
  app.add_option("--html", options.page,
                 "Écrit aussi la réponse entière dans ce fichier, une page HTML à ouvrir dans un navigateur")
      ->type_name("FICHIER");
  app.add_flag("--no-suggestions", options.noSuggestions,
               "Ne cherche pas dans l'installation les fichiers qui pourraient être ceux qui manquent");
  app.add_option("--lang", options.language,
                 "La langue des réponses ; sinon celle du système, et le français quand elle n'est pas l'une "
                 "d'elles. Le rapport reste en français")
      ->check(CLI::IsMember(spoken))
      ->type_name("LANGUE");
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
    Options asked;
    asked.json = AsksForJsonV2(args);
    asked.words = words;
    return Fail(asked, services.Files, out, err, {ErrorCode::BadArguments, Utf8ToUtf16(FrenchParseError(app, error))});
  }
  options.words = words;
  return Check(options, services, out, err, language);
}

}  // namespace norwelt::cli
