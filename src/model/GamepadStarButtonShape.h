#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace tavelo {

// A star inscribed in the rectangle: outer points on the inscribed ellipse, inner corners on the same
// ellipse scaled by `innerRadiusRatio`; vertex 0 is the top middle, the others follow clockwise (y down).
struct GamepadStarButtonShape {
    int points = 5;                  // fewer than 3 draws 3 points
    double innerRadiusRatio = 0.45;  // inner radius as a fraction of the outer one

    // 2 × points vertices, outer and inner alternating.
    std::vector<QPointF> vertices(const QRectF& rect) const;
    QPainterPath path(const QRectF& rect) const;
};

}  // namespace tavelo
