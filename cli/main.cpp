// Starts norwelt-check with this machine's services and its own arguments.
#include <cstdio>

#include "cli/CheckCommand.h"
#include "engine/files/Platform.h"

// Creates the platform services and output streams, which main owns until the check command
// returns, and passes that command's status on as the exit code.
int main(int argc, char* argv[]) {
  const auto files = norwelt::MakeNativeFileSystem();
  const auto clock = norwelt::MakeSystemClock();
  const auto formats = norwelt::MakeUserFormats();
  const auto out = norwelt::cli::MakeStandardOutput();
  const auto err = norwelt::cli::MakeStandardError();
  const std::vector<std::string> languages = norwelt::UserLanguages();
  const int status = norwelt::cli::RunCheckCommand(norwelt::ProgramArguments(argc, argv), {*files, *clock, *formats},
                                                   *out, *err, languages);
  // Pushes out buffered standard output before the status is returned.
  std::fflush(stdout);
  return status;
}
