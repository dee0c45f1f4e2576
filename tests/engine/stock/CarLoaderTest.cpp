// One car followed through its files as Open Rails follows them, a fixture
// per rule: each file where it was looked for, found or not, and what its
// absence does.
#include "engine/stock/CarLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/stock/TrainStart.h"
#include "tests/support/Fixture.h"
#include "tests/support/ShapeBuilder.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;

// Builds a small installation on disk, loads cars from it and looks up single notes in the report.
// GoogleTest makes a new fixture object for each test, so what one loader has read does not carry
// over to the next test. Write the files first and load afterwards: a file this loader has read is
// not read again.
class CarLoaderTest : public ::testing::Test {
 protected:
  // Each member takes the one before it: faults_ wraps the native file system, files_ reads
  // through faults_ below the installation's root, and loader_ works on files_.
  CarLoaderTest()
      : native_(MakeNativeFileSystem()),
        faults_(*native_),
        files_(faults_, install_.Root().u16string()),
        loader_(files_) {}

  // The kind is passed on to WriteSimFile. Car files use the default; the tests give "c" for cab
  // views, "s" for shape descriptors, "x" for sound files and "i" for includes.
  void Write(const std::string& path, const std::vector<std::string>& lines, const std::string& kind = "w") {
    install_.WriteSimFile(path, lines, kind);
  }
  void Bytes(const std::string& path, const std::string& bytes) { install_.WriteBytes(path, bytes); }
  // A file that merely exists. One letter is enough for textures and waves, because the loader
  // reports them as found without needing valid content.
  void Touch(const std::string& path) { install_.WriteBytes(path, "x"); }
  // Writes a readable text shape whose primitives use the given images. The image files themselves
  // are not made; a test adds those it wants found.
  void Shape(const std::string& path, const std::vector<std::string>& images) {
    Bytes(path, test::TextShapeFile(test::ShapeDrawing(images)));
  }

  // The report belongs to the loader. Tests keep several at once, so a reference must stay valid
  // when further cars are loaded. The route matters for where waves are looked for, and its folder
  // need not exist.
  const CarReport& Load(const std::string& car, const std::string& route = "ROUTES/DEMO") {
    return loader_.Load(U16(car), StockPlaces{U16(route)});
  }

  // Returns the first note with this kind and path, or null. The pointer goes into the report's
  // own list.
  static const StockFileNote* Find(const CarReport& report, StockFileKind kind, const std::string& path) {
    for (const StockFileNote& note : report.Files) {
      // Paths compare exactly, letter case included. They are relative to the installation with
      // forward slashes, and spelled as the loader looked for them, not as the disk has them.
      if (note.Kind == kind && U8(note.Path) == path) return &note;
    }
    return nullptr;
  }

  // The file, found or not, with that consequence.
  static void Expect(const CarReport& report, StockFileKind kind, const std::string& path, bool found,
                     Consequence what) {
    // ASSERT leaves just this helper, before the null note is used; the calling test goes on with
    // its next line. That is why the messages name the path.
    const StockFileNote* note = Find(report, kind, path);
    ASSERT_NE(note, nullptr) << path << " not noted; noted: " << Listed(report);
    EXPECT_EQ(note->Found, found) << path;
    EXPECT_EQ(note->What, what) << path;
  }

  // For failure messages: shows at a glance whether a file was noted under another path or not at
  // all.
  static std::string Listed(const CarReport& report) {
    std::string all;
    for (const StockFileNote& note : report.Files) all += U8(note.Path) + (note.Found ? " " : "(missing) ");
    return all;
  }

  // The order of these members is the order they are constructed in, whatever the initializer list
  // says. Since later ones hold on to earlier ones, moving a line here can leave a reference to
  // something not yet built.
  test::Installation install_;
  std::unique_ptr<FileSystem> native_;
  // Sits between the loader and the disk: it records the path of each read in Reads and can make
  // reads fail by the ending of their path.
  test::FaultyFileSystem faults_;
  StockFiles files_;
  CarLoader loader_;
};

constexpr const char* Car = "TRAINS/TRAINSET/X/car.wag";
constexpr const char* Engine = "TRAINS/TRAINSET/X/loco.eng";

TEST_F(CarLoaderTest, ATextShapeWithItsTexturesLoads) {
  Write(Car, {"Wagon ( car", " WagonShape ( car.s )", ")"});
  Shape("TRAINS/TRAINSET/X/car.s", {"body.ace"});
  Touch("TRAINS/TRAINSET/X/body.ace");
  const CarReport& report = Load(Car);
  EXPECT_EQ(report.Status, CarStatus::Loaded);
  // The file has no Engine block, so the car loads but cannot be driven.
  EXPECT_FALSE(report.Drivable);
  Expect(report, StockFileKind::Shape, "TRAINS/TRAINSET/X/car.s", true, Consequence::None);
  Expect(report, StockFileKind::Texture, "TRAINS/TRAINSET/X/body.ace", true, Consequence::None);
}

