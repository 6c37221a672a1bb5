/*
 * Works out the lean to aim for, then scales it over time by one weight, so rotation and offset
 * move in step.
 */
#include "editor/GamepadDeviceFrameMotion.h"

#include "editor/GamepadEditorAnimation.h"

namespace tavelo::GamepadDeviceFrameMotion {

namespace {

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

Pose poseAt(const Pose& lean, double seconds) {
    // The second spring counts as 0 until the delay has passed, so at 0.1 s only the first one
    // acts. Later both near 1 and the weight nears 0.
    const double weight = GamepadEditorAnimation::springProgress(seconds) -
                          GamepadEditorAnimation::springProgress(seconds - settleDelaySeconds);
    return {lean.rotationDegrees * weight, lean.offset * weight};
}

}  // namespace tavelo::GamepadDeviceFrameMotion
