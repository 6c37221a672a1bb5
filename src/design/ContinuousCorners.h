#pragma once

#include <QPainterPath>
#include <QRectF>

// The one outline of a rounded rectangle, shared by the app's chrome and the keypad's control faces.
// Lengths are in points.
namespace tavelo::ContinuousCorners {

// A rectangle whose corners are rounded in the continuous style: each corner eases into its edges over a
// longer stretch than a circular arc, so the curvature has no visible kink. Corners are given clockwise
// from the top left; a radius that is negative or not finite counts as 0, and none can exceed half the
// shorter side. A corner without room along its edges for the continuous curve (capsules, tight corners)
// is drawn as a circular quarter, the closest honest shape. An empty rectangle gives an empty path.
QPainterPath roundedRect(const QRectF& rect, qreal topLeft, qreal topRight, qreal bottomRight,
                         qreal bottomLeft);

inline QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    return roundedRect(rect, radius, radius, radius, radius);
}

}  // namespace tavelo::ContinuousCorners
