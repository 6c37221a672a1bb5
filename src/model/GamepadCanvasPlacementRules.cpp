#include "model/GamepadCanvasPlacementRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavelo {

namespace {

// What a coordinate becomes when its bounds cross, that is when the thing placed does not fit.
enum class WhenOversized { centred, atLowBound, atHighBound };

// `value` raised to at least `low`, then lowered to at most `high`; a value that is not a number takes
// `low`. The three rules differ only when `low` lies above `high`.
double keptBetween(double value, double low, double high, WhenOversized oversized) {
    if (std::isnan(value))
        value = low;
    if (!(low <= high)) {
        switch (oversized) {
            case WhenOversized::centred:
                return (low + high) / 2;
            case WhenOversized::atLowBound:
                return low;
            case WhenOversized::atHighBound:
                return high;
        }
    }
    return std::min(std::max(value, low), high);
}

double centerOnAxis(double normalized, double extent, double canvasExtent) {
    // Half the canvas at most: the bounds then meet in the middle for a control that does not fit.
    const double half = std::min(std::max(extent / 2, 1.0), canvasExtent / 2);
    return keptBetween(normalized * canvasExtent, half, canvasExtent - half, WhenOversized::centred);
}

double originPinnedOnAxis(double origin, double extent, double canvasExtent) {
    return keptBetween(origin, 0, canvasExtent - extent, WhenOversized::atLowBound);
}

}  // namespace

QPointF centerInsideCanvasCentringOversized(QPointF normalized, QSizeF control, QSizeF canvas) {
    return QPointF(centerOnAxis(normalized.x(), control.width(), canvas.width()),
                   centerOnAxis(normalized.y(), control.height(), canvas.height()));
}

double originInsideCanvasCentringOversized(double origin, double extent, double canvasExtent) {
    return keptBetween(origin, 0, canvasExtent - extent, WhenOversized::centred);
}

QRectF frameInsideCanvasCentringOversized(const QRectF& frame, QSizeF canvas) {
    return QRectF(originInsideCanvasCentringOversized(frame.left(), frame.width(), canvas.width()),
                  originInsideCanvasCentringOversized(frame.top(), frame.height(), canvas.height()),
                  frame.width(), frame.height());
}

QRectF frameInsideCanvasPinningOversizedToOrigin(const QRectF& frame, QSizeF canvas) {
    return QRectF(originPinnedOnAxis(frame.left(), frame.width(), canvas.width()),
                  originPinnedOnAxis(frame.top(), frame.height(), canvas.height()), frame.width(),
                  frame.height());
}

QPointF groupOffsetInsideCanvasFarEdgeWins(const std::vector<QRectF>& frames, QPointF offset, QSizeF canvas) {
    if (frames.empty())
        return QPointF(0, 0);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    double lowX = -infinity, highX = infinity, lowY = -infinity, highY = infinity;
    for (const QRectF& frame : frames) {
        lowX = std::max(lowX, -frame.left());
        highX = std::min(highX, canvas.width() - frame.right());
        lowY = std::max(lowY, -frame.top());
        highY = std::min(highY, canvas.height() - frame.bottom());
    }
    return QPointF(keptBetween(offset.x(), lowX, highX, WhenOversized::atHighBound),
                   keptBetween(offset.y(), lowY, highY, WhenOversized::atHighBound));
}

}  // namespace tavelo
