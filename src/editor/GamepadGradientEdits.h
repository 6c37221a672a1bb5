#pragma once

#include <QString>
#include <QStringView>

#include "model/GamepadGradientFill.h"

// The Gradient tab's edits of a gradient, each on a normalised gradient and giving a normalised one. Stops
// are addressed by their index in the normalised list; an index outside it changes nothing.
namespace tavelo::GamepadGradientEdits {

GamepadGradientFill withType(const GamepadGradientFill& gradient, GamepadGradientType type);
// Every offset o becomes 1 - o; the stable sort then lists the mirrored stops in reverse order.
GamepadGradientFill reversed(const GamepadGradientFill& gradient);
// 45 degrees more, folded into [0, 360): 315 becomes 0.
GamepadGradientFill rotated(const GamepadGradientFill& gradient);
GamepadGradientFill withAngle(const GamepadGradientFill& gradient, double degrees);
// A stop at 0.5 with the half-and-half mix of the first and last colours, after the stops at 0.5 or less.
GamepadGradientFill withAddedStop(const GamepadGradientFill& gradient);
// Removes the stop while three or more remain; a gradient never drops below two stops this way.
GamepadGradientFill withoutStop(const GamepadGradientFill& gradient, int index);
bool canRemoveStop(const GamepadGradientFill& gradient);

// The stop texts: offset and alpha as whole percentages, the colour as six hexadecimal digits; "0", "100"
// and "000000" for an index outside the list.
QString offsetText(const GamepadGradientFill& gradient, int index);
QString hexText(const GamepadGradientFill& gradient, int index);
QString opacityText(const GamepadGradientFill& gradient, int index);
// Typed text applied to a stop; none when the text does not read as a value or the index is outside.
std::optional<GamepadGradientFill> withOffsetText(const GamepadGradientFill& gradient, int index,
                                                  QStringView text);
std::optional<GamepadGradientFill> withHexText(const GamepadGradientFill& gradient, int index,
                                               QStringView text);
std::optional<GamepadGradientFill> withOpacityText(const GamepadGradientFill& gradient, int index,
                                                   QStringView text);

}  // namespace tavelo::GamepadGradientEdits
