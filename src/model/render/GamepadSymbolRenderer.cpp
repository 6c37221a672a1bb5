#include "model/render/GamepadSymbolRenderer.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "model/render/GamepadSymbolCatalog.h"

// The resource lives in a static library; it has to be registered by name before first use.
static void registerSymbolResources() {
    Q_INIT_RESOURCE(model_symbols);
}

namespace tavelo {

namespace {

// Largest symbol image we render; larger requests are drawn scaled from this.
constexpr int maximumPixelSize = 1024;

void ensureResources() {
    static std::once_flag once;
    std::call_once(once, registerSymbolResources);
}

void drawPlaceholder(QPainter& painter, int size) {
    const double inset = size * 0.14;
    const QRectF box(inset, inset, size - 2 * inset, size - 2 * inset);
    QPen pen(Qt::black, std::max(1.0, size / 12.0), Qt::DashLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, size * 0.16, size * 0.16);
}

// On premultiplied pixels. Ink = opacity times darkness, so white cut-outs inside black shapes become holes.
void tintInk(QImage& image, const QColor& color) {
    const QRgb tint = color.rgba();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            const int alpha = qAlpha(px);
            if (alpha == 0)
                continue;
            // Premultiplied: the unpremultiplied luminance is (sum / alpha).
            const double luminance = (0.299 * qRed(px) + 0.587 * qGreen(px) + 0.114 * qBlue(px)) / alpha;
            const double ink = alpha / 255.0 * std::clamp(1.0 - luminance, 0.0, 1.0);
            line[x] = qPremultiply(
                qRgba(qRed(tint), qGreen(tint), qBlue(tint), int(std::lround(ink * qAlpha(tint)))));
        }
    }
}

}  // namespace

QImage GamepadSymbolRenderer::image(const QString& name, int pixelSize, const QColor& color,
                                    GamepadControlIconRenderingMode) {
    ensureResources();
    const int size = std::clamp(pixelSize, 1, maximumPixelSize);
    QImage canvas(size, size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QString path = GamepadSymbolCatalog::resourcePath(name);
        QSvgRenderer svg;
        if (path.isEmpty() || !svg.load(path) || !svg.isValid())
            drawPlaceholder(painter, size);
        else
            svg.render(&painter, QRectF(0, 0, size, size));
    }
    tintInk(canvas, color);
    return canvas;
}

void GamepadSymbolRenderer::draw(QPainter& painter, const QString& name, const QRectF& box,
                                 const QColor& color, GamepadControlIconRenderingMode mode) {
    const double side = std::min(box.width(), box.height());
    if (!(side > 0) || !std::isfinite(side))
        return;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // Capped as a double first: a huge box must not overflow the conversion to int.
    const QImage symbol =
        image(name, int(std::min(std::ceil(side * ratio), double(maximumPixelSize))), color, mode);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(square, symbol);
    painter.restore();
}

}  // namespace tavelo
