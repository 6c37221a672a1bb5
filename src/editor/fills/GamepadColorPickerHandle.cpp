/*
 * Paints the round handle of the colour widgets in layers: a two-step soft shadow first, then
 * either a filled disc or an open two-tone ring. The painter's state is saved and restored around
 * it, so the caller's pen and brush survive.
 */
#include "editor/fills/GamepadColorPickerHandle.h"

#include <QPainter>

#include "design/Geist.h"

namespace tavelo {

void paintColorPickerHandle(QPainter& painter, QPointF center, qreal diameter, std::optional<QColor> fill,
                            ColorScheme scheme) {
    painter.save();
    const qreal radius = diameter / 2;
    // The shadow: black at 18%, 2 points soft, 1 point down.
    for (int ring = 2; ring >= 1; --ring) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.09f));
        // The two ellipses overlap: 9% over 9% gives 1 - 0.91 * 0.91, about 17%, in the middle,
        // and a single 9% remains at the rim as the soft edge.
        painter.drawEllipse(center + QPointF(0, 1), radius + ring * 0.5, radius + ring * 0.5);
    }
    if (fill) {
        painter.setBrush(*fill);
        painter.setPen(QPen(Geist::color(Geist::ColorToken::grayAlpha500, scheme), 1));
        painter.drawEllipse(center, radius - 0.5, radius - 0.5);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 2));
        // A stroke is centred on its path, so the insets keep both rings inside the diameter: at
        // 24 points the white covers radii 10 to 12 and the black then darkens 11 to 12.
        painter.drawEllipse(center, radius - 1, radius - 1);
        painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.18f), 1));
        painter.drawEllipse(center, radius - 0.5, radius - 0.5);
    }
    painter.restore();
}

}  // namespace tavelo
