// The two windows as every toolkit builds them: each control's name, kind,
// caption and place in the client area at 96 dpi, the focus order, the
// control that has the focus first, and the fonts and colours of the
// controls that have their own. The Qt windows are made from this table,
// and a window of any other toolkit is made from it too, so that both look
// and behave alike.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace norwelt::app {

// The title of the prompts and of the route dialog.
inline constexpr std::u16string_view ApplicationTitle = u"Vindaro";

enum class ControlKind {
  Picture,
  LinkLabel,  // a label that opens the author's web page when clicked
  Label,
  Button,
  TextField,
  ReadOnlyField,
  StatusView,
  DriveList,
  DirectoryList,
};

// Pixels at 96 dpi, from the top left corner of the client area.
struct Place {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const Place&) const = default;
};

struct ControlSpec {
  std::string_view Name;
  ControlKind Kind;
  // "&" marks the access key; empty for the controls that start empty.
  std::u16string_view Caption;
  Place At;
  // The control's place in the focus order, from 0; -1 when it takes no focus.
  int FocusIndex;
};

struct Colour {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  bool operator==(const Colour&) const = default;
};

// The font and colour of a control's text where they are its own; the other
// controls have the window's standard font and the system's colours.
struct TextLook {
  std::string_view Control;
  // Empty for the window's standard face, at its size.
  std::u16string_view Face;
  double Points = 0;
  bool Underline = false;
  // Every character as wide as the next, so that the columns of messages line up.
  bool FixedPitch = false;
  // None for the system's colour.
  std::optional<app::Colour> Colour;
};

struct WindowSpec {
  std::string_view Name;
  std::u16string_view Title;
  int ClientWidth;
  int ClientHeight;
  std::span<const ControlSpec> Controls;
  std::string_view FirstFocus;
  std::span<const TextLook> Looks;

  // The control of that name; every name asked for is in the table.
  const ControlSpec& Control(std::string_view name) const;
  // The control's own look; null when it has the standard one.
  const TextLook* LookOf(std::string_view name) const;
  // The controls that take the focus, in the order the Tab key walks them.
  std::vector<const ControlSpec*> FocusOrder() const;
};

// Form1 and FormRep1.
extern const WindowSpec MainWindow;
extern const WindowSpec RouteDialog;

// A length at 96 dpi on a screen of `dpi`, rounded to the nearest pixel as
// Windows rounds it (MulDiv).
int Scaled(int length, int dpi);
Place Scaled(const Place& place, int dpi);

}  // namespace norwelt::app
