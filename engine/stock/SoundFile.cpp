// The parts of a sound management file that say which wave files play:
// groups, streams, triggers and their last sound command, read with the
// same calls (and so the same failures) as Open Rails' reader.
#include "engine/stock/SoundFile.h"

#include <optional>
#include <unordered_set>

namespace norwelt {
namespace {

// A count that Open Rails would make an array of: below zero it throws.
struct NegativeCount {};

// What is left of a trigger once its whole block is read: the state set by the last sound command
// that counted. Plays can be true with no Files, as after a play command whose count is 0.
struct Trigger {
  bool Plays = false;  // the last sound command plays files
  std::vector<std::u16string> Files;
};

struct Group {
  int DetailLevel = 0;
  // Stays unset when the group has no streams statement; a second streams statement replaces what
  // the first one gave.
  std::optional<std::vector<std::vector<Trigger>>> Streams;  // each stream's triggers
};

// Walks the file from the Tr_SMS block down to the play commands. Each block method is called when
// the keyword has just been read, and takes the text from the "(" to the matching ")", so that its
// caller goes on with the next statement.
class SoundReader {
 public:
  SoundReader(std::u16string_view text, const std::u16string& path, StfIncludes* includes)
      : stf_(text, path, includes, false) {}

  // Every group of the file; nothing without a Tr_SMS block.
  std::optional<std::vector<Group>> Read() {
    std::optional<std::vector<Group>> groups;
    stf_.ParseFile([&](const std::u16string& token) {
      if (token != u"tr_sms") return;
      // A second Tr_SMS block starts again from an empty list, so the groups of the last one are
      // what the caller gets.
      groups.emplace();
      stf_.MustMatch(u"(");
      stf_.ParseBlock([&](const std::u16string& inner) {
        if (inner == u"scalabiltygroup") groups->push_back(ReadGroup());
      });
    });
    return groups;
  }

 private:
  // A block whose contents do not matter here, read as its parser reads it.
  void PlainBlock() {
    stf_.MustMatch(u"(");
    stf_.ParseBlock([](const std::u16string&) {});
  }

  Group ReadGroup() {
    Group group;
    stf_.MustMatch(u"(");
    // The level stands first in the block, before its statements. If it is no number ReadInt gives
    // 0, which passes for any detail level of 0 or more.
    group.DetailLevel = stf_.ReadInt(std::nullopt);
    stf_.ParseBlock([&](const std::u16string& token) {
      if (token == u"activation" || token == u"deactivation") {
        PlainBlock();
      } else if (token == u"streams") {
        group.Streams = ReadStreams();
      }
    });
    return group;
  }

  std::vector<std::vector<Trigger>> ReadStreams() {
    std::vector<std::vector<Trigger>> streams;
    stf_.MustMatch(u"(");
    // The declared count caps the streams kept. With 2 declared, the count falls to 1 and then 0
    // for the first two streams, and the third brings it to -1 and is not read here. A negative
    // count keeps none and, unlike in curves and play commands, does not throw.
    int count = stf_.ReadInt(std::nullopt);
    stf_.ParseBlock([&](const std::u16string& token) {
      // An extra stream is left for the block's own reading to skip.
      if (token == u"stream" && --count >= 0) streams.push_back(ReadStream());
    });
    return streams;
  }

  std::vector<Trigger> ReadStream() {
    std::vector<Trigger> triggers;
    stf_.MustMatch(u"(");
    stf_.ParseBlock([&](const std::u16string& token) {
      if (token == u"triggers") {
        triggers = ReadTriggers();
      } else if (token == u"volumecurve" || token == u"frequencycurve") {
        ReadCurve();
      } else if (token == u"ortstimeofday") {
        stf_.MustMatch(u"(");
        // The two numbers are read one by one, though not used, so that the items are taken just
        // as a real parse would take them.
        stf_.ReadInt(std::nullopt);
        stf_.ReadInt(std::nullopt);
        stf_.SkipRestOfBlock();
      } else if (token == u"ortsseason" || token == u"ortsweather") {
        PlainBlock();
      }
    });
    return triggers;
  }

