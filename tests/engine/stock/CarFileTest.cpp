// The names an engine or wagon file gives its other files, each read from
// the block Open Rails reads it from and nowhere else.
#include "engine/stock/CarFile.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;

// Builds a whole car file in memory, so no case touches the disk: the SIMISA header line goes
// before the body, then the text is handed to ReadCarFile. The path is the same .eng for bodies
// with a Wagon block and bodies with an Engine block, so what differs between cases is the text
// alone.
CarFileRead Read(const std::string& body) {
  // The header ends with its own line break. "Engine ( c CabView ( c.cvf ) )" thus becomes the
  // second line of the text, as it would stand in a real file.
  const std::u16string text = U16("SIMISA@@@@@@@@@@JINX0D0t______\r\n" + body);
  return ReadCarFile(text, u"TRAINS/TRAINSET/X/car.eng", nullptr);
}

std::string Shown(const std::optional<std::u16string>& name) { return name ? U8(*name) : "<none>"; }

// One row of the table below: a body, the way to the one field it should fill, and what that field
// should then hold.
struct NameCase {
  // GoogleTest builds the test's name from this, so it must be unique in the table and hold just
  // letters, digits or underscores.
  std::string Name;  // for the test's own name
  // Without the SIMISA header, which Read puts in front.
  std::string Body;
  // A function rather than a member pointer, since some names lie a level deeper, as in Couplers,
  // and one is taken out of a list. It returns a copy, so nothing refers back into the read.
  std::function<std::optional<std::u16string>(const CarFileRead&)> Field;
  std::string Expected;
};

class CarFileNames : public ::testing::TestWithParam<NameCase> {};

// The one test body for the whole table: Read parses the row's body, Field picks the value, and
// Shown makes it comparable with the expected text.
TEST_P(CarFileNames, AreReadFromTheirBlock) {
  const CarFileRead read = Read(GetParam().Body);
  ASSERT_FALSE(read.Failure.has_value());
  EXPECT_EQ(Shown(GetParam().Field(read)), GetParam().Expected);
}

using R = const CarFileRead&;