TEST_F(CarLoaderTest, AMissingShapeMakesTheCarInvisible) {
  Write(Car, {"Wagon ( car WagonShape ( gone.s ) )"});
  const CarReport& report = Load(Car);
  // A missing shape does not drop the car: it stays in the train, and the loss shows in the note's
  // consequence.
  EXPECT_EQ(report.Status, CarStatus::Loaded);
  Expect(report, StockFileKind::Shape, "TRAINS/TRAINSET/X/gone.s", false, Consequence::Invisible);
  EXPECT_TRUE(report.Has(Consequence::Invisible));
}

TEST_F(CarLoaderTest, ACarWithoutWagonShapeIsInvisible) {
  Write(Car, {"Wagon ( car Size ( 3m 4m 20m ) )"});
  // With no name to look for, the note carries the car's folder in place of a file.
  Expect(Load(Car), StockFileKind::Shape, "TRAINS/TRAINSET/X", false, Consequence::Invisible);
}

TEST_F(CarLoaderTest, AnUnreadableShapeMakesTheCarInvisible) {
  Write(Car, {"Wagon ( car WagonShape ( car.s ) )"});
  Bytes("TRAINS/TRAINSET/X/car.s", "SIMISA@F\x10\0\0\0@@@@broken");
  // Found and Invisible together: the file is there, but its content cannot be used.
  Expect(Load(Car), StockFileKind::Shape, "TRAINS/TRAINSET/X/car.s", true, Consequence::Invisible);
}

TEST_F(CarLoaderTest, OnlyTheImagesPrimitivesUseAreLookedFor) {
  Write(Car, {"Wagon ( car WagonShape ( car.s ) )"});
  test::ShapeParts drawn = test::ShapeDrawing({"used.ace"});
  // Added to the image list after the drawing was made, so no primitive refers to it. The file is
  // not written either: had the loader looked for it, a missing texture would be noted.
  drawn.Images.push_back("unused.ace");
  Bytes("TRAINS/TRAINSET/X/car.s", test::TextShapeFile(drawn));
  Touch("TRAINS/TRAINSET/X/used.ace");
  const CarReport& report = Load(Car);
  EXPECT_EQ(Find(report, StockFileKind::Texture, "TRAINS/TRAINSET/X/unused.ace"), nullptr);
  EXPECT_FALSE(report.Has(Consequence::GreyTexture));
}

TEST_F(CarLoaderTest, ADdsBesideAMissingAceIsUsedAndAMissingImageIsGrey) {
  Write(Car, {"Wagon ( car WagonShape ( car.s ) )"});
  Shape("TRAINS/TRAINSET/X/car.s", {"body.ace", "roof.ace", "both.ace", "only.dds"});
  // In capitals on disk, yet expected below as body.dds: the path is made from the shape's
  // "body.ace" with the ending changed, and letter case is ignored when finding it.
  Touch("TRAINS/TRAINSET/X/BODY.DDS");
  Touch("TRAINS/TRAINSET/X/both.ace");
  Touch("TRAINS/TRAINSET/X/both.dds");
  Touch("TRAINS/TRAINSET/X/only.ace");
  const CarReport& report = Load(Car);
  Expect(report, StockFileKind::Texture, "TRAINS/TRAINSET/X/body.dds", true, Consequence::None);
  // The .dds wins over the .ace beside it, and an .ace stands in for a missing .dds.
  Expect(report, StockFileKind::Texture, "TRAINS/TRAINSET/X/both.dds", true, Consequence::None);
  // The shape names only.dds, which does not exist, so the note carries the .ace that was used
  // instead.
  Expect(report, StockFileKind::Texture, "TRAINS/TRAINSET/X/only.ace", true, Consequence::None);
  // Neither roof.ace nor roof.dds exists, and the note then keeps the name the shape gave.
  Expect(report, StockFileKind::Texture, "TRAINS/TRAINSET/X/roof.ace", false, Consequence::GreyTexture);
}

TEST_F(CarLoaderTest, ShapesElsewhereTakeTheirTexturesFromTheCarsFolder) {
  Write(Car, {"Wagon ( car WagonShape ( \"../Common/shared.s\" ) )"});
  Shape("TRAINS/TRAINSET/Common/shared.s", {"skin.ace"});
  // Placed beside the shape on purpose. It must not be picked up, because the loader looks in X,
  // the folder of the car.
  Touch("TRAINS/TRAINSET/Common/skin.ace");
  const CarReport& report = Load(Car);
  Expect(report, StockFileKind::Shape, "TRAINS/TRAINSET/Common/shared.s", true, Consequence::None);
  Expect(report, StockFileKind::Texture, "TRAINS/TRAINSET/X/skin.ace", false, Consequence::GreyTexture);
}

