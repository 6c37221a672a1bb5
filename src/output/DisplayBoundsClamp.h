#pragma once

#include <QPointF>
#include <QRectF>

namespace tavelo {

// Keeps a pointer target on the screen: per axis at least the bounds' minimum and at most its maximum minus 1
// (x at most right - 1, y at most bottom - 1, in the coordinates of `bounds`). A null or empty `bounds`
// leaves the target as it is. Bounds are the union of the active displays.
QPointF clampToDisplayBounds(QPointF target, const QRectF& bounds);

}  // namespace tavelo
