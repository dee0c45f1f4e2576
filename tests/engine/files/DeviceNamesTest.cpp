// Names that Windows opens as something other than a file of the folder: a
// device (CON, NUL, COM1, ...), another file's stream ("a:b"), the folder
// itself ("..."). Read from an activity, a service or a consist, such a name
// counts as missing on every system, and is never looked up: not even where
// a Linux folder holds a file of that name.
#include <gtest/gtest.h>

#include "engine/activities/Checks.h"
#include "engine/files/Names.h"
#include "tests/support/Fixture.h"
#include "tests/support/TreeSnapshot.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;

// What counts is the part before the first dot, without the spaces at its end: "nul .x" and
// "NUL.tar.gz" both come down to NUL. A leading space does count, so " CON" is a plain file.
TEST(DeviceNames, AreTheDevicesInAnyLetterCaseWithOrWithoutAnExtension) {
  for (const char* device : {"CON", "con", "Con.txt", "NUL.tar.gz", "AUX ", "PRN.", "PRN. .", "nul .x", "COM1",
                             "lpt9.eng", "CONIN$", "conout$.x", "COM\u00B9", "Lpt\u00B3.wag"}) {
    EXPECT_TRUE(IsDeviceName(U16(device))) << device;
    // A device name is never a safe one, and the names below must pass both tests the other way
    // round.
    EXPECT_FALSE(IsSafeName(U16(device))) << device;
  }
  // Near misses that mark the limits: COM and LPT need one digit from 1 to 9 or a superscript 1, 2
  // or 3, so COM0 and COM10 are files. U+00B4 comes right after the superscript three and is not a
  // digit.
  for (const char* file : {"CONSOLE", "COM10", "COM0", "LPT", "NULL.eng", "xCON", "CON_1", "AUXILIARY.eng", " CON",
                           "CONIN", "COM\u00B4"}) {
    EXPECT_FALSE(IsDeviceName(U16(file))) << file;
    EXPECT_TRUE(IsSafeName(U16(file))) << file;
  }
}

// Windows drops dots and spaces at the end of a name, so one made only of them has nothing left. A
// single other character is enough to make it a name: "F." passes, and so does ". x".
TEST(SafeNames, AreNeitherAStreamNorTheFolderItself) {
  for (const char* bad : {"a:b", ":", "...", " ", ". .", "..  "}) EXPECT_FALSE(IsSafeName(U16(bad))) << bad;
  for (const char* good : {"F.", "F ", "...x", "x...", ". x"}) EXPECT_TRUE(IsSafeName(U16(good))) << good;
}

struct HostileReference {
  const char* name;
  std::vector<std::string> activity;  // lines of the activity a.act
  std::string onDisk;                 // a file of that name, made where the system allows it
  // The item the check must report. When its last member, FolderMissing, is true, the hostile name
  // is the folder; otherwise it is the file with its extension.
  MissingItem missing;
  std::string consist = {};           // the consist the service Srv.srv names, when not empty
};

void PrintTo(const HostileReference& c, std::ostream* os) { *os << c.name; }

class HostileReferenceTable : public testing::TestWithParam<HostileReference> {};

// Builds an installation whose activity holds the hostile name, runs the checks, then asks three
// things: the item is reported, no recorded path leads to it, and the disk is as it was.
TEST_P(HostileReferenceTable, CountsAsMissingWithoutBeingLookedUp) {
  const HostileReference& c = GetParam();
  test::Installation install;
  install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/a.act", c.activity);
  // Only the consist row refers to Srv from its activity. In the other rows Train_Config stays
  // empty.
  install.WriteSimFile("ROUTES/DEMO/SERVICES/Srv.srv", {"\tName ( \"Srv\" )", "\tTrain_Config ( " + c.consist + " )"},
                       "s");
  // The folder and Boxcar1.wag really exist, so a wagon row can fail only through its own file
  // name, and "Boxcar1:x" has a real file to be a stream of.
  install.AddStock("US_Boxcars", "Boxcar1.wag");
#ifndef _WIN32
  // Here it is a plain file: only the rule keeps it from being found.
  install.WriteSimFile(c.onDisk, {"x"});
#endif
  // Taken after the last write and before the run, so a difference at the end can only come from
  // the checks.
  const test::Tree before = test::TreeOf(install.Root());
  test::RunHarness harness;
  // Must be set before the run, since the paths examined below are those this file system notes
  // during it.
  test::FaultyFileSystem& files = harness.WithFaults();
  SetRouteFolder(harness.Run(), install.RouteFolder());
  CheckActivities(harness.Run());

  // Fatal, because the next line reads element 0.
  ASSERT_EQ(harness.Run().Findings.Activities.size(), 1u);
  const std::vector<MissingItem>& missing = harness.Run().Findings.Activities[0].Missing;
  // The item only has to be among those reported; other missing items do not fail the row.
  EXPECT_TRUE(std::any_of(missing.begin(), missing.end(),
                          [&](const MissingItem& m) { return ItemKey(m) == ItemKey(c.missing); }))
      << U8(c.missing.File);
  const std::u16string hostile = c.missing.FolderMissing ? c.missing.Folder : c.missing.File;
  for (const std::u16string& path : files.Paths) {
    // The first half catches a lookup of the name itself, as in TRAINSET/com1, and the second one
    // of something inside it, as in com1/Dash9.eng.
    EXPECT_FALSE(path.ends_with(hostile) || path.find(hostile + NativeSeparator) != std::u16string::npos)
        << "looked up: " << U8(path);
  }
  EXPECT_EQ(test::TreeOf(install.Root()), before);
}