TEST_F(CarLoaderTest, ASingleBackslashInQuotesIsEaten) {
  // After C++ has taken its share of the backslashes, the file holds "parts\car.s" and
  // "parts\\car.sms". The reader drops the single one, giving partscar.s, and turns the pair into
  // one separator.
  Write(Car, {"Wagon ( car WagonShape ( \"parts\\car.s\" ) Sound ( \"parts\\\\car.sms\" ) )"});
  // The shape does exist at parts/car.s, so the missing note can come only from the lost
  // backslash.
  Shape("TRAINS/TRAINSET/X/parts/car.s", {});
  const CarReport& report = Load(Car);
  Expect(report, StockFileKind::Shape, "TRAINS/TRAINSET/X/partscar.s", false, Consequence::Invisible);
  Expect(report, StockFileKind::Sound, "TRAINS/TRAINSET/X/SOUND/parts/car.sms", false, Consequence::Silent);
}

TEST_F(CarLoaderTest, AWaveNamedOutsideTheFoldersIsNotLookedFor) {
  Write(Car, {"Wagon ( car Sound ( car.sms ) )"});
  // The file's text holds "\\SOUND\\hum.wav", read as \SOUND\hum.wav. The leading separator makes
  // it a path from the root, outside the installation, and so the note begins with a slash.
  Write("TRAINS/TRAINSET/X/SOUND/car.sms",
        {"Tr_SMS ( ScalabiltyGroup ( 5 Streams ( 1 Stream ( Triggers ( 1 Initial_Trigger ( PlayOneShot ( 2",
         " File ( \"\\\\SOUND\\\\hum.wav\" -1 ) File ( \"\" -1 ) ) ) ) ) ) ) )"},
        "x");
  // Present in the simulator's own SOUND folder, to show that a rooted name is not matched against
  // it.
  Touch("SOUND/hum.wav");
  const CarReport& report = Load(Car);
  Expect(report, StockFileKind::Wave, "/SOUND/hum.wav", false, Consequence::Silent);
  const auto waves = std::count_if(report.Files.begin(), report.Files.end(),
                                   [](const StockFileNote& note) { return note.Kind == StockFileKind::Wave; });
  EXPECT_EQ(waves, 1) << Listed(report);  // that wave, and nothing for the empty name
}

TEST_F(CarLoaderTest, ACompressedBinaryShape) {
  Write(Car, {"Wagon ( car WagonShape ( car.s ) )"});
  // The image names lie in the compressed part, so the two texture notes below show that it was
  // inflated and read to the second image.
  Bytes("TRAINS/TRAINSET/X/car.s", test::CompressedBinaryShapeFile(test::ShapeDrawing({"a.ace", "b.ace"})));
  Touch("TRAINS/TRAINSET/X/a.ace");
  const CarReport& report = Load(Car);
  Expect(report, StockFileKind::Shape, "TRAINS/TRAINSET/X/car.s", true, Consequence::None);
  Expect(report, StockFileKind::Texture, "TRAINS/TRAINSET/X/a.ace", true, Consequence::None);
  Expect(report, StockFileKind::Texture, "TRAINS/TRAINSET/X/b.ace", false, Consequence::GreyTexture);
}

TEST_F(CarLoaderTest, ADescriptorWithoutShapeStatementMakesTheShapeFail) {
  Write(Car, {"Wagon ( car WagonShape ( car.s ) )"});
  Shape("TRAINS/TRAINSET/X/car.s", {});
  // A descriptor is found by the shape's own name with .sd. This one parses but opens with another
  // word than "shape", which makes the shape beside it fail although car.s itself is good.
  Write("TRAINS/TRAINSET/X/car.sd", {"nothing ( car.s )"}, "s");
  const CarReport& report = Load(Car);
  Expect(report, StockFileKind::Descriptor, "TRAINS/TRAINSET/X/car.sd", true, Consequence::Invisible);
  Expect(report, StockFileKind::Shape, "TRAINS/TRAINSET/X/car.s", true, Consequence::Invisible);
}

TEST_F(CarLoaderTest, PartsThatAreMissingAreNotDrawn) {
  Write(Car, {"Wagon ( car WagonShape ( car.s ) FreightAnim ( coal.s 1 0 )",
              " Coupling ( Type ( Automatic ) FrontCouplerAnim ( coupler.s 0 0 1 ) )",
              " Inside ( PassengerCabinFile ( cabin.s ) )",
              " ORTSFreightAnims ( FreightAnimStatic ( Shape ( load.s ) ) ) )"});
  // The main shape is there, so an Invisible in the report could come only from one of the missing
  // parts.
  Shape("TRAINS/TRAINSET/X/car.s", {});
  const CarReport& report = Load(Car);
  // FreightAnim and the Shape in ORTSFreightAnims, checked further down, are both noted as
  // FreightShape. The path tells them apart.
  Expect(report, StockFileKind::FreightShape, "TRAINS/TRAINSET/X/coal.s", false, Consequence::PartNotDrawn);
  Expect(report, StockFileKind::CouplerShape, "TRAINS/TRAINSET/X/coupler.s", false, Consequence::PartNotDrawn);
  Expect(report, StockFileKind::InsideShape, "TRAINS/TRAINSET/X/cabin.s", false, Consequence::PartNotDrawn);
  Expect(report, StockFileKind::FreightShape, "TRAINS/TRAINSET/X/load.s", false, Consequence::PartNotDrawn);
  EXPECT_FALSE(report.Has(Consequence::Invisible));
}

