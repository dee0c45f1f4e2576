// The names an engine or wagon file gives its other files, read through
// the same tree of blocks and the same reading calls as Open Rails'.
#include "engine/stock/CarFile.h"

#include <cstdint>

#include "engine/stock/StockPath.h"

namespace norwelt {
namespace {

class CarReader {
 public:
  CarReader(std::u16string_view text, const std::u16string& path, StfIncludes* includes, CarFileRead& read)
      : stf_(text, path, includes, true), read_(read) {}

  void Read() {
    while (!stf_.Eof()) {
      stf_.PassItem();
      if (MayBeFollowed(stf_.LastItem())) Parse(stf_.TreeKey());
    }
  }

 private:
  // Whether the key that the last item ends may be one Parse follows. A key
  // is the enclosing blocks' names, each ending in "(", then the item, so
  // its last part after a "(" is the item's own (a quoted item may hold a
  // "("); every key Parse follows ends in one of these. Most of a car
  // file's items (values, the many blocks that name no file) thus never
  // have their key made.
  static bool MayBeFollowed(std::u16string_view item) {
    static constexpr std::u16string_view ends[] = {
        u"wagonshape", u"type", u"freightanim", u"sound", u"inside", u"orts3dcab",
        u"ortsalternatepassengerviewpoints", u"ortsalternate3dcabviewpoints", u"frontcoupleranim",
        u"rearcoupleranim", u"frontairhoseanim", u"rearairhoseanim", u"frontcoupleropenanim",
        u"rearcoupleropenanim", u"frontairhosediconnectedanim", u"rearairhosediconnectedanim",
        u"ortsfreightanims", u"cabview"};
    // The lengths of those names, one bit each: most items are told apart
    // by their length alone.
    static constexpr std::uint64_t lengths = [] {
      std::uint64_t bits = 0;
      for (const std::u16string_view end : ends) bits |= std::uint64_t{1} << end.size();
      return bits;
    }();
    if (const std::size_t open = item.rfind(u'('); open != std::u16string_view::npos) item.remove_prefix(open + 1);
    if (item.size() >= 64 || (lengths >> item.size() & 1) == 0) return false;
    for (const std::u16string_view end : ends) {
      if (end.size() == item.size() && AsciiEqualNoCase(item, end)) return true;
    }
    return false;
  }

  void Parse(const std::u16string& key) {
    CarFileRead::Coupling& c = read_.Couplers;
    if (key == u"wagon(wagonshape") {
      read_.WagonShape = stf_.ReadStringBlock(std::nullopt);
    } else if (key == u"wagon(type" || key == u"engine(type") {
      stf_.MustMatch(u"(");
      stf_.ReadString();
    } else if (key == u"wagon(freightanim") {
      stf_.MustMatch(u"(");
      read_.FreightAnim = stf_.ReadString();
      stf_.SkipNumber();
      stf_.SkipNumber();
      if (!stf_.EndOfBlock()) {
        stf_.SkipNumber();
        stf_.SkipRestOfBlock();
      }
    } else if (key == u"wagon(sound") {
      read_.Sound = stf_.ReadStringBlock(std::nullopt);
    } else if (key == u"wagon(inside") {
      hasInsideView_ = true;
      Inside();
    } else if (key == u"wagon(orts3dcab") {
      Cab3D();
    } else if (key == u"wagon(ortsalternatepassengerviewpoints") {
      Alternates(hasInsideView_, u"ortsalternatepassengerviewpoint", &CarReader::Inside);
    } else if (key == u"wagon(ortsalternate3dcabviewpoints") {
      Alternates(read_.Cab3DShape.has_value(), u"ortsalternate3dcabviewpoint", &CarReader::Cab3D);
    } else if (key == u"wagon(coupling(frontcoupleranim") {
      Anim(c.FrontCoupler, true);
    } else if (key == u"wagon(coupling(rearcoupleranim") {
      Anim(c.RearCoupler, true);
    } else if (key == u"wagon(coupling(frontairhoseanim") {
      Anim(c.FrontAirHose, true);
    } else if (key == u"wagon(coupling(rearairhoseanim") {
      Anim(c.RearAirHose, true);
    } else if (key == u"wagon(coupling(frontcoupleropenanim") {
      Anim(c.FrontCouplerOpen, false);
    } else if (key == u"wagon(coupling(rearcoupleropenanim") {
      Anim(c.RearCouplerOpen, false);
    } else if (key == u"wagon(coupling(frontairhosediconnectedanim") {
      Anim(c.FrontAirHoseDisconnected, false);
    } else if (key == u"wagon(coupling(rearairhosediconnectedanim") {
      Anim(c.RearAirHoseDisconnected, false);
    } else if (key == u"wagon(ortsfreightanims") {
      FreightAnims();
    } else if (key == u"engine(sound") {
      read_.CabSound = stf_.ReadStringBlock(std::nullopt);
    } else if (key == u"engine(cabview") {
      read_.CabView = stf_.ReadStringBlock(std::nullopt);
    }
  }

