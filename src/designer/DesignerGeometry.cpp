/*
 * Does the plain arithmetic on frames and scales that the designer canvas is drawn and edited
 * with. The comparisons and unions first bring their rectangles to non-negative sides, so a frame
 * dragged inside out gives the same answer as its upright twin. Nothing is stored between calls.
 */
#include "designer/DesignerGeometry.h"

#include <algorithm>
#include <cmath>

namespace tavelo {

namespace {
// Frame changes at or below this are too small to write (points).
constexpr double kFrameChangeThreshold = 0.1;
}  // namespace

double effectiveDisplayScale(double displayScale) {
    // A comparison with NaN is false, so NaN lands on the minimum here; std::max(displayScale,
    // kMinimumDisplayScale) would hand the NaN back.
    return displayScale > kMinimumDisplayScale ? displayScale : kMinimumDisplayScale;
}

QSizeF designerCanvasSize(const std::optional<QSizeF>& layoutSize) {
    if (layoutSize && layoutSize->width() > 1 && layoutSize->height() > 1)
        return *layoutSize;
    return QSizeF();
}

QRectF frameAround(QPointF center, QSizeF size) {
    return QRectF(center.x() - size.width() / 2, center.y() - size.height() / 2, size.width(), size.height());
}

QRectF standardizedRect(const QRectF& rect) {
    return rect.normalized();
}

QRectF rectUnion(const QRectF& a, const QRectF& b) {
    const QRectF p = standardizedRect(a);
    const QRectF q = standardizedRect(b);
    const double left = std::min(p.left(), q.left());
    const double top = std::min(p.top(), q.top());
    return QRectF(left, top, std::max(p.right(), q.right()) - left, std::max(p.bottom(), q.bottom()) - top);
}

std::optional<QRectF> unionOfFrames(const std::vector<QRectF>& frames) {
    if (frames.empty())
        return std::nullopt;
    // A lone frame never reaches rectUnion, so it is standardised here.
    QRectF bounds = standardizedRect(frames.front());
    for (std::size_t i = 1; i < frames.size(); ++i)
        bounds = rectUnion(bounds, frames[i]);
    return bounds;
}

bool framesMatch(const QRectF& a, const QRectF& b, double tolerance) {
    const QRectF p = standardizedRect(a);
    const QRectF q = standardizedRect(b);
    return std::abs(p.left() - q.left()) <= tolerance && std::abs(p.top() - q.top()) <= tolerance &&
           std::abs(p.width() - q.width()) <= tolerance && std::abs(p.height() - q.height()) <= tolerance;
}

bool framesDiffer(const QRectF& a, const QRectF& b) {
    return !framesMatch(a, b, kFrameChangeThreshold);
}

QTransform controlViewTransform(const GamepadResolvedControl& control, double displayScale) {
    QTransform transform;
    // QTransform applies the step added last to a point first: move the box's centre to the
    // origin, turn, move to the canvas place, scale. At scale 2, an unturned 40 by 20 control
    // centred on (100, 50) sends its corner (0, 0) to (-20, -10), (80, 40), then (160, 80).
    transform.scale(displayScale, displayScale);
    transform.translate(control.center.x(), control.center.y());
    if (std::isfinite(control.rotationDegrees))
        transform.rotate(control.rotationDegrees);
    transform.translate(-control.size.width() / 2, -control.size.height() / 2);
    return transform;
}

}  // namespace tavelo
