// The report file and the status view, message by message.
#include "engine/run/Report.h"

#include "engine/files/TextCodec.h"

namespace norwelt {
namespace {

// Appends to what the buffer already holds, so a caller that reuses a buffer must clear it first.
// The line end is always CR LF, on every platform.
void AppendReportLine(std::u16string_view text, std::string& bytes) {
  AppendAnsi(text, bytes);
  bytes += "\r\n";
}

void AppendReportLine(std::u16string_view label, std::u16string_view value, std::string& bytes) {
  AppendAnsi(label, bytes);
  AppendReportLine(value, bytes);
}

}  // namespace

// Resets both failure flags before writing, so a failure from an earlier run does not silence this
// one's. The header is gathered in one buffer and written with a single call.
void StartReport(CheckRun& run) {
  run.ReportFailed = false;
  run.ReportRefused = false;
  const DateTime now = run.TimeSource.Now();
  std::u16string first(texts::HeaderPrefix);
  first += run.Formats.ShortDate(now);
  first += u' ';
  first += run.Formats.Time(now);
  std::string bytes;
  for (const std::u16string_view line :
       {std::u16string_view(first), texts::Blank, texts::CreatedByProgram, texts::CreatedByAuthor,
        texts::AuthorMail, texts::AuthorWebPage, texts::Blank}) {
    AppendReportLine(line, bytes);
  }
  // The last argument is true to start the file afresh and false to add to it; every later line of
  // the run is written with false.
  const ReportWrite written = run.Files.WriteReport(run.ReportPath, bytes, !run.ReportAppends);
  run.ReportStart = written.What;
  if (!written) {
    // Set here as well as shown, so that LogMessage does not announce the same failure again when
    // its own write fails.
    run.ReportFailed = true;
    run.ReportRefused = written.What == ReportWrite::NotOwnFile;
    run.Status.Push(texts::ReportNotWritable, run.ReportPath);
  }
}

void LogMessage(CheckRun& run, std::u16string_view text) { LogMessage(run, text, {}); }

void LogMessage(CheckRun& run, std::u16string_view label, std::u16string_view value) {
  // Each active recording gets its own copy, without the line end and before any output, so a
  // failed report write does not affect it.
  for (CheckRecord* record : run.Recordings) {
    std::u16string& recorded = record->Lines.emplace_back(label);
    recorded.append(value);
  }
  run.Status.Push(label, value);
  run.Display.ShowStatus(run.Status);
  run.Display.Repaint();
  std::string& line = ScratchOf(run).ReportLine;
  line.clear();
  AppendReportLine(label, value, line);
  // The write is tried for every message, even after a failure. Only the first failure of the run
  // is shown, because the flag is tested second and then set.
  if (!run.Files.WriteReport(run.ReportPath, line, false) && !run.ReportFailed) {
    run.ReportFailed = true;
    ShowReportFailure(run);
  }
  run.Display.PumpEvents();
}

void ShowReportFailure(CheckRun& run) {
  StatusView& view = run.Status;
  if (!run.ReportFailed) return;
  const std::u16string_view last = view.Newest();
  // Compares label and path piecewise, without building the joined text. If the view already ends
  // with this line, it is not pushed twice in a row.
  if (last.starts_with(texts::ReportNotWritable) && last.substr(texts::ReportNotWritable.size()) == run.ReportPath) {
    return;
  }
  view.Push(texts::ReportNotWritable, run.ReportPath);
  run.Display.ShowStatus(view);
  run.Display.Repaint();
}

void LogInternalError(CheckRun& run, std::string_view what) {
  const std::u16string reason = Utf8ToUtf16(what);
  run.Status.Push(texts::InternalError, reason);
  run.Display.ShowStatus(run.Status);
  run.Display.Repaint();
  std::string& line = ScratchOf(run).ReportLine;
  line.clear();
  AppendReportLine(texts::InternalError, reason, line);
  // Only the flag is set, so the internal error stays the newest line of the view;
  // ShowReportFailure can add the failure line later.
  if (!run.Files.WriteReport(run.ReportPath, line, false)) run.ReportFailed = true;
}

std::u16string Separator(char16_t c) { return std::u16string(70, c); }

}  // namespace norwelt
