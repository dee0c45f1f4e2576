// The run record's route folders, the status view and the report file.
#include "CheckRun.h"

#include "Names.h"
#include "TextCodec.h"

namespace norwelt {
namespace {

// Derives a run's folders and sends its messages to the status view and the report file.
// SetRouteFolder cuts the last part off a path twice to reach the simulator's root. StartReport
// writes the header, then each LogMessage updates the view, adds to the report and lets events
// run. ReportFailed is shared by them so that a failing report is announced once rather than at
// each line.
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

void AppendReportLine(std::u16string_view label, std::u16string_view value, std::string& bytes) {
  AppendAnsi(label, bytes);
  AppendReportLine(value, bytes);
}


// Dropped lines are let go of once they pass this many characters and what is kept.
constexpr std::size_t DroppedTextKept = 16384;

}  // namespace

void StatusView::Push(std::u16string_view line, std::u16string_view more) {
  int slot = 0;
  if (count_ < Slots) {
    slot = (oldest_ + count_) % Slots;
    ++count_;
  } else {
    slot = oldest_;
    // The 2 is the CR LF after each line: dropping a line of 60 characters moves the start by 62.
    start_ += lengths_[static_cast<std::size_t>(slot)] + 2;
    oldest_ = (oldest_ + 1) % Slots;
  }
  const std::size_t kept = text_.size() - start_;
  // Erasing waits until the dropped part is over 16384 and larger than what is kept. With 20000
  // dropped and 15000 kept it happens; with 30000 kept it does not.
  if (start_ > DroppedTextKept && start_ > kept) {
    text_.erase(0, start_);
    // Offsets count from the front of text_, so they shift with it. The dropped line's offset lies
    // before start_ and becomes 0, then is overwritten below.
    for (std::size_t& offset : offsets_) offset = offset >= start_ ? offset - start_ : 0;
    start_ = 0;
  }
  offsets_[static_cast<std::size_t>(slot)] = text_.size();
  lengths_[static_cast<std::size_t>(slot)] = line.size() + more.size();
  text_.append(line);
  text_.append(more);
  text_.append(u"\r\n");
}

// The index is not checked, and the view returned holds only until the next Push.
std::u16string_view StatusView::Line(int i) const {
  const auto slot = static_cast<std::size_t>((oldest_ + i) % Slots);
  return std::u16string_view(text_).substr(offsets_[slot], lengths_[slot]);
}

void SetRouteFolder(CheckRun& run, std::u16string_view routeFolder) {
  RouteLayout& layout = run.Layout;
  layout.RouteFolder = routeFolder;
  // "D:\Sim\ROUTES\Alps" gives "D:\Sim\ROUTES", then "D:\Sim" as the root.
  layout.RoutesFolder = BeforeLastSeparator(layout.RouteFolder);
  layout.SimulatorRoot = BeforeLastSeparator(layout.RoutesFolder);
  // Without a simulator root there is nothing to join to: the folders below
  // it stay empty rather than pointing at the file system's root.
  if (layout.SimulatorRoot.empty()) {
    layout.TrainsFolder.clear();
    layout.ConsistsFolder.clear();
    layout.TrainsetFolder.clear();
  } else {
    layout.TrainsFolder = JoinPath(layout.SimulatorRoot, u"TRAINS");
    layout.ConsistsFolder = JoinPath(layout.TrainsFolder, u"CONSISTS");
    layout.TrainsetFolder = JoinPath(layout.TrainsFolder, u"TRAINSET");
  }
}

void StartReport(CheckRun& run) {
  run.ReportFailed = false;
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
  // The view learns at once, and once per run, that the report cannot be written.
  if (!run.Files.WriteReport(run.ReportPath, bytes, true)) {
    run.ReportFailed = true;
    run.Status.Push(texts::ReportNotWritable, run.ReportPath);
  }
}

void LogMessage(CheckRun& run, std::u16string_view text) { LogMessage(run, text, {}); }

void LogMessage(CheckRun& run, std::u16string_view label, std::u16string_view value) {
  StatusView& view = run.Status;
  view.Push(label, value);
  run.Display.ShowStatus(view.Text());
  run.Display.Repaint();
  run.ReportLine.clear();
  AppendReportLine(label, value, run.ReportLine);
  // The write stands first in the condition so that it is tried for each line, even after an
  // earlier failure.
  if (!run.Files.WriteReport(run.ReportPath, run.ReportLine, false) && !run.ReportFailed) {
    run.ReportFailed = true;
    ShowReportFailure(run);
  }
  // Comes last because it may throw RunAborted; by then the line has been shown and its writing
  // tried.
  run.Display.PumpEvents();
}

void ShowReportFailure(CheckRun& run) {
  StatusView& view = run.Status;
  if (!run.ReportFailed) return;
  if (view.LineCount() > 0) {
    const std::u16string_view last = view.Line(view.LineCount() - 1);
    // Nothing is added when the notice is already the last line.
    if (last.starts_with(texts::ReportNotWritable) && last.substr(texts::ReportNotWritable.size()) == run.ReportPath) return;
  }
  view.Push(texts::ReportNotWritable, run.ReportPath);
  run.Display.ShowStatus(run.Status.Text());
  run.Display.Repaint();
}

void LogInternalError(CheckRun& run, std::string_view what) {
  const std::u16string reason = Utf8ToUtf16(what);
  run.Status.Push(texts::InternalError, reason);
  run.Display.ShowStatus(run.Status.Text());
  run.Display.Repaint();
  run.ReportLine.clear();
  AppendReportLine(texts::InternalError, reason, run.ReportLine);
  // Only sets the flag, so the internal error stays the last line of the view.
  if (!run.Files.WriteReport(run.ReportPath, run.ReportLine, false)) run.ReportFailed = true;
}

std::u16string Separator(char16_t c) { return std::u16string(70, c); }

}  // namespace norwelt
