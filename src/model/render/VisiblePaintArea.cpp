#include "model/render/VisiblePaintArea.h"

#include <QPaintDevice>
#include <QPainter>

namespace tavelo {

QRectF visiblePaintArea(const QPainter& painter) {
    QRectF area = unboundedPaintArea();
    if (const QPaintDevice* device = painter.device()) {
        bool invertible = false;
        const QTransform toLogical = painter.combinedTransform().inverted(&invertible);
        // Images report pixels, widgets points: taking the metric as points over-covers a high-density
        // image, which only culls less.
        const QRectF deviceRect(0, 0, device->width(), device->height());
        if (invertible)
            area = toLogical.mapRect(deviceRect);
    }
    if (painter.hasClipping())
        area = area.intersected(painter.clipBoundingRect());
    return area;
}

}  // namespace tavelo
