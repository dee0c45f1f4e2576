// The one record that every check of a run shares, and the run's two
// outputs: the rolling status view and the report file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "CheckDisplay.h"
#include "Platform.h"
#include "RunFindings.h"
#include "Texts.h"

namespace norwelt {

struct RouteLayout {
  std::u16string RouteFolder;
  std::u16string RoutesFolder;
  std::u16string SimulatorRoot;
  std::u16string TrainsFolder;
  std::u16string ConsistsFolder;
  std::u16string TrainsetFolder;  // TRAINS\TRAINSET, where engines and wagons lie
  std::u16string ActivitiesFolder;
  std::u16string PathsFolder;
  std::u16string ServicesFolder;
};

struct RunTally {
  std::uint64_t Activities = 0;
  std::uint64_t Paths = 0;
  std::uint64_t Services = 0;
  std::uint64_t Consists = 0;
  std::uint64_t Locomotives = 0;
  std::uint64_t Wagons = 0;
};

// The last 25 messages, oldest first. Kept for the life of the process.
// The lines are kept one after the other in one text, CR LF after each, so
// that a new message costs its own length and no more: the oldest line is
// dropped by moving the start of the text past it, and the dropped part is
// let go of only once it outweighs what is kept.
class StatusView {
 public:
  static constexpr int Slots = 25;

  // Adds a line, made of its two parts one after the other, dropping the
  // oldest when all 25 slots are taken.
  void Push(std::u16string_view line, std::u16string_view more = {});
  int LineCount() const { return count_; }
  // Slot i, 0 being the oldest.
  std::u16string_view Line(int i) const;
  // The lines as the one text the display shows, CR LF after each.
  std::u16string_view Text() const { return std::u16string_view(text_).substr(start_); }

 private:
  std::u16string text_;
  std::size_t start_ = 0;  // where the oldest line begins in text_
  // Each slot's line in text_, in a ring that begins at the oldest.
  std::array<std::size_t, Slots> offsets_{};
  std::array<std::size_t, Slots> lengths_{};
  int oldest_ = 0;
  int count_ = 0;
};

// The services a run works with; tests hand in their own.
struct PlatformServices {
  FileSystem& Files;
  Clock& TimeSource;
  DateFormats& Formats;
};

class CheckRun {
 public:
  CheckRun(CheckDisplay& display, PlatformServices services,
           std::u16string reportPath = std::u16string(texts::ReportFileName))
      : Display(display), Files(services.Files), TimeSource(services.TimeSource), Formats(services.Formats),
        ReportPath(std::move(reportPath)) {}
  CheckRun(const CheckRun&) = delete;
  CheckRun& operator=(const CheckRun&) = delete;

  CheckDisplay& Display;
  FileSystem& Files;
  Clock& TimeSource;
  DateFormats& Formats;
  // Relative by default, so the report lies in the working directory.
  std::u16string ReportPath;

  RouteLayout Layout;
  RunTally Tally;

  // The activity being read.
  std::u16string ActivityFile;
  bool RenameRequested = false;
  bool StopRequested = false;
  bool LooseHeadingShown = false;

  // The latest path, service and consist; kept from one activity to the next.
  std::u16string PathFile;
  std::u16string ServiceFile;
  std::u16string ConsistName;
  std::u16string ConsistFile;
  std::u16string ConsistRawName;

  StatusView Status;
  // What this run found, activity by activity.
  RunFindings Findings;
  // Set when a line of this run's report could not be written.
  bool ReportFailed = false;
  // The bytes of the line being written to the report, kept to reuse its storage.
  std::string ReportLine;
  // The file name and paths of the engine or wagon being checked, kept likewise.
  std::u16string StockFile;
  std::u16string StockFolderPath;
  std::u16string StockFilePath;
};

// Derives the simulator's folders from the route folder, two levels up.
void SetRouteFolder(CheckRun& run, std::u16string_view routeFolder);
// Creates the report file and writes its header.
void StartReport(CheckRun& run);
// One complete line to the status view and the report file.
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
