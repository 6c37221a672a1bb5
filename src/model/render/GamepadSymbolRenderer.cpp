/*
 * Draws a symbol centred in a box, using the shared cache's image at the device's pixel size. The
 * rendering mode is accepted but does not affect the result.
 */
#include "model/render/GamepadSymbolRenderer.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/render/GamepadSymbolCache.h"

namespace tavelo {

QImage GamepadSymbolRenderer::image(const QString& name, int pixelSize, const QColor& color,
                                    GamepadControlIconRenderingMode) {
    return GamepadSymbolCache::shared().image(name, pixelSize, color);
}

void GamepadSymbolRenderer::draw(QPainter& painter, const QString& name, const QRectF& box,
                                 const QColor& color, GamepadControlIconRenderingMode mode) {
    const double side = std::min(box.width(), box.height());
    // Written as a negation so that a side that is not a number returns as well.
    if (!(side > 0) || !std::isfinite(side))
        return;
    // A side of 20 at ratio 2 asks for a 40 pixel image, which is then drawn into a square of 20
    // units.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // Capped as a double first: a huge box must not overflow the conversion to int.
    const QImage symbol =
        image(name, int(std::min(std::ceil(side * ratio), double(GamepadSymbolCache::maximumPixelSize))),
              color, mode);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(square, symbol);
    painter.restore();
}

}  // namespace tavelo
