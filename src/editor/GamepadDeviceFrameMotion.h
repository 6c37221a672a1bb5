#pragma once

#include <QSizeF>

#include "model/style/GamepadEditorDeviceOrientation.h"

// The tilt of the phone picture when the canvas turns to the other orientation: the picture leans 4
// degrees toward the new orientation and springs back to rest. Pure rules; the canvas column draws them.
namespace tavelo::GamepadDeviceFrameMotion {

struct Pose {
    double rotationDegrees = 0;  // clockwise
    QSizeF offset{0, 0};         // points, y down
    friend bool operator==(const Pose&, const Pose&) = default;
};

// The lean toward `orientation`: portrait +4 degrees, 10 points left and 6 down; landscape -4 degrees,
// 10 points right and 6 up. None with Reduce Motion on.
Pose tilt(GamepadEditorDeviceOrientation orientation, bool reduceMotion);

// After the lean starts, the picture is sent back to rest this much later (seconds).
constexpr double settleDelaySeconds = 0.12;
// Long enough for both springs to come within a thousandth of rest (seconds).
constexpr double durationSeconds = 1.0;

// The pose shown `seconds` after a lean toward `lean` began: the editor's spring toward the lean and, from
// the settle delay on, a second spring back to rest. The two add up, so the return starts from wherever the
// first one has got to, and the pose is at rest at the end.
Pose poseAt(const Pose& lean, double seconds);

}  // namespace tavelo::GamepadDeviceFrameMotion
