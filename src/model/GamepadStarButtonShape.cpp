/*
 * Computes the alternating outer and inner vertices of a star and joins them, in that order, into
 * one closed outline.
 */
#include "model/GamepadStarButtonShape.h"

#include <cmath>
#include <numbers>

namespace tavelo {

std::vector<QPointF> GamepadStarButtonShape::vertices(const QRectF& rect) const {
    // At least 3 points, so path() below always has a first vertex to start from.
    const int p = std::max(points, 3);
    const QPointF c = rect.center();
    const double rx = rect.width() / 2;
    const double ry = rect.height() / 2;
    std::vector<QPointF> result;
    result.reserve(std::size_t(2 * p));
    for (int k = 0; k < 2 * p; ++k) {
        // Half the angle between two outer points: 36 degrees for 5 points, so k = 1 is an inner
        // corner at -54 degrees.
        const double b = std::numbers::pi * k / p - std::numbers::pi / 2;
        const double scale = k % 2 == 0 ? 1.0 : innerRadiusRatio;
        result.emplace_back(c.x() + scale * rx * std::cos(b), c.y() + scale * ry * std::sin(b));
    }
    return result;
}

QPainterPath GamepadStarButtonShape::path(const QRectF& rect) const {
    const std::vector<QPointF> points = vertices(rect);
    QPainterPath outline;
    outline.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        outline.lineTo(points[i]);
    outline.closeSubpath();
    return outline;
}

}  // namespace tavelo
