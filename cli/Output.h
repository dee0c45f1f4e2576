// Where norwelt-check writes: standard output and standard error, or what
// a test hands in.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace norwelt::cli {

class Output {
 public:
  virtual ~Output() = default;
  // Text as the engine holds it; the output chooses its encoding.
  virtual void Write(std::u16string_view text) = 0;
  // A person watches it, so progress may be shown there.
  virtual bool IsTerminal() const = 0;
  // Writes out what is held back; false when something could not be written.
  virtual bool Flush() = 0;
};

// Standard output or standard error of this process: UTF-8, or on Windows
// the console's own characters through the wide console API when it is one.
std::unique_ptr<Output> MakeStandardOutput();
std::unique_ptr<Output> MakeStandardError();
// The same for any open stream, such as a file.
std::unique_ptr<Output> MakeStreamOutput(std::FILE* stream);

}  // namespace norwelt::cli
