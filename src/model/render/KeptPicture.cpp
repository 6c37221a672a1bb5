#include "model/render/KeptPicture.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <array>
#include <cmath>

#include "model/render/DevicePixelImages.h"
#include "model/render/KeptImages.h"
#include "model/render/VisiblePaintArea.h"

namespace tavelo::KeptPicture {

namespace {

constexpr int maximumSide = 4096;
constexpr double phaseSteps = 256;

}  // namespace

void paint(QPainter& painter, const QRectF& bounds, const QByteArray& look,
           const std::function<void(QPainter&)>& content) {
    // What cannot be seen is not drawn either way.
    if (!bounds.intersects(visiblePaintArea(painter)))
        return;
    const QTransform device = painter.deviceTransform();
    const QRectF extent = device.mapRect(bounds);
    if (look.isEmpty() || !DevicePixelImages::copiesAsDrawn(painter) ||
        device.type() == QTransform::TxProject ||
        !(std::max(extent.width(), extent.height()) < maximumSide) || extent.isEmpty()) {
        content(painter);
        return;
    }
    // The picture is kept relative to the device pixel of the painter's origin: the same drawing a whole
    // number of pixels away is the same picture.
    const QPoint originPixel(int(std::floor(device.dx())), int(std::floor(device.dy())));
    // Where the origin falls within its pixel, to a 256th of a pixel: the same place reached by other
    // sums differs in the last bits, and a 512th of a pixel changes no edge's shade.
    const QPointF phase = (QPointF(device.dx(), device.dy()) - QPointF(originPixel)) * phaseSteps;
    const QPointF steps(std::round(phase.x()), std::round(phase.y()));
    // A pixel more on every side for antialiased edges that round outward.
    const QRect pixels = extent.toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRect placed = pixels.translated(-originPixel);
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double opacity = painter.opacity();
    const std::array<double, 13> numbers{device.m11(),
                                         device.m12(),
                                         device.m21(),
                                         device.m22(),
                                         steps.x(),
                                         steps.y(),
                                         ratio,
                                         double(painter.renderHints().toInt()),
                                         opacity,
                                         double(placed.x()),
                                         double(placed.y()),
                                         double(placed.width()),
                                         double(placed.height())};
    QByteArray key("picture");
    appendLook(key, numbers);
    key.append(look);
    KeptImages& kept = KeptImages::ofProcess();
    std::optional<QImage> picture = kept.ofLook(key);
    if (!picture) {
        // Drawn at the painter's opacity and copied at full: each shape fades alone, as drawn directly.
        picture = DevicePixelImages::paint(
            device, ratio, painter.renderHints(), pixels,
            [&](QPainter& p) {
                p.setOpacity(opacity);
                content(p);
            },
            kept.spare(pixels.size()));
        kept.keep(key, *picture);
    }
    painter.save();
    painter.setOpacity(1);
    DevicePixelImages::draw(painter, *picture, originPixel + placed.topLeft());
    painter.restore();
}

}  // namespace tavelo::KeptPicture
