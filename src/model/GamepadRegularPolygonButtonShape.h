#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace tavelo {

// A regular polygon whose corners lie on the ellipse inscribed in the rectangle, corner 0 at the top
// middle, the others following clockwise (y down).
struct GamepadRegularPolygonButtonShape {
    int sides = 3;  // fewer than 3 draws a triangle

    std::vector<QPointF> corners(const QRectF& rect) const;
    // The closed outline through the corners in order.
    QPainterPath path(const QRectF& rect) const;
};

}  // namespace tavelo
