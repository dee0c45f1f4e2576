// Where a window first shows: inside the work area of its monitor (the
// monitor less its task bars and panels), centred, and smaller than it asks
// where it must. At 192 dpi the main window is wider and taller than a
// 1600x1200 screen; a window that starts off the screen cannot be grabbed.
#pragma once

namespace norwelt::app {

// Pixels of the screen, from its top left corner.
struct ScreenRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// What the window system draws around a window's client area.
struct FrameMargins {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// The client area, in screen pixels, of a window that asks for a client
// area of width × height: with its frame it lies inside `work`, centred,
// and its client area is as large as asked or as large as fits.
ScreenRect PlaceInWorkArea(int width, int height, const FrameMargins& frame, const ScreenRect& work);

}  // namespace norwelt::app
