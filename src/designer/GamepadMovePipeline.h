#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <set>
#include <vector>

#include "designer/GamepadAlignmentGuide.h"
#include "model/GamepadControlNudgeSnapshot.h"
#include "model/GamepadResolvedControl.h"
#include "model/style/GamepadControlIdentity.h"
#include "model/style/GamepadEditorGridSettings.h"

// Where a drag puts the controls it moves: the clamp into the canvas, snapping to other controls, then to
// the grid, and keeping clear of the controls that stay, with the alignment guide that still holds after
// all of that. Canvas points; translations are measured from where the drag began.
namespace tavelo {

// One control taking part in a move, as it was when the move began. The same record as the arrow-key
// nudge's: identity, start centre and size.
using GamepadControlDragSnapshot = GamepadControlNudgeSnapshot;

// A guide holds only while the final frame is within this of the snapped one (points).
constexpr double kGuideHoldTolerance = 0.5;

// The frames of the controls whose identity is not in `selection`, in list order: what a move snaps to.
std::vector<QRectF> otherControlFrames(const std::set<GamepadControlIdentity>& selection,
                                       const std::vector<GamepadResolvedControl>& controls);

struct GamepadSingleControlMove {
    QRectF frame;                                // where the control lands
    QPointF normalizedCenter;                    // its centre as fractions of the canvas
    std::optional<GamepadAlignmentGuide> guide;  // the snap that still shows
};

// One control of `size`, now at `currentFrame`, wanted with its centre at `wantedCenter`: clamped into
// the canvas, snapped to `targets` and to the grid as `grid` asks, then placed clear of `obstacles` (the
// nearest free place, or the current frame when there is none).
GamepadSingleControlMove moveSingleControlGeometry(const QRectF& currentFrame, QPointF wantedCenter,
                                                   const std::vector<QRectF>& targets,
                                                   const std::vector<QRectF>& obstacles,
                                                   const GamepadEditorGridSettings& grid, QSizeF canvas,
                                                   double displayScale);

struct GamepadSelectionTranslation {
    QPointF translation;
    std::optional<GamepadAlignmentGuide> guide;
};

// The translation a selection moves by: the proposed one kept on the canvas, the moved bounds snapped to
// `targets` and the grid, kept on the canvas again, and shortened along its direction (12 halvings) when
// a moved frame would overlap one of `obstacles`, which drops the guide.
GamepadSelectionTranslation resolveSelectionTranslation(
    const std::vector<GamepadControlDragSnapshot>& snapshots, const std::vector<QRectF>& targets,
    const std::vector<QRectF>& obstacles, QPointF proposed, const GamepadEditorGridSettings& grid,
    QSizeF canvas, double displayScale);

// Each snapshot's new centre as fractions of the canvas, after `translation`, kept inside the canvas
// like a single control. A canvas side of 1 point or less counts as 1, so nothing divides by zero.
std::vector<QPointF> selectionMoveCenters(const std::vector<GamepadControlDragSnapshot>& snapshots,
                                          QPointF translation, QSizeF canvas);

}  // namespace tavelo
