// Pixels and fonts at the dpi of the monitor a window is on. The program is
// per-monitor aware (its manifest says so): each window lays its controls
// out again when it moves to a monitor of another dpi.
#pragma once

#include <windows.h>

#include <string_view>

#include "app/WindowLayout.h"

namespace norwelt::win32 {

// The dpi of the monitor the window is on (the system's on old Windows).
UINT WindowDpi(HWND window);

// The outer size of a window whose client area is width × height at `dpi`.
SIZE OuterSize(int width, int height, DWORD style, DWORD exStyle, UINT dpi);

// Gives the window a client area of width × height at `dpi`, whatever its
// frame: the system's sizes of title bars and borders may lag a dpi change.
void SizeClientTo(HWND window, int width, int height, UINT dpi);

// A font of `face` at `points`, for `dpi`.
HFONT MakeFont(const wchar_t* face, double points, UINT dpi, bool underline = false, bool fixedPitch = false);

// The font's metrics on the screen.
TEXTMETRICW MetricsOf(HFONT font);

// True for a raster font that has no glyphs of that size at that dpi, as
// Courier at 192 dpi.
bool IsRasterOffItsDpi(HFONT font, double points, UINT dpi);

// A fixed-pitch font of `face`, or of `trueTypeFace` where `face` is a
// raster font off its dpi.
HFONT MakeFontOfSize(const wchar_t* face, const wchar_t* trueTypeFace, double points, UINT dpi);

// The windows' standard font: what dialogs with DS_SHELLFONT use, Microsoft
// Sans Serif or Tahoma, for which the places of the controls were drawn.
inline constexpr const wchar_t* StandardFace = L"MS Shell Dlg 2";
inline constexpr double StandardPoints = 8.0;
HFONT MakeStandardFont(UINT dpi);

// A font of `face` at `points` or, where the text would not fit in `room`
// pixels, the largest size a quarter point smaller that does: the places of
// the controls are fixed, and the system's fonts may be wider than those
// they were drawn for.
HFONT MakeFittingFont(const wchar_t* face, double points, UINT dpi, bool underline, std::wstring_view text, int room);

// Moves a control to its place at 96 dpi, scaled to `dpi`.
void PlaceControl(HWND control, const app::Place& place, UINT dpi);

// The control's id: its place in the window's table, from 100 on, clear
// of IDOK and IDCANCEL, which the dialog manager sends for Return and Escape.
int ControlId(const app::WindowSpec& window, std::string_view name);

// Creates the window's controls in focus order, so that Tab walks them as
// the table says; the controls that take no focus come after.
template <typename Create>
void CreateInFocusOrder(const app::WindowSpec& window, Create create) {
  for (const app::ControlSpec* control : window.FocusOrder()) create(*control);
  for (const app::ControlSpec& control : window.Controls) {
    if (control.FocusIndex < 0) create(control);
  }
}

}  // namespace norwelt::win32