TEST_F(CarLoaderTest, ADisabledFreightAnimIsNotLookedFor) {
  // The switch stands after the FreightAnim it turns off and still takes effect. Since coal.s is
  // not written, looking for it would leave a missing note.
  Write(Car, {"Wagon ( car FreightAnim ( coal.s 1 0 ) ORTSFreightAnims ( MSTSFreightAnimEnabled ( 0 ) ) )"});
  EXPECT_EQ(Find(Load(Car), StockFileKind::FreightShape, "TRAINS/TRAINSET/X/coal.s"), nullptr);
}

TEST_F(CarLoaderTest, ASoundFoundInTheSimulatorsSound) {
  Write(Car, {"Wagon ( car Sound ( common.sms ) )"});
  // The car has no SOUND folder of its own, so the search goes on to the simulator's. The wave is
  // then found beside the sound file that names it.
  Write("SOUND/common.sms",
        {"Tr_SMS ( ScalabiltyGroup ( 5 Streams ( 1 Stream ( Triggers ( 1 Initial_Trigger ( StartLoop ( 1 File ( "
         "hum.wav -1 ) ) ) ) ) ) ) )"},
        "x");
  Touch("SOUND/hum.wav");
  const CarReport& report = Load(Car);
  Expect(report, StockFileKind::Sound, "SOUND/common.sms", true, Consequence::None);
  Expect(report, StockFileKind::Wave, "SOUND/hum.wav", true, Consequence::None);
  EXPECT_FALSE(report.Has(Consequence::Silent));
}

TEST_F(CarLoaderTest, AWaveFoundInTheRoutesSoundAndOneNowhere) {
  Write(Car, {"Wagon ( car Sound ( car.sms ) )"});
  Write("TRAINS/TRAINSET/X/SOUND/car.sms",
        {"Tr_SMS ( ScalabiltyGroup ( 5 Streams ( 1 Stream ( Triggers ( 2",
         " Initial_Trigger ( StartLoop ( 1 File ( route.wav -1 ) ) )",
         " Discrete_Trigger ( 9 PlayOneShot ( 1 File ( gone.wav -1 ) ) ) ) ) ) ) )"},
        "x");
  Touch("ROUTES/DEMO/SOUND/route.wav");
  // The wave exists, but on a route the first load does not use, so it must count as missing
  // there.
  Touch("ROUTES/OTHER/SOUND/gone.wav");
  const CarReport& report = Load(Car);
  Expect(report, StockFileKind::Wave, "ROUTES/DEMO/SOUND/route.wav", true, Consequence::None);
  // Looked for in the sound file's folder first.
  Expect(report, StockFileKind::Wave, "TRAINS/TRAINSET/X/SOUND/gone.wav", false, Consequence::Silent);
  // The same car on another route finds what that route holds.
  const CarReport& other = Load(Car, "ROUTES/OTHER");
  // The two waves change places: gone.wav is now found and route.wav is not. What was learned for
  // one route must not be reused for another.
  Expect(other, StockFileKind::Wave, "ROUTES/OTHER/SOUND/gone.wav", true, Consequence::None);
  Expect(other, StockFileKind::Wave, "TRAINS/TRAINSET/X/SOUND/route.wav", false, Consequence::Silent);
}

TEST_F(CarLoaderTest, AMissingSoundFileIsSilent) {
  Write(Car, {"Wagon ( car Sound ( none.sms ) Inside ( Sound ( inside.sms ) ) )"});
  const CarReport& report = Load(Car);
  // Sounds heard outside and inside are both looked for in the car's SOUND folder and noted under
  // the same kind.
  Expect(report, StockFileKind::Sound, "TRAINS/TRAINSET/X/SOUND/none.sms", false, Consequence::Silent);
  Expect(report, StockFileKind::Sound, "TRAINS/TRAINSET/X/SOUND/inside.sms", false, Consequence::Silent);
}

