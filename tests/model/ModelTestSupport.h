/*
 * Gives tests comparison within a tolerance for doubles and colours, non-finite inputs, and a
 * printable form of a colour.
 */
#pragma once

#include <cmath>
#include <limits>

#include "model/GamepadRGBAColor.h"

namespace tavelo::testing {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// NaN on either side is never near, and neither are two equal infinities, since their difference
// is NaN.
inline bool near(double a, double b, double tolerance = 1e-4) {
    return std::abs(a - b) <= tolerance;
}

inline bool near(const GamepadRGBAColor& a, const GamepadRGBAColor& b, double tolerance = 1e-4) {
    return near(a.red, b.red, tolerance) && near(a.green, b.green, tolerance) &&
           near(a.blue, b.blue, tolerance) && near(a.alpha, b.alpha, tolerance);
}

inline QString describe(const GamepadRGBAColor& c) {
    return QStringLiteral("(%1, %2, %3, %4)").arg(c.red).arg(c.green).arg(c.blue).arg(c.alpha);
}

}  // namespace tavelo::testing
