// Fuzz target: a file's bytes read as structured text, item by item and
// through the engine and wagon readers, with includes that give the same
// text again: nothing may crash or loop, and includes stay bounded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/stock/CarFile.h"
#include "engine/stock/StfReader.h"

namespace {

using namespace norwelt;

// Every include opens the input itself, so that includes nest until the
// reader's bound.
class SelfIncludes final : public StfIncludes {
 public:
  explicit SelfIncludes(const std::u16string& text) : text_(text) {}
  const std::u16string* Open(const std::optional<std::u16string>& path, std::u16string_view) override {
    return path ? &text_ : nullptr;
  }

 private:
  const std::u16string& text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = DecodeStfBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  SelfIncludes includes(text);
  try {
    StfReader stf(text, u"TRAINS/TRAINSET/X/x.eng", &includes, true);
    int turn = 0;
    while (!stf.Eof()) {
      switch (++turn % 5) {
        case 0:
          stf.ReadString();
          break;
        case 1:
          stf.EndOfBlock();
          break;
        case 2:
          stf.TreeKey();
          stf.ReadItem();
          break;
        case 3:
          stf.ReadStringBlock(std::nullopt);
          break;
        default:
          stf.ReadInt(std::nullopt);
          break;
      }
    }
  } catch (const StfError&) {
  }
  ReadCarClass(text, u"TRAINS/TRAINSET/X/x.eng", &includes);
  ReadCarFile(text, u"TRAINS/TRAINSET/X/x.eng", &includes);
  return 0;
}
