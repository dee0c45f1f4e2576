// The one record that every check of a run shares: the services it was
// made with, where the route lies, the counts, the activity being checked,
// the status view, the report's state and what the run found. What passes
// from one check to the one it calls (the file, the service and consist
// that a prompt names, where findings go) passes as their arguments.
#pragma once

#include <string>
#include <vector>

#include "engine/files/Platform.h"
#include "engine/run/CheckDisplay.h"
#include "engine/run/RouteLayout.h"
#include "engine/run/RunFindings.h"
#include "engine/run/RunTally.h"
#include "engine/run/StatusView.h"
#include "engine/run/Texts.h"

namespace norwelt {

class CheckRun;

// What a check wrote and noted while it was being recorded, so that the
// same check can be said again without reading its files again.
struct CheckRecord {
  std::vector<std::u16string> Lines;
  std::vector<MissingItem> Missing;
  std::vector<MissingItem> Unreadable;
  // The cars noted, their names kept.
  struct Car {
    MissingKind Kind;
    std::u16string Folder;
    std::u16string File;
    std::uint32_t Line;
  };
  std::vector<Car> Cars;
  RunTally Counted;
};

// Storage that the checks reuse from one message to the next, so that the
// most frequent lines cost no allocation. Only the engine's own files use it.
struct RunScratch {
  // The bytes of the line being written to the report.
  std::string ReportLine;
  // The file name and paths of the engine or wagon being checked.
  std::u16string StockFile;
  std::u16string StockFolderPath;
  std::u16string StockFilePath;
};
RunScratch& ScratchOf(CheckRun& run);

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
  // The run's report goes after what the file holds (the reports of the
  // routes checked before it, one after the other) instead of replacing it.
  bool ReportAppends = false;

  RouteLayout Layout;
  RunTally Tally;

  // The activity being read.
  std::u16string ActivityFile;
  bool RenameRequested = false;
  bool StopRequested = false;
  bool LooseHeadingShown = false;
  // Set while the run checks what no prompt may be asked about (Open Rails'
  // timetables): the prompt's error line goes to the report instead.
  bool PromptsOff = false;
  // Set when the run notes the cars of each train it checks, for the cars'
  // part that follows them (norwelt-check); the windows' runs do not.
  bool NotesCars = false;

  // Lives as long as the run: the display may keep it and read it when it draws.
  StatusView Status;
  // What this run found, activity by activity.
  RunFindings Findings;
  // Set when a line of this run's report could not be written.
  bool ReportFailed = false;
  // Set when what stood at the report's name was no file of its own (a
  // link, a FIFO, a folder...): left alone, and the run reads nothing.
  bool ReportRefused = false;
  // What became of the report's first write, its header.
  ReportWrite::Outcome ReportStart = ReportWrite::Written;
  // The checks being recorded, the outermost first: every line logged is
  // also added to each of them, so that a record made inside another is
  // in both.
  std::vector<CheckRecord*> Recordings;
  // When set, no activity is renamed once a line of the report could not
  // be written, as a program that answers the prompts itself does
  // (norwelt-check): nothing must change on disk that no report tells.
  // The windows rename on, as the user answers each prompt in sight.
  bool RenamesNeedReport = false;

 private:
  friend RunScratch& ScratchOf(CheckRun& run);
  RunScratch scratch_;
};

inline RunScratch& ScratchOf(CheckRun& run) { return run.scratch_; }

// The route folder the next run checks, and every folder derived from it.
inline void SetRouteFolder(CheckRun& run, std::u16string_view routeFolder) { run.Layout = RouteLayout(routeFolder); }

}  // namespace norwelt
