/*
 * Applies handle drags and one-off commands to the size, corner radius and rotation of a single
 * control. The first step of a drag stores the starting values in m_activeResize,
 * m_activeRadiusDrag or m_activeRotation, later steps work out their result from those values, and
 * the matching ended method clears them. Changes reach the document through updateLayout, which is
 * also handed the gesture's undo flag.
 */
#include <algorithm>
#include <cmath>

#include "designer/DesignerGeometry.h"
#include "designer/GamepadCornerRounding.h"
#include "designer/GamepadLayoutDesigner.h"
#include "designer/GamepadResizeGeometry.h"
#include "designer/GamepadRotationGeometry.h"

// Resizing, rounding and rotating one control by its handles.
namespace tavelo {

// Selects the control even when its location is locked; only the resize is withheld then, because
// resizing also writes a new centre.
void GamepadLayoutDesigner::cornerHandleChanged(GamepadResizeHandleCorner corner,
                                                const GamepadDesignerDragValue& drag,
                                                const GamepadResolvedControl& control) {
    m_port.setSelection(GamepadDesignerSelection::only(control.id));
    if (!control.isLocationLocked)
        resizeChanged(corner, drag, control, scene());
}

void GamepadLayoutDesigner::resizeChanged(GamepadResizeHandleCorner corner,
                                          const GamepadDesignerDragValue& drag,
                                          const GamepadResolvedControl& control, const Scene& current) {
    if (!m_activeResize || m_activeResize->identity != control.id) {
        const GamepadButtonCustomization layout = layoutCustomization(control.id);
        // The start frame and scales are kept for the whole drag, since drag.translation() is
        // measured from the press and not from the previous step.
        m_activeResize =
            GamepadControlResizeState{control.id,         control.center, control.size, layout.widthScale,
                                      layout.heightScale, control.shape,  false};
    }
    GamepadControlResizeState& state = *m_activeResize;
    // The base is the size that the stored scales multiply. With a base 80 wide, a frame dragged
    // to 100 is written as a width scale of 1.25.
    const QSizeF base = baseControlSize(state.startSize, state.startWidthScale, state.startHeightScale);
    const QRectF start = frameAround(state.startCenter, state.startSize);
    const QRectF frame = resizedFrameClearOf(start, corner, drag.translation() / current.displayScale,
                                             controlResizeLimits(base, current.canvas), current.canvas,
                                             obstacleFrames({control.id}, current));
    if (!framesDiffer(start, frame))
        return;
    // Floors of 1 keep the divisions below from dividing by zero on an empty canvas.
    const double w = std::max(current.canvas.width(), 1.0);
    const double h = std::max(current.canvas.height(), 1.0);
    updateLayout(
        control.id,
        [&](GamepadButtonCustomization& layout) {
            layout.widthScale = frame.width() / base.width();
            layout.heightScale = frame.height() / base.height();
            // Centres are stored as fractions of the canvas, so x = 150 on a canvas 600 wide
            // becomes 0.25. They are written together with the scales because pulling one corner
            // shifts the centre too.
            layout.centerX = frame.center().x() / w;
            layout.centerY = frame.center().y() / h;
        },
        QStringLiteral("Resize Key"), state.didRegisterUndo);
}

// Without this reset, a second drag of the same control would resize from the first drag's start
// size.
void GamepadLayoutDesigner::resizeEnded() {
    m_activeResize.reset();
}

GamepadDesignerDragValue GamepadLayoutDesigner::outwardDrag(GamepadResizeHandleCorner corner,
                                                            double points) const {
    // Away from the opposite corner: (-1, -1) at the top-leading corner, (1, 1) at the bottom-trailing one.
    const QPointF outward = resizeHandlePosition(corner, QSizeF(2, 2)) - QPointF(1, 1);
    // Multiplied by the display scale because resizeChanged divides by it: 10 canvas points at
    // scale 2 travel as 20 view points and come out as 10 again. Negative points turn the drag
    // inward.
    return {QPointF(), outward * points * scene().displayScale};
}

// Runs a complete gesture in one step. Ending it at once lets the next call start from the new
// size, so two calls of 10 points are not both measured from the same start.
void GamepadLayoutDesigner::resizeBy(const GamepadResolvedControl& control, GamepadResizeHandleCorner corner,
                                     double points) {
    cornerHandleChanged(corner, outwardDrag(corner, points), control);
    resizeEnded();
}

void GamepadLayoutDesigner::roundBy(const GamepadResolvedControl& control, double points) {
    const std::optional<double> defaultRadius = defaultCornerRadius(control.shape, control.size);
    if (!defaultRadius || !std::isfinite(points))
        return;
    const double cap = cornerRadiusCap(control.size);
    // A stored radius above the cap counts as the cap. With 40 stored and a cap of 30, a change of
    // -5 gives 25 instead of vanishing in the clamp.
    const double current =
        std::min(currentCornerRadius(control.shape, control.size, layoutCustomization(control.id)), cap);
    const double radius = std::clamp(current + points, 0.0, cap);
    // Written as a negated "greater than" so that a NaN difference also returns without a write.
    if (!(std::abs(radius - current) > kCornerRadiusWriteThreshold))
        return;
    // A fresh flag for each call makes every call a gesture of its own for undo.
    bool didRegisterUndo = false;
    updateLayout(
        control.id,
        [&](GamepadButtonCustomization& layout) {
            applyUniformCornerRadius(layout, control.shape, radius, *defaultRadius);
        },
        QStringLiteral("Round Corners"), didRegisterUndo);
}

void GamepadLayoutDesigner::radiusHandleChanged(const GamepadDesignerDragValue& drag,
                                                const GamepadResolvedControl& control) {
    m_port.setSelection(GamepadDesignerSelection::only(control.id));
    radiusDragChanged(drag, control);
}

// Nothing here tests the location lock; rounding changes neither the centre nor the size.
void GamepadLayoutDesigner::radiusDragChanged(const GamepadDesignerDragValue& drag,
                                              const GamepadResolvedControl& control) {
    const std::optional<double> defaultRadius = defaultCornerRadius(control.shape, control.size);
    if (!defaultRadius)
        return;
    const double cap = cornerRadiusCap(control.size);
    const double current = currentCornerRadius(control.shape, control.size, layoutCustomization(control.id));
    if (!m_activeRadiusDrag || m_activeRadiusDrag->identity != control.id)
        m_activeRadiusDrag = GamepadControlRadiusDragState{control.id, std::min(current, cap), false};
    GamepadControlRadiusDragState& state = *m_activeRadiusDrag;
    const double radius = draggedCornerRadius(state.startRadius, drag.translation(), displayScale(), cap);
    // Compared with the radius the document holds now, not with the start radius, so dragging back
    // to the start is written as well.
    if (!(std::abs(radius - current) > kCornerRadiusWriteThreshold))
        return;
    updateLayout(
        control.id,
        [&](GamepadButtonCustomization& layout) {
            applyUniformCornerRadius(layout, control.shape, radius, *defaultRadius);
        },
        QStringLiteral("Round Corners"), state.didRegisterUndo);
}

void GamepadLayoutDesigner::radiusDragEnded() {
    m_activeRadiusDrag.reset();
}

void GamepadLayoutDesigner::rotationHandleChanged(const GamepadDesignerDragValue& drag,
                                                  const GamepadResolvedControl& control) {
    m_port.setSelection(GamepadDesignerSelection::only(control.id));
    rotationChanged(drag, control);
}

void GamepadLayoutDesigner::rotationChanged(const GamepadDesignerDragValue& drag,
                                            const GamepadResolvedControl& control) {
    // The pointer is brought into canvas points first, because control.center is in canvas points.
    const double angle = pointerAngleDegrees(drag.location / displayScale(), control.center);
    if (!m_activeRotation || m_activeRotation->identity != control.id) {
        // The pointer's angle at the grab is kept beside the rotation, so the turn can be measured
        // from where the handle was taken hold of.
        m_activeRotation = GamepadControlRotationState{
            control.id, layoutCustomization(control.id).rotationDegrees, angle, false};
    }
    GamepadControlRotationState& state = *m_activeRotation;
    const double rotation = draggedRotationDegrees(state.startRotationDegrees, state.startPointerAngleDegrees,
                                                   angle, m_isShiftKeyPressed);
    // The difference is folded so that whole turns do not count: 350 against -10 degrees differs
    // by 360, which is no change. The finite test comes first, which keeps NaN and infinity out of
    // the folding and the document.
    const double difference = rotation - layoutCustomization(control.id).rotationDegrees;
    if (!std::isfinite(difference) ||
        !(std::abs(GamepadButtonCustomization::foldedRotation(difference)) > kRotationWriteThreshold))
        return;
    updateLayout(
        control.id, [&](GamepadButtonCustomization& layout) { layout.rotationDegrees = rotation; },
        QStringLiteral("Rotate Key"), state.didRegisterUndo);
}

void GamepadLayoutDesigner::rotationEnded() {
    m_activeRotation.reset();
}

// Sets an absolute angle and leaves m_activeRotation alone, so it needs no matching rotationEnded
// call.
void GamepadLayoutDesigner::rotateTo(const GamepadControlIdentity& control, double degrees) {
    const double difference = degrees - layoutCustomization(control).rotationDegrees;
    if (!std::isfinite(difference) ||
        !(std::abs(GamepadButtonCustomization::foldedRotation(difference)) > kRotationWriteThreshold))
        return;
    bool didRegisterUndo = false;
    updateLayout(
        control, [&](GamepadButtonCustomization& layout) { layout.rotationDegrees = degrees; },
        QStringLiteral("Rotate Key"), didRegisterUndo);
}

}  // namespace tavelo
