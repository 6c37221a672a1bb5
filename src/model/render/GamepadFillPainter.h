#pragma once

#include <QGradientStops>
#include <QPainterPath>
#include <QRectF>
#include <utility>

#include "model/GamepadFillStyle.h"

class QPainter;

namespace tavelo {

class GamepadImageFillCache;

// Paints a fill inside a shape, as the helper's own screens show it: control faces, the designer canvas,
// the fill rows and the fill editor's previews. Every entry point normalises what it is given, so fills
// are accepted as stored. Main thread.
class GamepadFillPainter {
public:
    explicit GamepadFillPainter(GamepadImageFillCache& images) : m_images(images) {}

    // The fill layer: `fill` inside `shape`, with `frame` the space the layer takes (the gradient geometry,
    // the tile surface and the image layout follow the frame, not the shape's bounds). Pressed darkens red,
    // green and blue by 0.74; image fills are never darkened.
    void paintFill(QPainter& painter, const QPainterPath& shape, const QRectF& frame,
                   const GamepadFillStyle& fill, bool pressed = false) const;
    // A swatch: the fill layer with the shape outlined in white at 14% opacity, 1 point wide.
    void paintPreview(QPainter& painter, const QPainterPath& shape, const QRectF& frame,
                      const GamepadFillStyle& fill) const;
    // A tile fill covering `frame`: its background colour, then the pattern at the tile's opacity.
    static void paintTileFill(QPainter& painter, const QRectF& frame, const GamepadTileFill& tile);
    // An image fill covering `frame` over the checkerboard: the image laid out and given its effects, the
    // "No image" placeholder without bytes, the checkerboard alone when the bytes do not decode.
    void paintImageFill(QPainter& painter, const QRectF& frame, const GamepadImageFill& image) const;
    // The grey and white 8-point checkerboard drawn behind transparent content, clipped to `frame`.
    static void paintAlphaCheckerboard(QPainter& painter, const QRectF& frame);

    // Columns and rows of the checkerboard for an area: each side divided by 8, rounded up. One more row
    // and column than that are drawn and cut off.
    static std::pair<int, int> alphaCheckerboardGrid(QSizeF size);
    // Start and end of a linear gradient in unit coordinates of the frame (x right, y down): 0 degrees
    // runs from the middle of the left edge to the middle of the right edge, 90 from top to bottom.
    static std::pair<QPointF, QPointF> linearGradientUnitPoints(double angleDegrees);
    // End radius of a radial gradient: the larger side of the frame, not half of it.
    static double radialGradientEndRadius(QSizeF size);
    // The stops of a normalised gradient as display colours. Stops that share an offset are kept as a
    // hard edge by moving the later one a hair further along.
    static QGradientStops gradientStops(const GamepadGradientFill& gradient);

private:
    GamepadImageFillCache& m_images;
};

}  // namespace tavelo
