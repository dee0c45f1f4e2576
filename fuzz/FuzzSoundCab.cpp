// Fuzz target: a file's bytes read as a sound management file, a cab view
// file and a shape descriptor: nothing may crash or loop.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/stock/CabViewFile.h"
#include "engine/stock/ShapeFile.h"
#include "engine/stock/SoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace norwelt;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = DecodeStfBytes(bytes);
  const SoundRead sound = ReadSoundFile(text, u"SOUND/x.sms", nullptr);
  if (!sound.Loads && !sound.Waves.empty()) __builtin_trap();
  ReadCabViewFile(text, u"TRAINS/TRAINSET/X/CABVIEW/x.cvf", nullptr);
  ReadShapeDescriptor(bytes, u"TRAINS/TRAINSET/X/x.sd", nullptr);
  return 0;
}
