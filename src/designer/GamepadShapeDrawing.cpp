/*
 * Turns the start and current points of a shape drag into a frame on the canvas. Pointer positions
 * are first converted to clamped canvas points, the rectangle is built from them, and its size can
 * then be held to what a control's scales can express. Both rectangle steps end in the same
 * placement helper, which fits the size before the position.
 */
#include "designer/GamepadShapeDrawing.h"

#include <algorithm>
#include <cmath>

#include "designer/DesignerGeometry.h"
#include "designer/GamepadResizeGeometry.h"
#include "model/GamepadCanvasPlacementRules.h"

namespace tavelo {

namespace {

constexpr double kPreviewStrokeWidth = 2;  // view points

// The size is cut to the canvas before the frame is moved, so the centre is kept only where the
// frame fits around it.
QRectF placedInside(QPointF center, QSizeF size, QSizeF canvas) {
    const double w = std::min(size.width(), canvas.width());
    const double h = std::min(size.height(), canvas.height());
    return frameInsideCanvasPinningOversizedToOrigin(QRectF(center.x() - w / 2, center.y() - h / 2, w, h),
                                                     canvas);
}

}  // namespace

QPointF drawingCanvasPoint(QPointF viewPoint, double displayScale, QSizeF canvas) {
    const double k = effectiveDisplayScale(displayScale);
    return QPointF(std::min(std::max(viewPoint.x() / k, 0.0), canvas.width()),
                   std::min(std::max(viewPoint.y() / k, 0.0), canvas.height()));
}

QRectF drawnShapeRect(const GamepadShapeDrawState& state, QSizeF canvas) {
    const QPointF s = state.startPoint;
    const QPointF c = state.currentPoint;
    // The straight-line distance counts, not each axis: a drag of (3, 3) is about 4.24 long and
    // spans its own rectangle.
    if (std::hypot(c.x() - s.x(), c.y() - s.y()) < kDrawingThreshold)
        return placedInside(s, QSizeF(kDefaultDrawnShapeSide, kDefaultDrawnShapeSide), canvas);
    // A purely horizontal drag has no height, so it gets 1 point, centred on the drag's line.
    const QSizeF size(std::max(std::abs(c.x() - s.x()), 1.0), std::max(std::abs(c.y() - s.y()), 1.0));
    const QPointF center((s.x() + c.x()) / 2, (s.y() + c.y()) / 2);
    return placedInside(center, size, canvas);
}

QRectF limitDrawnShapeToScale(const QRectF& drawn, QSizeF baseSize, QSizeF canvas) {
    const GamepadResizeLimits limits = controlResizeLimits(baseSize, canvas);
    // The maximum is applied last and wins on a canvas smaller than the minimum.
    const QSizeF size(std::min(std::max(drawn.width(), limits.minimum.width()), limits.maximum.width()),
                      std::min(std::max(drawn.height(), limits.minimum.height()), limits.maximum.height()));
    return placedInside(drawn.center(), size, canvas);
}

double drawPreviewStrokeWidth(double displayScale) {
    // The negated test catches a NaN scale as well as tiny ones.
    if (!(displayScale > kMinimumDisplayScale))
        return kPreviewStrokeWidth / kMinimumDisplayScale;
    return std::max(kPreviewStrokeWidth / displayScale, 1.0);
}

}  // namespace tavelo