// Each block the reading follows, in its own case.
INSTANTIATE_TEST_SUITE_P(
    EachFollowedBlock, CarFileNames,
    ::testing::Values(
        NameCase{"WagonShape", "Wagon ( c WagonShape ( a.s ) )", [](R r) { return r.WagonShape; }, "a.s"},
        NameCase{"FreightAnim", "Wagon ( c FreightAnim ( f.s 1 2 ) )", [](R r) { return r.FreightAnim; }, "f.s"},
        NameCase{"Sound", "Wagon ( c Sound ( w.sms ) )", [](R r) { return r.Sound; }, "w.sms"},
        NameCase{"InsideShape", "Wagon ( c Inside ( PassengerCabinFile ( i.s ) ) )", [](R r) { return r.InsideShape; },
                 "i.s"},
        NameCase{"InsideSound", "Wagon ( c Inside ( Sound ( i.sms ) ) )", [](R r) { return r.InsideSound; }, "i.sms"},
        NameCase{"Cab3D", "Wagon ( c ORTS3DCab ( ORTS3DCabFile ( k.s ) Sound ( k.sms ) ) )",
                 [](R r) { return r.Cab3DShape; }, "k.s"},
        NameCase{"AlternatePassengerView",
                 "Wagon ( c Inside ( Sound ( a.sms ) ) ORTSAlternatePassengerViewPoints ( "
                 "ORTSAlternatePassengerViewPoint ( PassengerCabinFile ( p2.s ) ) ) )",
                 [](R r) { return r.InsideShape; }, "p2.s"},
        NameCase{"Alternate3DCab",
                 "Wagon ( c ORTS3DCab ( ORTS3DCabFile ( k.s ) ) ORTSAlternate3DCabViewPoints ( "
                 "ORTSAlternate3DCabViewPoint ( ORTS3DCabFile ( k2.s ) ) ) )",
                 [](R r) { return r.Cab3DShape; }, "k2.s"},
        NameCase{"FrontCoupler", "Wagon ( c Coupling ( FrontCouplerAnim ( fc.s 1 2 3 ) ) )",
                 [](R r) { return r.Couplers.FrontCoupler; }, "fc.s"},
        NameCase{"RearCoupler", "Wagon ( c Coupling ( RearCouplerAnim ( rc.s 1 2 3 ) ) )",
                 [](R r) { return r.Couplers.RearCoupler; }, "rc.s"},
        NameCase{"FrontAirHose", "Wagon ( c Coupling ( FrontAirHoseAnim ( fh.s 1 2 3 ) ) )",
                 [](R r) { return r.Couplers.FrontAirHose; }, "fh.s"},
        NameCase{"RearAirHose", "Wagon ( c Coupling ( RearAirHoseAnim ( rh.s 1 2 3 ) ) )",
                 [](R r) { return r.Couplers.RearAirHose; }, "rh.s"},
        NameCase{"FrontCouplerOpen", "Wagon ( c Coupling ( FrontCouplerOpenAnim ( fo.s ) ) )",
                 [](R r) { return r.Couplers.FrontCouplerOpen; }, "fo.s"},
        NameCase{"RearCouplerOpen", "Wagon ( c Coupling ( RearCouplerOpenAnim ( ro.s ) ) )",
                 [](R r) { return r.Couplers.RearCouplerOpen; }, "ro.s"},
        NameCase{"FrontAirHoseDisconnected", "Wagon ( c Coupling ( FrontAirHoseDiconnectedAnim ( fd.s ) ) )",
                 [](R r) { return r.Couplers.FrontAirHoseDisconnected; }, "fd.s"},
        NameCase{"RearAirHoseDisconnected", "Wagon ( c Coupling ( RearAirHoseDiconnectedAnim ( rd.s ) ) )",
                 [](R r) { return r.Couplers.RearAirHoseDisconnected; }, "rd.s"},
        NameCase{"FreightAnims",
                 "Wagon ( c ORTSFreightAnims ( FreightAnimStatic ( Shape ( s.s ) ) ) )",
                 [](R r) -> std::optional<std::u16string> {
                   if (r.FreightAnimShapes.size() != 1) return std::nullopt;
                   return r.FreightAnimShapes.front();
                 },
                 "s.s"},
        NameCase{"CabSound", "Engine ( c Sound ( cab.sms ) )", [](R r) { return r.CabSound; }, "cab.sms"},
        NameCase{"CabView", "Engine ( c CabView ( c.cvf ) )", [](R r) { return r.CabView; }, "c.cvf"},
        // Letter case does not matter.
        NameCase{"AnyCase", "WAGON ( c wagonSHAPE ( a.s ) )", [](R r) { return r.WagonShape; }, "a.s"},
        // The block's type is read as a string: what follows is still read.
        NameCase{"AfterType", "Wagon ( c Type ( Freight ) Sound ( w.sms ) )", [](R r) { return r.Sound; }, "w.sms"},
        // A quoted item holding "(" makes the same key as the blocks it spells.
        NameCase{"QuotedKey", "\"Wagon(WagonShape\" ( q.s )", [](R r) { return r.WagonShape; }, "q.s"},
        NameCase{"QuotedInnerKey", "Wagon ( \"Coupling(FrontCouplerAnim\" ( qc.s 1 2 3 ) )",
                 [](R r) { return r.Couplers.FrontCoupler; }, "qc.s"},
        // The same names in a block not followed are not read.
        NameCase{"ElsewhereSound", "Wagon ( c Lights ( Sound ( l.sms ) ) )", [](R r) { return r.Sound; }, "<none>"},
        NameCase{"ElsewhereShape", "Wagon ( c Other ( WagonShape ( o.s ) ) )", [](R r) { return r.WagonShape; },
                 "<none>"},
        NameCase{"WagonsCabView", "Wagon ( c CabView ( w.cvf ) )", [](R r) { return r.CabView; }, "<none>"}),
    [](const ::testing::TestParamInfo<NameCase>& param) { return param.param.Name; });

}  // namespace
}  // namespace norwelt