// Ends with a slash, so that rows only append a file name.
const std::string Wagons = "TRAINS/TRAINSET/US_Boxcars/";

// The checks add the extension to the name read, and it does not rescue a device name: CON becomes
// CON.pat, and "LPT9." becomes "LPT9..wag", with its own dot and that of the extension. The quotes
// around "CONIN$ " keep its trailing space through the split.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileReferenceTable,
    testing::Values(
        HostileReference{"PathCon", {"\tPathID ( CON )"}, "ROUTES/DEMO/PATHS/CON.pat", {MissingKind::Path, {}, u"CON.pat"}},
        HostileReference{"ServiceNulLowerCase",
                         {"\t\tService_Definition ( nul 3600"},
                         "ROUTES/DEMO/SERVICES/nul.srv",
                         {MissingKind::Service, {}, u"nul.srv"}},
        HostileReference{"ConsistAuxWithAnExtension",
                         {"\t\tService_Definition ( Srv 3600"},
                         "TRAINS/CONSISTS/Aux.x.con",
                         {MissingKind::Consist, {}, u"Aux.x.con"},
                         "Aux.x"},
        HostileReference{"EngineFolderCom1",
                         {"\t\t\tEngineData ( Dash9 com1 )"},
                         "TRAINS/TRAINSET/com1/Dash9.eng",
                         {MissingKind::Engine, u"com1", u"Dash9.eng", true}},
        HostileReference{"EngineFolderConinWithTrailingSpace",
                         {"\t\t\tEngineData ( Dash9 \"CONIN$ \" )"},
                         "TRAINS/TRAINSET/CONIN$ /Dash9.eng",
                         {MissingKind::Engine, u"CONIN$ ", u"Dash9.eng", true}},
        HostileReference{"WagonFileLpt9WithATrailingDot",
                         {"\t\t\tWagonData ( \"LPT9.\" US_Boxcars )"},
                         Wagons + "LPT9..wag",
                         {MissingKind::Wagon, u"US_Boxcars", u"LPT9..wag"}},
        HostileReference{"WagonFileConout",
                         {"\t\t\tWagonData ( conout$ US_Boxcars )"},
                         Wagons + "conout$.wag",
                         {MissingKind::Wagon, u"US_Boxcars", u"conout$.wag"}},
        HostileReference{"WagonFilePrnText",
                         {"\t\t\tWagonData ( PRN.txt US_Boxcars )"},
                         Wagons + "PRN.txt.wag",
                         {MissingKind::Wagon, u"US_Boxcars", u"PRN.txt.wag"}},
        HostileReference{"WagonFileComSuperscriptTwo",
                         {"\t\t\tWagonData ( COM\u00B2 US_Boxcars )"},
                         Wagons + "COM\u00B2.wag",
                         {MissingKind::Wagon, u"US_Boxcars", u"COM\u00B2.wag"}},
        HostileReference{"WagonFileStreamOfAnotherFile",
                         {"\t\t\tWagonData ( Boxcar1:x US_Boxcars )"},
                         Wagons + "Boxcar1:x.wag",
                         {MissingKind::Wagon, u"US_Boxcars", u"Boxcar1:x.wag"}},
        HostileReference{"WagonFolderOfDotsOnly",
                         {"\t\t\tWagonData ( Boxcar1 ... )"},
                         "TRAINS/TRAINSET/.../Boxcar1.wag",
                         {MissingKind::Wagon, u"...", u"Boxcar1.wag", true}}),
    [](const testing::TestParamInfo<HostileReference>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace norwelt
