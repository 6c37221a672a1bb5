/*
 * Turns a symbol name, size and colour into a tinted square image and keeps the result. image()
 * reduces the request to a key and looks it up; on a miss drawn() renders the SVG from parsed(),
 * or a placeholder, in black and tintInk() recolours the pixels. One mutex guards both stores and
 * the counters, and it is held while drawing, so two threads asking for the same image do not both
 * draw it.
 */
#include "model/render/GamepadSymbolCache.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/render/GamepadSymbolCatalog.h"

// The resource lives in a static library; it has to be registered by name before first use.
static void registerSymbolResources() {
    // Kept outside the namespace because the macro declares the resource's function, which would
    // otherwise be sought inside tavelo and not link.
    Q_INIT_RESOURCE(model_symbols);
}

namespace tavelo {

namespace {

void ensureResources() {
    // Shared by all caches, since each cache's mutex covers only that instance.
    static std::once_flag once;
    std::call_once(once, registerSymbolResources);
}

// Drawn in black like the symbols, so tintInk() colours it the same way. At size 24 the inset is
// 3.36 and the pen 2 wide; below 12 the pen stays at 1.
void drawPlaceholder(QPainter& painter, int size) {
    const double inset = size * 0.14;
    const QRectF box(inset, inset, size - 2 * inset, size - 2 * inset);
    QPen pen(Qt::black, std::max(1.0, size / 12.0), Qt::DashLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, size * 0.16, size * 0.16);
}

// On premultiplied pixels. Ink = opacity times darkness, so white cut-outs inside black shapes become holes.
void tintInk(QImage& image, QRgb tint) {
    const int width = image.width();
    // Most inked pixels are solid ink: a run of the same pixel is worked out once.
    QRgb lastIn = 0;
    QRgb lastOut = 0;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb px = line[x];
            const int alpha = qAlpha(px);
            if (alpha == 0)
                continue;
            // lastIn starts as a fully transparent pixel, which was skipped above, so this cannot
            // match before a result exists.
            if (px == lastIn) {
                line[x] = lastOut;
                continue;
            }
            // Premultiplied: the unpremultiplied luminance is (sum / alpha).
            const double luminance = (0.299 * qRed(px) + 0.587 * qGreen(px) + 0.114 * qBlue(px)) / alpha;
            // Opaque black gives ink 1 and takes the tint's full alpha; opaque white gives 0 and
            // becomes a hole. Black at alpha 128 under an opaque tint comes out at alpha 128.
            const double ink = alpha / 255.0 * std::clamp(1.0 - luminance, 0.0, 1.0);
            lastIn = px;
            lastOut = qPremultiply(
                qRgba(qRed(tint), qGreen(tint), qBlue(tint), int(std::lround(ink * qAlpha(tint)))));
            line[x] = lastOut;
        }
    }
}

}  // namespace

GamepadSymbolCache::GamepadSymbolCache(qint64 capacityBytes) : m_images(capacityBytes) {}

GamepadSymbolCache& GamepadSymbolCache::shared() {
    static GamepadSymbolCache cache;
    return cache;
}

QImage GamepadSymbolCache::image(const QString& name, int pixelSize, const QColor& color) {
    const Key key{GamepadSymbolCatalog::contains(name) ? name : QString(),
                  std::clamp(pixelSize, 1, maximumPixelSize), color.rgba()};
    const std::lock_guard lock(m_mutex);
    // Returned by value: the copy shares its pixels and stays valid after the cache drops its
    // entry.
    if (const QImage* kept = m_images.object(key))
        return *kept;
    QImage image = drawn(key);
    // An image larger than the whole budget is not kept; QCache deletes it on refusal.
    m_images.insert(key, new QImage(image), std::max<qint64>(1, image.sizeInBytes()));
    return image;
}

QSvgRenderer* GamepadSymbolCache::parsed(const QString& name) {
    if (name.isEmpty())
        return nullptr;
    auto found = m_parsed.find(name);
    if (found == m_parsed.end()) {
        ensureResources();
        ++m_parses;
        auto svg = std::make_shared<QSvgRenderer>();
        const QString path = GamepadSymbolCatalog::resourcePath(name);
        if (path.isEmpty() || !svg->load(path) || !svg->isValid())
            svg.reset();
        // A failure is stored as null too, so a broken SVG is not loaded again on each request.
        found = m_parsed.insert(name, std::move(svg));
    }
    return found->get();
}

QImage GamepadSymbolCache::drawn(const Key& key) {
    ++m_draws;
    QImage canvas(key.size, key.size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The inner scope ends the painter before tintInk() writes to the same pixels.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (QSvgRenderer* svg = parsed(key.name))
            svg->render(&painter, QRectF(0, 0, key.size, key.size));
        else
            drawPlaceholder(painter, key.size);
    }
    tintInk(canvas, key.ink);
    return canvas;
}

int GamepadSymbolCache::parseCount() const {
    const std::lock_guard lock(m_mutex);
    return m_parses;
}

int GamepadSymbolCache::drawCount() const {
    const std::lock_guard lock(m_mutex);
    return m_draws;
}

qint64 GamepadSymbolCache::cachedBytes() const {
    const std::lock_guard lock(m_mutex);
    return m_images.totalCost();
}

}  // namespace tavelo
