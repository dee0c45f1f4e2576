// The table of the two windows' controls.
#include "app/WindowLayout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/run/Texts.h"

namespace norwelt::app {
namespace {

using enum ControlKind;

// Row order does not set the focus order, FocusIndex does: here it runs from 0 to 10 without a gap
// or a repeat. Names must stay unique, since Control returns the first match.
constexpr ControlSpec MainControls[] = {
    {"Picture1", Picture, u"", {16, 16, 473, 73}, 4},
    {"Label1", LinkLabel, texts::AuthorWebPage, {64, 104, 153, 17}, -1},
    {"Label2", LinkLabel, texts::AuthorMail, {232, 104, 105, 17}, -1},
    {"Label3", Label, u"Ambrevoix", {352, 104, 89, 17}, -1},
    {"ButtRepMSTS", Button, u"&Itinéraire", {16, 136, 97, 25}, 0},
    {"TextRep1", ReadOnlyField, u"", {128, 136, 361, 25}, 1},
    {"Butt1", Button, u"Controle &Activités", {16, 176, 97, 25}, 2},
    {"Text1", TextField, u"", {128, 176, 361, 25}, 5},
    {"Text2", TextField, u"", {504, 16, 361, 25}, 6},
    {"Text3", TextField, u"", {504, 56, 361, 25}, 7},
    {"Text4", TextField, u"", {504, 96, 361, 25}, 8},
    {"Text5", TextField, u"", {504, 136, 361, 25}, 9},
    {"Text6", TextField, u"", {504, 176, 361, 25}, 10},
    {"TextEtat", StatusView, u"", {16, 216, 857, 377}, 3},
};

constexpr ControlSpec DialogControls[] = {
    {"Drive1", DriveList, u"", {16, 16, 281, 21}, 1},
    {"Dir1", DirectoryList, u"", {16, 56, 281, 246}, 2},
    {"OKButton", Button, u"OK", {312, 8, 81, 25}, 0},
};

constexpr Colour Blue{0, 0, 255};
constexpr Colour Black{0, 0, 0};

// Control has to match a name in MainControls exactly. Label2 and Label3 keep the standard font
// but are drawn in fixed black, not in the system's colour.
constexpr TextLook MainLooks[] = {
    {"Label1", u"MS Sans Serif", 8.25, true, false, Blue},
    {"Label2", u"", 0, false, false, Black},
    {"Label3", u"", 0, false, false, Black},
    // Courier where the system has it, else a fixed-pitch face of the same size.
    {"TextEtat", u"Courier", 9.75, false, true, std::nullopt},
};

}  // namespace

// The spans only refer to the arrays above, which live as long as the program, so pointers and
// references into them stay valid.
const WindowSpec MainWindow{"Form1", u"Norwelt - Controle des Activités d'un Itinéraire", 891, 611, MainControls,
                            "ButtRepMSTS", MainLooks};
const WindowSpec RouteDialog{"FormRep1", ApplicationTitle, 402, 322, DialogControls, "OKButton", {}};

// An unknown name throws std::logic_error instead of returning some default control.
const ControlSpec& WindowSpec::Control(std::string_view name) const {
  const auto found = std::find_if(Controls.begin(), Controls.end(), [&](const ControlSpec& c) { return c.Name == name; });
  if (found == Controls.end()) throw std::logic_error("no control " + std::string(name) + " in " + std::string(Name));
  return *found;
}

// Null is an ordinary answer here, unlike in Control: RouteDialog has no looks, so it gives null
// for every name.
const TextLook* WindowSpec::LookOf(std::string_view name) const {
  const auto found = std::find_if(Looks.begin(), Looks.end(), [&](const TextLook& l) { return l.Control == name; });
  return found != Looks.end() ? &*found : nullptr;
}

std::vector<const ControlSpec*> WindowSpec::FocusOrder() const {
  std::vector<const ControlSpec*> order;
  for (const ControlSpec& c : Controls) {
    if (c.FocusIndex >= 0) order.push_back(&c);
  }
  // std::sort keeps no order among equals, so two controls sharing an index could come out either
  // way round.
  std::sort(order.begin(), order.end(), [](const ControlSpec* a, const ControlSpec* b) { return a->FocusIndex < b->FocusIndex; });
  return order;
}

int Scaled(int length, int dpi) {
  // MulDiv(length, dpi, 96): the exact product, rounded half away from zero.
  const long long product = static_cast<long long>(length) * dpi;
  // Adding 48, half of 96, before the truncating division rounds to nearest: 25 at 144 dpi gives
  // 3600, then 3648 / 96 = 38. Negative products are negated first, so -25 gives -38; adding 48
  // directly would give -37.
  return static_cast<int>(product >= 0 ? (product + 48) / 96 : -((-product + 48) / 96));
}

Place Scaled(const Place& place, int dpi) {
  // Position and size are rounded separately, so a right edge can shift by a pixel: X 1 and Width
  // 1 at 144 dpi become 2 and 2, ending at 4, while Scaled(2, 144) is 3.
  return {Scaled(place.X, dpi), Scaled(place.Y, dpi), Scaled(place.Width, dpi), Scaled(place.Height, dpi)};
}

}  // namespace norwelt::app