  void ReadCurve() {
    static const std::unordered_set<std::u16string> controls{
        u"distancecontrolled",   u"speedcontrolled",         u"variable1controlled",
        u"variable1_2controlled", u"variable1_3controlled",   u"variable1_4controlled",
        u"variable2controlled",   u"variable2boostercontrolled", u"variable3controlled",
        u"brakecylcontrolled",    u"curveforcecontrolled",    u"angleofattackcontrolled",
        u"carfrictioncontrolled", u"wheelrpmcontrolled",      u"cardistancetrackcontrolled",
        u"cartunneldistancecontrolled", u"backpressurecontrolled"};
    stf_.MustMatch(u"(");
    // A curve with an unknown control is skipped unread, so a negative point count inside it does
    // not fail the file.
    if (!controls.contains(StfReader::Lower(stf_.ReadString()))) {
      stf_.SkipRestOfBlock();
      return;
    }
    stf_.ParseBlock([&](const std::u16string& token) {
      if (token != u"curvepoints") return;
      stf_.MustMatch(u"(");
      const int count = stf_.ReadInt(std::nullopt);
      if (count < 0) throw NegativeCount{};
      // Past the block's end every read gives the same ")" back.
      for (long i = 0; i < 2L * count; ++i) {
        // A point is two numbers, so a count of 3 reads up to 6 items. A ")" that comes early is
        // given back: SkipRestOfBlock then sees that the block is over, where otherwise it would
        // run on into the enclosing block.
        if (stf_.ReadItem() == u")") {
          stf_.StepBackOneItem();
          break;
        }
      }
      stf_.SkipRestOfBlock();
    });
  }

  std::vector<Trigger> ReadTriggers() {
    std::vector<Trigger> triggers;
    stf_.MustMatch(u"(");
    // The declared number of triggers is read past and puts no limit on those kept.
    stf_.ReadInt(std::nullopt);
    stf_.ParseBlock([&](const std::u16string& token) {
      if (const std::optional<Trigger> trigger = ReadTrigger(token)) triggers.push_back(*trigger);
    });
    return triggers;
  }

  // Reads one trigger whose keyword is `kind`. For any other keyword it returns nothing before it
  // has taken an item, so the caller's block reading can go on from the same place.
  std::optional<Trigger> ReadTrigger(const std::u16string& kind) {
    // Which number statements, besides the sound commands, this kind of trigger reads for itself.
    enum class Extra { None, DistTravelled, Camera, Random };
    Extra extra = Extra::None;
    if (kind == u"dist_travelled_trigger") {
      extra = Extra::DistTravelled;
    } else if (kind == u"random_trigger") {
      extra = Extra::Random;
    } else if (kind == u"discrete_trigger" || kind == u"variable_trigger" || kind == u"initial_trigger") {
      extra = Extra::None;
    } else {
      static const std::unordered_set<std::u16string> cameraTriggers{
          u"joint_2axle_trigger",  u"joint_3axle_trigger",  u"joint_4axle_trigger",  u"joint_6axle_trigger",
          u"joint_8axle_trigger",  u"switch_2axle_trigger", u"switch_3axle_trigger", u"switch_4axle_trigger",
          u"switch_6axle_trigger", u"switch_8axle_trigger", u"xover_2axle_trigger",  u"xover_3axle_trigger",
          u"xover_4axle_trigger",  u"xover_6axle_trigger",  u"xover_8axle_trigger"};
      if (!cameraTriggers.contains(kind)) return std::nullopt;
      extra = Extra::Camera;
    }
    Trigger trigger;
    stf_.MustMatch(u"(");
    // These arguments stand between the "(" and the first command: one number for a discrete
    // trigger, a word and a number for a variable one. The other kinds start with their commands.
    if (kind == u"discrete_trigger") stf_.ReadInt(std::nullopt);
    if (kind == u"variable_trigger") {
      stf_.ReadString();
      stf_.SkipNumber();
    }
    while (!stf_.EndOfBlock()) {
      const std::u16string token = StfReader::Lower(stf_.ReadString());
      // The same word in another kind of trigger is no option. A volume_min_max in a
      // discrete_trigger goes to SoundCommand, which passes over the word; its "(" then comes as
      // the next token and the block is skipped there.
      const bool pair = (extra == Extra::DistTravelled && (token == u"dist_min_max" || token == u"volume_min_max")) ||
                        (extra == Extra::Random && (token == u"delay_min_max" || token == u"volume_min_max"));
      if (pair || (extra == Extra::Camera && token == u"car_camera_dist")) {
        stf_.MustMatch(u"(");
        stf_.SkipNumber();
        if (pair) stf_.SkipNumber();
        stf_.SkipRestOfBlock();
      } else {
        SoundCommand(token, trigger);
      }
    }
    return trigger;
  }

