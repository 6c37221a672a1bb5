#pragma once

#include <QRectF>
#include <QSizeF>
#include <QtNumeric>
#include <vector>

#include "model/GamepadTileFill.h"
#include "model/render/VisiblePaintArea.h"

class QPainter;

namespace tavelo {

enum class TilePatternAxis : quint8 { horizontal, vertical };

// The numbers a tile fill is drawn with, all in points. Derived from a normalised tile.
struct TilePatternMetrics {
    double stepX = 5;  // repeat distance of dots and grid lines, at least 5
    double stepY = 5;
    double dotRadius = 1.2;        // at least 1.2
    double gridLineWidth = 1;      // at least 1
    double checkerCell = 6;        // side of a checker square, at least 6
    double stripeDistance = 7;     // distance between diagonal stripes, at least 7
    double stripeLineWidth = 1.5;  // at least 1.5
    GamepadRGBAColor color;        // foreground with its alpha times the tile's opacity, normalised

    static TilePatternMetrics of(const GamepadTileFill& tile);
};

// Coordinate of the first dot or line on one axis: 0 for an anchor at the start of the axis, the remainder
// of extent / step at its end (so a repeat lands on the far edge), half that remainder when centred.
double tilePatternPhase(GamepadTileAlignment alignment, TilePatternAxis axis, double extent, double step);

// start + i * step for i = 0, 1, ... while below `end`, plus `end` itself when a value lands on it exactly.
// Each value is computed from its index so rounding does not accumulate. Only values within [low, high]
// are returned, found by index rather than by walking there, so the cost follows the visible part. Empty
// for a step that is not a positive finite number.
std::vector<double> tilePatternWalk(double start, double end, double step, double low = -qInf(),
                                    double high = qInf());

// The top-left corners of the checker squares (side `cell`) for a surface of `size`: a grid of
// ceil(width / cell) + 2 columns and ceil(height / cell) + 2 rows from one cell before the origin, the
// squares where row + column is even. Only squares that reach into `visible` are returned.
std::vector<QPointF> tileCheckerSquares(QSizeF size, double cell,
                                        const QRectF& visible = unboundedPaintArea());

// Draws the pattern of the tile (normalised here) into the surface from (0, 0) to `size` in the painter's
// current coordinates; the background colour is not drawn. The caller clips to the surface.
void drawTilePattern(QPainter& painter, const GamepadTileFill& tile, QSizeF size);

}  // namespace tavelo
