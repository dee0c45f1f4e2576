// Dpi, outer sizes and fonts. The per-monitor calls came with Windows 10;
// on older systems the program falls back to the system's dpi.
#include "win32/Scaling.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace norwelt::win32 {
namespace {

// Turns sizes at 96 dpi and font sizes in points into pixels, and fits windows and fonts to them.
// The newer user32 calls are looked up by name at run time, so the program also starts where they
// are missing; WindowDpi and OuterSize then take older calls. The type given to UserCall has to
// match the real function, as nothing checks the cast. SizeClientTo corrects a window by measuring
// it. The font makers all go through MakeFont, and their callers must delete the font they get.
template <typename Function>
Function* UserCall(const char* name) {
  static HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 != nullptr ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                           : nullptr;
}

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Falls back to 96, the dpi at which the tables' places are given.
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

TEXTMETRICW MetricsOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The old font goes back in before the context is released, so the caller is free to delete its
  // font.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics;
}

bool IsRasterOffItsDpi(HFONT font, double points, UINT dpi) {
  const TEXTMETRICW metrics = MetricsOf(font);
  // With neither bit set the font is a raster one; the others scale to any size.
  if ((metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0) return false;
  // Raster fonts are drawn for 96 dpi and a few sizes; elsewhere they are
  // stretched, or not even that.
  const long wanted = std::lround(points * dpi / 72.0);
  // Height less internal leading is the measure MakeFont asks for. 10 points at 96 dpi want 13
  // pixels: 12 to 14 pass, 15 does not.
  return dpi != 96 || std::abs(metrics.tmHeight - metrics.tmInternalLeading - wanted) > 1;
}

UINT WindowDpi(HWND window) {
  using GetDpiForWindowCall = UINT WINAPI(HWND);
  // Static, so the lookup happens once; a null result is kept too.
  static auto* getDpiForWindow = UserCall<GetDpiForWindowCall>("GetDpiForWindow");
  if (getDpiForWindow != nullptr && window != nullptr) {
    // GetDpiForWindow answers 0 for an invalid handle, and the system's dpi then stands in.
    if (const UINT dpi = getDpiForWindow(window); dpi > 0) return dpi;
  }
  return SystemDpi();
}

SIZE OuterSize(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
  using AdjustCall = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
  static auto* adjustForDpi = UserCall<AdjustCall>("AdjustWindowRectExForDpi");
  // The frame is added outwards from 0,0, so left and top turn negative and the size is the
  // difference of the edges.
  RECT rect{0, 0, app::Scaled(width, static_cast<int>(dpi)), app::Scaled(height, static_cast<int>(dpi))};
  if (adjustForDpi != nullptr) {
    adjustForDpi(&rect, style, FALSE, exStyle, dpi);
  } else {
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

void SizeClientTo(HWND window, int width, int height, UINT dpi) {
  const int wantedWidth = app::Scaled(width, static_cast<int>(dpi));
  const int wantedHeight = app::Scaled(height, static_cast<int>(dpi));
  // A client area of 296 where 300 is wanted widens the window by 4. The second round measures
  // again, as a new size can change the frame; a window that refuses the size is left after that.
  for (int attempt = 0; attempt < 2; ++attempt) {
    RECT client, outer;
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    const int dx = wantedWidth - (client.right - client.left);
    const int dy = wantedHeight - (client.bottom - client.top);
    if (dx == 0 && dy == 0) return;
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + dx, outer.bottom - outer.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

HFONT MakeFont(const wchar_t* face, double points, UINT dpi, bool underline, bool fixedPitch) {
  LOGFONTW font{};
  // Negative asks for the height of the characters without internal leading: 8 points give -11 at
  // 96 dpi and -16 at 144.
  font.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
  font.lfWeight = FW_NORMAL;
  font.lfUnderline = underline ? TRUE : FALSE;
  font.lfCharSet = DEFAULT_CHARSET;
  // Where a face is both a raster font and a TrueType one, the TrueType
  // one, which has every size.
  font.lfOutPrecision = OUT_TT_PRECIS;
  font.lfQuality = CLEARTYPE_QUALITY;
  // Where the face is missing, the system's stand-in is of the same kind.
  if (fixedPitch) font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  // Cuts a longer name to 31 characters, leaving room for the closing NUL.
  wcsncpy_s(font.lfFaceName, face, std::size(font.lfFaceName) - 1);
  return CreateFontIndirectW(&font);
}

HFONT MakeFontOfSize(const wchar_t* face, const wchar_t* trueTypeFace, double points, UINT dpi) {
  HFONT font = MakeFont(face, points, dpi, false, true);
  // The trial font has to exist before its kind can be told.
  if (IsRasterOffItsDpi(font, points, dpi)) {
    DeleteObject(font);
    font = MakeFont(trueTypeFace, points, dpi, false, true);
  }
  return font;
}

HFONT MakeStandardFont(UINT dpi) { return MakeFont(StandardFace, StandardPoints, dpi); }

HFONT MakeFittingFont(const wchar_t* face, double points, UINT dpi, bool underline, std::wstring_view text, int room) {
  HDC dc = GetDC(nullptr);
  const auto fits = [&](HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    // Taken out of the context again, since the loop deletes a font that does not fit.
    SelectObject(dc, old);
    return size.cx <= room;
  };
  HFONT found = nullptr;
  // A raster face such as MS Sans Serif has few sizes; where none fits,
  // its TrueType cousin does.
  for (const wchar_t* candidate : {face, L"Microsoft Sans Serif"}) {
    // From 8 points it tries 8, 7.75, 7.5 and so on down to 6. Quarters are exact in a double, so
    // 6 itself is reached.
    for (double size = points; size >= 6.0 && found == nullptr; size -= 0.25) {
      HFONT font = MakeFont(candidate, size, dpi, underline);
      // Comparing pointers is enough, as the list holds face itself. The break leaves just the
      // sizes and goes on to the second face.
      if (candidate == face && IsRasterOffItsDpi(font, points, dpi)) {
        DeleteObject(font);
        break;
      }
      if (fits(font)) {
        found = font;
      } else {
        DeleteObject(font);
      }
    }
    if (found != nullptr) break;
  }
  ReleaseDC(nullptr, dc);
  // Where nothing fits, or points is below 6, the asked size is used although the text may be too
  // wide.
  return found != nullptr ? found : MakeFont(face, points, dpi, underline);
}

void PlaceControl(HWND control, const app::Place& place, UINT dpi) {
  const app::Place at = app::Scaled(place, static_cast<int>(dpi));
  SetWindowPos(control, nullptr, at.X, at.Y, at.Width, at.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int ControlId(const app::WindowSpec& window, std::string_view name) {
  const app::ControlSpec& control = window.Control(name);
  // The subtraction needs Control to return a reference into Controls itself, not a copy. The
  // third entry gets 102; reordering the table changes the ids.
  return 100 + static_cast<int>(&control - window.Controls.data());
}

}  // namespace norwelt::win32
