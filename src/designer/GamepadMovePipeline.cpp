/*
 * Runs a drag through a fixed chain: clamp into the canvas, snap to other controls, snap to the
 * grid, then avoid the obstacles. A single control works with an absolute centre and may be
 * relocated to a free place, while a selection works with one shared translation that can only be
 * shortened. Both paths go through the same snapping helper and test the guide last, against the
 * frame finally reached. Everything is computed from the arguments, with no state kept between
 * calls.
 */
#include "designer/GamepadMovePipeline.h"

#include <algorithm>

#include "designer/DesignerGeometry.h"
#include "designer/GamepadGridSnapping.h"
#include "designer/GamepadObjectSnapping.h"
#include "model/GamepadCanvasPlacementRules.h"
#include "model/GamepadControlPlacement.h"

namespace tavelo {

namespace {

// Both stages are kept because the guide is judged against the object-snapped frame while
// placement goes on from the grid-snapped one.
struct Snapped {
    QRectF objectFrame;  // after snapping to other controls: where the guide's lines hold
    QRectF frame;        // after the grid too
    std::optional<GamepadAlignmentGuide> guide;

    // The guide still tells the truth only while the final frame has not left the lines it shows.
    std::optional<GamepadAlignmentGuide> guideFor(const QRectF& placed) const {
        // If an edge snapped to a line at 300 and the grid then shifted it to 304, the 4 points
        // exceed the tolerance and the guide is dropped.
        return framesMatch(placed, objectFrame, kGuideHoldTolerance) ? guide : std::nullopt;
    }
};

// Object snapping first, then the grid: the grid has the last word.
Snapped snapped(const QRectF& frame, const std::vector<QRectF>& targets,
                const GamepadEditorGridSettings& grid, QSizeF canvas, double displayScale) {
    // With object snapping off the frame is still standardised, so the grid step receives the same
    // kind of rectangle either way.
    const GamepadAlignmentSnapResult objects =
        grid.snapToObjects ? snapFrameToObjects(frame, targets, canvas, displayScale)
                           : GamepadAlignmentSnapResult{standardizedRect(frame), std::nullopt};
    const QRectF final =
        grid.snapToGrid ? snapFrameToGrid(objects.frame, grid.gridSize, canvas) : objects.frame;
    return {objects.frame, final, objects.guide};
}

}  // namespace

std::vector<QRectF> otherControlFrames(const std::set<GamepadControlIdentity>& selection,
                                       const std::vector<GamepadResolvedControl>& controls) {
    std::vector<QRectF> frames;
    frames.reserve(controls.size());
    for (const GamepadResolvedControl& control : controls) {
        // A moving control left in this list would offer its own lines as snap targets.
        if (!selection.contains(control.id))
            frames.push_back(control.frame());
    }
    return frames;
}

GamepadSingleControlMove moveSingleControlGeometry(const QRectF& currentFrame, QPointF wantedCenter,
                                                   const std::vector<QRectF>& targets,
                                                   const std::vector<QRectF>& obstacles,
                                                   const GamepadEditorGridSettings& grid, QSizeF canvas,
                                                   double displayScale) {
    const double w = std::max(canvas.width(), 1.0);
    const double h = std::max(canvas.height(), 1.0);
    const QSizeF size = currentFrame.size();
    // The helper takes the centre as canvas fractions and returns it in points: on a canvas 400
    // wide, a wanted x of 100 goes in as 0.25.
    const QPointF center = centerInsideCanvasCentringOversized(
        QPointF(wantedCenter.x() / w, wantedCenter.y() / h), size, canvas);
    const Snapped snap = snapped(frameAround(center, size), targets, grid, canvas, displayScale);
    // Without a free place the control stays at its current frame, and the guide is then tested
    // against that frame, not the snapped one.
    const QRectF placed = nonOverlappingFrame(obstacles, snap.frame, canvas, 0).value_or(currentFrame);
    GamepadSingleControlMove move;
    move.frame = placed;
    move.normalizedCenter = QPointF(placed.center().x() / w, placed.center().y() / h);
    move.guide = snap.guideFor(placed);
    return move;
}

GamepadSelectionTranslation resolveSelectionTranslation(
    const std::vector<GamepadControlDragSnapshot>& snapshots, const std::vector<QRectF>& targets,
    const std::vector<QRectF>& obstacles, QPointF proposed, const GamepadEditorGridSettings& grid,
    QSizeF canvas, double displayScale) {
    // An empty selection must leave here, because the union of the start frames is dereferenced
    // below without a check.
    if (snapshots.empty())
        return {};
    const std::vector<QRectF> startFrames = offsetSnapshotFrames(snapshots, QPointF(0, 0));
    // The group is clamped by one common offset, which preserves the spacing between its controls.
    const QPointF t = groupOffsetInsideCanvasFarEdgeWins(startFrames, proposed, canvas);
    const QRectF start = *unionOfFrames(startFrames);
    const Snapped snap = snapped(start.translated(t), targets, grid, canvas, displayScale);
    // The snapped bounds become a translation from the drag's start again: start left 100 and
    // snapped left 130 give 30. Snapping may have pushed the group outward, hence the second
    // clamp.
    const QPointF t2 =
        groupOffsetInsideCanvasFarEdgeWins(startFrames, snap.frame.topLeft() - start.topLeft(), canvas);

    if (!anyFrameOverlapsAny(offsetSnapshotFrames(snapshots, t2), obstacles)) {
        return {t2, snap.guideFor(start.translated(t2))};
    }
    // Scaling the whole vector shortens both axes together: (40, 20) at a fraction of 0.5 becomes
    // (20, 10). With no fitting fraction the selection returns to where the drag began.
    const std::optional<double> fraction = largestFittingFraction(
        [&](double f) { return !anyFrameOverlapsAny(offsetSnapshotFrames(snapshots, t2 * f), obstacles); });
    return {fraction ? t2 * *fraction : QPointF(0, 0), std::nullopt};
}

std::vector<QPointF> selectionMoveCenters(const std::vector<GamepadControlDragSnapshot>& snapshots,
                                          QPointF translation, QSizeF canvas) {
    const double w = std::max(canvas.width(), 1.0);
    const double h = std::max(canvas.height(), 1.0);
    std::vector<QPointF> centers;
    centers.reserve(snapshots.size());
    for (const GamepadControlDragSnapshot& snapshot : snapshots) {
        // Adding to the start centre, not the latest one, keeps repeated calls during a drag from
        // accumulating.
        const QPointF p = snapshot.startCenter + translation;
        const QPointF a =
            centerInsideCanvasCentringOversized(QPointF(p.x() / w, p.y() / h), snapshot.size, canvas);
        centers.push_back(QPointF(a.x() / w, a.y() / h));
    }
    return centers;
}

}  // namespace tavelo
