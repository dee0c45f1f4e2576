// A window's first place inside its monitor's work area.
#include "app/WorkArea.h"

#include <algorithm>

namespace norwelt::app {

ScreenRect PlaceInWorkArea(int width, int height, const FrameMargins& frame, const ScreenRect& work) {
  const int frameWidth = frame.Left + frame.Right;
  const int frameHeight = frame.Top + frame.Bottom;
  const int clientWidth = std::clamp(work.Width - frameWidth, 0, std::max(width, 0));
  const int clientHeight = std::clamp(work.Height - frameHeight, 0, std::max(height, 0));
  // A frame wider than the work area itself starts at its left edge rather than off it.
  const int left = work.X + std::max(0, (work.Width - clientWidth - frameWidth) / 2);
  const int top = work.Y + std::max(0, (work.Height - clientHeight - frameHeight) / 2);
  return {left + frame.Left, top + frame.Top, clientWidth, clientHeight};
}

}  // namespace norwelt::app
