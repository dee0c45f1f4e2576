// The run record's route folders, the status view and the report file.
#include "CheckRun.h"

#include <algorithm>
#include <cstring>

#include "Names.h"

namespace norwelt {
namespace {

std::u16string_view BeforeLastSeparator(std::u16string_view path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return path.substr(0, i - 1);
  }
  return {};
}

void AppendReportLine(std::u16string_view text, std::string& bytes) {
  AppendAnsi(text, bytes);
  bytes += "\r\n";
}

// The status view learns once per run that the report cannot be written.
void ReportWriteFailed(CheckRun& run) {
  if (run.ReportFailureShown) return;
  run.ReportFailureShown = true;
  StatusView& view = run.Status;
  if (view.LineCount < StatusView::Slots) {
    ++view.LineCount;
  } else {
    std::rotate(view.Lines.begin(), view.Lines.begin() + 1, view.Lines.end());
  }
  view.Lines[static_cast<std::size_t>(view.LineCount - 1)] = texts::ReportNotWritable;
}

void RebuildText(StatusView& view) {
  std::size_t size = 0;
  for (int i = 0; i < view.LineCount; ++i) size += view.Lines[static_cast<std::size_t>(i)].size() + 2;
  view.Text.resize(size);
  char16_t* next = view.Text.data();
  for (int i = 0; i < view.LineCount; ++i) {
    const std::u16string& line = view.Lines[static_cast<std::size_t>(i)];
    std::memcpy(next, line.data(), line.size() * sizeof(char16_t));
    next += line.size();
    *next++ = u'\r';
    *next++ = u'\n';
  }
}

}  // namespace

void SetRouteFolder(CheckRun& run, std::u16string_view routeFolder) {
  RouteLayout& layout = run.Layout;
  layout.RouteFolder = routeFolder;
  layout.RoutesFolder = BeforeLastSeparator(layout.RouteFolder);
  layout.SimulatorRoot = BeforeLastSeparator(layout.RoutesFolder);
  // Without a simulator root there is nothing to join to: the folders below
  // it stay empty rather than pointing at the file system's root.
  if (layout.SimulatorRoot.empty()) {
    layout.TrainsFolder.clear();
    layout.ConsistsFolder.clear();
  } else {
    layout.TrainsFolder = JoinPath(layout.SimulatorRoot, u"TRAINS");
    layout.ConsistsFolder = JoinPath(layout.TrainsFolder, u"CONSISTS");
  }
}

void StartReport(CheckRun& run) {
  run.ReportFailureShown = false;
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
  if (!run.Files.WriteReport(run.ReportPath, bytes, true)) ReportWriteFailed(run);
}

void LogMessage(CheckRun& run, std::u16string_view text) {
  StatusView& view = run.Status;
  if (view.LineCount < StatusView::Slots) {
    ++view.LineCount;
  } else {
    // The oldest line's storage takes the new one.
    std::rotate(view.Lines.begin(), view.Lines.begin() + 1, view.Lines.end());
  }
  view.Lines[static_cast<std::size_t>(view.LineCount - 1)] = text;
  RebuildText(view);
  run.Display.ShowStatus(view.Text);
  run.Display.Repaint();
  run.ReportLine.clear();
  AppendReportLine(text, run.ReportLine);
  if (!run.Files.WriteReport(run.ReportPath, run.ReportLine, false) && !run.ReportFailureShown) {
    ReportWriteFailed(run);
    RebuildText(view);
    run.Display.ShowStatus(view.Text);
    run.Display.Repaint();
  }
  run.Display.PumpEvents();
}

std::u16string Separator(char16_t c) { return std::u16string(70, c); }

}  // namespace norwelt
