// Sound management files (.sms), read as Open Rails reads them
// (SoundManagmentFile, SoundSource): of the scalability groups, the first
// whose detail level is at most the player's setting (5 unless changed);
// in each of its streams, for each trigger, the sound command that stands
// last in it; of those that play, the wave files they name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/stock/StfReader.h"

namespace norwelt {

// Open Rails' default sound detail level.
inline constexpr int DefaultSoundDetailLevel = 5;

struct SoundRead {
  // False when Open Rails gives the sound up (it then plays nothing of it).
  bool Loads = false;
  // The wave files the kept play commands name, as written, each once, in
  // file order.
  std::vector<std::u16string> Waves;
};

SoundRead ReadSoundFile(std::u16string_view text, const std::u16string& path, StfIncludes* includes,
                        int detailLevel = DefaultSoundDetailLevel);

}  // namespace norwelt
