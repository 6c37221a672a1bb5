#pragma once

#include <vector>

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

// The normalised colour of a hue, saturation, brightness and alpha, each clamped to 0...1 first. A hue of
// 1 is the same red as 0.
GamepadRGBAColor colorFromHueSaturationBrightness(double hue, double saturation, double brightness,
                                                  double alpha);

// The colours of the hue track: hue start, start + step, ... up to end (included when reached exactly),
// each at full saturation and brightness, opaque. (0, 1, 1/6) gives red, yellow, green, cyan, blue,
// magenta and red again.
std::vector<GamepadRGBAColor> hueSpectrumColors(double start, double end, double step);

}  // namespace tavelo
