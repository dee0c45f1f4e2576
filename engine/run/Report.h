// The run's two outputs for every message: the status view and the report
// file, created at the start of a run and appended to, line by line.
#pragma once

#include <string>
#include <string_view>

#include "engine/run/CheckRun.h"

namespace norwelt {

// Creates the report file and writes its header (after what the file
// holds when the run's report appends). The view learns at once, and once
// per run, when the report cannot be written; ReportRefused tells that what
// stands at its name is no file of its own.
void StartReport(CheckRun& run);
// One complete line to the status view and the report file. The display
// is told, in this order: ShowStatus with the run's view, Repaint, and,
// once the line is in the report, PumpEvents.
void LogMessage(CheckRun& run, std::u16string_view text);
// The line made of a label and its value, without building it first.
void LogMessage(CheckRun& run, std::u16string_view label, std::u16string_view value);
// The view ends with the line saying that the report could not be written,
// when it could not at some point of the run.
void ShowReportFailure(CheckRun& run);
// A run that ended on an error of the program itself: the line that says
// so, in the view and, when it can be, in the report.
void LogInternalError(CheckRun& run, std::string_view what);
// The character repeated 70 times.
std::u16string Separator(char16_t c);

}  // namespace norwelt
