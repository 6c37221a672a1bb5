#include "designer/views/GamepadDesignerCanvasOutline.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "design/Geist.h"
#include "designer/views/GamepadDesignerCanvasCard.h"
#include "model/render/DevicePixelImages.h"

namespace tavelo {

namespace {

constexpr double kOutlineWidth = 1;  // view points
// The largest card whose outline is kept, in device pixels (16 MB while it is drawn); a deeper zoom strokes
// it directly.
constexpr double kMaximumCardPixels = 4096.0 * 1024;

void stroke(QPainter& painter, const QRectF& view, ColorScheme scheme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Geist::color(Geist::ColorToken::grayAlpha400, scheme), kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    const double inset = kOutlineWidth / 2;
    painter.drawPath(GamepadDesignerCanvasCard::outline(view.adjusted(inset, inset, -inset, -inset)));
    painter.restore();
}

}  // namespace

std::vector<QRect> GamepadDesignerCanvasOutline::bands(const QRect& pixels, int across, int reach) {
    if (pixels.height() <= 2 * reach || pixels.width() <= 2 * across)
        return {pixels};
    const int sideHeight = pixels.height() - 2 * reach;
    return {QRect(pixels.left(), pixels.top(), pixels.width(), reach),
            QRect(pixels.left(), pixels.top() + reach, across, sideHeight),
            QRect(pixels.right() + 1 - across, pixels.top() + reach, across, sideHeight),
            QRect(pixels.left(), pixels.bottom() + 1 - reach, pixels.width(), reach)};
}

void GamepadDesignerCanvasOutline::paint(QPainter& painter, const QRectF& view, ColorScheme scheme) {
    const QTransform device = painter.deviceTransform();
    const std::optional<DevicePixelImages::Placement> placed = DevicePixelImages::placement(device);
    const QRectF card = device.mapRect(view);
    // An outline a device pixel wide or less is Qt's cosmetic line, which shades the pixels where its
    // segments meet once for each segment: blended into an image first, those would come out a shade off.
    if (!placed || !(kOutlineWidth * placed->scale > 1) || !DevicePixelImages::copiesAsDrawn(painter) ||
        painter.opacity() != 1 || !(card.width() * card.height() <= kMaximumCardPixels)) {
        stroke(painter, view, scheme);
        return;
    }
    const Look look{view, placed->scale, placed->subpixel, scheme};
    if (!m_look || !(*m_look == look)) {
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // The bands at the sides hold the line's width and two pixels for its antialiased edges wherever the
        // card falls between pixels; those at the top and bottom hold the corners' curves as well.
        const int across = int(std::ceil(kOutlineWidth * placed->scale)) + 2;
        const int reach =
            int(std::ceil((GamepadDesignerCanvasCard::cornerReach + kOutlineWidth) * placed->scale)) + 2;
        // Stroked whole, then cut into bands: each band shades its pixels as the stroke over the whole card
        // does, whatever Qt makes of a path that reaches far past the image it is drawn into.
        const QRect pixels = card.toAlignedRect();
        const QImage whole = DevicePixelImages::paint(device, ratio, painter.renderHints(), pixels,
                                                      [&](QPainter& p) { stroke(p, view, scheme); });
        m_bands.clear();
        for (const QRect& band : bands(pixels, across, reach))
            m_bands.push_back(
                {whole.copy(band.translated(-pixels.topLeft())), band.topLeft() - placed->originPixel});
        m_look = look;
    }
    for (const Band& band : m_bands)
        DevicePixelImages::draw(painter, band.image, placed->originPixel + band.offset);
}

}  // namespace tavelo
