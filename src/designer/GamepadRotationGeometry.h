#pragma once

#include <QPointF>

// Turning one control by dragging around it. Angles in degrees: 0 points right and angles grow clockwise
// on screen (y grows downward).
namespace tavelo {

// Rotation changes at or below this leave the document alone (degrees).
constexpr double kRotationWriteThreshold = 0.05;
// The step a rotation takes while Shift is held (degrees).
constexpr double kRotationStepDegrees = 15;

// The pointer's angle around `center`, both in canvas points.
double pointerAngleDegrees(QPointF pointer, QPointF center);

// The rotation after the pointer swept from `startPointerAngle` to `pointerAngle`, added to
// `startRotation` and folded into (-180, 180]; with `stepped`, the nearest multiple of 15 (halves away
// from zero).
double draggedRotationDegrees(double startRotation, double startPointerAngle, double pointerAngle,
                              bool stepped);

}  // namespace tavelo
