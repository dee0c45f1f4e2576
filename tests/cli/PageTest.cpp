// norwelt-check's page (--html): over the demo installation, everything the
// JSON names is in it, with its date, version and folders; names read from
// the files are data, never markup; and it is never the report.
#include <nlohmann/json.hpp>

#include "tests/cli/CommandHarness.h"

namespace norwelt {
namespace {

using namespace clitest;
using nlohmann::json;

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// A name as the page holds it: escaped.
std::string Escaped(std::string name) {
  name = Replace(name, "&", "&amp;");
  name = Replace(name, "<", "&lt;");
  name = Replace(name, ">", "&gt;");
  name = Replace(name, "\"", "&quot;");
  return Replace(name, "'", "&#39;");
}

TEST(Page, HoldsEveryRouteActivityTrainAndPackOfTheInstallation) {
  test::TempFolder copy;
  fs::copy(Samples / "MSTS", copy.Path() / "MSTS", fs::copy_options::recursive);
  const fs::path page = copy.Path() / "norwelt.html";
  Command command;
  EXPECT_EQ(command.Run({Arg(copy.Path() / "MSTS"), "--report", Arg(copy.Path() / "r.wri"), "--quiet", "--html", Arg(page)}),
            1);
  const std::string html = test::ReadBytes(page);
  // The summary is still written, the page beside it.
  EXPECT_TRUE(command.out.Text.starts_with(u"=====")) << test::U8(command.err.Text);
  EXPECT_TRUE(html.starts_with("<!doctype html>\n<html lang=\"fr\">"));
  EXPECT_TRUE(html.ends_with("</html>\n"));

  Command asJson;
  EXPECT_EQ(asJson.Run({Arg(copy.Path() / "MSTS"), "--report", Arg(copy.Path() / "r.wri"), "--json", "--json-version", "1"}),
            1);
  const nlohmann::json doc = json::parse(test::U8(asJson.out.Text));
  Command asJson2;
  EXPECT_EQ(asJson2.Run({Arg(copy.Path() / "MSTS"), "--report", Arg(copy.Path() / "r.wri"), "--json"}), 1);
  const nlohmann::json answer = json::parse(test::U8(asJson2.out.Text));
  std::size_t activities = 0;
  std::size_t trains = 0;
  for (const nlohmann::json& route : doc["routes"]) {
    const std::string folder = route["route"];
    EXPECT_NE(html.find("<code>" + Escaped(folder) + "</code>"), std::string::npos) << folder;
    EXPECT_NE(html.find(">" + fs::path(folder).filename().string() + "</h2>"), std::string::npos) << folder;
    for (const nlohmann::json& activity : route["activities"]) {
      EXPECT_NE(html.find("<b>" + Escaped(activity["file"]) + "</b>"), std::string::npos) << activity["file"];
      ++activities;
    }
    for (const nlohmann::json& timetable : route["timetables"]) {
      for (const nlohmann::json& train : timetable["trains"]) {
        EXPECT_NE(html.find("<b>" + Escaped(train["name"]) + "</b>"), std::string::npos) << train["name"];
        ++trains;
      }
    }
  }
  // Each activity and train one item that folds, each pack a row of its table.
  EXPECT_EQ(Count(html, "<details class=\"item\""), activities + trains);
  // Each pack and each of the cars' missing files a row of its table.
  EXPECT_EQ(Count(html, "<tr data-name="), doc["routes"].size() + answer["packs"].size() + answer["carFiles"].size());
  for (const nlohmann::json& file : answer["carFiles"]) {
    EXPECT_NE(html.find("<code>" + Escaped(file["path"]) + "</code>"), std::string::npos) << file["path"];
  }
  EXPECT_NE(html.find("<td data-label=\"Ce que le joueur voit :\">invisible</td>"), std::string::npos);
  for (const nlohmann::json& pack : answer["packs"]) {
    EXPECT_NE(html.find("<code>" + Escaped(pack["name"]) + "</code></th>"), std::string::npos) << pack["name"];
    for (const nlohmann::json& file : pack["missing"]) {
      const std::string path = answer["missing"][file.get<std::size_t>()]["path"];
      EXPECT_NE(html.find("<code>" + Escaped(path) + "</code>"), std::string::npos) << path;
    }
  }
  // Where each missing file may already be.
  EXPECT_NE(html.find("<code>TRAINS/TRAINSET/SBB Ae 6-6/Ae_6_6.eng</code>"), std::string::npos);
  // When, by what, and the report.
  EXPECT_NE(html.find("26/10/2002 16:20:13"), std::string::npos);
  EXPECT_NE(html.find("norwelt-check 1."), std::string::npos);
  EXPECT_NE(html.find(Escaped(Arg(copy.Path() / "r.wri"))), std::string::npos);
  // Nothing from anywhere but itself.
  EXPECT_EQ(Count(html, "<script"), 1u);
  EXPECT_EQ(html.find("src="), std::string::npos);
  EXPECT_EQ(html.find("href=\"http"), std::string::npos);
}

// What the files name reaches the page as text: markup escaped, what would
// steer the line shown as a sign.
TEST(Page, NamesFromTheFilesAreDataNeverMarkup) {
  test::Installation install;
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Fret \xE2\x80\xAE" "evil.act",
                       {"\tName ( \"<script>window.norweltHostile=1</script> & Co\" )", "\tWagonData ( W \"<b>x</b>\" )"});
  install.WriteBytes("ROUTES/DEMO/ACTIVITIES/OpenRails/T.timetable-or",
                     ";<img src=x onerror=\"norweltHostile=2\">\n#path;'\"Lost\n#consist;C\n#start;10:00\n");
  test::TempFolder reports;
  const fs::path page = reports.Path() / "page.html";
  Command command;
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--quiet", "--html",
                         Arg(page)}),
            1);
  const std::string html = test::ReadBytes(page);
  EXPECT_NE(html.find("&lt;script&gt;window.norweltHostile=1&lt;/script&gt; &amp; Co"), std::string::npos);
  EXPECT_NE(html.find("&lt;img src=x onerror=&quot;norweltHostile=2&quot;&gt;"), std::string::npos);
  EXPECT_NE(html.find("TRAINS/TRAINSET/&lt;b&gt;x&lt;/b&gt;/W.wag"), std::string::npos);
  EXPECT_EQ(html.find("<script>window"), std::string::npos);
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_EQ(html.find("<b>x"), std::string::npos);
  // The override shows as a sign, in the name and in the filter's data alike.
  EXPECT_EQ(html.find("\xE2\x80\xAE"), std::string::npos);
  EXPECT_NE(html.find("<b>Fret \xEF\xBF\xBD" "evil.act</b>"), std::string::npos);
  EXPECT_NE(html.find("data-name=\"Fret \xEF\xBF\xBD" "evil.act "), std::string::npos);
  EXPECT_EQ(Count(html, "<script"), 1u);
  // One route alone: the page is that route's.
  EXPECT_NE(html.find("<title>Norwelt : l&#39;itinéraire DEMO</title>"), std::string::npos);
}

