#include "model/render/GamepadBlur.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "design/BoxBlur.h"
#include "model/render/KeptImages.h"
#include "model/render/KeptPicture.h"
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

// Three box passes per axis, close to a Gaussian of standard deviation sigma, over a plane of `channels`
// interleaved bytes per pixel, in place; `scratch` is a plane of the same shape.
void blurPlane(quint8* plane, qsizetype stride, quint8* scratch, qsizetype scratchStride, int width,
               int height, int channels, double sigma) {
    boxBlurPlane(plane, stride, scratch, scratchStride, width, height, channels, boxRadii(sigma));
}

// x / 255 rounded, for x up to 255 × 255.
constexpr int divideBy255(int x) {
    return (x + (x >> 8) + 0x80) >> 8;
}

// Blurs of a standard deviation of 2 pixels or more run on a plane shrunk by 2 (by 4 from 8 pixels) and
// stretched back: a shadow that soft looks the same, and the work falls with the square of the factor.
int reductionFor(double sigma) {
    return sigma >= 8 ? 4 : sigma >= 2 ? 2 : 1;
}

// The plane averaged over blocks of factor × factor (beyond the edges transparent).
std::vector<quint8> shrunk(const std::vector<quint8>& plane, int w, int h, int factor) {
    const int lw = (w + factor - 1) / factor;
    const int lh = (h + factor - 1) / factor;
    std::vector<std::uint32_t> sums(std::size_t(lw) * std::size_t(lh), 0);
    const int shift = std::countr_zero(unsigned(factor));  // the factor is a power of two
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = &sums[std::size_t(y >> shift) * std::size_t(lw)];
        const quint8* line = &plane[std::size_t(y) * std::size_t(w)];
        for (int x = 0; x < w; ++x)
            row[x >> shift] += line[x];
    }
    std::vector<quint8> low(sums.size());
    const std::uint32_t area = std::uint32_t(factor * factor);
    for (std::size_t i = 0; i < sums.size(); ++i)
        low[i] = quint8(sums[i] / area);
    return low;
}

// Linear stretching of a shrunk line back to `count` pixels: for each pixel, the shrunk sample before its
// centre (-1 beyond the start) and the weight of the one after, in 1/256.
struct Stretch {
    std::vector<int> index;
    std::vector<std::uint32_t> weight;

    static Stretch of(int count, int factor) {
        Stretch s;
        s.index.resize(std::size_t(count));
        s.weight.resize(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const double at = (i + 0.5) / factor - 0.5;
            const double before = std::floor(at);
            s.index[std::size_t(i)] = int(before);
            s.weight[std::size_t(i)] = std::uint32_t(std::lround((at - before) * 256));
        }
        return s;
    }

    // `low` (`lowCount` samples) stretched into `out`, in 1/256 steps.
    void apply(const quint8* low, int lowCount, quint16* out) const {
        for (std::size_t i = 0; i < index.size(); ++i) {
            const int first = index[i];
            const std::uint32_t a = first >= 0 ? low[first] : 0;
            const std::uint32_t b = first + 1 < lowCount ? low[first + 1] : 0;
            out[i] = quint16(a * (256 - weight[i]) + b * weight[i]);
        }
    }
};

// The alpha channel of a premultiplied image, row after row.
std::vector<quint8> coverageOf(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    std::vector<quint8> a(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        quint8* alpha = &a[std::size_t(y) * std::size_t(w)];
        for (int x = 0; x < w; ++x)
            alpha[x] = quint8(qAlpha(line[x]));
    }
    return a;
}

// A shadow's pixel for each of the 256 coverages.
struct ShadeTable {
    std::array<QRgb, 256> shade{};

    static ShadeTable of(const QColor& color) {
        const QRgb ink = color.rgba();
        ShadeTable table;
        for (int coverage = 0; coverage < 256; ++coverage) {
            const int alpha = divideBy255(qAlpha(ink) * coverage);
            table.shade[std::size_t(coverage)] =
                qRgba(divideBy255(qRed(ink) * alpha), divideBy255(qGreen(ink) * alpha),
                      divideBy255(qBlue(ink) * alpha), alpha);
        }
        return table;
    }

    void colour(const quint8* coverage, int count, QRgb* out) const {
        for (int x = 0; x < count; ++x)
            out[x] = shade[coverage[x]];
    }
};