TEST_F(CarLoaderTest, DotDotThroughAFolderThatDoesNotExist) {
  // The name is taken from X/CABVIEW, so the two ".." lead to TRAINSET and on to MT_Common.cabs.
  // X/CABVIEW is not created here: the path must be shortened as text, since walking it on disk
  // could fail at the missing folder.
  Write(Engine, {"Wagon ( loco )", "Engine ( loco Type ( Electric ) CabView ( \"../../MT_Common.cabs/x.cvf\" ) )"});
  Write("TRAINS/TRAINSET/MT_Common.cabs/x.cvf",
        {"Tr_CabViewFile ( CabViewFile ( frnt.ace ) Position ( 0 2 3 ) Direction ( 0 0 0 ) )"}, "c");
  const CarReport& report = Load(Engine);
  EXPECT_EQ(report.Status, CarStatus::Loaded);
  EXPECT_TRUE(report.Drivable);
  Expect(report, StockFileKind::Cab, "TRAINS/TRAINSET/MT_Common.cabs/x.cvf", true, Consequence::None);
  // The cab's own images are in the engine's CABVIEW.
  Expect(report, StockFileKind::CabTexture, "TRAINS/TRAINSET/X/CABVIEW/frnt.ace", false, Consequence::GreyTexture);
  // A missing cab image costs a texture, not the cab.
  EXPECT_FALSE(report.Has(Consequence::NoCab));
}

TEST_F(CarLoaderTest, TheCabsTwin1024IsPreferred) {
  Write(Engine, {"Engine ( loco Type ( Diesel ) CabView ( loco.cvf ) )"});
  Write("TRAINS/TRAINSET/X/CABVIEW/loco.cvf",
        {"Tr_CabViewFile ( CabViewFile ( frnt.ace ) Position ( 0 2 3 ) Direction ( 0 0 0 )",
         " CabViewControls ( 1 Dial ( Graphic ( needle.ace ) ) ) )"},
        "c");
  // Stands for frnt.ace, with 1024 put before the ending; frnt.ace itself is not written. The
  // needle beside it shows that cab images also accept a .dds for an .ace.
  Touch("TRAINS/TRAINSET/X/CABVIEW/frnt1024.ace");
  Touch("TRAINS/TRAINSET/X/CABVIEW/needle.dds");
  const CarReport& report = Load(Engine);
  Expect(report, StockFileKind::CabTexture, "TRAINS/TRAINSET/X/CABVIEW/frnt1024.ace", true, Consequence::None);
  Expect(report, StockFileKind::CabTexture, "TRAINS/TRAINSET/X/CABVIEW/needle.dds", true, Consequence::None);
}

TEST_F(CarLoaderTest, AnEngineWithoutAUsableCabHasNoCab) {
  Write(Engine, {"Engine ( loco Type ( Diesel ) CabView ( gone.cvf ) )"});
  // A dummy cab (no head position) is no cab either.
  Write("TRAINS/TRAINSET/Y/loco.eng", {"Engine ( loco Type ( Diesel ) CabView ( dummy.cvf ) )"});
  // The file is found and reads without error, but gives no Position, so the note says found and
  // still NoCab.
  Write("TRAINS/TRAINSET/Y/CABVIEW/dummy.cvf", {"Tr_CabViewFile ( CabViewFile ( x.ace ) )"}, "c");
  // And an engine that names none.
  Write("TRAINS/TRAINSET/Z/loco.eng", {"Engine ( loco Type ( Diesel ) )"});
  Expect(Load(Engine), StockFileKind::Cab, "TRAINS/TRAINSET/X/CABVIEW/gone.cvf", false, Consequence::NoCab);
  // No CabView is named, so the note carries the folder where a cab would lie, as the car's folder
  // stands in for an unnamed shape.
  Expect(Load("TRAINS/TRAINSET/Z/loco.eng"), StockFileKind::Cab, "TRAINS/TRAINSET/Z/CABVIEW", false,
         Consequence::NoCab);
  const CarReport& dummy = Load("TRAINS/TRAINSET/Y/loco.eng");
  Expect(dummy, StockFileKind::Cab, "TRAINS/TRAINSET/Y/CABVIEW/dummy.cvf", true, Consequence::NoCab);
  // Being drivable follows from the engine, not from its cab.
  EXPECT_TRUE(dummy.Drivable);
}

TEST_F(CarLoaderTest, ACabViewThatFailsDropsTheEngine) {
  Write(Engine, {"Engine ( loco Type ( Diesel ) CabView ( loco.cvf ) )"});
  // An image name without an ending makes the reading of the cab view fail. That is worse than a
  // missing cab view: the engine is dropped instead of just losing its cab.
  Write("TRAINS/TRAINSET/X/CABVIEW/loco.cvf", {"Tr_CabViewFile ( CabViewFile ( noextension ) )"}, "c");
  const CarReport& report = Load(Engine);
  EXPECT_EQ(report.Status, CarStatus::Dropped);
  EXPECT_EQ(report.Why, DropReason::CabViewBroken);
  EXPECT_FALSE(report.Drivable);
  Expect(report, StockFileKind::Cab, "TRAINS/TRAINSET/X/CABVIEW/loco.cvf", true, Consequence::CarDropped);
}

