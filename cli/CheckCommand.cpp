// Options, the run and its exit status.
#include "CheckCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <exception>

#include "CheckSupport.h"
#include "Checks.h"
#include "CommandPaths.h"
#include "FrenchHelp.h"
#include "Names.h"
#include "Summary.h"
#include "TextCodec.h"

#ifndef NORWELT_VERSION
#define NORWELT_VERSION "0"
#endif

namespace norwelt::cli {
namespace {

struct Options {
  std::string route;
  std::string report = Utf16ToUtf8(texts::ReportFileName);
  bool rename = false;
  bool quiet = false;
  bool json = false;
  bool noTimetables = false;
};

// One line: what the route's own files put in it (control characters, line
// ends) shows as visible signs and cannot break it or steer the terminal.
void WriteLine(Output& out, std::u16string_view line) { out.Write(Concat(ShownLine(line), u"\n")); }

// The run's display: its message lines to standard output, its progress
// to standard error, and the prompts answered without asking.
class ConsoleDisplay final : public CheckDisplay {
 public:
  ConsoleDisplay(const Options& options, Output& out, Output& err)
      : options_(options),
        out_(out),
        err_(err),
        lines_(!options.quiet && !options.json),
        // Progress only where it does not mix with the messages on one screen.
        progress_(err.IsTerminal() && !(lines_ && out.IsTerminal())) {}

  // Each message is the view's newest line.
  void ShowStatus(const StatusView& view) override {
    if (lines_) WriteLine(out_, view.Newest());
  }

  void BeginActivity(std::size_t number, std::size_t count) override {
    activityNumber_ = number;
    activityCount_ = count;
  }

  void ShowField(Field field, std::u16string_view text) override {
    if (field == Field::Activity) ShowProgress(u"\rActivité ", activityNumber_, activityCount_, text);
  }

  void BeginTimetable(std::size_t number, std::size_t count, std::u16string_view file) override {
    ShowProgress(u"\rHoraire ", number, count, file);
  }

  void Repaint() override {}
  void PumpEvents() override {}
  Answer AskYesNoCancel(std::u16string_view) override { return options_.rename ? Answer::Yes : Answer::No; }

  // Rubs the progress line out.
  void EndProgress() {
    if (progressWidth_ == 0) return;
    err_.Write(Concat(u"\r", Concat(std::u16string(progressWidth_, u' '), u"\r")));
    progressWidth_ = 0;
  }

 private:
  // "Activité n sur N : name", over the line before.
  void ShowProgress(std::u16string_view what, std::size_t number, std::size_t count, std::u16string_view name) {
    if (!progress_) return;
    std::u16string line = Concat(what, Decimal(number));
    line += Concat(u" sur ", Decimal(count));
    line += Concat(u" : ", ShownLine(name));
    const std::size_t shown = line.size();
    if (line.size() < progressWidth_) line.append(progressWidth_ - line.size(), u' ');
    progressWidth_ = shown;
    err_.Write(line);
  }

