#pragma once

#include <QPointF>
#include <QSizeF>
#include <array>

#include "model/GamepadCornerRadii.h"

namespace tavelo {

// A resize handle is named by the corner it sits on; the two edges that meet there move, the opposite
// corner stays.
using GamepadResizeHandleCorner = GamepadCorner;

// The four handles in their drawing order.
constexpr std::array<GamepadResizeHandleCorner, 4> kResizeHandleCorners{
    GamepadResizeHandleCorner::topLeading, GamepadResizeHandleCorner::topTrailing,
    GamepadResizeHandleCorner::bottomTrailing, GamepadResizeHandleCorner::bottomLeading};

// Where the handle of `corner` sits on a box of `size` whose origin is its top-leading corner.
inline QPointF resizeHandlePosition(GamepadResizeHandleCorner corner, QSizeF size) {
    switch (corner) {
        case GamepadResizeHandleCorner::topLeading:
            return QPointF(0, 0);
        case GamepadResizeHandleCorner::topTrailing:
            return QPointF(size.width(), 0);
        case GamepadResizeHandleCorner::bottomTrailing:
            return QPointF(size.width(), size.height());
        case GamepadResizeHandleCorner::bottomLeading:
            break;
    }
    return QPointF(0, size.height());
}

}  // namespace tavelo
