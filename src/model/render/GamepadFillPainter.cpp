/*
 * Paints a control's fill, be it a solid colour, a gradient, a tile pattern or an image, inside
 * the control's shape. paintFill resolves the pressed look and branches on the fill's kind:
 * colours and gradients fill the path itself, while tiles and images are painted as rectangles
 * clipped to it. An image goes over a checkerboard, and its decoded pixels come from m_images and
 * pass through the colour effects before they are drawn. The methods that change the painter's
 * clip, opacity or transform save and restore it, so callers get their painter back as it was.
 */
#include "model/render/GamepadFillPainter.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "design/Geist.h"
#include "model/render/DisplayColor.h"
#include "model/render/GamepadImageFillCache.h"
#include "model/render/GamepadSymbolRenderer.h"
#include "model/render/ImageFillEffects.h"
#include "model/render/TilePatternRenderer.h"
#include "model/render/VisiblePaintArea.h"

namespace tavelo {

namespace {

constexpr double checkerCell = 8;  // points
// The platform's standard grey behind transparent content.
const QColor checkerGrey(142, 142, 147);
constexpr double hardEdgeGap = 1e-6;  // gradient location units

// With the winding rule, subpaths that overlap in the same direction fill as one area, where the
// odd-even rule would leave holes. Working on a copy leaves the caller's path with its own rule.
QPainterPath windingCopy(const QPainterPath& shape) {
    QPainterPath path = shape;
    path.setFillRule(Qt::WindingFill);
    return path;
}

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

// A painter without a device counts as one pixel per point.
double devicePixelRatio(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// Leaves its font and pen set on the painter, so the caller has to wrap it in save and restore, as
// paintImageFill does.
void paintNoImagePlaceholder(QPainter& painter, const QRectF& frame) {
    painter.fillRect(frame, QColor::fromRgbF(0, 0, 0, 0.72f));
    const QColor ink = QColor::fromRgbF(1, 1, 1, 0.74f);
    const QFont font = Geist::font(Geist::TypographyToken::label12);
    const QString text = QStringLiteral("No image");
    const QFontMetricsF metrics(font);
    constexpr double symbolSize = 22;
    constexpr double spacing = 8;
    const double textHeight = metrics.height();
    // The symbol, gap and text are centred as one block: with text 16 high the block is 46 high
    // and starts 23 above the frame's centre.
    const double stackHeight = symbolSize + spacing + textHeight;
    const double top = frame.center().y() - stackHeight / 2;
    GamepadSymbolRenderer::draw(painter, QStringLiteral("photo"),
                                QRectF(frame.center().x() - symbolSize / 2, top, symbolSize, symbolSize),
                                ink);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(frame.left(), top + symbolSize + spacing, frame.width(), textHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter, text);
}

}  // namespace

// Counts partly covered squares as whole ones, so a 20 × 9 frame has 3 columns and 2 rows. A
// usable size gives at least one of each, which is why paintAlphaCheckerboard can test the columns
// alone.
std::pair<int, int> GamepadFillPainter::alphaCheckerboardGrid(QSizeF size) {
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.isEmpty())
        return {0, 0};
    // Counts beyond an int only arise for absurd frames; the drawing walks the visible part anyway.
    constexpr double limit = 1 << 30;
    return {int(std::min(std::ceil(size.width() / checkerCell), limit)),
            int(std::min(std::ceil(size.height() / checkerCell), limit))};
}

void GamepadFillPainter::paintAlphaCheckerboard(QPainter& painter, const QRectF& frame) {
    const auto [columns, rows] = alphaCheckerboardGrid(frame.size());
    if (columns == 0)
        return;
    painter.save();
    // Squares are drawn whole, so this clip is what trims those that reach past the frame, such as
    // the third column of a frame 20 wide, which would end at 24.
    painter.setClipRect(frame, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    const QColor white = QColor::fromRgbF(1, 1, 1, 0.72f);
    const QColor grey = withAlpha(checkerGrey, 0.28);
    // Only the squares that can be seen are filled.
    const QRectF area = visiblePaintArea(painter).intersected(frame);
    if (area.isEmpty()) {
        painter.restore();
        return;
    }
    // Clamping happens on doubles, before the conversion to int, so a far-off edge cannot overflow
    // it. An area starting 20 below the frame's top begins at row 2, since 20 / 8 is 2.5 and
    // rounds down.
    const int firstRow =
        int(std::clamp(std::floor((area.top() - frame.top()) / checkerCell), 0.0, double(rows)));
    const int lastRow =
        int(std::clamp(std::ceil((area.bottom() - frame.top()) / checkerCell), 0.0, double(rows)));
    const int firstColumn =
        int(std::clamp(std::floor((area.left() - frame.left()) / checkerCell), 0.0, double(columns)));
    const int lastColumn =
        int(std::clamp(std::ceil((area.right() - frame.left()) / checkerCell), 0.0, double(columns)));
    // Both loops include their last index, which may equal the row or column count; such a square
    // lies outside the frame and the clip drops it.
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            // Places and colours are counted from the frame's corner, not from the visible area,
            // so the pattern stays put when another part of the frame is repainted. The corner
            // square is grey and its neighbours white.
            painter.fillRect(QRectF(frame.left() + checkerCell * c, frame.top() + checkerCell * r,
                                    checkerCell, checkerCell),
                             (r + c) % 2 == 1 ? white : grey);
        }
    }
    painter.restore();
}

