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
#include "cli/Help.h"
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
// Stands in when the build defines no version. It has to be a string literal, because it is joined
// to other literals below, as in "norwelt-check " NORWELT_VERSION.
#define NORWELT_VERSION "0"
#endif
// The ## operator takes its argument unexpanded, so the prefix is added in two steps:
// NORWELT_UTF16 first lets NORWELT_VERSION become "0", then NORWELT_WIDEN makes it u"0". Calling
// NORWELT_WIDEN directly on the macro would give the unknown name uNORWELT_VERSION.
#define NORWELT_WIDEN(text) u##text
#define NORWELT_UTF16(text) NORWELT_WIDEN(text)
#define NORWELT_VERSION_TEXT NORWELT_UTF16(NORWELT_VERSION)

namespace norwelt::cli {
namespace {

// CLI11 is given references to these fields and writes to them while it parses, so the object must
// outlive the parse. Paths stay as the raw bytes of the arguments until CheckedFolders turns them
// into UTF-16.
struct Options {
  std::vector<std::string> routes;
  std::string report = Utf16ToUtf8(texts::ReportFileName);
  bool rename = false;
  bool old = false;
  // Implies old without setting it: the code that cares tests old || restore, and a new use of old
  // must do the same.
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
  // Optional, where junit and sarif are plain strings, so that an option left out can be told from
  // one given an empty name.
  std::optional<std::string> page;
  // Holds what CLI11 reads for --lang, once checked against the languages spoken. The language in
  // use is not taken from here: LanguageOf settles it before the parser exists.
  std::string language;
  // The words of the language spoken.
  Words words;

  // --json-version has no effect without --json. The parser accepts 1 or 2, so below JsonVersion
  // means the old document.
  bool JsonV2() const { return json && jsonVersion >= JsonVersion; }
};

// The cars of one installation, followed once for all its routes: a file
// that several routes' cars share is read once.
struct InstallationStock {
  // Members are built in the order they are declared, whatever the order written here. Cars is
  // built from Files, so Files must stay declared above it.
  InstallationStock(FileSystem& files, std::u16string root) : Files(files, std::move(root)), Cars(Files) {}
  StockFiles Files;
  CarLoader Cars;
};

// Each installation's, by the place of its TRAINS folder.
class StockOfInstallations {
 public:
  // The map holds pointers, so an installation's loader keeps its address while others are added,
  // and the reference For returns stays good for as long as this object lives.
  explicit StockOfInstallations(FileSystem& files) : files_(files) {}
  CarLoader& For(const NamedRoute& route) {
    // A place seen for the first time gets a null pointer from operator[], which the next line
    // fills. Two routes with the same TrainsPlace thus share one loader, built with the simulator
    // root of whichever came first.
    std::unique_ptr<InstallationStock>& stock = stock_[route.TrainsPlace];
    if (!stock) stock = std::make_unique<InstallationStock>(files_, route.Layout.SimulatorRoot);
    return stock->Cars;
  }