TEST_F(CarLoaderTest, TheCabReadsTheShapesDescriptorsForTheirBoundingBox) {
  // The freight shape's descriptor has no box: the main shape's is read too, and it does not read.
  for (const std::string folder : {"X", "Y"}) {
    const std::string at = "TRAINS/TRAINSET/" + folder + "/";
    // X and Y get the same engine, shapes and cab. They differ in coal.sd alone, so the different
    // outcomes come from that file.
    Write(at + "loco.eng", {"Wagon ( loco WagonShape ( loco.s ) FreightAnim ( coal.s 1 0 ) )",
                            "Engine ( loco Type ( Steam ) CabView ( loco.cvf ) )"});
    Write(at + "CABVIEW/loco.cvf", {"Tr_CabViewFile ( Position ( 0 2 3 ) Direction ( 0 0 0 ) )"}, "c");
    Shape(at + "loco.s", {});
    Shape(at + "coal.s", {});
    // Does not read as a descriptor. Whether this costs the engine or just its shape depends on
    // whether the cab has to read it.
    Write(at + "loco.sd", {"no ( shape )"}, "s");
  }
  // Readable but without a bounding box, so the cab goes on to loco.sd, fails there and takes the
  // engine with it.
  Write("TRAINS/TRAINSET/X/coal.sd", {"shape ( coal.s ESD_Detail_Level ( 0 ) )"}, "s");
  // The box is here, so the cab has no need of loco.sd.
  Write("TRAINS/TRAINSET/Y/coal.sd", {"shape ( coal.s ESD_Bounding_Box ( -1 0 -1 1 1 1 ) )"}, "s");
  const CarReport& dropped = Load("TRAINS/TRAINSET/X/loco.eng");
  EXPECT_EQ(dropped.Why, DropReason::CabViewBroken);
  Expect(dropped, StockFileKind::Descriptor, "TRAINS/TRAINSET/X/loco.sd", true, Consequence::CarDropped);
  // With a box in the freight shape's, the main shape's is not read for the cab (only its shape fails).
  const CarReport& kept = Load("TRAINS/TRAINSET/Y/loco.eng");
  EXPECT_EQ(kept.Status, CarStatus::Loaded);
  // loco.sd still fails for the shape it describes, which makes the engine invisible but leaves it
  // in the train.
  Expect(kept, StockFileKind::Shape, "TRAINS/TRAINSET/Y/loco.s", true, Consequence::Invisible);
}

TEST_F(CarLoaderTest, TheRearCabIsOptionalAndTriedOnlyAfterTheFront) {
  Write(Engine, {"Engine ( loco Type ( Diesel ) CabView ( loco.cvf ) )"});
  Write("TRAINS/TRAINSET/X/CABVIEW/loco.cvf", {"Tr_CabViewFile ( Position ( 0 2 3 ) Direction ( 0 0 0 ) )"}, "c");
  // The rear cab's name is the front's with _rv before the ending. Its image has no ending, so
  // reading this file fails.
  Write("TRAINS/TRAINSET/X/CABVIEW/loco_rv.cvf", {"Tr_CabViewFile ( CabViewFile ( broken ) )"}, "c");
  Write("TRAINS/TRAINSET/Y/loco.eng", {"Engine ( loco Type ( Diesel ) CabView ( loco.cvf ) )"});
  // The same broken rear cab, but Y has no loco.cvf: without a front cab the rear one is not
  // tried, and its fault does no harm.
  Write("TRAINS/TRAINSET/Y/CABVIEW/loco_rv.cvf", {"Tr_CabViewFile ( CabViewFile ( broken ) )"}, "c");
  EXPECT_EQ(Load(Engine).Why, DropReason::CabViewBroken);  // read, since the front loaded
  const CarReport& frontless = Load("TRAINS/TRAINSET/Y/loco.eng");
  EXPECT_EQ(frontless.Status, CarStatus::Loaded);  // never read
  EXPECT_TRUE(frontless.Has(Consequence::NoCab));
}

// One row per reason: the lines of the engine file and the reason the report must give.
struct DropCase {
  const char* Name;
  std::vector<std::string> Lines;
  DropReason Why;
};

// CarLoaderTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class Drops : public CarLoaderTest, public ::testing::WithParamInterface<DropCase> {};

// Every row is written as loco.eng, also those with just a Wagon block, and must end as a dropped
// car that cannot be driven.
TEST_P(Drops, TheCarIsDropped) {
  Write(Engine, GetParam().Lines);
  const CarReport& report = Load(Engine);
  EXPECT_EQ(report.Status, CarStatus::Dropped);
  EXPECT_EQ(report.Why, GetParam().Why);
  EXPECT_FALSE(report.Drivable);
}

