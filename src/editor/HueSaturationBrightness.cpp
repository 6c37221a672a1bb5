/*
 * Converts between RGBA and hue, saturation and brightness, with hue as a fraction of the full
 * circle, and samples the hue circle for a colour track. Both directions split the circle into six
 * sectors and normalise the colour they read or return.
 */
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
    // Below this spread the colour counts as grey and hue stays 0, which avoids dividing by a tiny
    // or zero delta.
    if (delta > 1e-6) {
        if (c.red == maximum)
            hue = std::fmod((c.green - c.blue) / delta, 6.0) / 6.0;
        else if (c.green == maximum)
            hue = ((c.blue - c.red) / delta + 2) / 6.0;
        else
            hue = ((c.red - c.green) / delta + 4) / 6.0;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
        // wraps to 0.917.
        if (hue < 0)
            hue += 1;
    }
    return {hue, maximum > 0 ? delta / maximum : 0, maximum};
}

GamepadRGBAColor colorFromHueSaturationBrightness(double hue, double saturation, double brightness,
                                                  double alpha) {
    const double h = clampedUnit(hue);
    const double s = clampedUnit(saturation);
    const double v = clampedUnit(brightness);
    const double chroma = v * s;
    const double t = 6 * h;
    // Hue 1 makes t 6, and the remainder brings it back to sector 0.
    const int sector = int(std::floor(t)) % 6;
    // The middle component rises and falls across each pair of sectors: 0 at t = 0, full chroma at
    // t = 1, 0 again at t = 2.
    const double x = chroma * (1 - std::abs(std::fmod(t, 2.0) - 1));
    double red = 0, green = 0, blue = 0;
    switch (sector) {
        case 0:
            red = chroma, green = x;
            break;
        case 1:
            red = x, green = chroma;
            break;
        case 2:
            green = chroma, blue = x;
            break;
        case 3:
            green = x, blue = chroma;
            break;
        case 4:
            red = x, blue = chroma;
            break;
        default:
            red = chroma, blue = x;
            break;
    }
    const double m = v - chroma;
    return GamepadRGBAColor{red + m, green + m, blue + m, clampedUnit(alpha)}.normalized();
}

std::vector<GamepadRGBAColor> hueSpectrumColors(double start, double end, double step) {
    std::vector<GamepadRGBAColor> colors;
    // Written as a negation so that a NaN step is refused too. A zero or negative step might never
    // pass the end.
    if (!(step > 0) || !std::isfinite(start) || !std::isfinite(end))
        return colors;
    for (int i = 0;; ++i) {
        // Computing each hue from the index with a single rounding keeps errors from adding up, so
        // a step of 1/6 still lands on 1 at i = 6.
        const double hue = std::fma(double(i), step, start);
        if (hue > end)
            break;
        colors.push_back(colorFromHueSaturationBrightness(hue, 1, 1, 1));
    }
    return colors;
}

}  // namespace tavelo
