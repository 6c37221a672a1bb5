#include "design/GeistMotion.h"

#include <algorithm>

namespace tavelo::GeistMotion {

namespace {

constexpr double kEaseX1 = 0.42;
constexpr double kEaseX2 = 0.58;

// One coordinate of the Bézier from 0 to 1 with inner control values p1 and p2, at parameter t.
double cubicBezier(double t, double p1, double p2) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}  // namespace

double easeInOutProgress(double fraction) {
    if (!(fraction > 0))
        return 0;
    if (fraction >= 1)
        return 1;
    // The curve's x rises monotonically with its parameter: halve toward the parameter whose x is the
    // fraction, then read its y.
    double low = 0;
    double high = 1;
    for (int step = 0; step < 60; ++step) {
        const double middle = (low + high) / 2;
        (cubicBezier(middle, kEaseX1, kEaseX2) < fraction ? low : high) = middle;
    }
    return std::clamp(cubicBezier((low + high) / 2, 0, 1), 0.0, 1.0);
}

}  // namespace tavelo::GeistMotion