// The two points lie opposite each other on a circle of radius 0.5 around the unit square's
// centre. With y down, 0 degrees runs left to right, 90 runs top to bottom, and 45 runs from about
// (0.146, 0.146) to (0.854, 0.854). The corners beyond those points take the end colours.
std::pair<QPointF, QPointF> GamepadFillPainter::linearGradientUnitPoints(double angleDegrees) {
    const double theta = angleDegrees * std::numbers::pi / 180;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    return {QPointF(0.5 - 0.5 * c, 0.5 - 0.5 * s), QPointF(0.5 + 0.5 * c, 0.5 + 0.5 * s)};
}

// Measured from the centre, the longer side reaches past the corners: in a 100 × 60 frame the
// radius is 100 but a corner is about 58 away, so the outermost stops fall outside the frame.
double GamepadFillPainter::radialGradientEndRadius(QSizeF size) {
    return std::max(size.width(), size.height());
}

// Makes the positions strictly rising, because a QGradient holds one colour per position and would
// lose one side of a hard edge. Two stops at 0.5 become 0.5 and 0.500001.
QGradientStops GamepadFillPainter::gradientStops(const GamepadGradientFill& gradient) {
    const GamepadGradientFill g = gradient.normalized();
    QGradientStops stops;
    for (const GamepadGradientStop& stop : g.stops) {
        double position = stop.offset;
        if (!stops.isEmpty() && position <= stops.last().first)
            position = stops.last().first + hardEdgeGap;
        stops.append({position, displayColor(stop.color)});
    }
    // Stops pushed past the end move back below 1, keeping their order.
    for (qsizetype i = stops.size() - 1; i >= 0; --i) {
        // Runs from the end because each limit depends on the next stop's settled position. Two
        // stops at 1 first become 1 and 1.000001, then the last returns to 1 and the one before it
        // to 0.999999.
        const double limit = i == stops.size() - 1 ? 1.0 : stops[i + 1].first - hardEdgeGap;
        stops[i].first = std::min(stops[i].first, limit);
    }
    return stops;
}

void GamepadFillPainter::paintFill(QPainter& painter, const QPainterPath& shape, const QRectF& frame,
                                   const GamepadFillStyle& fill, bool pressed) const {
    // A layer offered no usable space draws nothing.
    if (!std::isfinite(frame.left()) || !std::isfinite(frame.top()) || !std::isfinite(frame.width()) ||
        !std::isfinite(frame.height()) || frame.isEmpty())
        return;
    // The pressed look is settled once here, so the branches below must read `drawn` and not
    // `fill`.
    const GamepadFillStyle drawn = fill.pressedVariant(pressed);
    const QPainterPath path = windingCopy(shape);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Each branch dereferences the accessor of its own kind without a check, so kind() is what
    // guarantees that the value is there.
    switch (drawn.kind()) {
        case GamepadFillStyle::Kind::solid:
            painter.fillPath(path, displayColor(*drawn.solidColor()));
            break;
        case GamepadFillStyle::Kind::gradient: {
            const GamepadGradientFill& g = *drawn.gradient();
            const double w = frame.width();
            const double h = frame.height();
            if (g.type == GamepadGradientType::linear) {
                const auto [start, end] = linearGradientUnitPoints(g.angleDegrees);
                // The unit points are stretched by width and height separately, so the angle
                // follows the frame's proportions: 45 degrees in a 200 × 100 frame runs from about
                // (29, 15) to (171, 85), a shallower slope than 45 degrees on screen.
                QLinearGradient linear(frame.left() + start.x() * w, frame.top() + start.y() * h,
                                       frame.left() + end.x() * w, frame.top() + end.y() * h);
                linear.setStops(gradientStops(g));
                painter.fillPath(path, linear);
            } else {
                QRadialGradient radial(frame.center(), radialGradientEndRadius(frame.size()));
                radial.setStops(gradientStops(g));
                painter.fillPath(path, radial);
            }
            break;
        }
        case GamepadFillStyle::Kind::tile:
            // Tiles are drawn as rectangles, so the shape has to come from the clip. Intersecting
            // keeps any clip the caller has set, and the restore below removes this one.
            painter.setClipPath(path, Qt::IntersectClip);
            paintTileFill(painter, frame, *drawn.tile());
            break;
        case GamepadFillStyle::Kind::image:
            painter.setClipPath(path, Qt::IntersectClip);
            paintImageFill(painter, frame, *drawn.image());
            break;
    }
    painter.restore();
}

