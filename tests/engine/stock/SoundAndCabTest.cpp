// Sound management and cab view files: what of them Open Rails plays and draws.
#include <gtest/gtest.h>

#include "engine/stock/CabViewFile.h"
#include "engine/stock/SoundFile.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;

// Adds the signature line that comes before the blocks, so the cases below hold only what they
// test.
std::u16string File(const std::string& body) { return U16("SIMISA@@@@@@@@@@JINX0x1t______\r\n" + body); }

// The check for loading sits in here because an empty list alone could also mean that the file
// failed. The body is printed to show which case it was.
std::vector<std::string> Waves(const std::string& body, int level = DefaultSoundDetailLevel) {
  const SoundRead read = ReadSoundFile(File(body), u"TRAINS/TRAINSET/X/SOUND/x.sms", nullptr, level);
  EXPECT_TRUE(read.Loads) << body;
  std::vector<std::string> waves;
  for (const std::u16string& wave : read.Waves) waves.push_back(U8(wave));
  return waves;
}

// A negative count stands for the number of files given. A count of 1 with two files writes
// "PlayOneShot ( 1 File ( ... ) File ( ... ) ...", a command whose count and contents disagree on
// purpose.
std::string Play(const std::string& command, const std::vector<std::string>& files, int count = -1) {
  std::string text = command + " ( " + std::to_string(count < 0 ? static_cast<int>(files.size()) : count);
  for (const std::string& file : files) text += " File ( \"" + file + "\" -1 )";
  return text + " SelectionMethod ( SequentialSelection ) )";
}

// Builds a whole group around the triggers. The count after Triggers stays 1 however many are
// passed in; a test below passes four and expects waves from three of them, so that count is no
// limit.
std::string Group(int level, const std::string& triggers) {
  return "ScalabiltyGroup ( " + std::to_string(level) +
         " Activation ( ExternalCam () Distance ( 200 ) ) Deactivation ( Distance ( 250 ) ) Volume ( 1.0 ) Streams ( 1 "
         "Stream ( Priority ( 6 ) Triggers ( 1 " +
         triggers + " ) VolumeCurve ( SpeedControlled CurvePoints ( 2 0 0 10 1 ) Granularity ( 0.1 ) ) ) ) )";
}

TEST(SoundFile, TheFirstGroupAtOrBelowTheDetailLevelPlays) {
  // The groups run from the highest level to the lowest. At the default level 7 is passed over,
  // and 5 wins over 2 because it comes first, though both are low enough.
  const std::string body = "Tr_SMS ( " + Group(7, "Initial_Trigger ( " + Play("StartLoop", {"fine.wav"}) + " )") +
                           Group(5, "Initial_Trigger ( " + Play("StartLoop", {"five.wav"}) + " )") +
                           Group(2, "Initial_Trigger ( " + Play("StartLoop", {"two.wav"}) + " )") + " )";
  EXPECT_EQ(Waves(body), std::vector<std::string>{"five.wav"});
  EXPECT_EQ(Waves(body, 2), std::vector<std::string>{"two.wav"});
  // At level 1 all three groups are too high. The file still loads and merely plays nothing.
  EXPECT_EQ(Waves(body, 1), std::vector<std::string>{});
}

TEST(SoundFile, OnlyEachTriggersLastSoundCommandCounts) {
  // In the variable trigger ReleaseLoopRelease comes last and names no file, so start.wav and
  // again.wav both go. Volume_Min_Max after the random trigger's play command is not a sound
  // command and leaves a.wav in place.
  const std::string triggers =
      "Discrete_Trigger ( 8 " + Play("PlayOneShot", {"replaced.wav"}) + " " + Play("PlayOneShot", {"last.wav"}) + " )" +
      " Variable_Trigger ( Speed_Inc_Past 1 " + Play("StartLoopRelease", {"start.wav", "again.wav"}) +
      " ReleaseLoopRelease ( ) )" + " Random_Trigger ( Delay_Min_Max ( 10 20 ) " + Play("PlayOneShot", {"a.wav"}) +
      " Volume_Min_Max ( 0.5 1 ) )" + " Joint_4Axle_Trigger ( Car_Camera_Dist ( 80 ) " +
      Play("PlayOneShot", {"joint.wav"}) + " )";
  EXPECT_EQ(Waves("Tr_SMS ( " + Group(5, triggers) + " )"),
            (std::vector<std::string>{"last.wav", "a.wav", "joint.wav"}));
}

