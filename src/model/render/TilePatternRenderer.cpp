#include "model/render/TilePatternRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "model/render/DisplayColor.h"

namespace tavelo {

namespace {

// A NaN step counts as the minimum, like a step below it.
double atLeast(double value, double minimum) { return std::isnan(value) ? minimum : std::max(value, minimum); }

bool isValidSurface(QSizeF size) {
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 && size.height() > 0;
}

}  // namespace

TilePatternMetrics TilePatternMetrics::of(const GamepadTileFill& tile) {
    const GamepadTileFill t = tile.normalized();
    TilePatternMetrics m;
    m.stepX = atLeast(13 * t.scale + 18 * t.spacingX, 5);
    m.stepY = atLeast(13 * t.scale + 18 * t.spacingY, 5);
    m.dotRadius = atLeast(2.1 * t.scale, 1.2);
    m.gridLineWidth = atLeast(t.scale, 1);
    m.checkerCell = atLeast(12 * t.scale, 6);
    m.stripeDistance = atLeast(14 * t.scale + 18 * std::max(t.spacingX, t.spacingY), 7);
    m.stripeLineWidth = atLeast(2 * t.scale, 1.5);
    GamepadRGBAColor color = t.foregroundColor.normalized();
    color.alpha = std::clamp(color.alpha * t.opacity, 0.0, 1.0);
    m.color = color.normalized();
    return m;
}

double tilePatternPhase(GamepadTileAlignment alignment, TilePatternAxis axis, double extent, double step) {
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(extent)) return 0;
    enum class Anchor { start, end, middle };
    using A = GamepadTileAlignment;
    Anchor anchor = Anchor::middle;
    if (axis == TilePatternAxis::horizontal) {
        if (alignment == A::topLeading || alignment == A::leading || alignment == A::bottomLeading)
            anchor = Anchor::start;
        else if (alignment == A::topTrailing || alignment == A::trailing || alignment == A::bottomTrailing)
            anchor = Anchor::end;
    } else {
        if (alignment == A::topLeading || alignment == A::top || alignment == A::topTrailing)
            anchor = Anchor::start;
        else if (alignment == A::bottomLeading || alignment == A::bottom || alignment == A::bottomTrailing)
            anchor = Anchor::end;
    }
    const double remainder = std::fmod(extent, step);
    switch (anchor) {
    case Anchor::start:
        return 0;
    case Anchor::end:
        return remainder;
    case Anchor::middle:
        break;
    }
    return remainder / 2;
}

std::vector<double> tilePatternWalk(double start, double end, double step) {
    std::vector<double> values;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(start) || !std::isfinite(end)) return values;
    for (qint64 i = 0;; ++i) {
        const double value = start + double(i) * step;
        if (value < end) {
            values.push_back(value);
        } else {
            if (value == end) values.push_back(value);
            break;
        }
    }
    return values;
}

std::vector<QPointF> tileCheckerSquares(QSizeF size, double cell) {
    std::vector<QPointF> corners;
    if (!isValidSurface(size) || !(cell > 0) || !std::isfinite(cell)) return corners;
    const qint64 columns = qint64(std::ceil(size.width() / cell)) + 2;
    const qint64 rows = qint64(std::ceil(size.height() / cell)) + 2;
    for (qint64 i = 0; i < rows; ++i) {
        for (qint64 j = i % 2; j < columns; j += 2) corners.emplace_back(double(j) * cell - cell, double(i) * cell - cell);
    }
    return corners;
}

void drawTilePattern(QPainter& painter, const GamepadTileFill& tile, QSizeF size) {
    if (!isValidSurface(size)) return;
    const GamepadTileFill t = tile.normalized();
    const TilePatternMetrics m = TilePatternMetrics::of(t);
    const double w = size.width();
    const double h = size.height();
    const QColor color = displayColor(m.color);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (t.pattern) {
    case GamepadTilePattern::dots: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        const auto xs = tilePatternWalk(tilePatternPhase(t.alignment, TilePatternAxis::horizontal, w, m.stepX),
                                        w + m.stepX, m.stepX);
        const auto ys = tilePatternWalk(tilePatternPhase(t.alignment, TilePatternAxis::vertical, h, m.stepY),
                                        h + m.stepY, m.stepY);
        for (double x : xs) {
            for (double y : ys) painter.drawEllipse(QPointF(x, y), m.dotRadius, m.dotRadius);
        }
        break;
    }
    case GamepadTilePattern::grid: {
        QPainterPath path;
        for (double x : tilePatternWalk(tilePatternPhase(t.alignment, TilePatternAxis::horizontal, w, m.stepX),
                                        w + m.stepX, m.stepX)) {
            path.moveTo(x, 0);
            path.lineTo(x, h);
        }
        for (double y : tilePatternWalk(tilePatternPhase(t.alignment, TilePatternAxis::vertical, h, m.stepY),
                                        h + m.stepY, m.stepY)) {
            path.moveTo(0, y);
            path.lineTo(w, y);
        }
        painter.strokePath(path, QPen(color, m.gridLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        break;
    }
    case GamepadTilePattern::checker: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (const QPointF& corner : tileCheckerSquares(size, m.checkerCell))
            painter.drawRect(QRectF(corner, QSizeF(m.checkerCell, m.checkerCell)));
        break;
    }
    case GamepadTilePattern::diagonal: {
        QPainterPath path;
        for (double offset : tilePatternWalk(-h, w + h, m.stripeDistance)) {
            path.moveTo(offset, h);
            path.lineTo(offset + h, 0);
        }
        painter.strokePath(path, QPen(color, m.stripeLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        break;
    }
    }
    painter.restore();
}

}  // namespace tavelo
