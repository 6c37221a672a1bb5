#pragma once

#include <functional>

#include "model/GamepadRGBAColor.h"

namespace tavelo {

// A two-way binding the colour widgets edit: `get` reads the document each time it is called, `set`
// writes through the editor's write path.
struct GamepadColorBinding {
    std::function<GamepadRGBAColor()> get;
    std::function<void(const GamepadRGBAColor&)> set;
};

// The hue (0...1) the plane and the hue slider keep while the colour itself has none (greys, black).
struct GamepadHueBinding {
    std::function<double()> get;
    std::function<void(double)> set;
};

}  // namespace tavelo
