#include "design/widgets/GeistPainting.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "design/BoxBlur.h"

namespace tavelo::GeistPainting {

void paintRoundedSurface(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
                         const QColor& border, qreal borderWidth) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (fill.alpha() > 0) {
        painter.setBrush(fill);
        painter.drawPath(continuousRoundedRect(rect, radius));
    }
    if (border.alpha() > 0 && borderWidth > 0) {
        // The stroke is centred on its path, so the path runs half a line inside the edge.
        const qreal inset = borderWidth / 2;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(border, borderWidth));
        painter.drawPath(continuousRoundedRect(rect.adjusted(inset, inset, -inset, -inset),
                                               std::max(qreal(0), radius - inset)));
    }
    painter.restore();
}

QMarginsF shadowExtent(const GeistShadow& shadow) {
    if (shadow.color.alpha() == 0)
        return {};
    const qreal blur = shadow.blurRadius;
    const QPointF o = shadow.offset;
    return QMarginsF(std::max(qreal(0), blur - o.x()), std::max(qreal(0), blur - o.y()),
                     std::max(qreal(0), blur + o.x()), std::max(qreal(0), blur + o.y()));
}

QRect shadowArea(const QPainterPath& shape, const GeistShadow& shadow) {
    const qreal blur = shadow.blurRadius;
    return shape.boundingRect().adjusted(-blur, -blur, blur, blur).toAlignedRect();
}

QImage shadowImage(const QPainterPath& shape, const GeistShadow& shadow, qreal scale) {
    if (shadow.color.alpha() == 0 || shape.isEmpty())
        return {};
    const int radius = std::max(0, qRound(shadow.blurRadius * scale));
    const QRect area = shadowArea(shape, shadow);
    // A shadow is one colour, so only its coverage is blurred: one channel instead of four, kept at full
    // precision until the colour's alpha is applied.
    QImage coverage(area.size() * scale, QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter shapePainter(&coverage);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.scale(scale, scale);
        shapePainter.translate(-area.topLeft());
        shapePainter.fillPath(shape, Qt::black);
    }
    if (radius > 0) {
        const int passRadius = std::max(1, radius / 2);
        const int radii[] = {passRadius, passRadius, passRadius};
        QImage scratch(coverage.size(), QImage::Format_Alpha8);
        boxBlurPlane(coverage.bits(), coverage.bytesPerLine(), scratch.bits(), scratch.bytesPerLine(),
                     coverage.width(), coverage.height(), 1, radii);
    }
    const QRgb colour = qPremultiply(shadow.color.rgba());
    std::array<QRgb, 256> tint{};
    for (int level = 0; level < 256; ++level) {
        const auto scaled = [level](int channel) { return (channel * level + 127) / 255; };
        tint[size_t(level)] = qRgba(scaled(qRed(colour)), scaled(qGreen(colour)), scaled(qBlue(colour)),
                                    scaled(qAlpha(colour)));
    }
    QImage image(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* in = coverage.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = tint[in[x]];
    }
    image.setDevicePixelRatio(scale);
    return image;
}

qreal paintScale(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

void paintShadow(QPainter& painter, const QPainterPath& shape, const GeistShadow& shadow) {
    const QImage image = shadowImage(shape, shadow, paintScale(painter));
    if (!image.isNull())
        painter.drawImage(QPointF(shadowArea(shape, shadow).topLeft()) + shadow.offset, image);
}

QFont shrunkFont(const QFont& font, qreal factor, qreal minimumFactor) {
    const int size = font.pixelSize();
    if (size <= 0)
        return font;
    const int smallest = static_cast<int>(std::ceil(size * minimumFactor));
    const int pixels = std::min(size, std::max({1, smallest, static_cast<int>(std::floor(size * factor))}));
    QFont shrunk = font;
    shrunk.setPixelSize(pixels);
    shrunk.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() * pixels / size);
    return shrunk;
}

QPixmap tintedIcon(const QIcon& icon, const QSize& size, qreal devicePixelRatio, const QColor& color) {
    if (icon.isNull() || size.isEmpty())
        return {};
    QImage image =
        icon.pixmap(size, devicePixelRatio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    // Handed over, not copied again.
    return QPixmap::fromImage(std::move(image));
}

}  // namespace tavelo::GeistPainting
