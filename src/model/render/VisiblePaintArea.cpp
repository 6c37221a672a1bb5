#include "model/render/VisiblePaintArea.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace tavelo {

QRectF visiblePaintArea(const QPainter& painter) {
    QRectF area = unboundedPaintArea();
    // The pixels land on the engine's device (for a widget, its window's backing store or the pixmap it is
    // grabbed into), which counts them as pixels; the device transform maps into those pixels, the
    // device-pixel ratio and the widget's place in its window included. The painter's own device may
    // count points instead (a widget does), so its size says nothing of the pixels.
    const QPaintEngine* engine = painter.paintEngine();
    if (const QPaintDevice* device = engine ? engine->paintDevice() : nullptr) {
        bool invertible = false;
        const QTransform toLogical = painter.deviceTransform().inverted(&invertible);
        const QRectF deviceRect(0, 0, device->width(), device->height());
        if (invertible)
            area = toLogical.mapRect(deviceRect);
    }
    if (painter.hasClipping())
        area = area.intersected(painter.clipBoundingRect());
    return area;
}

}  // namespace tavelo
