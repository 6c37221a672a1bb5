#include "design/widgets/GeistPainting.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "design/BoxBlur.h"
#include "platform/WritablePages.h"

namespace tavelo::GeistPainting {

namespace {

// A run of equal lines (rows or columns) of a plane, of which all but `kept` are left out: line `first +
// kept - 1` of the squeezed plane stands for the left-out ones.
struct SqueezedRun {
    int first = 0;
    int kept = 0;
    int dropped = 0;

    // The squeezed plane's line that line `i` of the whole plane equals.
    int from(int i) const {
        if (i < first + kept)
            return i;
        return i < first + kept + dropped ? first + kept - 1 : i - dropped;
    }
};

// The longest run of equal lines, given whether line i equals line i - 1 for each i > 0, squeezed to the
// 2 * reach + 1 lines that blur exactly as the whole run does when a blur reaches `reach` lines.
SqueezedRun squeezedRun(const std::vector<bool>& sameAsPrevious, int reach) {
    int bestFirst = 0;
    int bestLength = 0;
    int runFirst = 0;
    for (int i = 1; i <= int(sameAsPrevious.size()); ++i) {
        if (i < int(sameAsPrevious.size()) && sameAsPrevious[size_t(i)])
            continue;
        if (i - runFirst > bestLength) {
            bestFirst = runFirst;
            bestLength = i - runFirst;
        }
        runFirst = i;
    }
    const int kept = 2 * reach + 1;
    if (bestLength <= kept)
        return {};
    return {bestFirst, reach + 1, bestLength - kept};
}

struct CoverageBands {
    QSize size;  // of the whole plane
    SqueezedRun rows;
    SqueezedRun columns;

    static CoverageBands all(QSize size) { return {size, {}, {}}; }

    static CoverageBands of(const QImage& coverage, int reach) {
        const int width = coverage.width();
        const int height = coverage.height();
        std::vector<bool> sameRow(size_t(height), false);
        std::vector<bool> sameColumn(size_t(width), true);
        if (width > 0)
            sameColumn[0] = false;
        for (int y = 0; y < height; ++y) {
            const uchar* line = coverage.constScanLine(y);
            if (y > 0)
                sameRow[size_t(y)] = std::equal(line, line + width, coverage.constScanLine(y - 1));
            for (int x = 1; x < width; ++x) {
                if (line[x] != line[x - 1])
                    sameColumn[size_t(x)] = false;
            }
        }
        return {coverage.size(), squeezedRun(sameRow, reach), squeezedRun(sameColumn, reach)};
    }

    // The plane without the left-out lines.
    QImage squeezed(const QImage& coverage) const {
        QImage out(size.width() - columns.dropped, size.height() - rows.dropped, QImage::Format_Alpha8);
        for (int y = 0; y < out.height(); ++y) {
            const int source = y < rows.first + rows.kept ? y : y + rows.dropped;
            const uchar* in = coverage.constScanLine(source);
            uchar* line = out.scanLine(y);
            const int head = std::min(out.width(), columns.first + columns.kept);
            std::copy_n(in, head, line);
            std::copy_n(in + head + columns.dropped, out.width() - head, line + head);
        }
        return out;
    }
};

}  // namespace

void paintRoundedSurface(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
                         const QColor& border, qreal borderWidth) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPainterPath outline = continuousRoundedRect(rect, radius);
    if (fill.alpha() > 0) {
        painter.setBrush(fill);
        painter.drawPath(outline);
    }
    if (border.alpha() > 0 && borderWidth > 0) {
        // The border is the ring between the outline and the outline a border's width inside it, filled:
        // it looks as a stroke along the middle of the ring does, and costs a fraction of stroking curves.
        QPainterPath ring = outline;
        const qreal w = borderWidth;
        ring.addPath(continuousRoundedRect(rect.adjusted(w, w, -w, -w), std::max(qreal(0), radius - w)));
        ring.setFillRule(Qt::OddEvenFill);
        painter.setBrush(border);
        painter.drawPath(ring);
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

QImage shadowCoverage(const QPainterPath& shape, const GeistShadow& shadow, qreal scale) {
    const QRect area = shadowArea(shape, shadow);
    QImage coverage(area.size() * scale, QImage::Format_Alpha8);
    prepareForWriting(reinterpret_cast<char*>(coverage.bits()), coverage.sizeInBytes());
    coverage.fill(0);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    painter.fillPath(shape, Qt::black);
    return coverage;
}

QImage shadowImage(const QPainterPath& shape, const GeistShadow& shadow, qreal scale) {
    if (shadow.color.alpha() == 0 || shape.isEmpty())
        return {};
    const int radius = std::max(0, qRound(shadow.blurRadius * scale));
    // A shadow is one colour, so only its coverage is blurred: one channel instead of four, kept at full
    // precision until the colour's alpha is applied.
    QImage coverage = shadowCoverage(shape, shadow, scale);
    // The straight middle of a rounded shape is many equal rows and columns; they blur to equal rows and
    // columns, so all but a few of them are left out of the blur and the one blurred stands for them all.
    CoverageBands bands = CoverageBands::all(coverage.size());
    if (radius > 0) {
        const int passRadius = std::max(1, radius / 2);
        const int radii[] = {passRadius, passRadius, passRadius};
        bands = CoverageBands::of(coverage, 3 * passRadius);
        QImage blurred = bands.squeezed(coverage);
        QImage scratch(blurred.size(), QImage::Format_Alpha8);
        boxBlurPlane(blurred.bits(), blurred.bytesPerLine(), scratch.bits(), scratch.bytesPerLine(),
                     blurred.width(), blurred.height(), 1, radii);
        coverage = std::move(blurred);
    }
    const QRgb colour = qPremultiply(shadow.color.rgba());
    std::array<QRgb, 256> tint{};
    for (int level = 0; level < 256; ++level) {
        const auto scaled = [level](int channel) { return (channel * level + 127) / 255; };
        tint[size_t(level)] = qRgba(scaled(qRed(colour)), scaled(qGreen(colour)), scaled(qBlue(colour)),
                                    scaled(qAlpha(colour)));
    }
    QImage image(bands.size, QImage::Format_ARGB32_Premultiplied);
    // A large picture's memory comes in one call, not a fault a page as its rows are written.
    prepareForWriting(reinterpret_cast<char*>(image.bits()), image.sizeInBytes());
    const int width = image.width();
    std::vector<int> fromColumn(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        fromColumn[size_t(x)] = bands.columns.from(x);
    for (int y = 0; y < image.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (y > 0 && bands.rows.from(y) == bands.rows.from(y - 1)) {
            std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)), width, out);
            continue;
        }
        const uchar* in = coverage.constScanLine(bands.rows.from(y));
        for (int x = 0; x < width; ++x)
            out[x] = tint[in[fromColumn[size_t(x)]]];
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
