/*
 * Turns pointer positions into a control's rotation, using the change in pointer angle so that the
 * control does not jump when grabbed.
 */
#include "designer/GamepadRotationGeometry.h"

#include <cmath>
#include <numbers>

#include "model/GamepadButtonCustomization.h"

namespace tavelo {

double pointerAngleDegrees(QPointF pointer, QPointF center) {
    return std::atan2(pointer.y() - center.y(), pointer.x() - center.x()) * 180 / std::numbers::pi;
}

double draggedRotationDegrees(double startRotation, double startPointerAngle, double pointerAngle,
                              bool stepped) {
    const auto fold = GamepadButtonCustomization::foldedRotation;
    // Folding the sweep first handles the seam: from 170 to -170 the raw -340 becomes 20.
    double rotation = fold(startRotation + fold(pointerAngle - startPointerAngle));
    // Rounding can leave the range, so it is folded again: -175 rounds to -180, which becomes 180.
    if (stepped)
        rotation = fold(std::round(rotation / kRotationStepDegrees) * kRotationStepDegrees);
    return rotation;
}

}  // namespace tavelo
