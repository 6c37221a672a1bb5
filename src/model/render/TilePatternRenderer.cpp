/*
 * Draws dots, grid lines, checker squares or diagonal stripes over a surface, limited to what can
 * be seen. The tile is normalised and turned into metrics, then the positions are computed from
 * indices and painted in one colour. Dots and grid lines take their starting point from the
 * alignment, while checker squares and stripes ignore it. Positions depend on the surface and not
 * on the visible area, so the pattern stays put when only part of it is repainted.
 */
#include "model/render/TilePatternRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "model/render/DisplayColor.h"
#include "model/render/VisiblePaintArea.h"

namespace tavelo {

namespace {

// A NaN step counts as the minimum, like a step below it.
double atLeast(double value, double minimum) {
    // std::max alone would return the NaN, because comparing with it is false.
    return std::isnan(value) ? minimum : std::max(value, minimum);
}

// Far beyond any surface; keeps index arithmetic on absurd sizes finite.
constexpr qint64 maximumIndex = qint64(1) << 40;

// An index from a coordinate that may be far out of range; clamped before the conversion.
qint64 clampedIndex(double value, qint64 low, qint64 high) {
    // Written as a negation so that NaN also gives `low`; converting NaN or an out-of-range double
    // to an integer is undefined.
    if (!(value > double(low)))
        return low;
    if (value >= double(high))
        return high;
    return qint64(value);
}

bool isValidSurface(QSizeF size) {
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 &&
           size.height() > 0;
}

}  // namespace

TilePatternMetrics TilePatternMetrics::of(const GamepadTileFill& tile) {
    const GamepadTileFill t = tile.normalized();
    TilePatternMetrics m;
    // Scale 1 with spacing 0.5 gives 13 + 9 = 22; scale 0.2 with no spacing gives 2.6, raised to
    // 5. The minimum keeps the step positive, which bounds the number of repeats.
    m.stepX = atLeast(13 * t.scale + 18 * t.spacingX, 5);
    m.stepY = atLeast(13 * t.scale + 18 * t.spacingY, 5);
    m.dotRadius = atLeast(2.1 * t.scale, 1.2);
    m.gridLineWidth = atLeast(t.scale, 1);
    m.checkerCell = atLeast(12 * t.scale, 6);
    // Stripes have a single distance, so the larger of the two spacings decides it.
    m.stripeDistance = atLeast(14 * t.scale + 18 * std::max(t.spacingX, t.spacingY), 7);
    m.stripeLineWidth = atLeast(2 * t.scale, 1.5);
    GamepadRGBAColor color = t.foregroundColor.normalized();
    color.alpha = std::clamp(color.alpha * t.opacity, 0.0, 1.0);
    m.color = color.normalized();
    return m;
}

double tilePatternPhase(GamepadTileAlignment alignment, TilePatternAxis axis, double extent, double step) {
    // The negated test also rejects a NaN step, which would otherwise reach fmod.
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(extent))
        return 0;
    enum class Anchor { start, end, middle };
    using A = GamepadTileAlignment;
    // Stays in the middle for alignments that name no side on this axis, such as top on the
    // horizontal one.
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
    // For extent 100 and step 22 the remainder is 12. Starting at 12 puts the fifth repeat on 100;
    // starting at 6 runs from 6 to 94, with equal margins.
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

std::vector<double> tilePatternWalk(double start, double end, double step, double low, double high) {
    std::vector<double> values;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(start) || !std::isfinite(end) ||
        std::isnan(low) || std::isnan(high))
        return values;
    // Index bounds with one to spare for rounding; the comparisons below decide exactly.
    const qint64 first = clampedIndex(std::ceil((low - start) / step) - 1, 0, maximumIndex);
    const qint64 last = clampedIndex(std::floor((end - start) / step) + 1, 0, maximumIndex);
    for (qint64 i = first; i <= last; ++i) {
        const double value = start + double(i) * step;
        // Values grow with the index, so the first one past either bound ends the walk.
        if (value > end || value > high)
            break;
        if (value >= low)
            values.push_back(value);
    }
    return values;
}

