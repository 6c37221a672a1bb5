#include "editor/HueSaturationBrightness.h"

#include <algorithm>
#include <cmath>

namespace tavelo {

HueSaturationBrightness hueSaturationBrightness(const GamepadRGBAColor& color) {
    const GamepadRGBAColor c = color.normalized();
    const double maximum = std::max({c.red, c.green, c.blue});
    const double minimum = std::min({c.red, c.green, c.blue});
    const double delta = maximum - minimum;
    double hue = 0;
    if (delta > 1e-6) {
        if (c.red == maximum)
            hue = std::fmod((c.green - c.blue) / delta, 6.0) / 6.0;
        else if (c.green == maximum)
            hue = ((c.blue - c.red) / delta + 2) / 6.0;
        else
            hue = ((c.red - c.green) / delta + 4) / 6.0;
        if (hue < 0)
            hue += 1;
    }
    return {hue, maximum > 0 ? delta / maximum : 0, maximum};
}

}  // namespace tavelo
