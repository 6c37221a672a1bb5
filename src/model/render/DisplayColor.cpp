#include "model/render/DisplayColor.h"

namespace tavelo {

QColor displayColor(const GamepadRGBAColor& color) {
    const GamepadRGBAColor c = color.normalized();
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

}  // namespace tavelo
