#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "designer/GamepadResizeHandleCorner.h"

// Resizing by a corner handle, for one control and for a whole selection: the dragged corner's two edges
// move, the opposite corner stays, each axis on its own (no shape keeps its aspect ratio). Canvas points.
namespace tavelo {

// The factors a layout's width and height scales are kept within.
constexpr double kMinimumLayoutScale = 0.001;
constexpr double kMaximumLayoutScale = 8;

// How far a frame may shrink and grow.
struct GamepadResizeLimits {
    QSizeF minimum;
    QSizeF maximum;
};

// The size of a control at scale 1: its size divided by its scales (each at least 0.001), each side at
// least 1 point.
QSizeF baseControlSize(QSizeF size, double widthScale, double heightScale);

// The limits of one control: its base size × 0.001 (at least 1 point) up to its base size × 8 (at most
// the canvas). Where the canvas is smaller than the minimum, the maximum wins.
GamepadResizeLimits controlResizeLimits(QSizeF baseSize, QSizeF canvas);

// The frame `start` with the corner's two edges moved by `delta`: a moving edge stays on the canvas and
// leaves at least the minimum extent, and the extent is then held within the limits with the opposite
// edge fixed.
QRectF resizedFrame(const QRectF& start, GamepadResizeHandleCorner corner, QPointF delta,
                    const GamepadResizeLimits& limits, QSizeF canvas);

// The frame of resizing `start` by `delta`, or, when that overlaps one of `obstacles`, by the largest
// fraction of `delta` 12 halvings find free; `start` itself when none is.
QRectF resizedFrameClearOf(const QRectF& start, GamepadResizeHandleCorner corner, QPointF delta,
                           const GamepadResizeLimits& limits, QSizeF canvas,
                           const std::vector<QRectF>& obstacles);

}  // namespace tavelo
