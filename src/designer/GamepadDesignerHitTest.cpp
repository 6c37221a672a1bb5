/*
 * Turns a press into one hit by trying the candidates in a fixed order and returning the first
 * match, so the order of the tests decides what wins where areas overlap. The group handles and
 * the rotation band are compared in view points, with the geometry scaled up by k. Single-control
 * handles and bodies are compared in the control's upright box in canvas points, with the press
 * scaled down by k.
 */
#include "designer/GamepadDesignerHitTest.h"

#include <cmath>
#include <numbers>

#include "designer/DesignerGeometry.h"
#include "designer/GamepadCornerRounding.h"

namespace tavelo {

namespace {

bool withinSquare(QPointF p, QPointF center, double side) {
    return std::abs(p.x() - center.x()) <= side / 2 && std::abs(p.y() - center.y()) <= side / 2;
}

// `p` relative to `center`, turned back by the control's rotation, so it can be compared with the
// control's upright box.
QPointF unrotated(QPointF p, QPointF center, double rotationDegrees) {
    // The negated angle undoes the turn: for a control turned by 90 degrees, an offset of (0, 10)
    // comes back as (10, 0).
    const double a = -rotationDegrees * std::numbers::pi / 180;
    const QPointF d = p - center;
    return QPointF(d.x() * std::cos(a) - d.y() * std::sin(a), d.x() * std::sin(a) + d.y() * std::cos(a));
}

std::optional<GamepadDesignerHit> groupHandleHit(QPointF view, const QRectF& bounds, double k) {
    const QRectF box(bounds.left() * k, bounds.top() * k, bounds.width() * k, bounds.height() * k);
    // Walked backwards, so where the squares overlap on a small frame the later corner in the list
    // wins.
    for (auto it = kResizeHandleCorners.rbegin(); it != kResizeHandleCorners.rend(); ++it) {
        if (withinSquare(view, box.topLeft() + resizeHandlePosition(*it, box.size()), kResizeHandleSide))
            return GamepadDesignerHit{GamepadDesignerHitKind::groupHandle, std::nullopt, *it};
    }
    return std::nullopt;
}

bool rotationBandHit(QPointF view, const GamepadResolvedControl& control, double k) {
    // A side counts as at least one view point, so even a control of no size has a band around it.
    const double sw = std::max(control.size.width() * k, 1.0);
    const double sh = std::max(control.size.height() * k, 1.0);
    const QPointF local = unrotated(view, control.center * k, control.rotationDegrees);
    const bool inOverlay = std::abs(local.x()) <= sw / 2 + kRotationBandWidth &&
                           std::abs(local.y()) <= sh / 2 + kRotationBandWidth;
    // Strict, so the control's edge belongs to the band: at a width of 100 view points the band
    // covers local x from 50 to 72, both included.
    const bool inControl = std::abs(local.x()) < sw / 2 && std::abs(local.y()) < sh / 2;
    return inOverlay && !inControl;
}

// In the control's own upright box: canvas points, origin at its top-leading corner.
QPointF localPoint(QPointF view, const GamepadResolvedControl& control, double k) {
    return unrotated(view / k, control.center, control.rotationDegrees) +
           QPointF(control.size.width() / 2, control.size.height() / 2);
}

std::optional<GamepadDesignerHit> handleHit(QPointF view, const GamepadResolvedControl& control, double k) {
    // One view point measured in canvas points, which keeps the handles the same size on screen:
    // with k = 2 a resize handle's 11 view points are 5.5 canvas points.
    const double hairline = 1 / k;
    const QPointF local = localPoint(view, control, k);
    // A shape without a default corner radius has no radius handle; where there is one, it wins
    // over a corner handle it overlaps.
    if (defaultCornerRadius(control.shape, control.size)) {
        const QPointF at =
            cornerRadiusHandlePosition(control.shape, control.size, control.layoutCustomization, k);
        if (std::hypot(local.x() - at.x(), local.y() - at.y()) <= kRadiusHandleDiameter * hairline / 2)
            return GamepadDesignerHit{GamepadDesignerHitKind::radiusHandle, control.id, {}};
    }
    for (auto it = kResizeHandleCorners.rbegin(); it != kResizeHandleCorners.rend(); ++it) {
        if (withinSquare(local, resizeHandlePosition(*it, control.size), kResizeHandleSide * hairline))
            return GamepadDesignerHit{GamepadDesignerHitKind::resizeHandle, control.id, *it};
    }
    return std::nullopt;
}

bool bodyHit(QPointF view, const GamepadResolvedControl& control, double k) {
    const QPointF local = localPoint(view, control, k);
    return local.x() >= 0 && local.x() <= control.size.width() && local.y() >= 0 &&
           local.y() <= control.size.height();
}

}  // namespace

GamepadDesignerHit designerHitTest(QPointF viewPoint, const std::vector<GamepadResolvedControl>& controls,
                                   const GamepadDesignerSelection& selection, QSizeF canvas,
                                   double displayScale) {
    const double k = effectiveDisplayScale(displayScale);
    const std::vector<GamepadResolvedControl> selected = selectedResolvedControls(selection, controls);
    if (selected.size() > 1) {
        // The bounds are empty only for an empty list, so with two or more controls the
        // dereference holds.
        if (const auto hit = groupHandleHit(viewPoint, *selectionBounds(selected), k))
            return *hit;
    }
    if (selected.size() == 1) {
        // The handles are what the user sees at the corners, so they win over the invisible band around them.
        if (const auto hit = handleHit(viewPoint, selected.front(), k))
            return *hit;
        // A control with a locked location has no band, so a press there falls through to the
        // bodies and the canvas.
        if (!selected.front().isLocationLocked && rotationBandHit(viewPoint, selected.front(), k))
            return {GamepadDesignerHitKind::rotationZone, selected.front().id, {}};
    }
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (bodyHit(viewPoint, *it, k))
            return {GamepadDesignerHitKind::control, it->id, {}};
    }
    const QPointF p = viewPoint / k;
    if (p.x() >= 0 && p.x() <= canvas.width() && p.y() >= 0 && p.y() <= canvas.height())
        return {GamepadDesignerHitKind::background, std::nullopt, {}};
    return {};
}

}  // namespace tavelo