 private:
  FileSystem& files_;
  std::map<std::u16string, std::unique_ptr<InstallationStock>> stock_;
};

// Returns the exit status so that a caller can write "return Fail(...)". The end of Check also
// calls it for its message alone, once per error, and ignores the value.
int Fail(Output& err, std::u16string_view reason, const Words& words) {
  WriteLine(err, words.Tr("norwelt-check: {0}", reason));
  return NotChecked;
}

// What was asked for, as the answer's JSON says it.
CommandAnswer AnswerFor(const Options& options) {
  // Shared by the run that completes and by the one that fails early, so that version 2's document
  // describes the options in the same way in both cases.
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
    // When the arguments could not be read no report path is known, and the absolute path is then
    // left unset rather than worked out from an empty name.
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
  // The braces follow the order timetables, car loader, .old files, restore. A null loader means
  // that cars are not followed; since stock.For is called in the other branch alone, --no-stock
  // creates no InstallationStock at all.
  RouteResult result = CheckOneRoute(services, display, route, report, appends,
                                     {!options.noTimetables, options.noStock ? nullptr : &stock.For(route),
                                      options.old || options.restore, options.restore});
  display.EndProgress();
  result.Failure = FailureText(result.End, route.Layout, report, options.words);
  return result;
}

// Goes from what can be refused to what cannot be undone: folders and output paths are resolved,
// the report and the page are tried, and then the routes run in turn, adding their results to the
// answer. Needs, hints and packs are worked out from all the routes together, the files for the CI
// and the page are written, and standard output comes last. Errors met after the routes have run
// are gathered in the answer instead of ending the command, so the summary still appears.
int Check(const Options& options, PlatformServices services, Output& out, Output& err, std::string_view language) {
  // A folder the system cannot even look at, or that is no route, is said
  // before the report is touched, so that the last report stays.
  const Words& words = options.words;
  const CommandFolders folders = CheckedFolders(services.Files, options.routes, options.report,
                                                {options.junit, options.sarif, options.page}, words);
  if (folders.Error) return Fail(options, services.Files, out, err, *folders.Error, ArgText(options.report));
  // Notices do not stop the command. They are said here at once, and copied into the answer
  // further down for its documents.
  for (const std::u16string& notice : folders.Notices) WriteLine(err, words.Tr("norwelt-check: {0}", notice));
  const std::u16string& report = folders.Report;

  // Messages are silenced by --json as well as by --quiet, so that standard output holds nothing
  // but the document.
  ConsoleDisplay display(!options.quiet && !options.json, options.rename, out, err, words);
  // The report's header is the test: nothing is checked, and nothing
  // renamed, when it cannot be written (a full disk takes an empty file).
  {
    // The probe has its own scope, so it is gone before the first route's run. That route does not
    // append, and so starts the report anew over this header; the later ones add to it.
    CheckRun probe(display, services, report);
    StartReport(probe);
    if (probe.ReportFailed) {
      return Fail(options, services.Files, out, err, NotWritable(probe.ReportStart, report, WrittenFile::Report, words), report);
    }
  }
  // So is the page's first line: refused, nothing is checked.
  if (!folders.Page.empty()) {
    // Just the doctype goes out here. The page itself is written once the routes have run, as it
    // needs their results.
    const ReportWrite trial = services.Files.WriteReport(folders.Page, "<!doctype html>\n", true);
    if (!trial) return Fail(options, services.Files, out, err, NotWritable(trial.What, folders.Page, WrittenFile::Page, words), report);
  }
  CommandAnswer answer = AnswerFor(options);
  answer.Report = report;
  answer.AbsoluteReport = AbsolutePath(report);
  // The header was written above. A later failure to write the rest does not clear this: it is
  // told by a ReportIncomplete error.
  answer.ReportWritten = true;
  answer.Notices = folders.Notices;
  Hints hints(services.Files, !options.noSuggestions);
  StockOfInstallations stock(services.Files);
  // Another name for the answer's own list: what the loop adds is what the documents and the
  // summaries read.
  std::vector<RouteResult>& routes = answer.Routes;
  const std::size_t count = folders.Routes.size();
  for (std::size_t i = 0; i < count; ++i) {
    display.BeginRoute(i + 1, count);
    // The first route is passed false and starts the report; with three routes, the second and
    // third are passed true and append to it.
    routes.push_back(CheckRouteOf(options, services, display, folders.Routes[i], report, i > 0, stock));
    // Now, while the file system still holds the listings of the route's run.
    hints.Note(routes.back());
  }
  // One route alone that could not be checked: no summary but version 2's document.
  const bool alone = count == 1 && !routes.front().Checked();
  // Returns before the needs, the CI's files and the page, and with no summary on standard output,
  // in text or in version 1's JSON. With several routes, one that fails becomes an error of the
  // answer instead, and the others are still reported.
  if (alone && !options.JsonV2()) return Fail(err, routes.front().Failure, words);
  // The order matters: needs are merged over all the routes first, hints are then resolved for
  // them, and the packs are drawn from the needs.
  answer.Needs = NeedsOf(routes);
  hints.Resolve(answer.Needs, routes);
  // The cars' missing files are looked up too. Their list is a temporary, so what is found for
  // them is reached later through hints.
  hints.Resolve(CarFileNeedsOf(routes), routes);
  answer.Packs = PacksOfNeeds(answer.Needs, routes);
  const PackList& packs = answer.Packs;

  // By default a degraded activity or train still counts as playable; --strict makes it count
  // against the exit status.
  const Strictness strictness = options.strict ? Strictness::DegradedNot : Strictness::DegradedPlayable;
  const bool playable = std::all_of(routes.begin(), routes.end(), [&](const RouteResult& route) {
    return route.Outcome.EverythingPlayable(strictness);
  });
  // Provisional: an error recorded further down turns it into NotChecked.
  answer.Status = playable ? AllPlayable : SomeUnplayable;
  for (const RouteResult& route : routes) {
    if (route.Checked()) continue;
    answer.Errors.push_back({ErrorCode::RouteNotChecked,
                             alone ? route.Failure
                                   : words.Tr("the route {0} could not be checked: {1}", route.Layout.RouteFolder,
                                              route.Failure)});
  }
  // The routes share one report, so a failure in several of them is still a single error.
  if (std::any_of(routes.begin(), routes.end(), [](const RouteResult& r) { return r.End.ReportFailed; })) {
    answer.Errors.push_back({ErrorCode::ReportIncomplete, words.Tr("the report could not be written in full: {0}", report)});
  }
  // The CI's files, written whole, as the report is: a file of their own.
  const auto write = [&](const std::u16string& path, const std::string& bytes, WrittenFile kind) {
    if (path.empty()) return;
    const ReportWrite written = services.Files.WriteReport(path, bytes, true);
    if (written) return;
    CommandError error = NotWritable(written.What, path, kind, words);
    // Replaces the code NotWritable chose: at this point the routes have been checked, and just an
    // output file is lacking.
    error.Code = ErrorCode::OutputFileNotWritable;
    answer.Errors.push_back(std::move(error));
  };
  write(folders.Junit, JunitDocument(answer), WrittenFile::Junit);
  // The current folder serves as the log's root, so that files below it are named relative to it.
  write(folders.Sarif, SarifDocument(answer, AbsolutePath(u".")), WrittenFile::Sarif);
  if (!folders.Page.empty()) {
    const DateTime now = services.TimeSource.Now();
    // The version is joined to the literal before it, which works because both are UTF-16:
    // u"norwelt-check " and u"0" make u"norwelt-check 0".
    const PageFacts facts{Utf8ToUtf16(language), services.Formats.GeneralDate(now),
                          u"norwelt-check " NORWELT_VERSION_TEXT, report};
    write(folders.Page, PageHtml(routes, answer.Needs, packs, hints, facts, words), WrittenFile::Page);
  }
  // Must come after the last write, since a failed one adds an error, and before CommandJson,
  // which is given the answer with its status. If one of three routes could not be checked and the
  // two others are playable, the status goes from 0 to 2 here.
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
  // Output may be buffered, so a closed pipe or a full disk can show up as late as this flush. The
  // exit status is then 2, even if the routes were playable.
  if (!out.Flush()) return Fail(err, words.Tr("standard output cannot be written"), words);
  // Said after the summary, on standard error. For a single unchecked route under version 2 this
  // is where its message appears, as the early return above was not taken.
  for (const CommandError& error : answer.Errors) Fail(err, error.Message, words);
  return answer.Status;
}

// With --json, a command line that cannot be read is said as a document too.
bool AsksForJsonV2(const std::vector<std::string>& args) {
  // Reads the raw arguments, because a parse that failed may have stopped before reaching --json.
  // Only the value 1 rules version 2 out: "--json --json-version=3" is refused by the parser, and
  // that refusal comes as a version 2 document.
  bool json = false;
  bool v1 = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // What follows "--" is a route's folder, even if it is spelled like an option.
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
    // "--lang" as the last argument has no value, so nothing is returned and the parser reports
    // it. For "--lang=fr", the seven characters of "--lang=" are cut off and "fr" remains.
    if (args[i] == "--lang" && i + 1 < args.size()) return args[i + 1];
    if (args[i].starts_with("--lang=")) return args[i].substr(7);
  }
  return std::nullopt;
}

// The language asked for when it is one spoken, else the user's.
std::string LanguageOf(const std::vector<std::string>& args, std::span<const std::string> userLanguages,
                       std::span<const std::string> spoken) {
  if (const std::optional<std::string> asked = LanguageAsked(args)) {
    // A language not spoken is passed over here without a word. The parser refuses it later, and
    // its message is then in the user's own language.
    if (std::find(spoken.begin(), spoken.end(), *asked) != spoken.end()) return *asked;
  }
  return ChooseLanguage(userLanguages, spoken);
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args, PlatformServices services, Output& out, Output& err,
                    std::span<const std::string> userLanguages) {
  const std::vector<std::string> spoken = SpokenLanguages(ProgramCatalogs());
  // Settled before the parser is built, since the option descriptions handed to it are already
  // translated.
  const std::string language = LanguageOf(args, userLanguages, spoken);
  const Words words = WordsOf(language, ProgramCatalogs()).value_or(Words());
  // What the help says, in the language spoken.
  const auto say = [&](std::u16string text) { return Utf16ToUtf8(text); };
  CLI::App app{say(words.Tr(
                   "Checks the activities of one or more routes of Microsoft Train Simulator (paths, services, "
                   "consists, engines and wagons), then their Open Rails timetables (each train's paths, consists, "
                   "engines, wagons, commands and pools), then each engine and wagon as Open Rails loads it (shapes, "
                   "textures, sounds, cabs), and says where the missing files may already be. Exit status: 0 if every "
                   "activity and every train is playable (even degraded, but with --strict), 1 if at least one is not "
                   "or could not be verified, 2 if a route could not be checked.")),
               "norwelt-check"};
  app.formatter(std::make_shared<Help>(words));
  // CLI11 copies these defaults into an option when it is added, so the group has to be set before
  // the first add_option.
  app.option_defaults()->group(say(words.TrC("help", "Options")));
  const std::string file = say(words.TrC("help", "FILE"));
  Options options;
  // TRANSLATORS: the name of the routes' argument in the help and the errors.
  app.add_option(say(words.TrC("help", "ROUTE")), options.routes,
                 say(words.Tr("A route's folder (ROUTES\\name), or the simulator's (which holds ROUTES) for all its "
                              "routes; several may be given")))
      ->required()
      ->type_name("");
  app.add_option("--report", options.report,
                 say(words.Tr("The report's file (Norwelt.log.wri in the current folder)")))
      ->type_name(file);
  app.add_flag("--rename", options.rename,
               say(words.Tr("Answers Yes to the window's questions: renames to .old the activities that miss a "
                            "consist, an engine or a wagon (never a timetable)")));
  app.add_flag("--old", options.old,
               say(words.Tr("Checks the activities renamed to .old too, and says which would be playable again")));
  app.add_flag("--restore", options.restore,
               say(words.Tr("As --old, and gives their name back to the .old activities playable again (x.act.old "
                            "becomes x.act), never replacing a file")));
  app.add_option("--junit", options.junit,
                 say(words.Tr("Writes a JUnit report too (a test case per activity and per timetable train), which "
                              "GitLab, Jenkins and most CIs read")))
      ->type_name(file);
  app.add_option("--sarif", options.sarif,
                 say(words.Tr("Writes a SARIF 2.1.0 log too (each missing file at the line that names it), which code "
                              "hosts read")))
      ->type_name(file);
  app.add_flag("-q,--quiet", options.quiet, say(words.Tr("Writes no messages, only the summary")));
  app.add_flag("--json", options.json, say(words.Tr("Writes the summary as JSON, without the messages")));
  app.add_option("--json-version", options.jsonVersion,
                 say(words.Tr("The version of the JSON document: 2 (the default), or 1, the one before, for the "
                              "scripts that read it")))
      ->check(CLI::IsMember({1, 2}))
      ->type_name("N");
  app.add_flag("--no-timetables", options.noTimetables,
               say(words.Tr("Checks the activities only, not the Open Rails timetables of ACTIVITIES\\OpenRails "
                            "(their paths, consists, engines, wagons, commands and pools)")));
  app.add_flag("--no-stock", options.noStock,
               say(words.Tr("Does not follow the engines and wagons into their files (shapes, textures, sounds, cabs) "
                            "as Open Rails loads them")));
  app.add_flag("--strict", options.strict,
               say(words.Tr("Exit status 1 also when an activity or a train is playable, but degraded (a car "
                            "invisible, silent, a grey texture, no cab, a shorter train)")));
  app.add_option("--html", options.page,
                 say(words.Tr("Writes the whole answer to this file too, an HTML page to open in a browser")))
      ->type_name(file);
  app.add_flag("--no-suggestions", options.noSuggestions,
               say(words.Tr("Does not look in the installation for the files that could be the missing ones")));
  app.add_option("--lang", options.language,
                 say(words.Tr("The language of the answers; else the system's, and French when it is none of "
                              "them. The report stays in French")))
      ->check(CLI::IsMember(spoken))
      ->type_name(say(words.TrC("help", "LANGUAGE")));
  app.set_help_flag("-h,--help", say(words.Tr("Shows this help")));
  app.set_version_flag("--version", "norwelt-check " NORWELT_VERSION, say(words.Tr("Shows the version")));
  // CLI11 takes arguments from the back of the vector it is given, so they go in last first:
  // {"--json", "R"} becomes {"R", "--json"}. The copy also leaves args whole for AsksForJsonV2 if
  // the parse fails.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    // Help and version arrive as exceptions derived from ParseError, so their handlers must stay
    // ahead of its own; otherwise --help would be reported as a bad argument with status 2.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out.Write(Utf8ToUtf16(app.help()));
    return out.Flush() ? AllPlayable : NotChecked;
  } catch (const CLI::CallForVersion& version) {
    out.Write(Utf8ToUtf16(std::string(version.what()) + "\n"));
    return out.Flush() ? AllPlayable : NotChecked;
  } catch (const CLI::ParseError& error) {
    // Starts from fresh options, because the failed parse may have filled some of the others. With
    // jsonVersion at its default, json alone decides whether a document is written.
    Options asked;
    asked.json = AsksForJsonV2(args);
    asked.words = words;
    return Fail(asked, services.Files, out, err, {ErrorCode::BadArguments, ParseErrorText(app, error, words)});
  }
  options.words = words;
  return Check(options, services, out, err, language);
}

}  // namespace norwelt::cli