TEST(Page, IsNeverTheReport) {
  test::Installation install;
  test::WriteMorningRoute(install);
  test::TempFolder reports;
  { std::ofstream(reports.Path() / "r.wri", std::ios::binary) << "le dernier rapport\r\n"; }
  for (const fs::path& page : {reports.Path() / "r.wri", reports.Path() / "R.WRI", reports.Path() / "new.html"}) {
    const bool same = page.filename() != "new.html";
#ifndef _WIN32
    // Off Windows, names in other letters are other files, as the lookups
    // find them: R.WRI is r.wri only where the system says so.
    if (page.filename() == "R.WRI") continue;
#endif
    Command command;
    const std::vector<std::string> args = {Arg(install.At("ROUTES/DEMO")), "--report",
                                           Arg(reports.Path() / (same ? "r.wri" : "new.html")), "--html", Arg(page)};
    EXPECT_EQ(command.Run(args), 2) << page;
    EXPECT_EQ(command.err.LinesOf(),
              Lines{"norwelt-check : la page et le rapport ne peuvent pas être le même fichier : " + Arg(page)});
  }
  EXPECT_EQ(test::ReadBytes(reports.Path() / "r.wri"), "le dernier rapport\r\n");
  EXPECT_FALSE(fs::exists(reports.Path() / "new.html"));

  Command empty;
  EXPECT_EQ(empty.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--html", ""}), 2);
  EXPECT_EQ(empty.err.LinesOf(),
            Lines{"norwelt-check : un argument vide (\"\") a été donné à --html à la place d'un fichier"});
}

// A page that cannot be written at the end: the summary is there, the status 2.
TEST(Page, ThatCannotBeWrittenInAFolderThatIsNotThereGivesTwoBeforeAnything) {
  test::Installation install;
  test::WriteMorningRoute(install);
  test::TempFolder reports;
  Command command;
  const fs::path page = reports.Path() / "nowhere" / "page.html";
  EXPECT_EQ(command.Run({Arg(install.At("ROUTES/DEMO")), "--report", Arg(reports.Path() / "r.wri"), "--html", Arg(page)}),
            2);
  EXPECT_EQ(command.err.LinesOf(),
            Lines{"norwelt-check : la page ne peut pas être écrite, son dossier n'existe pas : " + Arg(page)});
  EXPECT_EQ(command.out.Text, u"");
}

}  // namespace
}  // namespace norwelt
