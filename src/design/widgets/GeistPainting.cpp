#include "design/widgets/GeistPainting.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tavelo::GeistPainting {

namespace {

// How far a continuous corner reaches along each edge, as a multiple of its radius, and where its
// control points sit. The pair keeps the corner's middle where a circular arc would put it.
constexpr qreal cornerReach = 1.28;
constexpr qreal cornerControl = 0.354;

// A running-average blur divides each channel's sum by the window; a multiply and a shift give the same
// quotient for every sum a window of up to 65000 pixels can hold (255 * window * error < 2^40), at a
// fraction of a division's cost.
class WindowDivider {
public:
    explicit WindowDivider(int window)
        : m_factor(((quint64(1) << shift) + quint64(window) - 1) / quint64(window)) {}
    int operator()(int sum) const { return int((quint64(sum) * m_factor) >> shift); }

private:
    static constexpr int shift = 40;
    quint64 m_factor;
};

QRgb averaged(const int sum[4], const WindowDivider& divide) {
    return qRgba(divide(sum[1]), divide(sum[2]), divide(sum[3]), divide(sum[0]));
}

void accumulate(int sum[4], QRgb p, int sign) {
    sum[0] += sign * qAlpha(p);
    sum[1] += sign * qRed(p);
    sum[2] += sign * qGreen(p);
    sum[3] += sign * qBlue(p);
}

// One pass of a running-average blur along the rows of a premultiplied image; pixels beyond the edges
// count as transparent.
void boxBlurRows(QImage& image, int radius) {
    const int width = image.width();
    const WindowDivider divide(2 * radius + 1);
    std::vector<QRgb> source(static_cast<size_t>(width));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::copy(line, line + width, source.begin());
        int sum[4] = {0, 0, 0, 0};
        for (int x = 0; x <= std::min(radius, width - 1); ++x)
            accumulate(sum, source[static_cast<size_t>(x)], 1);
        for (int x = 0; x < width; ++x) {
            line[x] = averaged(sum, divide);
            if (x - radius >= 0)
                accumulate(sum, source[static_cast<size_t>(x - radius)], -1);
            if (x + radius + 1 < width)
                accumulate(sum, source[static_cast<size_t>(x + radius + 1)], 1);
        }
    }
}

// The same along the columns, walked a row at a time with a running sum per column, so the pass reads
// and writes memory in order.
void boxBlurColumns(QImage& image, int radius) {
    const int width = image.width();
    const int height = image.height();
    if (width == 0 || height == 0)
        return;
    const WindowDivider divide(2 * radius + 1);
    const QImage source = image.copy();
    const auto row = [&](int y) { return reinterpret_cast<const QRgb*>(source.constScanLine(y)); };
    std::vector<int> sums(static_cast<size_t>(width) * 4, 0);
    for (int y = 0; y <= std::min(radius, height - 1); ++y) {
        const QRgb* in = row(y);
        for (int x = 0; x < width; ++x)
            accumulate(&sums[static_cast<size_t>(x) * 4], in[x], 1);
    }
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Three plain loops rather than one with tests inside, so the compiler can vectorise them.
        for (int x = 0; x < width; ++x)
            out[x] = averaged(&sums[static_cast<size_t>(x) * 4], divide);
        if (y - radius >= 0) {
            const QRgb* leaving = row(y - radius);
            for (int x = 0; x < width; ++x)
                accumulate(&sums[static_cast<size_t>(x) * 4], leaving[x], -1);
        }
        if (y + radius + 1 < height) {
            const QRgb* entering = row(y + radius + 1);
            for (int x = 0; x < width; ++x)
                accumulate(&sums[static_cast<size_t>(x) * 4], entering[x], 1);
        }
    }
}

}  // namespace

QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    if (rect.isEmpty())
        return path;
    const qreal half = std::min(rect.width(), rect.height()) / 2;
    radius = std::clamp(radius, qreal(0), half);
    if (radius <= 0) {
        path.addRect(rect);
        return path;
    }
    // Continuous corners need room along the edges; where it is missing (capsules, tight corners) a
    // circular corner is the closest honest shape.
    if (radius * cornerReach > half) {
        path.addRoundedRect(rect, radius, radius);
        return path;
    }
    const qreal reach = radius * cornerReach;
    const qreal control = radius * cornerControl;
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    path.moveTo(l + reach, t);
    path.lineTo(r - reach, t);
    path.cubicTo(r - control, t, r, t + control, r, t + reach);
    path.lineTo(r, b - reach);
    path.cubicTo(r, b - control, r - control, b, r - reach, b);
    path.lineTo(l + reach, b);
    path.cubicTo(l + control, b, l, b - control, l, b - reach);
    path.lineTo(l, t + reach);
    path.cubicTo(l, t + control, l + control, t, l + reach, t);
    path.closeSubpath();
    return path;
}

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
    QImage image(area.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter shapePainter(&image);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.scale(scale, scale);
        shapePainter.translate(-area.topLeft());
        shapePainter.fillPath(shape, shadow.color);
    }
    // Three box passes come close to a Gaussian of the same reach.
    const int passRadius = std::max(1, radius / 2);
    if (radius > 0) {
        for (int pass = 0; pass < 3; ++pass) {
            boxBlurRows(image, passRadius);
            boxBlurColumns(image, passRadius);
        }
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
    return QPixmap::fromImage(image);
}

}  // namespace tavelo::GeistPainting
