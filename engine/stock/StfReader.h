// The simulator's structured text (STF): the .eng, .wag, .sms, .cvf and .sd
// files and text shapes, read item by item the way Open Rails' STFReader
// reads them, so that what it takes from a file is what Open Rails takes.
//
// Items are parted by whitespace (every character up to the space), "(" and
// ")" are items of their own, a quoted item runs to its closing quote with
// "\n", "\t" and "\x" -> "x" escapes (also in plain items) and joins the
// next quoted item after a "+". Outside string mode an item beginning with
// "#" or "_", and the words "skip" and "comment", swallow the next item or
// block; "include ( name )" reads the named file, relative to the file that
// holds it ("[[samename]]" standing for that file's own name), in place.
// What Open Rails gives up on (a missing include, a block it must find and
// does not) ends the reading with an StfError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norwelt {

// Why a file's reading stopped where Open Rails' would throw.
enum class StfStop : std::uint8_t {
  IncludeMissing,  // an include's folder or file is not there
  Malformed,       // an expected "(" twice missing, a block where none is
  TooDeep,         // includes within includes beyond any real file's depth
};

class StfError : public std::runtime_error {
 public:
  StfError(StfStop why, std::u16string path) : std::runtime_error("stf"), Why(why), Path(std::move(path)) {}
  StfStop Why;
  // The include not found (normalised below the simulator's root, or as
  // built when it cannot be), or the file being read.
  std::u16string Path;
};

// Opens the files that includes name. The caller resolves, reads and keeps
// them, and notes each one, found or not.
class StfIncludes {
 public:
  virtual ~StfIncludes() = default;
  // The decoded text of the file (its signature line still in it), alive as
  // long as the reader, or nullptr when it is missing. `path` is nothing
  // when the name cannot be looked up (it leaves the root); `built` is the
  // path as it was put together.
  virtual const std::u16string* Open(const std::optional<std::u16string>& path, std::u16string_view built) = 0;
};

// The bytes of a text file as Open Rails' StreamReader decodes them: by
// byte-order mark (UTF-8, UTF-16LE, UTF-16BE, dropped), otherwise UTF-8,
// broken input as U+FFFD.
std::u16string DecodeStfBytes(std::string_view bytes);

class StfReader {
 public:
  // Returned for "#x", "_x", "skip" or "comment" when it stands last in a block.
  static constexpr std::u16string_view CommentSentinel = u"#\u00b6";

  // Reads `text`, the whole file; its first line is the signature and is
  // skipped unless `signatureRead` (a stream whose header was read before).
  // `path` is the file's path below the simulator's root ("/" between names),
  // which includes are relative to. The tree of enclosing blocks is kept
  // when asked for.
  StfReader(std::u16string_view text, std::u16string path, StfIncludes* includes, bool keepTree,
            bool signatureRead = false);
  ~StfReader();
  StfReader(const StfReader&) = delete;
  StfReader& operator=(const StfReader&) = delete;

  bool Eof() const;
  const std::u16string& Path() const { return path_; }

  // The next item, comments, skips and includes taken care of.
  std::u16string ReadItem();
  // The same, for a caller that needs only where the item stands (TreeKey,
  // LastItem): its text is not handed out.
  void PassItem() { Recycle(ReadItem()); }
  // The next item with none of that: "#x" is an item.
  std::u16string ReadString();
  // The previous item comes again at the next ReadItem or ReadString.
  void StepBackOneItem();
  // True at a ")" (which it takes) or at the end.
  bool EndOfBlock();
  void SkipRestOfBlock();
  // A "(" and its whole block; a ")" is left; anything else stops the reading.
  void SkipBlock();
  // The target, or a warning and one more try; a second miss stops the reading.
  void MustMatch(std::u16string_view target);

  // "( value ... )": its first string; the default when it is empty or
  // missing (nothing for no default).
  std::optional<std::u16string> ReadStringBlock(std::optional<std::u16string_view> fallback);
  // A whole number, as .NET's int.TryParse with Open Rails' styles reads one;
  // the default (or 0) otherwise, a ")" given back.
  int ReadInt(std::optional<int> fallback);
  // One number item read and not kept: a ")" is given back.
  void SkipNumber();
  bool ReadBoolBlock(bool fallback);
  // "( x y z ... )" read and not kept, as Open Rails' ReadVector3Block reads it.
  void SkipVector3Block();

  // The blocks around the last item, each its name followed by "(", then the
  // last item itself, in ASCII lower case: "wagon(inside(sound".
  std::u16string TreeKey() const;
  // The last item, trimmed (nothing after a "("): TreeKey's end, as written.
  const std::u16string& LastItem() const { return previousItem_; }

  // Reads items up to the end of the file or of the enclosing block,
  // calling `onToken` with each lower-cased token; a "(" where a token was
  // awaited is skipped with its block. As ParseFile and ParseBlock.
  template <typename F>
  void ParseFile(F&& onToken) {
    while (!Eof()) {
      std::u16string token = ReadItem();
      LowerInPlace(token);
      if (token == u"(") {
        SkipRestOfBlock();
        continue;
      }
      onToken(token);
      Recycle(std::move(token));
    }
  }
  template <typename F>
  void ParseBlock(F&& onToken) {
    while (!EndOfBlock()) {
      std::u16string token = ReadItem();
      LowerInPlace(token);
      if (token == u"(") {
        SkipRestOfBlock();
        continue;
      }
      onToken(token);
      Recycle(std::move(token));
    }
  }

  static std::u16string Lower(std::u16string_view text);

 private:
  static void LowerInPlace(std::u16string& text);
  // An item's text done with: its room serves the next item read, so that
  // items longer than a string holds in itself cost no allocation each.
  void Recycle(std::u16string&& text) { spare_ = std::move(text); }
  std::u16string Spare() {
    std::u16string room = std::move(spare_);
    room.clear();
    return room;
  }
  StfReader(std::u16string_view text, std::u16string path, StfIncludes* includes, int depth);
  int Peek() const;
  int Read();
  int PeekPastWhitespace();
  std::u16string ReadItem(bool stringMode);
  std::u16string ReadItem(bool skipMode, bool stringMode);
  std::u16string Note(std::u16string item);
  void OpenInclude(std::u16string name);

  // What the last item changed, so that it can be read again: the block it
  // opened or closed, the item before it.
  struct StepBack {
    std::u16string Item;
    std::u16string PreviousItem;
    enum class Tree : unsigned char { Kept, Opened, Closed } TreeChange = Tree::Kept;
    int BlockDepth = 0;
  };

  std::u16string_view text_;
  std::size_t pos_ = 0;
  std::u16string path_;
  StfIncludes* includes_ = nullptr;
  int includeDepth_ = 0;
  std::unique_ptr<StfReader> include_;
  std::u16string previousItem_;
  int blockDepth_ = 0;
  bool keepTree_ = false;
  // The enclosing blocks are the first treeDepth_; those past it keep
  // their room for the next blocks opened (and the one just closed, for a
  // step back).
  std::vector<std::u16string> tree_;
  std::size_t treeDepth_ = 0;
  bool stepBackPending_ = false;
  StepBack stepBack_;
  std::u16string spare_;
};

}  // namespace norwelt
