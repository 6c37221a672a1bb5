#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

#include "designer/GamepadAlignmentGuide.h"

// Pulling a moved frame onto the nearest edge or centre line of other controls, and the guide that shows
// the lines it snapped to. Canvas points; frames are standardised before anything is compared.
namespace tavelo {

// How near a line must be to snap, in canvas points: 7 view points (at least 2 canvas points), and 7000
// at a display scale of 0.001 or less.
double objectSnapTolerance(double displayScale);

// The frame fitted into the canvas, moved by the best x and the best y candidate within the tolerance
// against `targets` (the other controls' frames, in their resolved order), fitted into the canvas again,
// with the guide of the lines that still hold after that second fit.
GamepadAlignmentSnapResult snapFrameToObjects(const QRectF& proposed, const std::vector<QRectF>& targets,
                                              QSizeF canvas, double displayScale);

// The guide for the final frame: a line per candidate (lowest score first, x before y on a tie) whose
// anchor lies within 0.5 point of its target line; none when no line holds.
std::optional<GamepadAlignmentGuide> makeAlignmentGuide(
    const QRectF& frame, const std::optional<GamepadAlignmentSnapCandidate>& x,
    const std::optional<GamepadAlignmentSnapCandidate>& y);

}  // namespace tavelo
