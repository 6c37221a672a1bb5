#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

namespace tavelo::test {

// The relative luminance of an opaque colour, as the web's accessibility guidelines define it for
// contrast ratios (0 black to 1 white).
inline double relativeLuminance(QRgb rgb) {
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
inline double contrastRatio(QRgb a, QRgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tavelo::test