void GamepadFillPainter::paintPreview(QPainter& painter, const QPainterPath& shape, const QRectF& frame,
                                      const GamepadFillStyle& fill) const {
    paintFill(painter, shape, frame, fill);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen outline(QColor::fromRgbF(1, 1, 1, 0.14f), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    outline.setMiterLimit(10);
    // The stroke is centred on the path, so half a point falls outside the shape. It is drawn even
    // when paintFill returned early for an unusable frame.
    painter.strokePath(shape, outline);
    painter.restore();
}

void GamepadFillPainter::paintTileFill(QPainter& painter, const QRectF& frame, const GamepadTileFill& tile) {
    if (frame.isEmpty())
        return;
    const GamepadTileFill t = tile.normalized();
    painter.save();
    painter.setClipRect(frame, Qt::IntersectClip);
    painter.fillRect(frame, displayColor(t.backgroundColor));
    // The pattern gets a size but no position, so the origin moves to the frame's corner first.
    // The clip and background are set before this because they use the frame's own coordinates.
    painter.translate(frame.topLeft());
    drawTilePattern(painter, t, frame.size());
    painter.restore();
}

void GamepadFillPainter::paintImageFill(QPainter& painter, const QRectF& frame,
                                        const GamepadImageFill& image) const {
    if (frame.isEmpty())
        return;
    const GamepadImageFill fill = image.normalized();
    painter.save();
    painter.setClipRect(frame, Qt::IntersectClip);
    // Drawn before the opacity changes, so the checkerboard keeps its strength and shows through a
    // faded or partly transparent image.
    paintAlphaCheckerboard(painter, frame);
    if (!fill.data) {
        paintNoImagePlaceholder(painter, frame);
        painter.restore();
        return;
    }
    const QImage decoded = m_images.image(*fill.data);
    // Data that yields no picture leaves the checkerboard alone, without the "No image"
    // placeholder, which is for a fill that has no data.
    if (decoded.isNull()) {
        painter.restore();
        return;
    }
    const ImageFillEffects effects = ImageFillEffects::of(fill);
    // Multiplied into the painter's current opacity, so a face that is already faded stays faded.
    painter.setOpacity(painter.opacity() * effects.opacity);
    const double ratio = devicePixelRatio(painter);
    if (fill.contentMode == GamepadImageContentMode::tile) {
        // Only the first tile's visible part can show; the rest repeats it.
        // Compared as doubles first: a huge frame must not overflow the conversion to int.
        const QRect firstTile(0, 0, int(std::min(double(decoded.width()), std::ceil(frame.width()))),
                              int(std::min(double(decoded.height()), std::ceil(frame.height()))));
        // Cropping before the effects limits their cost to what the frame can show: a 500 × 500
        // image in a 100 × 60 frame is cut to 100 × 60, while a 32 × 32 image stays whole and the
        // brush repeats it.
        const QImage texture = effects.applyColorEffects(decoded.copy(firstTile));
        QBrush brush(texture);
        // A texture brush starts at the painter's origin by default; moving it to the frame's
        // corner makes the tiles travel with the control.
        brush.setTransform(QTransform::fromTranslate(frame.left(), frame.top()));
        painter.fillRect(frame, brush);
    } else {
        const QRectF dest = imageFillLayoutRect(decoded.size(), frame, fill.contentMode);
        const QRectF visible = dest.intersected(frame).intersected(visiblePaintArea(painter));
        if (!visible.isEmpty()) {
            // Scale only the visible part to the device pixels it covers, so the effects cost stays bounded
            // by the frame whatever the image's size.
            const double sx = decoded.width() / dest.width();
            const double sy = decoded.height() / dest.height();
            // Maps the visible part back to image pixels, with a factor per axis because the
            // layout may scale them differently. For a 400 × 200 image laid out at 200 × 100, both
            // factors are 2, and a visible part 100 × 100 starting 50 in reads 200 × 200 pixels
            // starting at 100.
            const QRectF source((visible.left() - dest.left()) * sx, (visible.top() - dest.top()) * sy,
                                visible.width() * sx, visible.height() * sy);
            // Rounded up, and at least 1 so that a sliver still gives a valid image: 33.3 points
            // at a ratio of 1.5 become 50 pixels.
            const QSize target(std::max(1, int(std::ceil(visible.width() * ratio))),
                               std::max(1, int(std::ceil(visible.height() * ratio))));
            QImage part(target, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialised pixels, so it has to be cleared before anything is
            // blended into it.
            part.fill(Qt::transparent);
            {
                // The inner scope ends this painter before `part` is read below, so the drawing is
                // finished by then.
                QPainter p(&part);
                p.setRenderHint(QPainter::SmoothPixmapTransform, true);
                p.drawImage(QRectF(QPointF(0, 0), QSizeF(target)), decoded, source);
            }
            // Drawn into the exact visible rectangle, which takes up the rounding of the pixel
            // size. The effects' opacity applies here through the painter, apart from the colour
            // effects on the pixels.
            painter.drawImage(visible, effects.applyColorEffects(part));
        }
    }
    painter.restore();
}

}  // namespace tavelo
