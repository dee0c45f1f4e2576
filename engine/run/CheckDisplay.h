// What the check engine needs of the window that shows a run.
#pragma once

#include <cstddef>
#include <string_view>

namespace norwelt {

class StatusView;

enum class Answer { Yes, No, Cancel };

// The window's six file fields, numbered as the window numbers them.
enum class Field { Activity = 1, Path = 2, Service = 3, Consist = 4, Engine = 5, Wagon = 6 };
inline constexpr int FieldCount = 6;

// The field's place among the six, from 0: where a display that keeps the
// fields in a table of FieldCount finds it. FieldCount for what is no field.
constexpr std::size_t FieldIndex(Field field) {
  switch (field) {
    case Field::Activity:
      return 0;
    case Field::Path:
      return 1;
    case Field::Service:
      return 2;
    case Field::Consist:
      return 3;
    case Field::Engine:
      return 4;
    case Field::Wagon:
      return 5;
  }
  return FieldCount;
}

// For every message the run calls ShowStatus, Repaint and then PumpEvents,
// in that order, once the line is in the view (and, before PumpEvents, in
// the report).
class CheckDisplay {
 public:
  virtual ~CheckDisplay() = default;
  // The status view changed: its whole text replaces the shown one, and
  // its newest line is the message just logged. The view is the run's own
  // and lives as long as the run, so a display may keep the reference and
  // read the view when it draws.
  virtual void ShowStatus(const StatusView& view) = 0;
  // Sets one file field.
  virtual void ShowField(Field field, std::u16string_view text) = 0;
  // Repaints the status view, then the window.
  virtual void Repaint() = 0;
  // Lets pending user events run. May throw RunAborted when the user has
  // closed the window: the run then unwinds without its summary.
  virtual void PumpEvents() = 0;
  // A modal box titled with the application title.
  virtual Answer AskYesNoCancel(std::u16string_view text) = 0;
  // Activity `number` of the run's `count` begins; called before its
  // ShowField(Field::Activity). A window has nothing to show for it.
  virtual void BeginActivity(std::size_t number, std::size_t count) {
    (void)number;
    (void)count;
  }
  // Timetable `number` of the run's `count`, in file `file`, begins. Only
  // norwelt-check checks timetables.
  virtual void BeginTimetable(std::size_t number, std::size_t count, std::u16string_view file) {
    (void)number;
    (void)count;
    (void)file;
  }
};

// Thrown from PumpEvents to end a run at once.
struct RunAborted {};

}  // namespace norwelt