// The first two rows differ in whether Type is absent or holds an unknown word. The include leads
// from X to a folder that does not exist, and the last row gives FreightAnim loose words where a
// bracketed block belongs.
INSTANTIATE_TEST_SUITE_P(
    Cases, Drops,
    ::testing::Values(DropCase{"NoType", {"Wagon ( loco )", "Engine ( loco MaxPower ( 1000kW ) )"},
                               DropReason::EngineTypeMissing},
                      DropCase{"UnknownType", {"Engine ( loco Type ( Turbine ) )"}, DropReason::EngineTypeUnknown},
                      DropCase{"MissingInclude", {"Wagon ( loco include ( \"../gone/common.inc\" ) )"},
                               DropReason::IncludeMissing},
                      DropCase{"Malformed", {"Wagon ( loco FreightAnim x y z )"}, DropReason::Malformed}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(CarLoaderTest, AMissingIncludeIsNotedWithTheDroppedCar) {
  Write(Car, {"Wagon ( car include ( \"../gone/common.inc\" ) )"});
  // Where the rows above check the reason, this checks the note: the path is resolved from the
  // car's folder, and the consequence names the loss of the car.
  Expect(Load(Car), StockFileKind::Include, "TRAINS/TRAINSET/gone/common.inc", false, Consequence::CarDropped);
}

TEST_F(CarLoaderTest, AnIncludeGivesItsLinesToTheCar) {
  Write(Car, {"Wagon ( car include ( \"../Common/common.inc\" ) )"});
  // Holds a bare statement, which makes sense only because the include stands inside the Wagon
  // block.
  Write("TRAINS/TRAINSET/Common/common.inc", {"WagonShape ( car.s )"}, "i");
  Shape("TRAINS/TRAINSET/X/car.s", {});
  const CarReport& report = Load(Car);
  Expect(report, StockFileKind::Include, "TRAINS/TRAINSET/Common/common.inc", true, Consequence::None);
  // Looked for in X, although the statement came from a file in Common: names in an include count
  // from the car's folder.
  Expect(report, StockFileKind::Shape, "TRAINS/TRAINSET/X/car.s", true, Consequence::None);
}

TEST_F(CarLoaderTest, TheOpenRailsOverrideIsReadInsteadWithTheCarsFolderAsBase) {
  Write(Car, {"Wagon ( car WagonShape ( mstsonly.s ) )"});
  // Written in lower case and expected below as OpenRails, so the folder is found letter case
  // aside.
  Write("TRAINS/TRAINSET/X/openrails/car.wag", {"Wagon ( car WagonShape ( car.s ) Sound ( car.sms ) )"});
  Shape("TRAINS/TRAINSET/X/car.s", {});
  const CarReport& report = Load(Car);
  Expect(report, StockFileKind::Override, "TRAINS/TRAINSET/X/OpenRails/car.wag", true, Consequence::None);
  // From X, not from X/OpenRails: the override replaces the text while the base folder stays the
  // car's.
  Expect(report, StockFileKind::Shape, "TRAINS/TRAINSET/X/car.s", true, Consequence::None);
  Expect(report, StockFileKind::Sound, "TRAINS/TRAINSET/X/SOUND/car.sms", false, Consequence::Silent);
  // This shape is not on disk, so reading the car's own file as well would have left a missing
  // note.
  EXPECT_EQ(Find(report, StockFileKind::Shape, "TRAINS/TRAINSET/X/mstsonly.s"), nullptr);
}

TEST_F(CarLoaderTest, SameNameIncludesTheCarsOwnFileFromItsOverride) {
  Write(Engine, {"Wagon ( loco WagonShape ( loco.s ) )", "Engine ( loco Type ( Electric ) )"});
  // [[samename]] stands for the name of the including file, so the path becomes ../loco.eng, the
  // engine's own file. The override then adds a sound to what that file gives.
  Write("TRAINS/TRAINSET/X/OpenRails/loco.eng", {"include ( \"../[[samename]]\" )", "Wagon ( Sound ( or.sms ) )"});
  Shape("TRAINS/TRAINSET/X/loco.s", {});
  const CarReport& report = Load(Engine);
  Expect(report, StockFileKind::Include, "TRAINS/TRAINSET/X/loco.eng", true, Consequence::None);
  Expect(report, StockFileKind::Shape, "TRAINS/TRAINSET/X/loco.s", true, Consequence::None);
  Expect(report, StockFileKind::Sound, "TRAINS/TRAINSET/X/SOUND/or.sms", false, Consequence::Silent);
  EXPECT_TRUE(report.Drivable);
}

TEST_F(CarLoaderTest, TheEnginesTypeComesFromItsOwnFileNotTheOverride) {
  Write(Engine, {"Engine ( loco Type ( Turbine ) )"});
  Write("TRAINS/TRAINSET/X/OpenRails/loco.eng", {"Engine ( loco Type ( Diesel ) )"});
  // The override's Diesel would be accepted. The reason shows that Turbine, from the engine's own
  // file, decided.
  EXPECT_EQ(Load(Engine).Why, DropReason::EngineTypeUnknown);
}

TEST_F(CarLoaderTest, AnEngineFileWithoutEngineBlockIsAWagon) {
  // The Type inside the Wagon block does not make an engine, and neither does the .eng ending. The
  // Engine block does.
  Write(Engine, {"Wagon ( loco Type ( Engine ) )"});
  const CarReport& report = Load(Engine);
  EXPECT_EQ(report.Status, CarStatus::Loaded);
  EXPECT_FALSE(report.Drivable);
}

TEST_F(CarLoaderTest, APlayerConsistWithoutEngineDoesNotStart) {
  Write(Car, {"Wagon ( car )"});
  Write(Engine, {"Engine ( loco Type ( Diesel ) )"});
  Write("TRAINS/TRAINSET/X/bad.eng", {"Engine ( bad Type ( Turbine ) )"});
  // Pointers, because the start functions take a list of them. The earlier reports must outlive
  // the later loads.
  const CarReport* wagon = &Load(Car);
  const CarReport* bad = &Load("TRAINS/TRAINSET/X/bad.eng");
  // This file is not written. Load still returns a report, dropped with CarFileMissing, so a
  // consist can be judged with it.
  const CarReport* missing = &Load("TRAINS/TRAINSET/X/missing.eng");
  const CarReport* engine = &Load(Engine);
  EXPECT_EQ(missing->Why, DropReason::CarFileMissing);
  // The wagon is left, but a player's train needs a drivable car. With no car left at all, as in
  // the next line, the answer is NoCarLeft instead.
  EXPECT_EQ(PlayerTrainStart({wagon, bad, missing}), TrainStart::NoPlayerLocomotive);
  EXPECT_EQ(PlayerTrainStart({bad, missing}), TrainStart::NoCarLeft);
  EXPECT_EQ(PlayerTrainStart({wagon, bad, engine}), TrainStart::Starts);
  // Traffic needs no engine: one car left is enough to start.
  EXPECT_EQ(TrafficTrainStart({wagon, bad}), TrainStart::Starts);
  EXPECT_EQ(TrafficTrainStart({bad, missing}), TrainStart::NoCarLeft);
}

TEST_F(CarLoaderTest, ACarFileThatCannotBeReadIsUnverified) {
  Write(Car, {"Wagon ( car )"});
  // Set before the load. The file exists but its reading fails, which says nothing about its
  // content, so the car is neither loaded nor dropped.
  faults_.UnreadableEndings.push_back(u"car.wag");
  const CarReport* report = &Load(Car);
  EXPECT_EQ(report->Status, CarStatus::Unverified);
  // An unverified car could be the engine or could be dropped, so no answer is given on the start.
  EXPECT_EQ(PlayerTrainStart({report}), TrainStart::Unknown);
}

TEST_F(CarLoaderTest, EachFileIsReadOnceForTheInstallation) {
  for (const std::string folder : {"A", "B"}) {
    Write("TRAINS/TRAINSET/" + folder + "/car.wag",
          {"Wagon ( car WagonShape ( \"../Common/car.s\" ) Sound ( \"../../Common/SOUND/car.sms\" ) )"});
  }
  Bytes("TRAINS/TRAINSET/Common/car.s", test::CompressedBinaryShapeFile(test::ShapeDrawing({"body.ace"})));
  Write("TRAINS/TRAINSET/Common/SOUND/car.sms",
        {"Tr_SMS ( ScalabiltyGroup ( 5 Streams ( 1 Stream ( Triggers ( 1 Initial_Trigger ( StartLoop ( 1 File ( "
         "hum.wav -1 ) ) ) ) ) ) ) )"},
        "x");
  // Two routes with two cars make four loads, and the line after the loop repeats one of them.
  // Shape and sound file are shared by the cars.
  for (const std::string route : {"ROUTES/DEMO", "ROUTES/OTHER"}) {
    for (const std::string folder : {"A", "B"}) Load("TRAINS/TRAINSET/" + folder + "/car.wag", route);
  }
  Load("TRAINS/TRAINSET/A/car.wag", "ROUTES/DEMO");
  std::vector<std::string> reads;
  for (const std::u16string& path : faults_.Reads) reads.push_back(U8(path));
  std::sort(reads.begin(), reads.end());
  // Sorting brings equal paths side by side, so adjacent_find reaches the end only if no path was
  // recorded twice.
  EXPECT_EQ(std::adjacent_find(reads.begin(), reads.end()), reads.end()) << "a file read twice";
  // The texture and the wave are not written, so they add no reads: 2 + 1 + 1 = 4.
  EXPECT_EQ(reads.size(), 4u);  // two cars, one shape, one sound file
}

}  // namespace
}  // namespace norwelt
