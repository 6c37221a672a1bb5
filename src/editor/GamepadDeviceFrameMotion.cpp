#include "editor/GamepadDeviceFrameMotion.h"

#include <cmath>
#include <numbers>

namespace tavelo::GamepadDeviceFrameMotion {

namespace {

constexpr double kResponseSeconds = 0.42;  // the period of the undamped spring
constexpr double kDampingFraction = 0.86;
constexpr double kLeanDegrees = 4;
constexpr double kLeanAcross = 10;  // points
constexpr double kLeanDown = 6;     // points

}  // namespace

Pose tilt(GamepadEditorDeviceOrientation orientation, bool reduceMotion) {
    if (reduceMotion)
        return {};
    if (orientation == GamepadEditorDeviceOrientation::portrait)
        return {kLeanDegrees, QSizeF(-kLeanAcross, kLeanDown)};
    return {-kLeanDegrees, QSizeF(kLeanAcross, -kLeanDown)};
}

double springProgress(double seconds) {
    if (!(seconds > 0))
        return 0;
    const double natural = 2 * std::numbers::pi / kResponseSeconds;
    const double decay = kDampingFraction * natural;
    const double damped = natural * std::sqrt(1 - kDampingFraction * kDampingFraction);
    return 1 - std::exp(-decay * seconds) *
                   (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

Pose poseAt(const Pose& lean, double seconds) {
    const double weight = springProgress(seconds) - springProgress(seconds - settleDelaySeconds);
    return {lean.rotationDegrees * weight, lean.offset * weight};
}

}  // namespace tavelo::GamepadDeviceFrameMotion
