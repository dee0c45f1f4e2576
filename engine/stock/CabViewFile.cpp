// A cab view file's positions, images and controls' images, with the
// failures that make Open Rails' reading of it throw.
#include "engine/stock/CabViewFile.h"

#include <unordered_set>

#include "engine/stock/StockPath.h"

namespace norwelt {
namespace {

// Path.Combine with a missing name, or a name split at its dot without one.
struct CabBroken {};

// Fills the caller's CabViewRead as the parser's callbacks meet each block. Failures leave by
// exception with the result half filled, and ReadCabViewFile clears it.
class CabReader {
 public:
  CabReader(std::u16string_view text, const std::u16string& path, StfIncludes* includes, CabViewRead& read)
      : stf_(text, path, includes, false), read_(read) {}

  void Read() {
    stf_.ParseFile([&](const std::u16string& token) {
      if (token != u"tr_cabviewfile") return;
      stf_.MustMatch(u"(");
      stf_.ParseBlock([&](const std::u16string& inner) {
        if (inner == u"position") {
          // The block is consumed before the count goes up, so Positions counts blocks that were
          // read through; the coordinates themselves are not kept.
          stf_.SkipVector3Block();
          ++read_.Positions;
        } else if (inner == u"direction") {
          stf_.SkipVector3Block();
          ++read_.Directions;
        } else if (inner == u"cabviewfile") {
          ReadView();
        } else if (inner == u"cabviewcontrols" || inner == u"ortscabviewcontrols") {
          ReadControls();
        }
      });
    });
  }

 private:
  void ReadView() {
    const std::optional<std::u16string> file = stf_.ReadStringBlock(std::nullopt);
    if (!file || file->empty()) throw CabBroken{};  // Path.GetDirectoryName(null or "")
    CabViewRead::View view;
    view.Folder.assign(DirectoryPart(*file));
    view.Name.assign(FileNamePart(*file));
    // name.Split('.'): the first two parts, "1024." between them.
    const std::size_t dot = view.Name.find(u'.');
    if (dot == std::u16string::npos) throw CabBroken{};
    // Without a second dot, next is npos and the length below is larger than what remains, so
    // substr takes the rest: "front.ace" gives "front1024.ace". With one, the later parts are
    // dropped: "a.b.ace" gives "a1024.b".
    const std::size_t next = view.Name.find(u'.', dot + 1);
    view.Name1024 = view.Name.substr(0, dot) + u"1024." + view.Name.substr(dot + 1, next - dot - 1);
    read_.Views.push_back(std::move(view));
  }

  void Graphic() {
    const std::optional<std::u16string> name = stf_.ReadStringBlock(std::nullopt);
    // A missing name throws, but an empty one is kept in Graphics, unlike in ReadView, where both
    // throw.
    if (!name) throw CabBroken{};  // Path.Combine(basepath, null)
    read_.Graphics.push_back(*name);
  }

  // A control: "( ... Graphic ( name ) ... )".
  void Control(bool firebox) {
    stf_.MustMatch(u"(");
    stf_.ParseBlock([&](const std::u16string& token) {
      if (token == u"graphic" || (firebox && token == u"fuelcoal")) Graphic();
    });
  }

  void ReadControls() {
    static const std::unordered_set<std::u16string> controls{
        u"ortsanimateddisplay", u"dial",       u"gauge",           u"lever",     u"twostate",
        u"tristate",            u"multistate", u"multistatedisplay", u"cabsignaldisplay", u"digital",
        u"combinedcontrol",     u"screendisplay"};
    stf_.MustMatch(u"(");
    // The number at the head of the block is read to move past it and then ignored; the block's
    // end, not this count, ends the list.
    stf_.ReadInt(std::nullopt);
    stf_.ParseBlock([&](const std::u16string& token) {
      if (controls.contains(token)) {
        Control(false);
      } else if (token == u"firebox") {
        Control(true);
      } else if (token == u"digitalclock") {
        stf_.MustMatch(u"(");
        // The empty callback walks through the clock's block without recording an image, so its
        // inner tokens are not taken for controls of the outer block.
        stf_.ParseBlock([](const std::u16string&) {});
      } else if (token == u"dialclock") {
        stf_.MustMatch(u"(");
        stf_.ParseBlock([&](const std::u16string& hand) {
          // Each hand of a dial clock is a block with its own Graphic, so one clock can add three
          // images.
          if (hand == u"hours" || hand == u"minutes" || hand == u"seconds") Control(false);
        });
      }
    });
  }

  StfReader stf_;
  CabViewRead& read_;
};

}  // namespace

CabViewRead ReadCabViewFile(std::u16string_view text, const std::u16string& path, StfIncludes* includes) {
  CabViewRead read;
  try {
    CabReader(text, path, includes, read).Read();
    // Set last, so it holds only after a complete reading. A failure at the third view also
    // discards the first two, and the caller gets an empty result with Loads false.
    read.Loads = true;
  } catch (const StfError&) {
    read = {};
  } catch (const CabBroken&) {
    read = {};
  }
  return read;
}

}  // namespace norwelt
