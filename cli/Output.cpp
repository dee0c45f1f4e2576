// Standard output and standard error, with the characters that names hold.
#include "cli/Output.h"

#include "engine/files/Platform.h"
#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

class Stream final : public Output {
 public:
  explicit Stream(std::FILE* stream) : stream_(stream), terminal_(norwelt::IsTerminal(stream)) {}

  void Write(std::u16string_view text) override {
    shown_ = ShownText(text);
    // A console takes the UTF-16 text directly; the UTF-8 bytes below are for a stream that is no
    // console.
    switch (WriteToConsole(stream_, shown_)) {
      case ConsoleWrite::Written:
        return;
      case ConsoleWrite::Failed:
        failed_ = true;
        return;
      case ConsoleWrite::NoConsole:
        break;
    }
    const std::string bytes = Utf16ToUtf8(shown_);
    // Write returns nothing, so a short write is remembered until Flush.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) failed_ = true;
  }

  bool IsTerminal() const override { return terminal_; }

  bool Flush() override {
    // failed_ is not reset: after one failed write, every later Flush returns false, even when its
    // own fflush succeeds.
    if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) failed_ = true;
    return !failed_;
  }

 private:
  // Not owned: nothing here closes it, so it must stay open as long as this object writes.
  std::FILE* stream_;
  bool terminal_;
  bool failed_ = false;
  std::u16string shown_;
};

}  // namespace

std::unique_ptr<Output> MakeStreamOutput(std::FILE* stream) { return std::make_unique<Stream>(stream); }
std::unique_ptr<Output> MakeStandardOutput() { return MakeStreamOutput(stdout); }
std::unique_ptr<Output> MakeStandardError() { return MakeStreamOutput(stderr); }

}  // namespace norwelt::cli
