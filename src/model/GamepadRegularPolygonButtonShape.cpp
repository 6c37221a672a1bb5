/*
 * Places polygon corners on the ellipse inscribed in a rectangle and joins them into one closed
 * outline, path() drawing exactly the points that corners() returns.
 */
#include "model/GamepadRegularPolygonButtonShape.h"

#include <cmath>
#include <numbers>

namespace tavelo {

namespace {

QPainterPath closedPath(const std::vector<QPointF>& points) {
    QPainterPath path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    path.closeSubpath();
    return path;
}

}  // namespace

std::vector<QPointF> GamepadRegularPolygonButtonShape::corners(const QRectF& rect) const {
    // Never fewer than 3 corners, which also lets closedPath() read points.front() without an
    // empty check.
    const int n = std::max(sides, 3);
    const QPointF c = rect.center();
    const double rx = rect.width() / 2;
    const double ry = rect.height() / 2;
    std::vector<QPointF> result;
    result.reserve(std::size_t(n));
    for (int k = 0; k < n; ++k) {
        // Starts at -90 degrees, the top because y grows downward; with 4 sides, k = 1 gives 0
        // degrees, the right middle.
        const double a = 2 * std::numbers::pi * k / n - std::numbers::pi / 2;
        result.emplace_back(c.x() + rx * std::cos(a), c.y() + ry * std::sin(a));
    }
    return result;
}

QPainterPath GamepadRegularPolygonButtonShape::path(const QRectF& rect) const {
    return closedPath(corners(rect));
}

}  // namespace tavelo
