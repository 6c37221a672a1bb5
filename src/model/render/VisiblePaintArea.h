#pragma once

#include <QRectF>
#include <limits>

class QPainter;

namespace tavelo {

// The part of the painter's current coordinate space that can reach its device: the clip (when set)
// within the device's bounds. Patterns and images skip what lies outside, so a huge frame (a zoomed canvas)
// costs what the screen shows, not what the frame measures. Without a device nothing is culled.
QRectF visiblePaintArea(const QPainter& painter);

// A rectangle covering every coordinate a painter can reach; its corners and sides stay finite.
inline QRectF unboundedPaintArea() {
    constexpr double half = std::numeric_limits<double>::max() / 4;
    return QRectF(-half, -half, 2 * half, 2 * half);
}

}  // namespace tavelo
