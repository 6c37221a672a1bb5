#include "model/render/DevicePixelImages.h"

#include <QPainter>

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

}  // namespace tavelo::DevicePixelImages