std::vector<QPointF> tileCheckerSquares(QSizeF size, double cell, const QRectF& visible) {
    std::vector<QPointF> corners;
    if (!isValidSurface(size) || !(cell > 0) || !std::isfinite(cell) || visible.isEmpty())
        return corners;
    const qint64 columns = clampedIndex(std::ceil(size.width() / cell), 0, maximumIndex) + 2;
    const qint64 rows = clampedIndex(std::ceil(size.height() / cell), 0, maximumIndex) + 2;
    // Row i spans y from i * cell - cell to i * cell, and likewise for columns.
    const qint64 firstRow = clampedIndex(std::floor(visible.top() / cell), 0, rows);
    // With cell 12 and a visible bottom of 30 this is row 3, which spans 24 to 36.
    const qint64 lastRow = clampedIndex(std::ceil(visible.bottom() / cell), 0, rows - 1);
    const qint64 firstColumn = clampedIndex(std::floor(visible.left() / cell), 0, columns);
    const qint64 lastColumn = clampedIndex(std::ceil(visible.right() / cell), 0, columns - 1);
    for (qint64 i = firstRow; i <= lastRow; ++i) {
        for (qint64 j = firstColumn; j <= lastColumn; ++j) {
            // Parity comes from the absolute indices, so scrolling the visible area does not swap
            // the colours. Row 1, column 1 is drawn, with its corner at the origin.
            if ((i + j) % 2 == 0)
                corners.emplace_back(double(j) * cell - cell, double(i) * cell - cell);
        }
    }
    return corners;
}

void drawTilePattern(QPainter& painter, const GamepadTileFill& tile, QSizeF size) {
    if (!isValidSurface(size))
        return;
    const GamepadTileFill t = tile.normalized();
    const TilePatternMetrics m = TilePatternMetrics::of(t);
    const double w = size.width();
    const double h = size.height();
    const QColor color = displayColor(m.color);

    // Shapes wholly outside what can be seen are skipped; the pixels are the same.
    const QRectF area = visiblePaintArea(painter);
    // Returns before save(), so the painter's state stack stays balanced.
    if (area.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (t.pattern) {
        case GamepadTilePattern::dots: {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            const double r = m.dotRadius;
            // The range is widened by the radius to keep dots centred outside the visible area
            // that still reach into it. The walk runs one step past the far edge for the same
            // reason.
            const auto xs =
                tilePatternWalk(tilePatternPhase(t.alignment, TilePatternAxis::horizontal, w, m.stepX),
                                w + m.stepX, m.stepX, area.left() - r, area.right() + r);
            const auto ys =
                tilePatternWalk(tilePatternPhase(t.alignment, TilePatternAxis::vertical, h, m.stepY),
                                h + m.stepY, m.stepY, area.top() - r, area.bottom() + r);
            for (double x : xs) {
                for (double y : ys)
                    painter.drawEllipse(QPointF(x, y), r, r);
            }
            break;
        }
        case GamepadTilePattern::grid: {
            // All lines go into one path for a single stroke; stroked one by one, a translucent
            // colour would be blended twice at the crossings.
            QPainterPath path;
            const double lw = m.gridLineWidth;
            for (double x :
                 tilePatternWalk(tilePatternPhase(t.alignment, TilePatternAxis::horizontal, w, m.stepX),
                                 w + m.stepX, m.stepX, area.left() - lw, area.right() + lw)) {
                path.moveTo(x, 0);
                path.lineTo(x, h);
            }
            for (double y :
                 tilePatternWalk(tilePatternPhase(t.alignment, TilePatternAxis::vertical, h, m.stepY),
                                 h + m.stepY, m.stepY, area.top() - lw, area.bottom() + lw)) {
                path.moveTo(0, y);
                path.lineTo(w, y);
            }
            painter.strokePath(path, QPen(color, m.gridLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            break;
        }
        case GamepadTilePattern::checker: {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            for (const QPointF& corner : tileCheckerSquares(size, m.checkerCell, area))
                painter.drawRect(QRectF(corner, QSizeF(m.checkerCell, m.checkerCell)));
            break;
        }
        case GamepadTilePattern::diagonal: {
            QPainterPath path;
            // Every point of a stripe has x + y = offset + h, so the visible stripes form one range of
            // offsets.
            const double lw = m.stripeLineWidth;
            // Offsets start at -h, where the stripe only reaches the top-left corner. Half a
            // line's width measures about 0.71 * lw in x + y, so the margin of 2 * lw covers it.
            // The distance is measured along x: 14 there is about 9.9 straight across the stripes.
            for (double offset :
                 tilePatternWalk(-h, w + h, m.stripeDistance, area.left() + area.top() - 2 * lw - h,
                                 area.right() + area.bottom() + 2 * lw - h)) {
                path.moveTo(offset, h);
                path.lineTo(offset + h, 0);
            }
            painter.strokePath(path,
                               QPen(color, m.stripeLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            break;
        }
    }
    painter.restore();
}

}  // namespace tavelo
