// Starts norwelt-check with this machine's services and its own arguments.
#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

#include "cli/CheckCommand.h"
#include "engine/files/Platform.h"
#include "engine/files/TextCodec.h"

int main(int argc, char* argv[]) {
  std::vector<std::string> args;
#ifdef _WIN32
  // The wide command line, so that no name is bent to the ANSI code page.
  (void)argc;
  (void)argv;
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) {
      const std::wstring_view arg = wide[i];
      args.push_back(norwelt::Utf16ToUtf8(std::u16string(arg.begin(), arg.end())));
    }
    LocalFree(wide);
  }
#else
  args.assign(argv + 1, argv + argc);
#endif
  const auto files = norwelt::MakeNativeFileSystem();
  const auto clock = norwelt::MakeSystemClock();
  const auto formats = norwelt::MakeUserFormats();
  const auto out = norwelt::cli::MakeStandardOutput();
  const auto err = norwelt::cli::MakeStandardError();
  const int status = norwelt::cli::RunCheckCommand(args, {*files, *clock, *formats}, *out, *err);
  std::fflush(stdout);
  return status;
}
