// Line-by-line reading of the simulator's text files. The whole file is read
// and decoded when it is opened; lines are then served from memory.
#pragma once

#include <string>
#include <string_view>

#include "engine/files/Platform.h"

namespace norwelt {

class TextLineReader {
 public:
  explicit TextLineReader(FileSystem& files) : files_(files) {}
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  // Reads and decodes the file; a reader that was open is closed first.
  // Files the simulator stores compressed or binary are not readable here.
  ReadStatus Open(const std::u16string& path);
  bool AtEnd() const { return position_ >= text_.size(); }
  // The next line without its line end (CR LF, LF or a lone CR). The view
  // stays valid until the reader is closed or opened again.
  std::u16string_view ReadLine();
  // The number of the line ReadLine gave last, from 1, as an editor numbers
  // the file's lines; 0 before the first.
  std::size_t LineNumber() const { return line_; }
  void Close();

 private:
  FileSystem& files_;
  // Kept between readings of the same reader, so that reading a file again
  // reuses their storage.
  std::string bytes_;
  std::u16string text_;
  std::size_t position_ = 0;
  std::size_t line_ = 0;
};

}  // namespace norwelt
