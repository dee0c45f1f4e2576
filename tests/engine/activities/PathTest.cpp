// The path check: the path file's block, its first lines with their tags,
// and paths that are missing or unreadable.
#include "tests/engine/activities/ChainTest.h"

namespace norwelt {
namespace {

using test::Bar;
using test::Lines;

// Checks the part of the report that an activity's path produces. Each test writes an activity
// with a PathID and, where needed, the path file it names, then compares the body of the report,
// the path tally or the path field. The cases cover repeated tags, a missing end station, quoted
// names, a missing file and an unreadable one.
class PathTest : public test::ChainTest {};

// Each tag appears more than once, and the values "Later" must not reach the report: the first
// line holding a tag wins.
TEST_F(PathTest, ReportsTheFirstLineOfEachTagAndReadsToTheEnd) {
  Activity({"\tPathID ( \"Main line\" )"});
  Path("Main line", {"TrackPath (", "\tTrPathName ( \"main\" )", "\tName ( \"Main line\" )",
                     "\tTrPathStart ( \"Gare du Nord\" ) TrPathEnd ( Sud )", "\tTrPathStart ( Later )",
                     "\tTrPathEnd ( Later )", ")"});
  RunOver();
  EXPECT_EQ(Body(), (Lines{"Nom du chemin                :\"Main line\"", Bar('-'),
                           "Nom du fichier du chemin : Main line.pat" + Dated("ROUTES/DEMO/PATHS/Main line.pat"),
                           // The tag merely ends the earlier word: that line is the one taken, quotes kept.
                           "Nom du chemin :\"main\"", "Premiere gare : Gare du Nord",
                           // Both tags on one line: both take that line's value.
                           "Derniere gare : Gare du Nord",
                           "Pas de Rames libres dans cette activité."}));
  EXPECT_EQ(harness.Run().Tally.Paths, 1u);
  EXPECT_EQ(test::U8(harness.Display.FieldText(Field::Path)), "Main line.pat");
}

TEST_F(PathTest, APathWithoutEndStationGivesNoEndLine) {
  Activity({"\tPathID ( Main )"});
  Path("Main", {"\tTrPathStart ( A )"});
  RunOver();
  const Lines body = Body();
  // Skips the path name, the bar and the dated file line, so the comparison starts at the first
  // station.
  EXPECT_EQ(Lines(body.begin() + 3, body.end()), (Lines{"Premiere gare : A", "Pas de Rames libres dans cette activité."}));
}

// The quotes are removed before the file is looked up, so both activities reach Main line.pat. The
// file is read and counted for each of them, giving a tally of 2.
TEST_F(PathTest, QuotedAndPlainNamesFindTheSameFileAndEachUseCounts) {
  Activity({"\tPathID ( \"Main line\" )"}, "A.act");
  Activity({"\tPathID ( Main line )"}, "B.act");
  Path("Main line", {"\tTrPathStart ( A )"});
  RunOver();
  EXPECT_EQ(harness.Run().Tally.Paths, 2u);
  const Lines report = Report();
  EXPECT_EQ(std::count(report.begin(), report.end(), "Premiere gare : A"), 2);
}

// The path is counted and shown in its field before or despite the failed lookup, so a tally of 1
// does not mean that a file was found.
TEST_F(PathTest, AMissingPathIsSaidWithoutAPrompt) {
  Activity({"\tPathID ( Gone )"});
  RunOver();
  EXPECT_EQ(Body(), (Lines{"Nom du chemin                :Gone", Bar('-'),
                           "ERREUR : Le fichier du chemin n'existe pas : Gone.pat",
                           "Pas de Rames libres dans cette activité."}));
  EXPECT_TRUE(harness.Display.Prompts.empty());
  EXPECT_EQ(harness.Run().Tally.Paths, 1u);
  EXPECT_EQ(test::U8(harness.Display.FieldText(Field::Path)), "Gone.pat");
}

TEST_F(PathTest, ACompressedPathFileIsReportedAsNotReadable) {
  Activity({"\tPathID ( Packed )"});
  // The content holds zero bytes, at which a plain literal would end, so it is built with an
  // explicit length.
  install.WriteBytes("ROUTES/DEMO/PATHS/Packed.pat", std::string("SIMISA@F\x10\x27\0\0@@@@\x78\x9C\x01\x02", 18));
  install.SetModified("ROUTES/DEMO/PATHS/Packed.pat", {2002, 10, 26, 16, 20, 13});
  RunOver();
  // The file exists, so its dated line is still written, and the error follows in place of the
  // name and stations.
  EXPECT_EQ(Body(), (Lines{"Nom du chemin                :Packed", Bar('-'),
                           "Nom du fichier du chemin : Packed.pat" + Dated("ROUTES/DEMO/PATHS/Packed.pat"),
                           "ERREUR : Le fichier ne peut pas être lu : Packed.pat",
                           "Pas de Rames libres dans cette activité."}));
}

}  // namespace
}  // namespace norwelt
