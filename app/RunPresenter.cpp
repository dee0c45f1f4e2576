// The run's presentation, guard and ending.
#include "app/RunPresenter.h"

#include <algorithm>
#include <exception>

#include "engine/activities/Checks.h"

namespace norwelt::app {
namespace {

constexpr std::int64_t EventsIntervalMs = 16;

// A draw costs its drawing and the events that then paint it. Where that is
// more than a sixth of the time between draws, as with the text controls
// of some systems, the draws space out so that the run keeps five sixths of
// the time; never closer than 16 ms, never further apart than a quarter of
// a second.
constexpr std::int64_t MinDrawIntervalMs = 16;
constexpr std::int64_t MaxDrawIntervalMs = 250;
constexpr double DrawCostShare = 6.0;

}  // namespace

RunPresenter::RunPresenter(RunSurface& surface, PlatformServices services, std::u16string reportPath,
                           std::function<std::int64_t()> milliseconds)
    : surface_(surface), milliseconds_(std::move(milliseconds)), run_(*this, services, std::move(reportPath)) {}

std::int64_t RunPresenter::Now() { return milliseconds_(); }

void RunPresenter::ShowStatus(const StatusView& view) {
  status_ = &view;
  statusPending_ = true;
  if (!running_) Draw();
}

void RunPresenter::ShowField(Field field, std::u16string_view text) {
  const std::size_t i = FieldIndex(field);
  if (i >= pendingFields_.size()) return;
  pendingFields_[i].assign(text);
  fieldPending_[i] = true;
  if (!running_) Draw();
}

// The engine repaints, writes the report line and pumps events for each
// message, a few microseconds apart: one reading of the clock serves both.
void RunPresenter::Repaint() {
  now_ = Now();
  nowIsFresh_ = true;
  if (now_ - lastDraw_ >= drawInterval_) Draw();
}

void RunPresenter::PumpEvents() {
  const std::int64_t now = nowIsFresh_ ? now_ : Now();
  nowIsFresh_ = false;
  // Often enough for the buttons to answer at once, seldom enough not to
  // slow the run down.
  if (now - lastEvents_ >= EventsIntervalMs) {
    surface_.ProcessEvents();
    lastEvents_ = Now();
    spentOnEvents_ += lastEvents_ - now;
  }
  if (closeRequested_) throw RunAborted{};
}

void RunPresenter::Draw() {
  const std::int64_t drawStart = nowIsFresh_ ? now_ : Now();
  lastDraw_ = drawStart;
  if (statusPending_ && status_ != nullptr) {
    statusPending_ = false;
    // The view's own lines, whatever characters they hold.
    std::vector<std::u16string> lines;
    lines.reserve(static_cast<std::size_t>(status_->LineCount()));
    for (int i = 0; i < status_->LineCount(); ++i) lines.emplace_back(status_->Line(i));
    surface_.DrawStatus(lines);
  }
  for (std::size_t i = 0; i < pendingFields_.size(); ++i) {
    if (!fieldPending_[i]) continue;
    fieldPending_[i] = false;
    surface_.DrawField(static_cast<Field>(i + 1), pendingFields_[i]);
  }
  // This drawing and the events since the last one, which painted that.
  const auto cost = static_cast<double>(Now() - drawStart + spentOnEvents_);
  spentOnEvents_ = 0;
  drawCost_ = 0.75 * drawCost_ + 0.25 * cost;
  drawInterval_ = std::clamp(static_cast<std::int64_t>(DrawCostShare * drawCost_), MinDrawIntervalMs, MaxDrawIntervalMs);
}

Answer RunPresenter::AskYesNoCancel(std::u16string_view text) {
  // The user decides on what the window shows: it must be the exact state.
  Draw();
  return surface_.Prompt(text);
}

bool RunPresenter::RequestClose() {
  if (!running_) return true;
  // The run notices at its next message and unwinds; see StartRun.
  closeRequested_ = true;
  return false;
}

RunPresenter::Outcome RunPresenter::StartRun() {
  if (running_) return Outcome::Busy;
  SetRunning(true);
  Outcome outcome = Outcome::Finished;
  try {
    CheckActivities(run_);
  } catch (const RunAborted&) {
    outcome = Outcome::Closed;
  } catch (const std::exception& error) {
    // A fault of the program, such as memory running out: the run stops,
    // says so, and the window stays for the next one.
    LogInternalError(run_, error.what());
    outcome = Outcome::Failed;
  }
  SetRunning(false);
  Draw();
  return outcome;
}

void RunPresenter::SetRunning(bool running) {
  running_ = running;
  surface_.SetChoiceEnabled(!running);
}

}  // namespace norwelt::app
