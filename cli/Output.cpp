// Standard output and standard error, with the characters that names hold.
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "cli/Output.h"
#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

class Stream final : public Output {
 public:
  explicit Stream(std::FILE* stream) : stream_(stream) {
#ifdef _WIN32
    handle_ = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    console_ = handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode);
#else
    console_ = ::isatty(::fileno(stream)) == 1;
#endif
  }

  void Write(std::u16string_view text) override {
    shown_ = ShownText(text);
#ifdef _WIN32
    if (console_) {
      DWORD written = 0;
      if (!WriteConsoleW(handle_, shown_.data(), static_cast<DWORD>(shown_.size()), &written, nullptr)) failed_ = true;
      return;
    }
#endif
    const std::string bytes = Utf16ToUtf8(shown_);
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) failed_ = true;
  }

  bool IsTerminal() const override { return console_; }

  bool Flush() override {
    if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) failed_ = true;
    return !failed_;
  }

 private:
  std::FILE* stream_;
  bool console_ = false;
  bool failed_ = false;
  std::u16string shown_;
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

}  // namespace

std::unique_ptr<Output> MakeStreamOutput(std::FILE* stream) { return std::make_unique<Stream>(stream); }
std::unique_ptr<Output> MakeStandardOutput() { return MakeStreamOutput(stdout); }
std::unique_ptr<Output> MakeStandardError() { return MakeStreamOutput(stderr); }

}  // namespace norwelt::cli