  const Options& options_;
  Output& out_;
  Output& err_;
  const bool lines_;
  const bool progress_;
  std::size_t activityNumber_ = 0;
  std::size_t activityCount_ = 0;
  std::size_t progressWidth_ = 0;
};

int Fail(Output& err, std::u16string_view reason) {
  WriteLine(err, Concat(u"norwelt-check : ", reason));
  return NotChecked;
}

// The folders under `folder` that hold an ACTIVITIES folder, in name order.
std::vector<std::u16string> RoutesIn(FileSystem& files, const std::u16string& folder) {
  std::vector<std::u16string> routes;
  for (const std::u16string& name : files.ListFolders(folder).value_or(std::vector<std::u16string>{})) {
    if (files.FolderExists(JoinPath(JoinPath(folder, name), folders::Activities))) routes.push_back(name);
  }
  std::sort(routes.begin(), routes.end(), NameLess);
  return routes;
}

// Why a folder is no route; for a simulator folder or its ROUTES folder,
// given by mistake, with the routes it holds and one to give instead.
std::u16string NotARoute(FileSystem& files, const std::u16string& folder) {
  std::u16string reason = Concat(Concat(u"pas de dossier ", folders::Activities), Concat(u" lisible dans ", folder));
  std::u16string routesFolder = JoinPath(folder, folders::Routes);
  std::vector<std::u16string> routes = RoutesIn(files, routesFolder);
  std::u16string_view what = u" : c'est le dossier du simulateur, dont les itinéraires sont ";
  if (routes.empty()) {
    routesFolder = folder;
    routes = RoutesIn(files, folder);
    what = u" : c'est un dossier des itinéraires, qui sont ";
  }
  if (routes.empty()) return reason;
  constexpr std::size_t Named = 10;
  reason += what;
  for (std::size_t i = 0; i < routes.size() && i < Named; ++i) {
    if (i > 0) reason += u", ";
    reason += routes[i];
  }
  if (routes.size() > Named) reason += Concat(u" et ", Concat(Decimal(routes.size() - Named), u" autres"));
  reason += Concat(u" ; donnez le dossier de l'un d'eux, par exemple ", JoinPath(routesFolder, routes.front()));
  return reason;
}

int Check(const Options& options, PlatformServices services, Output& out, Output& err) {
  if (options.route.empty()) return Fail(err, u"le dossier de l'itinéraire donné est vide");
  if (options.report.empty()) return Fail(err, u"le fichier du rapport donné est vide");
  ConsoleDisplay display(options, out, err);
  CheckRun run(display, services, ArgText(options.report));
  // Nothing is renamed that the report does not tell.
  run.RenamesNeedReport = true;
  SetRouteFolder(run, RouteFolder(options.route));
  SetRunFolders(run.Layout);
  if (const std::optional<std::u16string> problem = RoutePathProblem(run.Layout)) return Fail(err, *problem);
  // A folder that is no route is said before the report is touched, so
  // that the last report stays.
  if (run.Layout.SimulatorRoot.empty() || !services.Files.ListFiles(run.Layout.ActivitiesFolder)) {
    return Fail(err, NotARoute(services.Files, run.Layout.RouteFolder));
  }
  if (const std::optional<std::u16string> refused = ReportPlaceRefused(services.Files, run.Layout, run.ReportPath)) {
    return Fail(err, *refused);
  }
  // The report's header is the test: nothing is checked, and nothing
  // renamed, when it cannot be written (a full disk takes an empty file).
  StartReport(run);
  if (run.ReportFailed) return Fail(err, Concat(u"le rapport ne peut pas être écrit : ", run.ReportPath));
  try {
    CheckActivities(run);
    if (!options.noTimetables) CheckTimetables(run);
  } catch (const std::exception& error) {
    display.EndProgress();
    LogInternalError(run, error.what());
    return Fail(err, Concat(u"le contrôle s'est arrêté sur une erreur interne : ", Utf8ToUtf16(error.what())));
  }
  display.EndProgress();
  if (!run.Findings.ActivitiesListed) {
    return Fail(err, Concat(Concat(u"pas de dossier ", folders::Activities), Concat(u" lisible dans ", run.Layout.RouteFolder)));
  }

  // The summary comes whatever happened to the report: it tells what was renamed.
  if (options.json) {
    out.Write(Utf8ToUtf16(SummaryJson(run)));
  } else {
    for (const std::u16string& line : SummaryLines(run)) WriteLine(out, line);
  }
  if (!out.Flush()) return Fail(err, u"la sortie standard ne peut pas être écrite");
  if (run.ReportFailed) return Fail(err, Concat(u"le rapport n'a pas pu être écrit en entier : ", run.ReportPath));
  return EverythingPlayable(run.Findings) ? AllPlayable : SomeUnplayable;
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args, PlatformServices services, Output& out, Output& err) {
  CLI::App app{
      "Contrôle les activités d'un itinéraire de Microsoft Train Simulator : chemins, services, rames, "
      "locomotives et wagons. Statut de sortie : 0 si toutes les activités sont jouables, 1 si au moins une "
      "ne l'est pas, 2 si l'itinéraire n'a pas pu être contrôlé.",
      "norwelt-check"};
  app.formatter(std::make_shared<FrenchHelp>());
  Options options;
  app.add_option("ITINERAIRE", options.route, "Le dossier de l'itinéraire (ROUTES\\nom)")->required()->type_name("");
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
