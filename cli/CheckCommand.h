// norwelt-check: the check of routes as the window makes it, without a
// window, one route after the other (every route of a simulator folder),
// then one summary. It never asks: each prompt is answered No, or Yes with
// --rename, so that nothing on disk changes but the report unless asked for.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "cli/Output.h"
#include "engine/run/CheckRun.h"

namespace norwelt::cli {

// The exit statuses.
inline constexpr int AllPlayable = 0;
inline constexpr int SomeUnplayable = 1;
inline constexpr int NotChecked = 2;

// Runs the command on its arguments (the program's name left out), as the
// system gives them: bytes off Windows, UTF-8 on Windows. It speaks the
// language --lang asks for, else the first of `userLanguages` (most wanted
// first, as UserLanguages() gives them) that it speaks, else French.
int RunCheckCommand(const std::vector<std::string>& args, PlatformServices services, Output& out, Output& err,
                    std::span<const std::string> userLanguages = {});

}  // namespace norwelt::cli