TEST(SoundFile, APlayCommandKeepsAtMostItsCountOfFiles) {
  // The count is 1 but two files follow; the second is dropped without making the file fail.
  const std::string body =
      "Tr_SMS ( " + Group(5, "Initial_Trigger ( " + Play("PlayOneShot", {"one.wav", "extra.wav"}, 1) + " )") + " )";
  EXPECT_EQ(Waves(body), std::vector<std::string>{"one.wav"});
}

TEST(SoundFile, FilesOpenRailsGivesUpOnPlayNothing) {
  // Checks only whether the file loads, since no waves are expected from a file that is given up.
  const auto loads = [](const std::string& body) {
    return ReadSoundFile(File(body), u"x.sms", nullptr).Loads;
  };
  EXPECT_FALSE(loads("Nothing ( )"));  // no Tr_SMS
  // A negative count is refused, while a count that is merely too small, as in the test above, is
  // not.
  EXPECT_FALSE(loads("Tr_SMS ( " + Group(5, "Initial_Trigger ( PlayOneShot ( -1 ) )") + " )"));
  EXPECT_FALSE(loads("Tr_SMS ( ScalabiltyGroup ( 5 Streams ( 1 Stream x y ) ) )"));  // "(" twice missing
  EXPECT_FALSE(loads("Tr_SMS ( " + Group(5, "Initial_Trigger ( StartLoop ( 1 File x ) )") + " )"));
  // A sound file without groups is complete, so silence by itself is no failure.
  EXPECT_TRUE(loads("Tr_SMS ( )"));
}

CabViewRead Cab(const std::string& body) { return ReadCabViewFile(File(body), u"TRAINS/TRAINSET/X/CABVIEW/x.cvf", nullptr); }

TEST(CabViewFile, PositionsImagesAndControls) {
  // The four backslashes are two in the file, and the reader makes one of them, which then parts
  // the folder "sub" from the name. The controls cover graphics found directly, beside a coal
  // image and inside a nested Hours block, and a DigitalClock whose graphic must not be listed.
  const CabViewRead read = Cab(
      "Tr_CabViewFile ( CabViewType ( 1 ) CabViewFile ( frnt.ace ) CabViewFile ( sub\\\\left.ace ) "
      "Position ( 0 1 2 ) Direction ( 0 0 0 ) Position ( 0 1 2 ) Direction ( 0 90 0 ) "
      "CabViewControls ( 3 Dial ( Type ( SPEEDOMETER DIAL ) Graphic ( needle.ace ) Pivot ( 3 ) ) "
      "Firebox ( Graphic ( fire.ace ) FuelCoal ( coal.ace ) ) DigitalClock ( Graphic ( no.ace ) ) "
      "DialClock ( Hours ( Graphic ( hour.ace ) ) ) ) )");
  ASSERT_TRUE(read.Loads);
  EXPECT_EQ(read.Positions, 2);
  EXPECT_EQ(read.Directions, 2);
  // This must stop the test when it fails, because the lines below index both views.
  ASSERT_EQ(read.Views.size(), 2u);
  EXPECT_EQ(U8(read.Views[0].Name1024), "frnt1024.ace");
  EXPECT_EQ(U8(read.Views[1].Folder), "sub");
  EXPECT_EQ(U8(read.Views[1].Name), "left.ace");
  std::vector<std::string> graphics;
  for (const std::u16string& g : read.Graphics) graphics.push_back(U8(g));
  EXPECT_EQ(graphics, (std::vector<std::string>{"needle.ace", "fire.ace", "coal.ace", "hour.ace"}));
}

TEST(CabViewFile, FailuresOfOpenRailsReadingAreFailures) {
  // A view's name needs an extension, because the name of its 1024 image is put together from the
  // pieces around the dot.
  EXPECT_FALSE(Cab("Tr_CabViewFile ( CabViewFile ( noextension ) )").Loads);
  EXPECT_FALSE(Cab("Tr_CabViewFile ( CabViewFile ( ) )").Loads);
  EXPECT_FALSE(Cab("Tr_CabViewFile ( CabViewControls ( 1 Dial ( Graphic x.ace ) ) )").Loads);
  EXPECT_FALSE(Cab("Tr_CabViewFile x y").Loads);
  EXPECT_TRUE(Cab("Tr_CabViewFile ( CabViewFile ( a.b.ace ) )").Loads);
  // The name is split at its dots and only the first two pieces are used: "a", then 1024, then
  // "b". The "ace" is lost, yet the file loads.
  EXPECT_EQ(U8(Cab("Tr_CabViewFile ( CabViewFile ( a.b.ace ) )").Views[0].Name1024), "a1024.b");
}

}  // namespace
}  // namespace norwelt
