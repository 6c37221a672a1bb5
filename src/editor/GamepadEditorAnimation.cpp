#include "editor/GamepadEditorAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavelo {

namespace {

constexpr double kResponseSeconds = 0.42;  // the period of the undamped spring
constexpr double kDampingFraction = 0.86;

// The ease-in-out Bézier's control points (0.42, 0) and (0.58, 1), from (0, 0) to (1, 1).
constexpr double kEaseX1 = 0.42;
constexpr double kEaseX2 = 0.58;

double cubicBezier(double t, double p1, double p2) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}  // namespace

GamepadEditorAnimation GamepadEditorAnimation::frameChange(bool reduceMotion) {
    return GamepadEditorAnimation(reduceMotion ? Curve::easeInOut : Curve::spring);
}

GamepadEditorAnimation GamepadEditorAnimation::sectionToggle(bool reduceMotion) {
    return GamepadEditorAnimation(reduceMotion ? Curve::none : Curve::easeInOut);
}

double GamepadEditorAnimation::durationSeconds() const {
    switch (m_curve) {
        case Curve::none:
            return 0;
        case Curve::spring:
            return springSettleSeconds;
        case Curve::easeInOut:
            return easeInOutSeconds;
    }
    return 0;
}

double GamepadEditorAnimation::progressAt(double seconds) const {
    if (seconds >= durationSeconds())
        return 1;
    if (!(seconds > 0))
        return 0;
    if (m_curve == Curve::spring)
        return springProgress(seconds);
    return easeInOutProgress(seconds / easeInOutSeconds);
}

double GamepadEditorAnimation::springProgress(double seconds) {
    if (!(seconds > 0))
        return 0;
    const double natural = 2 * std::numbers::pi / kResponseSeconds;
    const double decay = kDampingFraction * natural;
    const double damped = natural * std::sqrt(1 - kDampingFraction * kDampingFraction);
    return 1 - std::exp(-decay * seconds) *
                   (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

double GamepadEditorAnimation::easeInOutProgress(double fraction) {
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

}  // namespace tavelo
