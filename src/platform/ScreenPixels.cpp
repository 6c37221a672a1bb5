#include "platform/ScreenPixels.h"

#include <algorithm>

namespace tavelo {

namespace {

// One axis of `topLeftInsideToThePixel`: the window from `at`, `length` points long, on the area from
// `start`, `areaLength` points long.
int insideToThePixel(int at, int length, int start, int areaLength, qreal scale, int origin) {
    const auto pixel = [scale, origin](int points) { return qRound((points - origin) * scale) + origin; };
    const int end = pixel(start + areaLength);
    const int pixels = qRound(length * scale);
    int place = std::clamp(at, start, std::max(start, start + areaLength - length));
    // A point back at most: each moves the window by `scale` pixels, more than the rounding's one, at scales
    // of 1 and above; the loop ends at the area's start whatever the scale.
    while (place > start && pixel(place) + pixels > end)
        --place;
    return place;
}

}  // namespace

QPoint pixelsOf(QPoint points, qreal scale, QPoint screenOrigin) {
    return (points - screenOrigin) * scale + screenOrigin;
}

QPoint pointsOf(QPoint pixels, qreal scale, QPoint screenOrigin) {
    return screenOrigin + (QPointF(pixels - screenOrigin) / scale).toPoint();
}

QPoint topLeftInsideToThePixel(QPoint topLeft, QSize size, const QRect& area, qreal scale,
                               QPoint screenOrigin) {
    return {insideToThePixel(topLeft.x(), size.width(), area.left(), area.width(), scale, screenOrigin.x()),
            insideToThePixel(topLeft.y(), size.height(), area.top(), area.height(), scale, screenOrigin.y())};
}

}  // namespace tavelo
