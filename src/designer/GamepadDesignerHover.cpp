/*
 * Works out what the resting pointer is over and which two controls a measurement runs between.
 * Both functions only read their arguments, and the second checks the hovered id against the
 * selection and the list itself.
 */
#include "designer/GamepadDesignerHover.h"

#include "designer/DesignerGeometry.h"

namespace tavelo {

namespace {

// Half-open, like the pointer hit areas of views: the far edges belong to the next area.
bool containsPoint(const QRectF& rect, QPointF p) {
    return p.x() >= rect.left() && p.x() < rect.right() && p.y() >= rect.top() && p.y() < rect.bottom();
}

const GamepadResolvedControl* findControl(const std::vector<GamepadResolvedControl>& controls,
                                          const GamepadControlIdentity& id) {
    // The pointer leads into the caller's list and is null when no control has the id.
    for (const GamepadResolvedControl& control : controls) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

}  // namespace

GamepadDesignerHover designerHover(QPointF canvasPoint, const std::vector<GamepadResolvedControl>& controls,
                                   const std::set<GamepadControlIdentity>& selected, QSizeF canvas,
                                   double displayScale) {
    GamepadDesignerHover hover;
    if (!containsPoint(QRectF(QPointF(0, 0), canvas), canvasPoint))
        return hover;
    // The slop is in view points but the frames are in canvas points: at a scale of 2 it is 2
    // canvas points.
    const double slop = kHoverSlop / effectiveDisplayScale(displayScale);
    bool anyHit = false;
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (!containsPoint(it->frame().adjusted(-slop, -slop, slop, slop), canvasPoint))
            continue;
        anyHit = true;
        // A selected control does not end the walk, so an unselected one beneath it can still be
        // hovered.
        if (!selected.contains(it->id)) {
            hover.hoveredControlID = it->id;
            break;
        }
    }
    hover.isHoveringCanvasBackground = !anyHit;
    return hover;
}

std::optional<std::pair<GamepadResolvedControl, GamepadResolvedControl>> measurementPair(
    const std::optional<GamepadControlIdentity>& hovered,
    const std::optional<GamepadControlIdentity>& primary, const std::set<GamepadControlIdentity>& selected,
    const std::vector<GamepadResolvedControl>& controls) {
    if (!hovered || selected.contains(*hovered) || !primary)
        return std::nullopt;
    const GamepadResolvedControl* selectedControl = findControl(controls, *primary);
    const GamepadResolvedControl* hoveredControl = findControl(controls, *hovered);
    if (!selectedControl || !hoveredControl)
        return std::nullopt;
    // Both controls are copied, so the result does not depend on the list afterwards.
    return std::pair(*selectedControl, *hoveredControl);
}

}  // namespace tavelo
