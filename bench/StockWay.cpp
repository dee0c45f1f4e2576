// Timing the cars' part and its floor.
#include "bench/StockWay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "bench/ProcessFigures.h"
#include "bench/QuietRun.h"
#include "engine/activities/Checks.h"
#include "engine/files/TextCodec.h"
#include "engine/route/CheckStock.h"
#include "engine/stock/ByteStream.h"
#include "engine/stock/ShapeFile.h"

namespace norwelt::bench {
namespace {

namespace fs = std::filesystem;

// The length test leaves out a file that is no more than its 16-byte header, with nothing behind
// it to inflate.
bool Compressed(const std::string& bytes) { return bytes.size() > 16 && bytes.compare(0, 8, "SIMISA@F") == 0; }

}  // namespace

// Counts, peak and the floor's list of files come from the first round; the times are the lowest
// over all rounds. If a run does not start, what was gathered so far is returned, so on the first
// round the times are still infinite.
StockFigures MeasureStock(const fs::path& route, const fs::path& scratch, int rounds) {
  StockFigures figures;
  const auto native = MakeNativeFileSystem();
  const auto clock = MakeSystemClock();
  FrenchFormats formats;
  const fs::path report = scratch / "stock.wri";
  const fs::path floorReport = scratch / "stock-floor.wri";
  constexpr double None = std::numeric_limits<double>::infinity();
  figures.wall = figures.cpu = figures.floorWall = figures.floorCpu = None;
  std::vector<std::u16string> distinct;
  std::vector<std::string> lines;
  std::size_t partStart = 0;
  for (int round = 0; round < rounds; ++round) {
    ReadsNoted files(*native);
    SilentDisplay display;
    CheckRun run(display, {files, *clock, formats}, report.u16string());
    SetRouteFolder(run, route.u16string());
    // Must be set before the activities' part runs, since that part notes the cars CheckStockPart
    // then works on.
    run.NotesCars = true;
    if (!StartRun(run)) return figures;
    CheckActivityPart(run);
    // Marks how far the reads and the report have come, so that what the activities' part read and
    // wrote is not counted as the cars'.
    const std::size_t before = files.Reads.size();
    const std::size_t linesBefore = ReportLines(report).size();
    StockFiles stock(files, run.Layout.SimulatorRoot);
    CarLoader loader(stock);
    // The order matters: the peak is reset, what the run already holds is taken, and only then the
    // part runs, so that the difference below is the part's own.
    if (round == 0) ResetPeak();
    const long held = round == 0 ? PeakMegabytes() : 0;
    const Spent part = Time([&] { CheckStockPart(run, loader); });
    if (round == 0) figures.peak = PeakMegabytes() - held;
    figures.wall = std::min(figures.wall, part.wall);
    figures.cpu = std::min(figures.cpu, part.cpu);
    if (round == 0) {
      figures.cars = run.Findings.Cars.List.size();
      figures.reads = files.Reads.size() - before;
      // The set drops repeated paths; the floor reads each one once, however often the part did.
      const std::set<std::u16string> once(files.Reads.begin() + static_cast<std::ptrdiff_t>(before), files.Reads.end());
      distinct.assign(once.begin(), once.end());
      figures.distinctFiles = distinct.size();
      lines = ReportLines(report);
      partStart = linesBefore;
      figures.messages = lines.size() - partStart;
    }

    // The floor: each file read once, a shape inflated to its end, a text decoded; each line appended.
    const auto floorFiles = MakeNativeFileSystem();
    // Begun outside the timer, so that the floor's time holds only the appended lines.
    floorFiles->WriteReport(floorReport.u16string(), {}, true);
    std::size_t bytesRead = 0, inflated = 0, shapes = 0;
    const Spent floor = Time([&] {
      std::string bytes;
      std::vector<char> piece(1 << 16);
      for (const std::u16string& path : distinct) {
        floorFiles->ReadAll(path, bytes);
        bytesRead += bytes.size();
        if (Compressed(bytes)) {
          ++shapes;
          // Skips 18 bytes: the 16 of the file's header and the 2 of the zlib header, after which
          // the raw deflate data begins.
          const auto stream = InflateRaw(std::string_view(bytes).substr(18), MaxInflatedShapeBytes);
          while (!stream->AtEnd()) inflated += stream->Read(piece.data(), piece.size());
        } else {
          inflated += DecodeText(bytes).size();
        }
      }
      for (std::size_t i = partStart; i < lines.size(); ++i) floorFiles->WriteReport(floorReport.u16string(), lines[i], false);
    });
    if (bytesRead == 0) std::fprintf(stderr, "the cars' floor read nothing\n");
    figures.bytes = bytesRead;
    figures.inflated = inflated;
    figures.shapes = shapes;
    // Wall and processor minima are taken apart, so the two may come from different rounds.
    figures.floorWall = std::min(figures.floorWall, floor.wall);
    figures.floorCpu = std::min(figures.floorCpu, floor.cpu);
  }
  return figures;
}

}  // namespace norwelt::bench
