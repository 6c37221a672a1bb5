/*
 * Draws a picture from one colour and encodes it as PNG. colors derives three opaque shades, image
 * paints them as a gradient under a fixed pattern of squares, and png saves that image into
 * memory. Nothing is random or kept between calls, so the same base colour gives the same drawing.
 */
#include "editor/GamepadGeneratedTexture.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavelo {

namespace {

QColor opaque(const GamepadRGBAColor& color) {
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), 1.0f);
}

// The drawing is laid out with the origin at the lower-left corner and y upward; Qt's y runs downward.
QPointF fromBottomLeft(double x, double y) {
    // A y of 0 becomes 256, the bottom edge in Qt's coordinates, and a y of 256 becomes 0.
    return {x, GamepadGeneratedTexture::side - y};
}

}  // namespace

GamepadGeneratedTexture::Colors GamepadGeneratedTexture::colors(const GamepadRGBAColor& base) {
    const GamepadRGBAColor c = base.normalized();
    // A component of 0.5 gives 0.84 here and 0.23 in darker; 0.8 would reach 1.14 and is held at
    // 1.
    auto lighter = [](double v) { return std::min(1.0, v + 0.34); };
    auto darker = [](double v) { return std::max(0.0, v * 0.46); };
    return {{lighter(c.red), lighter(c.green), lighter(c.blue), 1},
            {c.red, c.green, c.blue, 1},
            {darker(c.red), darker(c.green), darker(c.blue), 1}};
}

QImage GamepadGeneratedTexture::image(const GamepadRGBAColor& base) {
    const Colors palette = colors(base);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // 35 degrees counter-clockwise from the x axis: the corner furthest back is the lower-left one, the
    // one furthest forward the upper-right one, so the gradient runs between their projections.
    const double angle = 35.0 * std::numbers::pi / 180.0;
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    // The upper-right corner projected on the gradient's direction: 256 × 0.819 + 256 × 0.574,
    // about 357. The end point is then near (292, 205), outside the square, yet the corner still
    // gets exactly the dark colour.
    const double reach = side * dx + side * dy;
    QLinearGradient gradient(fromBottomLeft(0, 0), fromBottomLeft(dx * reach, dy * reach));
    gradient.setColorAt(0, opaque(palette.light));
    gradient.setColorAt(0.5, opaque(palette.base));
    gradient.setColorAt(1, opaque(palette.dark));
    painter.fillRect(QRectF(0, 0, side, side), gradient);

    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        // The remainder scatters the squares without random numbers: i = 6 gives 222 % 220 = 2, so
        // x is -10. Squares reaching past the edge are clipped by the image.
        const double x = -12 + (37 * i) % 220;
        const double y = -8 + (53 * i) % 220;
        const double length = 34 + 8 * i;
        const double radius = 0.28 * length;
        QPainterPath square;
        // y is the square's lower edge, but QRectF takes the upper-left corner, hence y + length
        // before the flip.
        square.addRoundedRect(QRectF(fromBottomLeft(x, y + length), QSizeF(length, length)), radius, radius);
        painter.fillPath(square,
                         i % 2 == 0 ? QColor::fromRgbF(1, 1, 1, 0.16f) : QColor::fromRgbF(0, 0, 0, 0.12f));
    }
    // The painter has to let go of the image before it is returned.
    painter.end();
    return image;
}

QByteArray GamepadGeneratedTexture::png(const GamepadRGBAColor& base) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image(base).save(&buffer, "PNG"))
        return {};
    return bytes;
}

}  // namespace tavelo
