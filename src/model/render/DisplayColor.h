#pragma once

#include <QColor>

#include "model/GamepadRGBAColor.h"

namespace tavelo {

// The screen colour of a document colour: the normalised components as sRGB, alpha as opacity.
QColor displayColor(const GamepadRGBAColor& color);

}  // namespace tavelo
