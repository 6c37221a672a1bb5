#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cstdlib>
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

// As paintedImage, with nothing drawn through a kept picture: `paint` records onto a picture (an engine that
// keeps no pictures), which is then played onto the image. Forget the kept shadows first for nothing kept
// at all.
inline QImage paintedWithNothingKept(int width, int height, const std::function<void(QPainter&)>& paint) {
    QPicture recording;
    recording.setBoundingRect(QRect(0, 0, width, height));
    {
        QPainter painter(&recording);
        painter.setRenderHint(QPainter::Antialiasing, true);
        paint(painter);
    }
    return paintedImage(width, height, [&](QPainter& painter) { painter.drawPicture(0, 0, recording); });
}

// The unpremultiplied colour of one pixel.
inline QColor pixelAt(const QImage& image, int x, int y) {
    return QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
}

// The largest difference of any channel between two images of one size.
inline int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// The sum of the alpha of every pixel: how much ink an image holds.
inline qint64 totalAlpha(const QImage& image) {
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y));
    }
    return sum;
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
