#include "model/render/GamepadBlur.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/render/VisiblePaintArea.h"

namespace tavelo {

namespace {

// Side of the largest offscreen layer in pixels; a bigger layer is drawn at a lower resolution, which a
// blur hides, so memory stays bounded whatever the bounds.
constexpr int maximumLayerSide = 4096;

double effectiveRadius(double radius) {
    if (!std::isfinite(radius) || radius <= 0)
        return 0;
    return std::min(radius, GamepadBlur::maximumRadius);
}

// Box widths whose three passes approximate a Gaussian of standard deviation sigma.
std::array<int, 3> boxRadii(double sigma) {
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m =
        std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4));
    std::array<int, 3> radii{};
    for (int i = 0; i < 3; ++i)
        radii[size_t(i)] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// One box pass along a line of `count` pixels spaced `stride` apart, edges treated as transparent.
void boxLine(const QRgb* in, QRgb* out, int count, qsizetype stride, int r) {
    const int width = 2 * r + 1;
    std::array<qint64, 4> sum{};
    auto add = [&](QRgb p, int sign) {
        sum[0] += sign * qAlpha(p);
        sum[1] += sign * qRed(p);
        sum[2] += sign * qGreen(p);
        sum[3] += sign * qBlue(p);
    };
    for (int i = 0; i <= std::min(r, count - 1); ++i)
        add(in[i * stride], 1);
    for (int i = 0; i < count; ++i) {
        out[i * stride] =
            qRgba(int(sum[1] / width), int(sum[2] / width), int(sum[3] / width), int(sum[0] / width));
        const int entering = i + r + 1;
        const int leaving = i - r;
        if (entering < count)
            add(in[entering * stride], 1);
        if (leaving >= 0)
            add(in[leaving * stride], -1);
    }
}

// x / 255 rounded, for x up to 255 × 255.
constexpr int divideBy255(int x) {
    return (x + (x >> 8) + 0x80) >> 8;
}

// The box pass of boxLine on one 8-bit channel.
void boxAlphaLine(const quint8* in, quint8* out, int count, qsizetype stride, int r) {
    const int width = 2 * r + 1;
    int sum = 0;
    for (int i = 0; i <= std::min(r, count - 1); ++i)
        sum += in[i * stride];
    for (int i = 0; i < count; ++i) {
        out[i * stride] = quint8(sum / width);
        const int entering = i + r + 1;
        const int leaving = i - r;
        if (entering < count)
            sum += in[entering * stride];
        if (leaving >= 0)
            sum -= in[leaving * stride];
    }
}

}  // namespace

int GamepadBlur::margin(double radius) {
    return int(std::ceil(3 * effectiveRadius(radius)));
}

QImage GamepadBlur::blurred(const QImage& image, double radius) {
    QImage a = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double sigma = effectiveRadius(radius);
    if (sigma <= 0 || a.isNull())
        return a;
    QImage b(a.size(), QImage::Format_ARGB32_Premultiplied);
    const int w = a.width();
    const int h = a.height();
    const qsizetype strideA = a.bytesPerLine() / 4;
    for (int r : boxRadii(sigma)) {
        if (r <= 0)
            continue;
        for (int y = 0; y < h; ++y)
            boxLine(reinterpret_cast<const QRgb*>(a.constScanLine(y)), reinterpret_cast<QRgb*>(b.scanLine(y)),
                    w, 1, r);
        auto* src = reinterpret_cast<const QRgb*>(b.constBits());
        auto* dst = reinterpret_cast<QRgb*>(a.bits());
        for (int x = 0; x < w; ++x)
            boxLine(src + x, dst + x, h, strideA, r);
    }
    return a;
}

QImage GamepadBlur::shadowOf(const QImage& layer, const QColor& color, double radius) {
    // A shadow is one colour at the blurred coverage of the layer, so only the alpha channel is blurred:
    // a quarter of the work of blurring a coloured mask, which matters as every face casts one per frame.
    const QImage source = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (source.isNull())
        return source;
    const int w = source.width();
    const int h = source.height();
    std::vector<quint8> a(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            a[std::size_t(y) * std::size_t(w) + std::size_t(x)] = quint8(qAlpha(line[x]));
    }
    const double sigma = effectiveRadius(radius);
    if (sigma > 0) {
        std::vector<quint8> b(a.size());
        for (int r : boxRadii(sigma)) {
            if (r <= 0)
                continue;
            for (int y = 0; y < h; ++y)
                boxAlphaLine(&a[std::size_t(y) * std::size_t(w)], &b[std::size_t(y) * std::size_t(w)], w, 1,
                             r);
            for (int x = 0; x < w; ++x)
                boxAlphaLine(&b[std::size_t(x)], &a[std::size_t(x)], h, w, r);
        }
    }
    const QRgb ink = color.rgba();
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int coverage = a[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            const int alpha = divideBy255(qAlpha(ink) * coverage);
            line[x] = qRgba(divideBy255(qRed(ink) * alpha), divideBy255(qGreen(ink) * alpha),
                            divideBy255(qBlue(ink) * alpha), alpha);
        }
    }
    return result;
}

