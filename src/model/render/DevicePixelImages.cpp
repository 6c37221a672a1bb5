#include "model/render/DevicePixelImages.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace tavelo::DevicePixelImages {

QImage paint(const QTransform& deviceTransform, double ratio, QPainter::RenderHints hints,
             const QRect& pixels, const std::function<void(QPainter&)>& paint, QImage spare) {
    // A shared image would be copied on the first write, costing more than a new one.
    const bool reusable = spare.size() == pixels.size() &&
                          spare.format() == QImage::Format_ARGB32_Premultiplied && spare.isDetached();
    QImage image = reusable ? std::move(spare) : QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Drawing that sizes offscreen layers by the ratio sizes them as on the device.
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHints(hints);
    painter.setWorldTransform(deviceTransform * QTransform::fromTranslate(-pixels.left(), -pixels.top()) *
                              QTransform::fromScale(1 / ratio, 1 / ratio));
    paint(painter);
    return image;
}

void draw(QPainter& painter, const QImage& image, QPoint topLeft) {
    const double ratio = image.devicePixelRatio();
    painter.save();
    painter.resetTransform();
    const QTransform base = painter.deviceTransform();
    painter.setWorldTransform(QTransform::fromScale(ratio, ratio) *
                              QTransform::fromTranslate(topLeft.x(), topLeft.y()) * base.inverted());
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

namespace {

// Copies the pixels `part` of `image` (a premultiplied one) with the image's top-left corner at the device
// pixel `topLeft`: a view of the pixels at a ratio of 1, each one device pixel.
void drawPart(QPainter& painter, const QImage& image, const QRect& part, QPoint topLeft) {
    const QImage pixels(image.constScanLine(part.top()) + qsizetype(part.left()) * (image.depth() / 8),
                        part.width(), part.height(), image.bytesPerLine(), image.format());
    draw(painter, pixels, topLeft + part.topLeft());
}

}  // namespace

void draw(QPainter& painter, const QImage& image, QPoint topLeft, const QRect& opaque) {
    const QRect all = image.rect();
    const QRect inside = opaque & all;
    if (inside.isEmpty() || image.format() != QImage::Format_ARGB32_Premultiplied ||
        !copiesAsDrawn(painter) || painter.opacity() != 1) {
        draw(painter, image, topLeft);
        return;
    }
    // The rest, blended as draw() blends it: the bands above and below the opaque part and beside it.
    for (const QRect& band :
         {QRect(all.left(), all.top(), all.width(), inside.top() - all.top()),
          QRect(all.left(), inside.bottom() + 1, all.width(), all.bottom() - inside.bottom()),
          QRect(all.left(), inside.top(), inside.left() - all.left(), inside.height()),
          QRect(inside.right() + 1, inside.top(), all.right() - inside.right(), inside.height())}) {
        if (!band.isEmpty())
            drawPart(painter, image, band, topLeft);
    }
    painter.save();
    // An opaque pixel blended over another is itself.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    drawPart(painter, image, inside, topLeft);
    painter.restore();
}

bool isOpaque(const QImage& image, const QRect& area) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied || !image.rect().contains(area))
        return false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + area.left();
        QRgb all = 0xff000000;
        for (int x = 0; x < area.width(); ++x)
            all &= row[x];
        if (qAlpha(all) != 255)
            return false;
    }
    return true;
}

bool copiesAsDrawn(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

std::optional<Placement> placement(const QTransform& deviceTransform) {
    const double scale = deviceTransform.m11();
    if (deviceTransform.type() > QTransform::TxScale || scale != deviceTransform.m22() || !(scale > 0))
        return std::nullopt;
    const QPointF origin = deviceTransform.map(QPointF(0, 0));
    const QPoint originPixel(int(std::floor(origin.x())), int(std::floor(origin.y())));
    return Placement{scale, originPixel, origin - QPointF(originPixel)};
}

}  // namespace tavelo::DevicePixelImages
