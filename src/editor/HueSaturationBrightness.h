#pragma once

#include "model/GamepadRGBAColor.h"

namespace tavelo {

// A keypad colour as the colour plane and the hue slider show it; each component 0...1.
struct HueSaturationBrightness {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;

    friend bool operator==(const HueSaturationBrightness&, const HueSaturationBrightness&) = default;
};

// Of the colour normalised first (components clamped); grey and black have hue 0.
HueSaturationBrightness hueSaturationBrightness(const GamepadRGBAColor& color);

}  // namespace tavelo
