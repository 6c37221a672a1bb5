#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tavelo {

// Qt places windows in device-independent points and the X server in device pixels: a place of `points`
// on a screen at `scale` is the pixel round((points - screenOrigin) × scale) from the screen's origin,
// which both count alike, and a length of n points covers round(n × scale) pixels. At a scale such as 1.5
// the two roundings can add up to a pixel, so a window that fits an area in points can end a pixel past it.

QPoint pixelsOf(QPoint points, qreal scale, QPoint screenOrigin);
// The nearest point to `pixels`.
QPoint pointsOf(QPoint pixels, qreal scale, QPoint screenOrigin);

// The top-left, in whole points and nearest `topLeft`, at which a window of `size` points covers only
// pixels of `area`. Where `size` is larger than the area the window's top and left edges stay on it.
QPoint topLeftInsideToThePixel(QPoint topLeft, QSize size, const QRect& area, qreal scale,
                               QPoint screenOrigin);

}  // namespace tavelo
