#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <functional>

namespace tavelo::testing {

// A transparent premultiplied image of the given size, painted by `paint` with antialiasing on.
inline QImage paintedImage(int width, int height, const std::function<void(QPainter&)>& paint) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint(painter);
    painter.end();
    return image;
}

// The unpremultiplied colour of one pixel.
inline QColor pixelAt(const QImage& image, int x, int y) {
    return QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
}

inline bool channelsNear(const QColor& actual, int red, int green, int blue, int alpha, int tolerance = 3) {
    return std::abs(actual.red() - red) <= tolerance && std::abs(actual.green() - green) <= tolerance &&
           std::abs(actual.blue() - blue) <= tolerance && std::abs(actual.alpha() - alpha) <= tolerance;
}

inline QByteArray describePixel(const QColor& c) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha())
        .toUtf8();
}

}  // namespace tavelo::testing

#include <QBuffer>

namespace tavelo::testing {

// The image encoded in `format` ("PNG", "JPG", ...).
inline QByteArray encodedImage(const QImage& image, const char* format = "PNG") {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QImage solidImage(int width, int height, const QColor& color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

}  // namespace tavelo::testing
