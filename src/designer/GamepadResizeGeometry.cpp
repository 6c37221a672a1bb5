/*
 * Computes the frame a corner drag produces by splitting it into two independent one-axis spans.
 * The corner decides which end of each span moves, the limits and canvas bound the result, and the
 * opposite end is the fixed reference. When the full drag hits an obstacle, the same computation
 * is repeated with fractions of the drag until a free one is found.
 */
#include "designer/GamepadResizeGeometry.h"

#include <algorithm>

#include "model/GamepadControlPlacement.h"

namespace tavelo {

namespace {

bool movesLeadingEdge(GamepadResizeHandleCorner corner) {
    return corner == GamepadResizeHandleCorner::topLeading ||
           corner == GamepadResizeHandleCorner::bottomLeading;
}

bool movesTopEdge(GamepadResizeHandleCorner corner) {
    return corner == GamepadResizeHandleCorner::topLeading ||
           corner == GamepadResizeHandleCorner::topTrailing;
}

struct Span {
    double min;
    double max;
};

// One axis: the low edge (left or top) or the high edge moves by `d`; the other stays.
Span movedSpan(Span start, bool movesLow, double d, double minimum, double maximum, double canvasExtent) {
    // The extent is measured back from the fixed high edge. For 100 to 200 with d = -150 and a
    // maximum of 150, the edge stops at 0, the extent of 200 is cut to 150, and the span becomes
    // 50 to 200.
    if (movesLow) {
        const double edge = std::min(std::max(start.min + d, 0.0), start.max - minimum);
        const double extent = std::min(std::max(start.max - edge, minimum), maximum);
        return {start.max - extent, start.max};
    }
    const double edge = std::min(std::max(start.max + d, start.min + minimum), canvasExtent);
    // The maximum is applied after the minimum, so it wins when the two conflict.
    const double extent = std::min(std::max(edge - start.min, minimum), maximum);
    return {start.min, start.min + extent};
}

}  // namespace

QSizeF baseControlSize(QSizeF size, double widthScale, double heightScale) {
    // The floor on the scale prevents division by zero.
    return QSizeF(std::max(size.width() / std::max(widthScale, kMinimumLayoutScale), 1.0),
                  std::max(size.height() / std::max(heightScale, kMinimumLayoutScale), 1.0));
}

GamepadResizeLimits controlResizeLimits(QSizeF baseSize, QSizeF canvas) {
    // A base width of 100 on a canvas 600 wide gives a minimum of 1, since 0.1 is raised, and a
    // maximum of 600, since 800 is cut.
    return {QSizeF(std::max(baseSize.width() * kMinimumLayoutScale, 1.0),
                   std::max(baseSize.height() * kMinimumLayoutScale, 1.0)),
            QSizeF(std::min(baseSize.width() * kMaximumLayoutScale, canvas.width()),
                   std::min(baseSize.height() * kMaximumLayoutScale, canvas.height()))};
}

QRectF resizedFrame(const QRectF& start, GamepadResizeHandleCorner corner, QPointF delta,
                    const GamepadResizeLimits& limits, QSizeF canvas) {
    // Normalising puts left before right and top before bottom, which the span arithmetic relies
    // on.
    const QRectF f = start.normalized();
    const Span x = movedSpan({f.left(), f.right()}, movesLeadingEdge(corner), delta.x(),
                             limits.minimum.width(), limits.maximum.width(), canvas.width());
    const Span y = movedSpan({f.top(), f.bottom()}, movesTopEdge(corner), delta.y(), limits.minimum.height(),
                             limits.maximum.height(), canvas.height());
    return QRectF(x.min, y.min, x.max - x.min, y.max - y.min);
}

QRectF resizedFrameClearOf(const QRectF& start, GamepadResizeHandleCorner corner, QPointF delta,
                           const GamepadResizeLimits& limits, QSizeF canvas,
                           const std::vector<QRectF>& obstacles) {
    const QRectF full = resizedFrame(start, corner, delta, limits, canvas);
    if (!frameOverlapsAny(obstacles, full, 0))
        return full;
    // Each try resizes from the original start with a scaled delta, so limits and canvas bounds
    // apply to it afresh and tries do not build on one another.
    const std::optional<double> fraction = largestFittingFraction([&](double f) {
        return !frameOverlapsAny(obstacles, resizedFrame(start, corner, delta * f, limits, canvas), 0);
    });
    return fraction ? resizedFrame(start, corner, delta * *fraction, limits, canvas) : start;
}

}  // namespace tavelo
