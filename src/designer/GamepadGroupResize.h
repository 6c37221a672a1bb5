#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <set>
#include <vector>

#include "designer/GamepadResizeGeometry.h"
#include "model/GamepadButtonShapeStyle.h"
#include "model/GamepadResolvedControl.h"
#include "model/style/GamepadControlIdentity.h"

// Resizing a selection of two or more controls as one by a corner of its bounds: every member is scaled
// and moved in proportion, within its own size limits. Canvas points.
namespace tavelo {

// One member as it was when the group resize began.
struct GamepadGroupResizeControlState {
    GamepadControlIdentity identity = GamepadControlIdentity::builtin(GameButton::up);
    QRectF startFrame;
    QSizeF baseSize;  // its size at scale 1, each side at least 1
    QSizeF minSize;   // baseSize × 0.001, each side at least 1
    QSizeF maxSize;   // baseSize × 8, each side at most the canvas
    GamepadButtonShapeStyle shape = GamepadButtonShapeStyle::roundedRectangle;

    friend bool operator==(const GamepadGroupResizeControlState&,
                           const GamepadGroupResizeControlState&) = default;
};

struct GamepadGroupResizeState {
    std::set<GamepadControlIdentity> selectionIDs;
    GamepadResizeHandleCorner corner = GamepadResizeHandleCorner::bottomTrailing;
    QRectF startBounds;  // the union of the members' start frames, standardised
    std::vector<GamepadGroupResizeControlState> controls;
    bool didRegisterUndo = false;

    friend bool operator==(const GamepadGroupResizeState&, const GamepadGroupResizeState&) = default;
};

// The state for resizing `controls` by `corner`; none for fewer than two controls or when one of them is
// location-locked. Members' scales come from their layout customizations.
std::optional<GamepadGroupResizeState> makeGroupResizeState(
    GamepadResizeHandleCorner corner, const std::vector<GamepadResolvedControl>& controls, QSizeF canvas);

// How far the bounds may shrink and grow: as far as the most constrained member allows, within the canvas.
GamepadResizeLimits groupSizeLimits(const GamepadGroupResizeState& state, QSizeF canvas);

// A member's frame inside `newBounds`: its start size scaled with the bounds and held within its limits,
// its centre placed in proportion.
QRectF groupMemberFrame(const GamepadGroupResizeControlState& member, const QRectF& oldBounds,
                        const QRectF& newBounds);
std::vector<QRectF> groupMemberFrames(const GamepadGroupResizeState& state, const QRectF& newBounds);

// The new bounds for a drag of `delta` canvas points: the corner's edges moved within the group limits and
// the canvas, shortened by 12 halvings when a member would overlap one of `obstacles` (the start bounds
// when even the smallest fraction does).
QRectF groupResizeBounds(const GamepadGroupResizeState& state, QPointF delta, QSizeF canvas,
                         const std::vector<QRectF>& obstacles);

}  // namespace tavelo