// The shadow, of `size` pixels, of a coverage plane shrunk by `factor` (`low`, of the shrunk size): blurred
// there and stretched back. Shrinking and stretching blur a little themselves (about a quarter of a
// shrunk pixel's variance), so the shrunk blur leaves that out. Written into `spare`, an image no longer
// wanted, when it has the size and is not shared: every pixel is written.
QImage stretchedShadow(std::vector<quint8> low, QSize size, int factor, double sigma, const QColor& color,
                       QImage spare = {}) {
    const int w = size.width();
    const int h = size.height();
    const int lw = (w + factor - 1) / factor;
    const int lh = (h + factor - 1) / factor;
    std::vector<quint8> scratch(low.size());
    const double lowSigma = std::sqrt(std::max(sigma * sigma / (factor * factor) - 0.25, 1.0));
    blurPlane(low.data(), lw, scratch.data(), lw, lw, lh, 1, lowSigma);
    const Stretch across = Stretch::of(w, factor);
    const Stretch down = Stretch::of(h, factor);
    // Each shrunk row stretched across, in 1/256 steps of coverage.
    std::vector<quint16> wide(std::size_t(lh) * std::size_t(w));
    for (int ly = 0; ly < lh; ++ly)
        across.apply(&low[std::size_t(ly) * std::size_t(lw)], lw, &wide[std::size_t(ly) * std::size_t(w)]);
    const ShadeTable shade = ShadeTable::of(color);
    const bool reusable =
        spare.size() == size && spare.format() == QImage::Format_ARGB32_Premultiplied && spare.isDetached();
    QImage result = reusable ? std::move(spare) : QImage(size, QImage::Format_ARGB32_Premultiplied);
    std::vector<quint8> coverage(static_cast<std::size_t>(w));
    const std::vector<quint16> none(std::size_t(w), 0);
    for (int y = 0; y < h; ++y) {
        const int first = down.index[std::size_t(y)];
        const quint16* above = first >= 0 ? &wide[std::size_t(first) * std::size_t(w)] : none.data();
        const quint16* below = first + 1 < lh ? &wide[std::size_t(first + 1) * std::size_t(w)] : none.data();
        const std::uint32_t t = down.weight[std::size_t(y)];
        for (int x = 0; x < w; ++x)
            coverage[std::size_t(x)] = quint8((above[x] * (256 - t) + below[x] * t + 32768) >> 16);
        shade.colour(coverage.data(), w, reinterpret_cast<QRgb*>(result.scanLine(y)));
    }
    return result;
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
    // Each channel of a premultiplied pixel is blurred alike, so the bytes are blurred whatever their order.
    blurPlane(a.bits(), a.bytesPerLine(), b.bits(), b.bytesPerLine(), a.width(), a.height(), 4, sigma);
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
    std::vector<quint8> a = coverageOf(source);
    const double sigma = effectiveRadius(radius);
    const int factor = sigma > 0 ? reductionFor(sigma) : 1;
    if (factor == 1) {
        if (sigma > 0) {
            std::vector<quint8> b(a.size());
            blurPlane(a.data(), w, b.data(), w, w, h, 1, sigma);
        }
        const ShadeTable shade = ShadeTable::of(color);
        QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y)
            shade.colour(&a[std::size_t(y) * std::size_t(w)], w, reinterpret_cast<QRgb*>(result.scanLine(y)));
        return result;
    }
    return stretchedShadow(shrunk(a, w, h, factor), source.size(), factor, sigma, color);
}