  void Inside() {
    stf_.MustMatch(u"(");
    stf_.ParseBlock([&](const std::u16string& token) {
      if (token == u"sound") read_.InsideSound = stf_.ReadStringBlock(std::nullopt);
      if (token == u"passengercabinfile") read_.InsideShape = stf_.ReadStringBlock(std::nullopt);
    });
  }

  void Cab3D() {
    stf_.MustMatch(u"(");
    stf_.ParseBlock([&](const std::u16string& token) {
      if (token == u"sound") read_.Cab3DSound = stf_.ReadStringBlock(std::nullopt);
      if (token == u"orts3dcabfile") read_.Cab3DShape = stf_.ReadStringBlock(std::nullopt);
    });
  }

  // Open Rails reads the alternates only after the view they add to, and
  // otherwise skips the rest of the block it stands in.
  void Alternates(bool accepted, std::u16string_view item, void (CarReader::*parse)()) {
    if (!accepted) {
      stf_.SkipRestOfBlock();
      return;
    }
    stf_.MustMatch(u"(");
    stf_.ParseBlock([&](const std::u16string& token) {
      if (token == item) (this->*parse)();
    });
  }

  // "( shape x y z )" for a coupler or hose drawn when coupled, "( shape )"
  // for one drawn when open.
  void Anim(std::optional<std::u16string>& shape, bool sized) {
    stf_.MustMatch(u"(");
    shape = stf_.ReadString();
    if (sized) {
      stf_.SkipNumber();
      stf_.SkipNumber();
      stf_.SkipNumber();
    }
    stf_.SkipRestOfBlock();
  }

  void FreightAnims() {
    stf_.MustMatch(u"(");
    stf_.ParseBlock([&](const std::u16string& token) {
      if (token == u"mstsfreightanimenabled") {
        read_.MstsFreightAnimEnabled = stf_.ReadBoolBlock(true);
      } else if (token == u"freightanimcontinuous" || token == u"freightanimstatic") {
        std::optional<std::u16string> shape;
        stf_.MustMatch(u"(");
        stf_.ParseBlock([&](const std::u16string& inner) {
          if (inner == u"shape") shape = stf_.ReadStringBlock(std::nullopt);
        });
        if (shape) read_.FreightAnimShapes.push_back(*shape);
      }
    });
  }

  StfReader stf_;
  CarFileRead& read_;
  bool hasInsideView_ = false;
};

}  // namespace

CarClassRead ReadCarClass(std::u16string_view text, const std::u16string& path, StfIncludes* includes) {
  CarClassRead read;
  try {
    StfReader stf(text, path, includes, false);
    stf.ParseBlock([&](const std::u16string& token) {
      if (token != u"engine") return;
      read.IsEngine = true;
      read.EngineType.reset();
      stf.MustMatch(u"(");
      stf.ParseBlock([&](const std::u16string& inner) {
        if (inner == u"type") read.EngineType = stf.ReadStringBlock(std::nullopt);
      });
    });
  } catch (const StfError& error) {
    read.Failure = error;
  }
  return read;
}

bool IsKnownEngineType(std::u16string_view type) {
  const std::u16string lower = StfReader::Lower(type);
  return lower == u"electric" || lower == u"steam" || lower == u"diesel" || lower == u"control";
}

CarFileRead ReadCarFile(std::u16string_view text, const std::u16string& path, StfIncludes* includes) {
  CarFileRead read;
  try {
    CarReader(text, path, includes, read).Read();
  } catch (const StfError& error) {
    read = CarFileRead{};
    read.Failure = error;
  }
  return read;
}

}  // namespace norwelt
