// Reading a simulator text file line by line.
#include "engine/files/TextLineReader.h"

#include <cstdint>
#include <cstring>

#include "engine/files/TextCodec.h"

namespace norwelt {
namespace {

// The header of a simulator file, read as 8-bit or UTF-16LE text, with or
// without a byte-order mark; at most `count` characters.
std::u16string HeaderText(std::string_view bytes, std::size_t count) {
  std::u16string head;
  if (bytes.starts_with("\xFF\xFE")) {
    for (std::size_t i = 2; i + 1 < bytes.size() && head.size() < count; i += 2) {
      head.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return head;
  }
  std::size_t i = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  const bool wide = bytes.size() > i + 1 && bytes[i + 1] == '\0';
  for (; i < bytes.size() && head.size() < count; i += wide ? 2 : 1) {
    head.push_back(static_cast<unsigned char>(bytes[i]));
  }
  return head;
}

// The simulator's compressed files start with "SIMISA@F", its binary files
// carry a "SIMISA@@@@@@@@@@JINX0?0b" subheader (where a text file has "t"):
// their bytes are not text and must not be read as lines.
bool IsBinarySimulatorFile(std::string_view bytes) {
  const std::u16string head = HeaderText(bytes, 24);
  if (head.starts_with(u"SIMISA@F")) return true;
  return head.size() == 24 && head.starts_with(u"SIMISA@@@@@@@@@@JINX0") && head[23] == u'b';
}

// Storage is kept from one file to the next only while it is small: three
// readers may be open at once, and a large file's text is let go of.
constexpr std::size_t KeptStorage = std::size_t{1} << 20;

template <typename Text>
void Release(Text& text) {
  if (text.capacity() > KeptStorage) {
    Text().swap(text);
  } else {
    text.clear();
  }
}

}  // namespace

ReadStatus TextLineReader::Open(const std::u16string& path) {
  Close();
  const ReadStatus status = files_.ReadAll(path, bytes_);
  if (status != ReadStatus::Ok || IsBinarySimulatorFile(bytes_)) {
    Release(bytes_);
    return status != ReadStatus::Ok ? status : ReadStatus::Unreadable;
  }
  DecodeText(bytes_, text_);
  Release(bytes_);
  return ReadStatus::Ok;
}

std::u16string_view TextLineReader::ReadLine() {
  if (AtEnd()) return {};
  ++line_;
  const std::size_t start = position_;
  std::size_t end = start;
  // Four characters at a time: a group with no character at or below
  // U+000D holds no line end. Tabs are low too, so a group that has one is
  // looked at character by character, and the search goes on after it.
  const std::size_t size = text_.size();
  bool found = false;
  while (!found && end + 4 <= size) {
    std::uint64_t units = 0;
    std::memcpy(&units, text_.data() + end, sizeof units);
    // The high bit of a 16-bit lane is set below when the lane is under
    // 0x000E; a borrow only ever reaches a lane above one that is.
    if (((units - 0x000E000E000E000Eu) & ~units & 0x8000800080008000u) == 0) {
      end += 4;
      continue;
    }
    for (const std::size_t group = end + 4; end < group; ++end) {
      if (text_[end] == u'\r' || text_[end] == u'\n') {
        found = true;
        break;
      }
    }
  }
  if (!found) {
    while (end < size && text_[end] != u'\r' && text_[end] != u'\n') ++end;
  }
  position_ = end;
  if (position_ < text_.size() && text_[position_] == u'\r') ++position_;
  if (position_ < text_.size() && text_[position_] == u'\n') ++position_;
  return std::u16string_view(text_).substr(start, end - start);
}

void TextLineReader::Close() {
  Release(text_);
  position_ = 0;
  line_ = 0;
}

}  // namespace norwelt
