#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>
#include <vector>

#include "designer/GamepadDesignerSelection.h"
#include "designer/GamepadResizeHandleCorner.h"
#include "model/GamepadResolvedControl.h"

// Which part of the designer canvas a press lands on while the select tool is active, topmost first: the
// group frame's corner handles; for a single selected control its radius and corner handles, then the
// rotation band around it; then the controls' bodies from the topmost down; then the empty canvas. A
// control's body and handles turn with the control.
namespace tavelo {

constexpr double kResizeHandleSide = 11;      // view points
constexpr double kRadiusHandleDiameter = 10;  // view points
constexpr double kRotationBandWidth = 22;     // view points around a single selected control

enum class GamepadDesignerHitKind {
    outside,
    background,
    control,
    resizeHandle,
    radiusHandle,
    rotationZone,
    groupHandle
};

struct GamepadDesignerHit {
    GamepadDesignerHitKind kind = GamepadDesignerHitKind::outside;
    std::optional<GamepadControlIdentity> control;  // the control pressed, or whose handle or band was
    GamepadResizeHandleCorner corner = GamepadResizeHandleCorner::topLeading;  // of a resize or group handle

    friend bool operator==(const GamepadDesignerHit&, const GamepadDesignerHit&) = default;
};

// `viewPoint` in view points of the canvas view; `controls` in drawing order.
GamepadDesignerHit designerHitTest(QPointF viewPoint, const std::vector<GamepadResolvedControl>& controls,
                                   const GamepadDesignerSelection& selection, QSizeF canvas,
                                   double displayScale);

}  // namespace tavelo
