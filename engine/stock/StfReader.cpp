// Open Rails' reading of structured text, item by item, with its quirks:
// the tree of blocks that names each item, the one item that can be given
// back, comments that swallow what follows, and includes read in place.
#include "engine/stock/StfReader.h"

#include <climits>

#include "engine/files/TextCodec.h"
#include "engine/stock/StockPath.h"

namespace norwelt {
namespace {

// Real files nest includes two or three deep; a file that includes itself
// would go on for ever.
constexpr int MaxIncludeDepth = 16;

// Takes an int so that the -1 of Peek and Read can be tested too; the end of the text is not
// white. Narrower than IsTrimmed: a no-break space does not part two items, but is trimmed from an
// item's ends.
bool IsWhite(int c) { return c >= 0 && c <= u' '; }

// What .NET's String.Trim takes from an item's ends.
bool IsTrimmed(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == u' ' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Returns a view into `text`, which must outlive it.
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

// int.TryParse with leading and trailing white, a sign, thousands
// separators, a decimal point and an exponent allowed, invariant culture:
// the value must come out whole and within an int.
std::optional<int> ParseWholeNumber(std::u16string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // Digits before and after the point are gathered as one number, to be scaled by ten to the power
  // of exponent minus fraction. "1.50e1" gives "150" with a shift of -1; the loop below drops one
  // zero and leaves 15. "1.5" also has a shift of -1, but ends in 5 and is refused.
  std::string digits;
  long fraction = 0;
  bool anyDigit = false;
  for (; i < text.size() && ((text[i] >= u'0' && text[i] <= u'9') || text[i] == u','); ++i) {
    if (text[i] == u',') continue;
    digits.push_back(static_cast<char>(text[i]));
    anyDigit = true;
  }
  if (i < text.size() && text[i] == u'.') {
    for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
      digits.push_back(static_cast<char>(text[i]));
      ++fraction;
      anyDigit = true;
    }
  }
  if (!anyDigit) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negativeExponent = text[i++] == u'-';
    bool anyExponentDigit = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
      // Stops growing at six digits, so a very long exponent cannot overflow; a value that large
      // is refused further down unless the digits are all zero.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - u'0');
      anyExponentDigit = true;
    }
    if (!anyExponentDigit) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  // Anything left after the number refuses it whole: "12m" does not read as 12.
  if (i != text.size()) return std::nullopt;
  long shift = exponent - fraction;
  while (shift < 0) {
    if (digits.empty() || digits.back() != '0') {
      // A fraction left over: not whole, unless the digits are all zero.
      if (digits.find_first_not_of('0') == std::string::npos) break;
      return std::nullopt;
    }
    digits.pop_back();
    ++shift;
  }
  const std::size_t first = digits.find_first_not_of('0');
  // Zero is answered before the size test, so "0e50" is 0 and not out of range.
  if (first == std::string::npos) return 0;
  digits.erase(0, first);
  // Keeps the number to 11 digits before it is built, so the multiplications below fit a long
  // long. The exact int limits are tested after the sign is applied, which lets -2147483648
  // through.
  if (shift > 12 || static_cast<long>(digits.size()) + shift > 11) return std::nullopt;
  long long value = 0;
  for (const char d : digits) value = value * 10 + (d - '0');
  for (long s = 0; s < shift; ++s) value *= 10;
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

// Text that starts with a UTF-8 or UTF-16 byte order mark goes to DecodeText; without a mark it is
// taken as UTF-8.
std::u16string DecodeStfBytes(std::string_view bytes) {
  const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xEF\xBB\xBF") || starts("\xFF\xFE") || starts("\xFE\xFF")) return DecodeText(bytes);
  return Utf8ToUtf16(bytes);
}

StfReader::StfReader(std::u16string_view text, std::u16string path, StfIncludes* includes, bool keepTree,
                     bool signatureRead)
    : text_(text), path_(std::move(path)), includes_(includes), keepTree_(keepTree) {
  // The first line is the file's signature and holds no items. It is passed over here unless the
  // caller has already read it.
  if (signatureRead) return;
  // StreamReader.ReadLine: up to CR, LF or CR LF.
  while (pos_ < text_.size() && text_[pos_] != u'\r' && text_[pos_] != u'\n') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == u'\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
}

// For an included file. It keeps no tree of its own, because the outer reader passes the items it
// gets from it through its own Note.
StfReader::StfReader(std::u16string_view text, std::u16string path, StfIncludes* includes, int depth)
    : StfReader(text, std::move(path), includes, false) {
  includeDepth_ = depth;
}

StfReader::~StfReader() = default;

int StfReader::Peek() const { return pos_ < text_.size() ? text_[pos_] : -1; }

int StfReader::Read() { return pos_ < text_.size() ? text_[pos_++] : -1; }

bool StfReader::Eof() const { return Peek() == -1; }

// Takes the white space but leaves the character after it in place; gives -1 at the end of the
// text.
int StfReader::PeekPastWhitespace() {
  int c = Peek();
  while (c == -1 || IsWhite(c)) {
    c = Read();
    if (c == -1) break;
    c = Peek();
  }
  return c;
}

std::u16string StfReader::Lower(std::u16string_view text) { return AsciiLower(text); }

void StfReader::LowerInPlace(std::u16string& text) {
  for (char16_t& c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  }
}

// Records an item as the last one read: what StepBackOneItem needs to undo it, the depth of
// blocks, and the name the next block will get.
std::u16string StfReader::Note(std::u16string item) {
  stepBack_.Item = item;
  const std::u16string_view trimmed = Trimmed(item);
  stepBack_.TreeChange = StepBack::Tree::Kept;
  // The item before this one is kept for a step back, and replaced.
  stepBack_.PreviousItem.swap(previousItem_);
  if (trimmed == u"(") {
    if (keepTree_) {
      // treeDepth_ counts the open blocks, while tree_ may be longer and its strings are used
      // again. A "(" after "engine" stores "engine(" as the block's entry.
      if (treeDepth_ == tree_.size()) tree_.emplace_back();
      std::u16string& block = tree_[treeDepth_++];
      block.assign(stepBack_.PreviousItem).push_back(u'(');
      stepBack_.TreeChange = StepBack::Tree::Opened;
    }
    stepBack_.BlockDepth = blockDepth_++;
    previousItem_.clear();
  } else if (trimmed == u")") {
    if (keepTree_ && treeDepth_ > 0) {
      --treeDepth_;  // the block closed stays in its place until another opens
      stepBack_.TreeChange = StepBack::Tree::Closed;
    }
    stepBack_.BlockDepth = blockDepth_ > 0 ? blockDepth_-- : 0;
    previousItem_.assign(trimmed);
  } else {
    previousItem_.assign(trimmed);
  }
  return item;
}

std::u16string StfReader::ReadItem() { return ReadItem(false); }

std::u16string StfReader::ReadString() { return ReadItem(true); }

std::u16string StfReader::ReadItem(bool stringMode) {
  // The state from before the item is put back first, and Note then applies the item afresh, so a
  // bracket read twice counts once in the depth and the tree.
  if (stepBackPending_) {
    std::u16string item = stepBack_.Item;
    previousItem_ = stepBack_.PreviousItem;
    blockDepth_ = stepBack_.BlockDepth;
    switch (stepBack_.TreeChange) {
      case StepBack::Tree::Kept:
        break;
      case StepBack::Tree::Opened:
        --treeDepth_;
        break;
      case StepBack::Tree::Closed:
        // Closing the block left its entry in tree_, so raising the count is enough to bring its
        // name back.
        ++treeDepth_;
        break;
    }
    stepBackPending_ = false;
    return Note(std::move(item));
  }
  return ReadItem(false, stringMode);
}

// Only sets a flag, so a second call before the next read gives back no further item. The
// two-argument ReadItem does not look at the flag; code that calls it directly must deal with a
// pending item first, as SkipRestOfBlock does for a ")".
void StfReader::StepBackOneItem() { stepBackPending_ = true; }

// Reads the next item from the text itself. In skip mode any word or quoted string comes back
// empty and brackets come back as they are, which is all that counting blocks needs.
std::u16string StfReader::ReadItem(bool skipMode, bool stringMode) {
  if (include_) {
    std::u16string item = include_->ReadItem(skipMode, stringMode);
    Note(item);
    // An included file is done when it is at its end and gives an empty item. Its last real item
    // is still returned; the call after that closes it and goes on in this text.
    if (!include_->Eof() || !item.empty()) return item;
    include_.reset();
  }

  int c = 0;
  for (;;) {
    c = Read();
    if (c == -1) return Note(u"");
    if (!IsWhite(c)) break;
  }
  if (c == u'(') return Note(u"(");
  if (c == u')') return Note(u")");

  if (!skipMode && !stringMode && (c == u'#' || c == u'_')) {
    // The marked item itself, up to whitespace or a bracket.
    for (;;) {
      c = Peek();
      if (c == u'(' || c == u')') break;
      c = Read();
      if (c == -1) return Note(u"");
      if (IsWhite(c)) break;
    }
    // Then the item or block it swallows.
    const std::u16string comment = ReadItem(skipMode, stringMode);
    // A ")" closes the enclosing block and must reach the caller, so a comment mark at the end of
    // a block swallows nothing.
    if (comment == u")") return comment;
    if (comment == u"(") SkipRestOfBlock();
    // Nothing is left in the block, so the caller gets the sentinel in place of an item and the
    // ")" stays to be read.
    if (PeekPastWhitespace() == u')') return std::u16string(CommentSentinel);
    return ReadItem(skipMode, stringMode);
  }

  std::u16string item = skipMode ? std::u16string() : Spare();
  const auto escaped = [&]() {
    const int e = Read();
    if (e == u'n') {
      item.push_back(u'\n');
    } else if (e == u't') {
      item.push_back(u'\t');
    } else {
      item.push_back(static_cast<char16_t>(e));  // the end of the text gives U+FFFF, as in Open Rails
    }
  };

  if (c == u'"') {
    for (;;) {
      c = Read();
      if (c == -1) return Note(std::move(item));
      if (c == u'\\') {
        escaped();
      } else if (c != u'"') {
        item.push_back(static_cast<char16_t>(c));
      } else {
        // Quoted strings joined by "+" make one item: "ab" + "cd" gives abcd. When no quote
        // follows the "+", the item ends there and the "+" is lost.
        if (PeekPastWhitespace() != u'+') break;
        Read();
        const int next = PeekPastWhitespace();
        if (next != u'"') {
          if (skipMode) return {};
          return Note(std::move(item));
        }
        Read();
      }
    }
  } else {
    item.push_back(static_cast<char16_t>(c));
    for (;;) {
      // The characters that end or escape nothing, taken at once.
      std::size_t end = pos_;
      while (end < text_.size()) {
        const char16_t d = text_[end];
        // Letters and digits lie above ")": one test tells most of them.
        if (d > u')' ? d == u'\\' : (d <= u' ' || d == u'(' || d == u')' || d == u'"')) break;
        ++end;
      }
      if (!skipMode) item.append(text_.substr(pos_, end - pos_));
      pos_ = end;
      c = Peek();
      // A bracket is left in the text to be an item of its own: foo(1) reads as foo, "(", 1 and
      // ")".
      if (c == u'(' || c == u')') break;
      // A quote ends a bare item and is used up, so ab"cd" reads as ab and then cd.
      if (c == u'"') {
        Read();
        break;
      }
      c = Read();
      if (c == -1 || IsWhite(c)) break;
      if (c == u'\\') {
        escaped();
      } else {
        item.push_back(static_cast<char16_t>(c));
      }
    }
  }

  if (skipMode) return {};
  // Only "skip", "comment" and "include" are words of the reader's own.
  if (!stringMode && (item.size() == 4 || item.size() == 7)) {
    const std::u16string lower = Lower(item);
    if (lower == u"include") {
      std::u16string name = ReadItem(skipMode, stringMode);
      if (name == u"(") {
        name = ReadItem(skipMode, stringMode);
        SkipRestOfBlock();
      }
      OpenInclude(std::move(name));
      // The next item now comes from the file just opened.
      return ReadItem(skipMode, stringMode);
    }
    if (lower == u"skip" || lower == u"comment") {
      const std::u16string comment = ReadItem(skipMode, stringMode);
      if (comment == u"(") SkipRestOfBlock();
      if (PeekPastWhitespace() == u')') return std::u16string(CommentSentinel);
      return ReadItem(skipMode, stringMode);
    }
  }
  return Note(std::move(item));
}

// The name is taken relative to the directory of the file that includes it, not of the outermost
// one. A last part of [[samename]] stands for this file's own name, looked for in the directory
// the include gives.
void StfReader::OpenInclude(std::u16string name) {
  if (Lower(FileNamePart(name)) == u"[[samename]]") {
    name = ConcatPath(DirectoryPart(name), FileNamePart(path_));
  }
  const std::u16string built = ConcatPath(DirectoryPart(path_), name);
  const std::optional<std::u16string> path = NormaliseStockPath(built);
  // Tested before the file is opened: a reader at depth 15 may still include one, a reader at
  // depth 16 may not.
  if (includeDepth_ + 1 > MaxIncludeDepth) throw StfError(StfStop::TooDeep, path.value_or(built));
  const std::u16string* text = includes_ != nullptr ? includes_->Open(path, built) : nullptr;
  if (text == nullptr || !path) throw StfError(StfStop::IncludeMissing, path.value_or(built));
  include_.reset(new StfReader(*text, *path, includes_, includeDepth_ + 1));
}

// Takes the ")" when it is next, and otherwise only white space. The end of the text counts as the
// end of the block, so loops over a block that is never closed still finish.
bool StfReader::EndOfBlock() {
  if (include_) {
    const bool end = include_->EndOfBlock();
    if (end) Note(u")");
    if (!include_->Eof()) return end;
    include_.reset();
  }
  // A ")" that was given back is already behind the read position, so looking at the text alone
  // would miss it.
  if (stepBackPending_ && stepBack_.Item == u")") {
    stepBackPending_ = false;
    Note(u")");
    return true;
  }
  const int c = PeekPastWhitespace();
  if (c == u')') {
    Read();
    Note(u")");
  }
  return c == u')' || c == -1;
}

void StfReader::SkipRestOfBlock() {
  // The block's own ")" has already been read and given back. Reading on would skip the rest of
  // the enclosing block instead.
  if (stepBackPending_ && stepBack_.Item == u")") {
    stepBackPending_ = false;
    return;
  }
  // Starts at 1 because the caller has taken the "(". For the remainder a ( b ) ) the depth goes
  // 2, 1, 0 and the loop stops after the last bracket.
  int depth = 1;
  while (!Eof() && depth > 0) {
    const std::u16string token = ReadItem(true, false);
    if (token == u"(") ++depth;
    if (token == u")") --depth;
  }
}

void StfReader::SkipBlock() {
  const std::u16string token = ReadItem(true, false);
  if (token == u")") {
    StepBackOneItem();
    return;
  }
  if (token != u"(") throw StfError(StfStop::Malformed, path_);
  SkipRestOfBlock();
}

// Forgives one stray item before the target, and throws if the second is not it either. At the end
// of the text it returns without a match, so callers must bear reads that give nothing.
void StfReader::MustMatch(std::u16string_view target) {
  if (Eof()) return;
  if (AsciiEqualNoCase(ReadItem(), target)) return;
  if (!AsciiEqualNoCase(ReadItem(), target)) throw StfError(StfStop::Malformed, path_);
}

std::optional<std::u16string> StfReader::ReadStringBlock(std::optional<std::u16string_view> fallback) {
  const auto fallbackText = [&]() -> std::optional<std::u16string> {
    if (!fallback) return std::nullopt;
    return std::u16string(*fallback);
  };
  if (Eof()) return fallbackText();
  const std::u16string s = ReadItem();
  if (s == u")" && fallback) {
    StepBackOneItem();
    return fallbackText();
  }
  if (s == u"(") {
    std::u16string result = ReadString();
    // The ")" of an empty block has just been taken, so there is nothing left to skip.
    if (result == u")") return fallback ? std::u16string(*fallback) : std::u16string();
    SkipRestOfBlock();
    if (result == CommentSentinel) return fallback ? std::u16string(*fallback) : result;
    return result;
  }
  return fallbackText();
}

// Does not throw on a bad number: it gives the fallback, or 0 without one. A ")" is given back so
// that the block still ends in the right place. At the end of the text the result is 0 even when
// there is a fallback.
int StfReader::ReadInt(std::optional<int> fallback) {
  std::u16string item = ReadItem();
  if (fallback && item == u")") {
    StepBackOneItem();
    return *fallback;
  }
  if (item.empty()) return 0;
  while (!item.empty() && item.back() == u',') item.pop_back();
  if (const std::optional<int> value = ParseWholeNumber(item)) return *value;
  if (item == u")") StepBackOneItem();
  return fallback.value_or(0);
}

// Takes what ReadInt would take and leaves a ")" for the block, but does not look at the value.
void StfReader::SkipNumber() {
  std::u16string item = ReadItem();
  if (item == u")") StepBackOneItem();
  Recycle(std::move(item));
}

bool StfReader::ReadBoolBlock(bool fallback) {
  if (Eof()) return fallback;
  std::u16string s = ReadItem();
  if (s == u")") {
    StepBackOneItem();
    return fallback;
  }
  if (s != u"(") return fallback;
  s = Lower(ReadItem());
  if (s == u"true") {
    SkipRestOfBlock();
    return true;
  }
  if (s == u"false") {
    SkipRestOfBlock();
    return false;
  }
  // The block is closed already, so this must return before the skip below.
  if (s == u")") return fallback;
  // Any whole number but 0 is true, so ( 2 ) gives true; a word that is neither a number nor true
  // or false leaves the fallback.
  if (const std::optional<int> value = ParseWholeNumber(s)) fallback = *value != 0;
  SkipRestOfBlock();
  return fallback;
}

void StfReader::SkipVector3Block() {
  if (Eof()) return;
  const std::u16string s = ReadItem();
  if (s == u")") {
    StepBackOneItem();
    return;
  }
  if (s != u"(") return;
  // Short vectors are fine: in ( 1 ) the second call meets the ")" and gives it back, the third
  // does the same, and SkipRestOfBlock then uses it up.
  SkipNumber();
  SkipNumber();
  SkipNumber();
  SkipRestOfBlock();
}

// The open blocks and the last item in one lower-case string: after Wagon ( Engine ( Name it is
// "wagon(engine(name". Without the tree it is the last item alone.
std::u16string StfReader::TreeKey() const {
  std::u16string key;
  if (keepTree_) {
    for (std::size_t i = 0; i < treeDepth_; ++i) key.append(tree_[i]);
  }
  key.append(previousItem_);
  return Lower(key);
}

}  // namespace norwelt