  // Each sound command replaces the one before it in the trigger.
  void SoundCommand(const std::u16string& token, Trigger& trigger) {
    if (token == u"playoneshot" || token == u"startloop" || token == u"startlooprelease") {
      trigger.Files = ReadPlay();
      trigger.Plays = true;
    } else if (token == u"releaselooprelease" || token == u"releaseloopreleasewithjump") {
      stf_.MustMatch(u"(");
      stf_.SkipRestOfBlock();
      // The reset drops the files of an earlier play command too: a StartLoop followed by a
      // SetStreamVolume leaves a trigger that names no waves.
      trigger = {};
    } else if (token == u"disabletrigger" || token == u"enabletrigger") {
      stf_.MustMatch(u"(");
      stf_.ReadInt(std::nullopt);
      stf_.SkipRestOfBlock();
      trigger = {};
    } else if (token == u"setstreamvolume") {
      stf_.MustMatch(u"(");
      stf_.SkipNumber();
      stf_.SkipRestOfBlock();
      trigger = {};
    } else if (token == u"(") {
      stf_.SkipRestOfBlock();
    }
  }

  // ( count File ( "name" -1 ) ... SelectionMethod ( ... ) ): at most
  // `count` files kept, the extra ones skipped.
  std::vector<std::u16string> ReadPlay() {
    std::vector<std::u16string> files;
    stf_.MustMatch(u"(");
    const int count = stf_.ReadInt(std::nullopt);
    // Thrown out of the whole read, so one negative count here makes ReadSoundFile report that the
    // sound does not load. It also keeps the cast to size_t below from turning -1 into a huge
    // limit.
    if (count < 0) throw NegativeCount{};
    while (!stf_.EndOfBlock()) {
      const std::u16string token = StfReader::Lower(stf_.ReadString());
      if (token == u"file") {
        if (files.size() < static_cast<std::size_t>(count)) {
          stf_.MustMatch(u"(");
          files.push_back(stf_.ReadString());
          stf_.ReadInt(std::nullopt);
          stf_.SkipRestOfBlock();
        } else {
          // SkipBlock is stricter than MustMatch: it allows no stray item before the "(".
          stf_.SkipBlock();
        }
      } else if (token == u"selectionmethod") {
        stf_.MustMatch(u"(");
        stf_.ReadString();
        stf_.SkipRestOfBlock();
      } else if (token == u"(") {
        stf_.SkipRestOfBlock();
      }
    }
    return files;
  }

  StfReader stf_;
};

}  // namespace

// Either kind of failure returns the untouched result: Loads false and no waves, even if some
// groups had been read by then.
SoundRead ReadSoundFile(std::u16string_view text, const std::u16string& path, StfIncludes* includes,
                        int detailLevel) {
  SoundRead read;
  std::optional<std::vector<Group>> groups;
  try {
    groups = SoundReader(text, path, includes).Read();
  } catch (const StfError&) {
    return read;
  } catch (const NegativeCount&) {
    return read;
  }
  if (!groups) return read;  // Tr_SMS is never set: Open Rails fails on it
  read.Loads = true;
  for (const Group& group : *groups) {
    // With groups of level 7, 5 and 3 and a setting of 5, the first is passed over, the second is
    // used and the third is not looked at. A chosen group without streams also ends the search,
    // and the sound still counts as loaded.
    if (group.DetailLevel > detailLevel) continue;
    if (!group.Streams) break;
    // Names are compared as written, so two spellings that differ in case both stay in the list.
    std::unordered_set<std::u16string> seen;
    for (const std::vector<Trigger>& stream : *group.Streams) {
      for (const Trigger& trigger : stream) {
        if (!trigger.Plays) continue;
        for (const std::u16string& file : trigger.Files) {
          if (seen.insert(file).second) read.Waves.push_back(file);
        }
      }
    }
    break;
  }
  return read;
}

}  // namespace norwelt