namespace {

// The content drawn into a transparent layer covering `bounds` plus the blur's spread, blurred; returns the
// layer and the rectangle (in the painter's coordinates) it covers.
std::pair<QImage, QRectF> blurredLayer(const QPainter& painter, const QRectF& bounds, double radius,
                                       const GamepadBlur::LayerContent& content, const QColor* shadowColor) {
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double spread = GamepadBlur::margin(radius);
    // Content farther than the spread from what can be seen cannot reach it.
    const QRectF visible = visiblePaintArea(painter).adjusted(-spread, -spread, spread, spread);
    const QRectF area = bounds.adjusted(-spread, -spread, spread, spread).intersected(visible);
    if (area.isEmpty() || !std::isfinite(area.width()) || !std::isfinite(area.height()))
        return {};
    const double scale = std::min(ratio, maximumLayerSide / std::max(area.width(), area.height()));
    QImage layer(std::max(1, int(std::ceil(area.width() * scale))),
                 std::max(1, int(std::ceil(area.height() * scale))), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHints(painter.renderHints());
        p.scale(scale, scale);
        p.translate(-area.topLeft());
        content(p);
    }
    const double pixelRadius = effectiveRadius(radius) * scale;
    return {shadowColor ? GamepadBlur::shadowOf(layer, *shadowColor, pixelRadius)
                        : GamepadBlur::blurred(layer, pixelRadius),
            area};
}

}  // namespace

void GamepadBlur::paintBlurred(QPainter& painter, const QRectF& bounds, double radius,
                               const LayerContent& content) {
    if (effectiveRadius(radius) <= 0) {
        content(painter);
        return;
    }
    const auto [layer, area] = blurredLayer(painter, bounds, radius, content, nullptr);
    if (!layer.isNull())
        painter.drawImage(area, layer);
}

void GamepadBlur::paintShadow(QPainter& painter, const QRectF& bounds, const QColor& color, double radius,
                              QPointF offset, const LayerContent& content) {
    const auto [layer, area] = blurredLayer(painter, bounds, radius, content, &color);
    if (!layer.isNull())
        painter.drawImage(area.translated(offset), layer);
}

void GamepadBlur::paintWithShadow(QPainter& painter, const QRectF& bounds, const QColor& color, double radius,
                                  QPointF offset, const LayerContent& content) {
    const QTransform world = painter.worldTransform();
    auto drawTwice = [&] {
        if (color.alpha() > 0)
            paintShadow(painter, bounds, color, radius, offset, content);
        content(painter);
    };
    // A turned layer would be resampled when drawn and look soft, so turned content is drawn as vectors.
    if (color.alpha() == 0 || world.type() > QTransform::TxScale) {
        drawTwice();
        return;
    }
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double spread = margin(radius);
    const QRectF visible = visiblePaintArea(painter).adjusted(-spread, -spread, spread, spread);
    const QRectF area = bounds.adjusted(-spread, -spread, spread, spread).intersected(visible);
    if (area.isEmpty() || !std::isfinite(area.width()) || !std::isfinite(area.height()))
        return;
    // The layer covers whole device pixels, so the content lands on the same pixels as if drawn directly.
    const QRectF device = world.mapRect(area);
    const QRect pixels(
        QPoint(int(std::floor(device.left() * ratio)), int(std::floor(device.top() * ratio))),
        QPoint(int(std::ceil(device.right() * ratio)) - 1, int(std::ceil(device.bottom() * ratio)) - 1));
    if (pixels.isEmpty() || std::max(pixels.width(), pixels.height()) > maximumLayerSide) {
        drawTwice();
        return;
    }
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHints(painter.renderHints());
        p.translate(-pixels.topLeft());
        p.scale(ratio, ratio);
        p.setWorldTransform(world, true);
        content(p);
    }
    const double worldScale = std::sqrt(std::abs(world.determinant()));
    QImage shadow = shadowOf(layer, color, effectiveRadius(radius) * worldScale * ratio);
    shadow.setDevicePixelRatio(ratio);
    layer.setDevicePixelRatio(ratio);
    const QPointF topLeft = QPointF(pixels.topLeft()) / ratio;
    const QPointF deviceOffset = world.map(offset) - world.map(QPointF(0, 0));
    painter.save();
    painter.resetTransform();
    painter.drawImage(topLeft + deviceOffset, shadow);
    painter.drawImage(topLeft, layer);
    painter.restore();
}

}  // namespace tavelo
