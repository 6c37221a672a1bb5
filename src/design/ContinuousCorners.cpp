#include "design/ContinuousCorners.h"

#include <algorithm>
#include <cmath>

namespace tavelo::ContinuousCorners {

namespace {

// How far a continuous corner reaches along each edge, as a multiple of its radius, and where its
// control points sit (their distance from the corner point). The pair keeps the corner's middle where a
// circular arc would put it.
constexpr qreal continuousReach = 1.28;
constexpr qreal continuousControl = 0.354;
// A quarter circle as one cubic: its control points lie 1 - 0.5523 of the radius from the corner point.
constexpr qreal circularControl = 1 - 0.5523;

struct Corner {
    qreal reach = 0;    // where the curve meets each edge, measured from the corner point
    qreal control = 0;  // where its control points sit, measured the same way
};

Corner corner(qreal radius, qreal half) {
    radius = std::isfinite(radius) ? std::clamp(radius, qreal(0), half) : 0;
    if (radius * continuousReach <= half)
        return {radius * continuousReach, radius * continuousControl};
    return {radius, radius * circularControl};
}

}  // namespace

QPainterPath roundedRect(const QRectF& rect, qreal topLeft, qreal topRight, qreal bottomRight,
                         qreal bottomLeft) {
    QPainterPath path;
    if (rect.isEmpty())
        return path;
    const qreal half = std::min(rect.width(), rect.height()) / 2;
    const Corner tl = corner(topLeft, half);
    const Corner tr = corner(topRight, half);
    const Corner br = corner(bottomRight, half);
    const Corner bl = corner(bottomLeft, half);
    if (tl.reach <= 0 && tr.reach <= 0 && br.reach <= 0 && bl.reach <= 0) {
        path.addRect(rect);
        return path;
    }
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Clockwise from the end of the top-left corner.
    path.moveTo(l + tl.reach, t);
    path.lineTo(r - tr.reach, t);
    if (tr.reach > 0)
        path.cubicTo(r - tr.control, t, r, t + tr.control, r, t + tr.reach);
    path.lineTo(r, b - br.reach);
    if (br.reach > 0)
        path.cubicTo(r, b - br.control, r - br.control, b, r - br.reach, b);
    path.lineTo(l + bl.reach, b);
    if (bl.reach > 0)
        path.cubicTo(l + bl.control, b, l, b - bl.control, l, b - bl.reach);
    path.lineTo(l, t + tl.reach);
    if (tl.reach > 0)
        path.cubicTo(l, t + tl.control, l + tl.control, t, l + tl.reach, t);
    path.closeSubpath();
    return path;
}

}  // namespace tavelo::ContinuousCorners
