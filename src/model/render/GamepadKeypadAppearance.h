#pragma once

#include <QColor>
#include <optional>

#include "design/ColorScheme.h"
#include "design/Geist.h"
#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonCustomization.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadFillStyle.h"
#include "model/GamepadRGBAColor.h"

// How the colour settings of a keypad document turn into concrete colours for one colour scheme. Pure
// functions; every scheme that is not dark counts as light. Colours returned as QColor are display
// colours: sRGB components with alpha as opacity.
namespace tavelo::GamepadKeypadAppearance {

// ---- Keypad background ----------------------------------------------------------------------------------

// The scheme's own fill slot, else the shared fill, else the scheme's colour as a solid fill; normalised.
std::optional<GamepadFillStyle> backgroundFillStyle(const GamepadCustomization& document, ColorScheme scheme);
// The representative colour of the background fill; opaque black in dark and opaque white in light
// without one.
GamepadRGBAColor backgroundColor(const GamepadCustomization& document, ColorScheme scheme);
// Whether the scheme's fill slot, the shared fill or the scheme's colour is set.
bool hasCustomBackground(const GamepadCustomization& document, ColorScheme scheme);
// Moves the shared fill, normalised, into each scheme slot that is empty, then clears it. Slots already
// set keep their fill as stored.
void splitSharedBackgroundFill(GamepadCustomization& document);
// Gives one scheme its own background fill (normalised) and clears that scheme's colour; the other
// scheme keeps what it showed.
void setBackgroundFillStyle(GamepadCustomization& document, const GamepadFillStyle& fill, ColorScheme scheme);

// ---- Colour rules shared by backgrounds, faces and knobs ------------------------------------------------

// One colour standing for a whole fill, normalised: a solid colour, a gradient's average, a tile's
// representative colour, or (0.12, 0.12, 0.14) at the image's opacity.
GamepadRGBAColor representativeColor(const GamepadFillStyle& fill);
// Opaque black over a light colour (luminance 0.299 r + 0.587 g + 0.114 b above 0.56), else opaque white.
// Alpha plays no part.
GamepadRGBAColor contrastColor(const GamepadRGBAColor& color);
// An outline that reads against a fill of `color`: red, green and blue × 0.76, alpha + 0.14 kept within
// 0.32 to 1.
GamepadRGBAColor outlineColor(const GamepadRGBAColor& color);
// A knob drawn pressed: red, green and blue × 0.74 (never below 0), alpha unchanged.
GamepadRGBAColor pressedKnobColor(const GamepadRGBAColor& color);

// ---- Accents --------------------------------------------------------------------------------------------

// The design token each accent family stands for. Amber uses the grey tokens, like monochrome.
Geist::ColorToken strongColorToken(GamepadAccentStyle accent);
Geist::ColorToken subtleColorToken(GamepadAccentStyle accent);
Geist::ColorToken midColorToken(GamepadAccentStyle accent);
QColor strongColor(GamepadAccentStyle accent, ColorScheme scheme);
QColor subtleColor(GamepadAccentStyle accent, ColorScheme scheme);
QColor midColor(GamepadAccentStyle accent, ColorScheme scheme);

// Label and icon colour of a face without a fill.
QColor accentContentColor(bool pressed, ColorScheme scheme, GamepadAccentStyle accent);
// Outline colour of a face without a fill.
QColor accentStrokeColor(bool pressed, ColorScheme scheme, GamepadAccentStyle accent);

// ---- One control ----------------------------------------------------------------------------------------
// `accent` is the one that applies to the control (its own, else the document's); `pressed` is true for the
// pressed and active states.

// Label and icon colour: black or white against the (pressed) fill, else the accent's content colour.
QColor controlContentColor(const GamepadButtonCustomization& layout, GamepadAccentStyle accent, bool pressed,
                           ColorScheme scheme);
// Outline colour: the outline of the (pressed) fill, else the accent's stroke colour.
QColor controlStrokeColor(const GamepadButtonCustomization& layout, GamepadAccentStyle accent, bool pressed,
                          ColorScheme scheme);
// A joystick knob: the layout's knob colour (darkened when pressed), else the content colour faded.
QColor resolvedKnobColor(const GamepadButtonCustomization& layout, GamepadAccentStyle accent, bool pressed,
                         ColorScheme scheme);
// The knob's ring: the outline of the knob colour (transparent for an invisible knob), else the content
// colour faded.
QColor resolvedKnobStrokeColor(const GamepadButtonCustomization& layout, GamepadAccentStyle accent,
                               bool pressed, ColorScheme scheme);

// A display colour with its opacity multiplied by `opacity`.
QColor atOpacity(QColor color, double opacity);

}  // namespace tavelo::GamepadKeypadAppearance