namespace {

double devicePixelRatio(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// `bounds` grown by the blur's spread, cut to what can reach the visible area; empty when nothing can.
QRectF spreadArea(const QPainter& painter, const QRectF& bounds, double radius) {
    const double spread = GamepadBlur::margin(radius);
    // Content farther than the spread from what can be seen cannot reach it.
    const QRectF visible = visiblePaintArea(painter).adjusted(-spread, -spread, spread, spread);
    const QRectF area = bounds.adjusted(-spread, -spread, spread, spread).intersected(visible);
    if (area.isEmpty() || !std::isfinite(area.width()) || !std::isfinite(area.height()))
        return {};
    return area;
}

// A transparent layer over whole device pixels: drawn into through the painter's own transform, its
// content lands on the same pixels as if drawn directly, and it is copied back without resampling.
// Only for painters that are not turned (a turned layer would be resampled when drawn and look soft).
struct DeviceLayer {
    QRectF deviceArea;  // the area in device pixels
    QRect pixels;       // the device pixels it touches
    double ratio = 1;
    QTransform world;

    static std::optional<DeviceLayer> over(const QPainter& painter, const QRectF& area) {
        const QTransform world = painter.worldTransform();
        if (area.isEmpty() || world.type() > QTransform::TxScale)
            return std::nullopt;
        const double ratio = devicePixelRatio(painter);
        const QRectF device = world.mapRect(area);
        const QRect pixels(
            QPoint(int(std::floor(device.left() * ratio)), int(std::floor(device.top() * ratio))),
            QPoint(int(std::ceil(device.right() * ratio)) - 1, int(std::ceil(device.bottom() * ratio)) - 1));
        if (pixels.isEmpty() || std::max(pixels.width(), pixels.height()) > maximumLayerSide)
            return std::nullopt;
        return DeviceLayer{QRectF(device.topLeft() * ratio, device.size() * ratio), pixels, ratio, world};
    }

    QImage paint(const QPainter& painter, const GamepadBlur::LayerContent& content) const {
        QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter p(&layer);
        p.setRenderHints(painter.renderHints());
        p.translate(-pixels.topLeft());
        p.scale(ratio, ratio);
        p.setWorldTransform(world, true);
        content(p);
        return layer;
    }

    // A blur of `radius` points in the layer's pixels.
    double pixelRadius(double radius) const {
        return effectiveRadius(radius) * std::sqrt(std::abs(world.determinant())) * ratio;
    }

    // The shadow of `content` for a wide blur, from the shadows shared between casters, with the device
    // pixel for its top-left corner; none for a narrow blur, which is blurred exactly. The content is
    // drawn on a plane shrunk by the blur's factor with the painter's origin moved onto a whole device
    // pixel, so casters alike share a shadow wherever they stand; it lands within half a device pixel of
    // its place, which a blur this wide hides.
    std::optional<std::pair<QImage, QPoint>> sharedShadow(const QPainter& painter,
                                                          const GamepadBlur::LayerContent& content,
                                                          const QColor& color, double radius,
                                                          const QByteArray& casterLook) const {
        const double sigma = pixelRadius(radius);
        const int factor = sigma > 0 ? reductionFor(sigma) : 1;
        if (factor == 1)
            return std::nullopt;
        const QPointF origin = world.map(QPointF(0, 0)) * ratio;
        const QPointF phase(origin.x() - std::floor(origin.x()), origin.y() - std::floor(origin.y()));
        const QRectF placed = deviceArea.translated(-phase);
        const QRect snapped(QPoint(int(std::floor(placed.left())), int(std::floor(placed.top()))),
                            QPoint(int(std::ceil(placed.right())) - 1, int(std::ceil(placed.bottom())) - 1));
        const QPoint rounded(int(std::lround(phase.x())), int(std::lround(phase.y())));
        const QPoint topLeft = snapped.topLeft() + rounded;
        KeptImages& shadows = KeptImages::ofProcess();
        const QByteArray look = casterLook.isEmpty() ? QByteArray()
                                                     : lookKey(painter, casterLook, snapped, origin - phase,
                                                               factor, sigma, color);
        if (!look.isEmpty()) {
            if (std::optional<QImage> kept = shadows.ofLook(look))
                return std::pair{std::move(*kept), topLeft};
        }
        QImage low((snapped.width() + factor - 1) / factor, (snapped.height() + factor - 1) / factor,
                   QImage::Format_ARGB32_Premultiplied);
        low.fill(Qt::transparent);
        {
            QPainter p(&low);
            p.setRenderHints(painter.renderHints());
            p.scale(1.0 / factor, 1.0 / factor);
            p.translate(-QPointF(snapped.topLeft()) - phase);
            p.scale(ratio, ratio);
            p.setWorldTransform(world, true);
            content(p);
        }
        // Shadows of casters alike are blurred once, under the store's lock.
        QImage shadow = shadows.ofCoverage(
            {coverageOf(low), snapped.size(), factor, sigma, color.rgba(), ratio}, look,
            [&](const KeptImages::Coverage& c, QImage spare) {
                QImage image = stretchedShadow(c.low, c.size, factor, sigma, color, std::move(spare));
                // Set while the image is not yet shared: setting it on a shared image copies the pixels.
                image.setDevicePixelRatio(ratio);
                return image;
            });
        return std::pair{std::move(shadow), topLeft};
    }

    // Everything the shrunk plane of sharedShadow() depends on besides the content: the caster's look,
    // where the painter's origin falls on the plane (`snappedOrigin`, a whole device pixel), the plane,
    // the painter's scale and hints, the blur and the colour.
    QByteArray lookKey(const QPainter& painter, const QByteArray& casterLook, const QRect& snapped,
                       QPointF snappedOrigin, int factor, double sigma, const QColor& color) const {
        const std::array<double, 10> numbers{double(snappedOrigin.x() - snapped.left()),
                                             double(snappedOrigin.y() - snapped.top()),
                                             double(snapped.width()),
                                             double(snapped.height()),
                                             world.m11(),
                                             world.m22(),
                                             ratio,
                                             double(factor),
                                             sigma,
                                             double(painter.renderHints().toInt())};
        QByteArray key;
        KeptPicture::appendLook(key, numbers);
        KeptPicture::appendLook(key, color.rgba());
        key.append(casterLook);
        return key;
    }

    // Draws `image` with its top-left corner at the device pixel `topLeft` (the layer's own by default),
    // moved by `offset` points.
    void draw(QPainter& painter, QImage image, QPointF offset = {},
              std::optional<QPoint> topLeft = {}) const {
        if (image.devicePixelRatio() != ratio)
            image.setDevicePixelRatio(ratio);
        const QPointF deviceOffset = world.map(offset) - world.map(QPointF(0, 0));
        painter.save();
        painter.resetTransform();
        painter.drawImage(QPointF(topLeft.value_or(pixels.topLeft())) / ratio + deviceOffset, image);
        painter.restore();
    }
};

// The content drawn into a transparent layer covering `area`, blurred, for turned painters: returns the
// layer, drawn into `area` when painted.
QImage blurredLayer(const QPainter& painter, const QRectF& area, double radius,
                    const GamepadBlur::LayerContent& content, const QColor* shadowColor) {
    const double scale =
        std::min(devicePixelRatio(painter), maximumLayerSide / std::max(area.width(), area.height()));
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
    return shadowColor ? GamepadBlur::shadowOf(layer, *shadowColor, pixelRadius)
                       : GamepadBlur::blurred(layer, pixelRadius);
}

// The shadow of `content` over `area` for turned painters (blurredLayer's), kept by the caster's look when
// that is given: drawn in the painter's own coordinates, it does not turn with the painter, so one serves
// every turn.
QImage turnedShadow(const QPainter& painter, const QRectF& area, double radius,
                    const GamepadBlur::LayerContent& content, const QColor& color,
                    const QByteArray& casterLook) {
    if (casterLook.isEmpty())
        return blurredLayer(painter, area, radius, content, &color);
    const std::array<double, 7> numbers{area.x(),
                                        area.y(),
                                        area.width(),
                                        area.height(),
                                        devicePixelRatio(painter),
                                        effectiveRadius(radius),
                                        double(painter.renderHints().toInt())};
    QByteArray look("turned");
    KeptPicture::appendLook(look, numbers);
    KeptPicture::appendLook(look, color.rgba());
    look.append(casterLook);
    KeptImages& shadows = KeptImages::ofProcess();
    if (std::optional<QImage> kept = shadows.ofLook(look))
        return *kept;
    QImage shadow = blurredLayer(painter, area, radius, content, &color);
    shadows.keep(look, shadow);
    return shadow;
}

}  // namespace

void GamepadBlur::paintBlurred(QPainter& painter, const QRectF& bounds, double radius,
                               const LayerContent& content) {
    if (effectiveRadius(radius) <= 0) {
        content(painter);
        return;
    }
    const QRectF area = spreadArea(painter, bounds, radius);
    if (area.isEmpty())
        return;
    if (const std::optional<DeviceLayer> layer = DeviceLayer::over(painter, area)) {
        layer->draw(painter, blurred(layer->paint(painter, content), layer->pixelRadius(radius)));
        return;
    }
    painter.drawImage(area, blurredLayer(painter, area, radius, content, nullptr));
}

namespace {

void drawShadow(QPainter& painter, const QRectF& bounds, const QColor& color, double radius, QPointF offset,
                const GamepadBlur::LayerContent& content, const QByteArray& casterLook) {
    const QRectF area = spreadArea(painter, bounds, radius);
    if (area.isEmpty())
        return;
    if (const std::optional<DeviceLayer> layer = DeviceLayer::over(painter, area)) {
        if (const auto shared = layer->sharedShadow(painter, content, color, radius, casterLook))
            layer->draw(painter, shared->first, offset, shared->second);
        else
            layer->draw(
                painter,
                GamepadBlur::shadowOf(layer->paint(painter, content), color, layer->pixelRadius(radius)),
                offset);
        return;
    }
    painter.drawImage(area.translated(offset),
                      turnedShadow(painter, area, radius, content, color, casterLook));
}

void drawWithShadow(QPainter& painter, const QRectF& bounds, const QColor& color, double radius,
                    QPointF offset, const GamepadBlur::LayerContent& content, const QByteArray& casterLook) {
    const QRectF area = color.alpha() > 0 ? spreadArea(painter, bounds, radius) : QRectF();
    const std::optional<DeviceLayer> layer = DeviceLayer::over(painter, area);
    if (!layer) {
        // Turned content is drawn as vectors, twice.
        if (!area.isEmpty())
            drawShadow(painter, bounds, color, radius, offset, content, casterLook);
        content(painter);
        return;
    }
    if (const auto shared = layer->sharedShadow(painter, content, color, radius, casterLook)) {
        layer->draw(painter, shared->first, offset, shared->second);
        content(painter);
        return;
    }
    const QImage picture = layer->paint(painter, content);
    layer->draw(painter, GamepadBlur::shadowOf(picture, color, layer->pixelRadius(radius)), offset);
    layer->draw(painter, picture);
}

// The look of a shadow (`withContent`: of the content over it) of a caster of look `casterLook`, and what
// it covers: the caster's bounds grown by the blur and moved by the offset.
std::pair<QByteArray, QRectF> shadowPicture(const char* kind, const QRectF& bounds, const QColor& color,
                                            double radius, QPointF offset, const QByteArray& casterLook) {
    const std::array<double, 7> numbers{bounds.x(), bounds.y(), bounds.width(),         bounds.height(),
                                        offset.x(), offset.y(), effectiveRadius(radius)};
    QByteArray look(kind);
    KeptPicture::appendLook(look, numbers);
    KeptPicture::appendLook(look, color.rgba64());
    look.append(casterLook);
    const double spread = GamepadBlur::margin(radius);
    // Half a device pixel more: a wide shadow lands within that of its exact place.
    const double reach = spread + 1;
    return {look, bounds.adjusted(-reach, -reach, reach, reach).translated(offset)};
}

}  // namespace

void GamepadBlur::paintShadow(QPainter& painter, const QRectF& bounds, const QColor& color, double radius,
                              QPointF offset, const LayerContent& content, const QByteArray& casterLook) {
    const auto draw = [&](QPainter& p) { drawShadow(p, bounds, color, radius, offset, content, casterLook); };
    if (casterLook.isEmpty() || color.alpha() == 0) {
        draw(painter);
        return;
    }
    const auto [look, reach] = shadowPicture("shadow", bounds, color, radius, offset, casterLook);
    KeptPicture::paint(painter, reach, look, draw);
}

void GamepadBlur::paintWithShadow(QPainter& painter, const QRectF& bounds, const QColor& color, double radius,
                                  QPointF offset, const LayerContent& content, const QByteArray& casterLook) {
    const auto draw = [&](QPainter& p) {
        drawWithShadow(p, bounds, color, radius, offset, content, casterLook);
    };
    if (casterLook.isEmpty()) {
        draw(painter);
        return;
    }
    const auto [look, reach] = shadowPicture("over its shadow", bounds, color, radius, offset, casterLook);
    KeptPicture::paint(painter, color.alpha() > 0 ? reach.united(bounds) : bounds, look, draw);
}

int GamepadBlur::sharedShadowCount() {
    return KeptImages::ofProcess().count();
}

void GamepadBlur::forgetSharedShadows() {
    KeptImages::ofProcess().clear();
}

}  // namespace tavelo
