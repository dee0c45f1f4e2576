// Standard output and standard error, with the characters that names hold.
#include <cstdio>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "Output.h"
#include "TextCodec.h"

namespace norwelt::cli {
namespace {

// Sends text to standard output or standard error by one of two ways, chosen once in the
// constructor. A Windows console takes the UTF-16 text directly through WriteConsoleW, while
// files, pipes and other systems' terminals take UTF-8 bytes through fwrite. Both ways pass the
// text through ShownText first.
class StandardStream final : public Output {
 public:
  explicit StandardStream(std::FILE* stream) : stream_(stream) {
#ifdef _WIN32
    handle_ = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode fails on a handle that is no console, so output redirected to a file or pipe
    // leaves this false.
    console_ = handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode);
#else
    console_ = ::isatty(::fileno(stream)) == 1;
#endif
  }

  void Write(std::u16string_view text) override {
    const std::u16string shown = ShownText(text);
#ifdef _WIN32
    if (console_) {
      DWORD written = 0;
      WriteConsoleW(handle_, shown.data(), static_cast<DWORD>(shown.size()), &written, nullptr);
      return;
    }
#endif
    // Off Windows a terminal is written here too; there console_ only answers IsTerminal.
    const std::string bytes = Utf16ToUtf8(shown);
    std::fwrite(bytes.data(), 1, bytes.size(), stream_);
  }

  bool IsTerminal() const override { return console_; }

 private:
  std::FILE* stream_;
  bool console_ = false;
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

}  // namespace

std::unique_ptr<Output> MakeStandardOutput() { return std::make_unique<StandardStream>(stdout); }
std::unique_ptr<Output> MakeStandardError() { return std::make_unique<StandardStream>(stderr); }

}  // namespace norwelt::cli
