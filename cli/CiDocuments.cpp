// The JUnit report and the SARIF log, from the command's answer.
#include "cli/CiDocuments.h"

#include <cstdio>
#include <map>

#include "cli/ItemWords.h"
#include "cli/JsonPieces.h"
#include "cli/Language.h"
#include "cli/Summary.h"
#include "engine/files/Names.h"
#include "engine/files/TextCodec.h"
#include "engine/files/TextPieces.h"

#ifndef NORWELT_VERSION
// The same stand-by value as the command's, needed here because the SARIF log names the version of
// its tool. It must be defined before SarifDocument uses it.
#define NORWELT_VERSION "0"
#endif

namespace norwelt::cli {
namespace {

// The CI's documents stay in French, whatever language the command speaks:
// the summary's French words, for the lines they share with it.
const Words& French() {
  // Built on the first call and kept until the program ends, so the reference may be held and the
  // catalog is read once.
  static const Words words = WordsOf(DefaultLanguage, ProgramCatalogs()).value_or(Words());
  return words;
}

// --- JUnit -------------------------------------------------------------------

// Text for an attribute or an element; what would steer a screen is shown
// as a sign first (ShownText), so that no character XML refuses remains.
std::string Xml(std::u16string_view text) {
  // Works on the bytes of the UTF-8 text. That cannot split a character, since the bytes of a
  // multi-byte one are all above 0x7F while the four signs replaced are ASCII. For example a<b &
  // "é" becomes a&lt;b &amp; &quot;é&quot;. Apostrophes stay as they are, so attributes must be
  // written between double quotes.
  std::string out;
  for (const char c : Utf8(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// One test case: an activity, a train, a timetable that cannot run, or a route that could not be
// checked. File is empty in that last case, and the attribute is then left out. The order of Lines
// counts, as the first one is repeated in the failure's message.
struct Case {
  std::u16string Name;
  std::u16string File;
  Outcome Result = Outcome::Playable;
  std::vector<std::u16string> Lines;
};

// Its cases share ClassName, in which a dot joins the route to "activités" or to the timetable's
// file.
struct Suite {
  std::u16string Name;
  std::u16string ClassName;
  std::vector<Case> Cases;
};

// Puts the gravest first, because the head of the list becomes the failure's message: the file
// itself unreadable, then what is missing, then what is there but cannot be read. Returns an empty
// list when nothing is wrong.
std::vector<std::u16string> WhatItMisses(bool readable, const std::vector<MissingItem>& missing,
                                         const std::vector<MissingItem>& unreadable, std::u16string_view route) {
  std::vector<std::u16string> lines;
  if (!readable) lines.emplace_back(u"le fichier ne peut pas être lu");
  for (const MissingItem& item : missing) lines.push_back(ItemLine(item, route, French(), u'/'));
  for (const MissingItem& item : unreadable) lines.push_back(Concat(ItemLine(item, route, French(), u'/'), u" (ne peut pas être lu)"));
  return lines;
}

// Gives each checked route one suite for its activities, present even when it has none, and one
// more per timetable. Works out no totals: JunitDocument counts the cases afterwards.
std::vector<Suite> SuitesOf(const CommandAnswer& answer) {
  std::vector<Suite> suites;
  for (const RouteResult& route : answer.Routes) {
    const std::u16string name(route.Name());
    // Written with "/" on every system and relative to the simulator's folder, so that the same
    // installation gives the same file names wherever it stands.
    const std::u16string activities = Concat(Concat(folders::Routes, u"/"), Concat(name, Concat(u"/", folders::Activities)));
    // A reference into the vector, which the timetables' emplace_back below may move elsewhere. It
    // must not be used once that loop has begun.
    Suite& acts = suites.emplace_back(Suite{Concat(name, u" : activités"), Concat(name, u".activités"), {}});
    // A route that failed has no findings to list, so one failing case carries its reason; without
    // it the route would look like an empty suite with no failure.
    if (!route.Checked()) {
      acts.Cases.push_back({u"contrôle de l'itinéraire", {}, Outcome::Unplayable, {route.Failure}});
      continue;
    }
    for (const ActivityFindings& a : route.Findings.Activities) {
      std::vector<std::u16string> lines = WhatItMisses(a.Readable, a.Missing, a.Unreadable, name);
      // What the cars lack comes after what the activity itself misses, so the message names a
      // missing item ahead of a car's defect.
      for (std::u16string& line : StockLines(a.Stock, route.Findings.Cars, true, French())) lines.push_back(std::move(line));
      acts.Cases.push_back({a.File, Concat(activities, Concat(u"/", a.File)), OutcomeOf(a), std::move(lines)});
    }
    for (const TimetableFindings& t : route.Findings.Timetables) {
      Suite& suite = suites.emplace_back(Suite{Concat(name, Concat(u" : ", t.File)), Concat(name, Concat(u".", t.File)), {}});
      const std::u16string file = Concat(activities, Concat(Concat(u"/", folders::OpenRails), Concat(u"/", t.File)));
      // Adds a case for the timetable itself, beside those of its trains, which are still listed
      // below. It gathers the reasons that apply, so one timetable may show several lines.
      if (!t.Runnable()) {
        std::vector<std::u16string> why;
        if (!t.Readable) why.emplace_back(u"le fichier ne peut pas être lu");
        if (t.BadSeparator) why.emplace_back(u"Open Rails ne peut pas le lire : son premier caractère n'est ni ; ni , ni une tabulation");
        for (const std::u16string& row : t.MissingRows) why.push_back(Concat(u"il n'a pas de ligne ", row));
        for (const std::u16string& reason : t.CannotRun) why.push_back(reason);
        suite.Cases.push_back({u"horaire", file, Outcome::Unplayable, why});
      }
      for (const TrainFindings& train : t.Trains) {
        std::vector<std::u16string> lines = WhatItMisses(true, train.Missing, train.Unreadable, name);
        if (train.NoPath) lines.emplace_back(u"pas de chemin");
        if (train.NoConsist) lines.emplace_back(u"pas de rame");
        if (train.StartUnreadable) lines.emplace_back(u"heure de départ illisible : Open Rails ne prend pas ce train");
        if (train.UnknownStartPool) lines.emplace_back(u"son bassin de départ n'existe pas");
        for (std::u16string& line : StockLines(train.Stock, route.Findings.Cars, false, French())) lines.push_back(std::move(line));
        // Trains of one timetable share its file, and their names tell the cases apart.
        suite.Cases.push_back({train.Name, file, OutcomeOf(train), lines});
      }
    }
  }
  return suites;
}

// --- SARIF -------------------------------------------------------------------

// A URI's path: each byte of its UTF-8 that is not unreserved nor "/" as %XX.
std::string UriPath(std::u16string_view path) {
  // Expects separators already turned into "/", since a backslash would come out as %5C. For
  // example "Été 1.act" becomes "%C3%89t%C3%A9%201.act": the two accented letters take two bytes
  // each, and the space becomes %20.
  std::string out;
  for (const char c : Utf16ToUtf8(ShownText(path))) {
    const auto byte = static_cast<unsigned char>(c);
    // The ranges are spelled out, so the result does not depend on the locale. The cast to
    // unsigned matters too: where char is signed, bytes above 0x7F would be negative and print as
    // more than two digits.
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += c;
    } else {
      // Room for the percent sign, two hexadecimal digits and the closing NUL.
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      out += escape;
    }
  }
  return out;
}

std::u16string WithSlashes(std::u16string_view path) {
  std::u16string out(path);
  for (char16_t& c : out) {
    if (IsPathSeparator(c)) c = u'/';
  }
  return out;
}

// "file:///home/me/" or "file:///C:/Jeux/".
std::string FileUri(std::u16string_view absolute) {
  // Made anew rather than inserted into: GCC 12 at -O2 takes an insert at
  // the front for an overlapping copy (-Wrestrict).
  const std::u16string slashed = WithSlashes(absolute);
  // A path that starts with a drive gets a leading slash, "C:/Jeux" becoming "/C:/Jeux", so that
  // the URI has an empty host and three slashes in both cases.
  const std::u16string path = slashed.starts_with(u"/") ? slashed : Concat(u"/", slashed);
  return "file://" + UriPath(path);
}

// The file relative to the working folder, or nothing when it lies elsewhere.
std::optional<std::u16string> Below(std::u16string_view file, std::u16string_view folder) {
  std::u16string base = WithSlashes(folder);
  // The closing slash makes the comparison stop at a folder's end: without it "/home/me2/a.act"
  // would pass for a file below "/home/me".
  if (!base.ends_with(u"/")) base += u'/';
  const std::u16string path = WithSlashes(file);
  // The folder itself has no name relative to itself, and so counts as elsewhere.
  if (path.size() <= base.size()) return std::nullopt;
  const std::u16string_view head = std::u16string_view(path).substr(0, base.size());
  // Case is ignored where the native separator is a backslash, and counts elsewhere. What is
  // returned keeps the file's own spelling: "/home/me/R/a.act" below "/home/me" gives "R/a.act".
  const bool same = NativeSeparator == u'\\' ? FoldEqual(head, base) : head == base;
  if (!same) return std::nullopt;
  return path.substr(base.size());
}

// The kind's number is the index, so both tables must follow the order of MissingKind. A new kind
// needs an entry in each, and one in the list of rules in SarifDocument, or the index would run
// past the end.
const char* RuleOf(MissingKind kind, bool unreadable) {
  static const char* const missing[] = {"missing-path", "missing-service", "missing-consist", "missing-engine",
                                        "missing-wagon"};
  static const char* const unread[] = {"unreadable-path", "unreadable-service", "unreadable-consist",
                                       "unreadable-engine", "unreadable-wagon"};
  return (unreadable ? unread : missing)[static_cast<int>(kind)];
}

// One result: an item at one place, with everything that needs it there.
struct Result {
  // Item and Place point into the answer's findings, so a Result must not outlive the answer. When
  // several findings share a place, Item is the first one met, and the others add no more than
  // their names to NeededBy.
  const MissingItem* Item;
  std::u16string_view Route;
  bool Unreadable;
  const NamedAt* Place;
  std::vector<std::u16string> NeededBy;
};

}  // namespace

// Counts before it writes, since the opening tags carry the totals of what they hold. Cases are
// then written one by one, with the element inside each chosen by its outcome.
std::string JunitDocument(const CommandAnswer& answer) {
  const std::vector<Suite> suites = SuitesOf(answer);
  // Degraded fails with --strict, as the exit status says.
  const auto fails = [&](const Case& c) {
    // Must agree with the switch below, or the counts would differ from the failure elements
    // written. Unverified is not a failure with or without --strict: it is counted as skipped.
    return c.Result == Outcome::Unplayable || (answer.Strict && c.Result == Outcome::Degraded);
  };
  std::size_t tests = 0, failures = 0;
  for (const Suite& suite : suites) {
    tests += suite.Cases.size();
    for (const Case& c : suite.Cases) failures += fails(c) ? 1 : 0;
  }
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<testsuites name=\"norwelt-check\" tests=\"" + std::to_string(tests) + "\" failures=\"" +
         std::to_string(failures) + "\" errors=\"0\">\n";
  for (const Suite& suite : suites) {
    std::size_t failed = 0, skipped = 0;
    for (const Case& c : suite.Cases) {
      failed += fails(c) ? 1 : 0;
      skipped += c.Result == Outcome::Unverified ? 1 : 0;
    }
    xml += "  <testsuite name=\"" + Xml(suite.Name) + "\" tests=\"" + std::to_string(suite.Cases.size()) +
           "\" failures=\"" + std::to_string(failed) + "\" errors=\"0\" skipped=\"" + std::to_string(skipped) + "\">\n";
    for (const Case& c : suite.Cases) {
      xml += "    <testcase classname=\"" + Xml(suite.ClassName) + "\" name=\"" + Xml(c.Name) + "\"";
      if (!c.File.empty()) xml += " file=\"" + Xml(c.File) + "\"";
      std::string text;
      // Escaped here, so the branches below insert it as it is; passing it through Xml again would
      // show "&amp;amp;".
      for (const std::u16string& line : c.Lines) text += Xml(line) + "\n";
      switch (c.Result) {
        case Outcome::Playable:
          xml += "/>\n";
          // Goes on to the next case, because "/>" has already closed the element and the closing
          // tag after the switch would be one too many.
          continue;
        case Outcome::Unplayable:
          // The first reason goes into the attribute, the part a list of failures can show, and
          // the full text goes inside. A case without reasons just says "non jouable".
          xml += ">\n      <failure type=\"unplayable\" message=\"" +
                 Xml(c.Lines.empty() ? std::u16string(u"non jouable") : Concat(u"non jouable : ", c.Lines.front())) +
                 "\">" + text + "</failure>\n";
          break;
        case Outcome::Unverified:
          xml += ">\n      <skipped message=\"non vérifié : un fichier qu'il demande ne peut pas être lu\"/>\n";
          // The skipped element holds a fixed message, so the files concerned are listed in an
          // output element beside it.
          if (!text.empty()) xml += "      <system-out>" + text + "</system-out>\n";
          break;
        case Outcome::Degraded:
          // The same findings are a failure under --strict and a passing test with some output
          // otherwise.
          if (answer.Strict) {
            xml += ">\n      <failure type=\"degraded\" message=\"jouable, mais dégradé\">" + text + "</failure>\n";
          } else {
            xml += ">\n      <system-out>jouable, mais dégradé\n" + text + "</system-out>\n";
          }
          break;
      }
      xml += "    </testcase>\n";
    }
    xml += "  </testsuite>\n";
  }
  xml += "</testsuites>\n";
  return xml;
}

// Works in two passes. The first walks the findings and merges those that blame the same place for
// the same item; the second turns each merged result into JSON, between the table of rules and the
// frame of the log. Just missing and unreadable items enter it: a timetable that cannot run, or a
// car's own defects, appear in the JUnit report alone.
std::string SarifDocument(const CommandAnswer& answer, std::u16string_view workingFolder) {
  std::vector<Result> results;
  // From item, state, file and line to an index in results. An index stays right when the vector
  // grows, where a pointer to an element would not.
  std::map<std::tuple<std::u16string, bool, std::u16string, std::size_t>, std::size_t> known;
  const auto add = [&](const RouteResult& route, const std::vector<MissingItem>& items, bool unreadable,
                       const std::u16string& who) {
    for (const MissingItem& item : items) {
      for (const NamedAt& place : item.Places) {
        const auto key = std::make_tuple(InstallationItemKey(item, route.RoutePlace, route.TrainsPlace), unreadable,
                                         *place.File, place.Line);
        // emplace leaves an existing entry alone, so at->second is the index of the earlier
        // result. For a new key it is the size taken before the push, which is where the new
        // result lands.
        const auto [at, added] = known.emplace(key, results.size());
        if (added) results.push_back({&item, route.Name(), unreadable, &place, {}});
        std::vector<std::u16string>& needers = results[at->second].NeededBy;
        // Named once, even if the same activity or train leads to this place by several findings.
        if (std::find(needers.begin(), needers.end(), who) == needers.end()) needers.push_back(who);
      }
    }
  };
  for (const RouteResult& route : answer.Routes) {
    for (const ActivityFindings& a : route.Findings.Activities) {
      const std::u16string who = Concat(route.Name(), Concat(u" : ", a.File));
      add(route, a.Missing, false, who);
      add(route, a.Unreadable, true, who);
    }
    for (const TimetableFindings& t : route.Findings.Timetables) {
      for (const TrainFindings& train : t.Trains) {
        const std::u16string who = Concat(route.Name(), Concat(u" : train ", Concat(train.Name, Concat(u" (", Concat(t.File, u")")))));
        add(route, train.Missing, false, who);
        add(route, train.Unreadable, true, who);
      }
    }
  }
  Json rules = Json::array();
  // The ten rules, five kinds by two states, are declared even when no result refers to them.
  // Their ids come from RuleOf, as the results' do, so the two always match.
  for (const bool unreadable : {false, true}) {
    for (const MissingKind kind : {MissingKind::Path, MissingKind::Service, MissingKind::Consist, MissingKind::Engine,
                                   MissingKind::Wagon}) {
      const std::u16string text = Concat(KindWord(kind, French()), unreadable ? u" qui ne peut pas être lu" : u" manquant");
      rules.push_back({{"id", RuleOf(kind, unreadable)},
                       {"shortDescription", {{"text", Utf8(text)}}},
                       {"defaultConfiguration", {{"level", unreadable ? "warning" : "error"}}}});
    }
  }
  Json list = Json::array();
  for (const Result& r : results) {
    std::u16string message = Concat(r.Unreadable ? u"ne peut pas être lu : " : u"manque : ", ItemLine(*r.Item, r.Route, French(), u'/'));
    message += u" ; demandé par ";
    for (std::size_t i = 0; i < r.NeededBy.size(); ++i) message += Concat(i > 0 ? u", " : u"", r.NeededBy[i]);
    Json artifact;
    // A file below the working folder is given relative to %SRCROOT%, which lets a reader find it
    // in its own copy of the files. One that lies elsewhere gets a complete file URI and no base.
    if (const std::optional<std::u16string> below = Below(*r.Place->File, workingFolder)) {
      artifact = {{"uri", UriPath(*below)}, {"uriBaseId", "%SRCROOT%"}};
    } else {
      artifact = {{"uri", FileUri(*r.Place->File)}};
    }
    // The outer braces around the location make a list of one, the form SARIF asks for; the level
    // repeats the rule's own.
    list.push_back({{"ruleId", RuleOf(r.Item->Kind, r.Unreadable)},
                    {"level", r.Unreadable ? "warning" : "error"},
                    {"message", {{"text", Utf8(message)}}},
                    {"locations",
                     {{{"physicalLocation", {{"artifactLocation", artifact}, {"region", {{"startLine", r.Place->Line}}}}}}}}});
  }
  std::u16string base = WithSlashes(workingFolder);
  if (!base.ends_with(u"/")) base += u'/';
  const Json log = {
      {"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
      {"version", "2.1.0"},
      {"runs",
       {{{"tool",
          {{"driver",
            {{"name", "norwelt-check"}, {"version", NORWELT_VERSION}, {"semanticVersion", NORWELT_VERSION}, {"rules", rules}}}}},
         {"originalUriBaseIds", {{"%SRCROOT%", {{"uri", FileUri(base)}}}}},
         {"results", list}}}}};
  return JsonText(log);
}

}  // namespace norwelt::cli
