#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "designer/GamepadCanvasTool.h"

// Drawing a new control with a shape tool: the drag spans a rectangle in canvas points, a click or a tiny
// drag gives a 76 × 76 shape centred where the pointer went down.
namespace tavelo {

struct GamepadShapeDrawState {
    GamepadCanvasTool tool = GamepadCanvasTool::rectangle;
    QPointF startPoint;    // canvas points, inside the canvas
    QPointF currentPoint;  // canvas points, inside the canvas

    friend bool operator==(const GamepadShapeDrawState&, const GamepadShapeDrawState&) = default;
};

// A drag shorter than this draws the default shape (canvas points).
constexpr double kDrawingThreshold = 4;
constexpr double kDefaultDrawnShapeSide = 76;  // canvas points

// A pointer position in view points as a canvas point inside the canvas.
QPointF drawingCanvasPoint(QPointF viewPoint, double displayScale, QSizeF canvas);

// The rectangle the drag spans (at least 1 × 1), or 76 × 76 around the start for a drag under 4 points;
// no larger than the canvas and moved inside it.
QRectF drawnShapeRect(const GamepadShapeDrawState& state, QSizeF canvas);

// The drawn rectangle with its size held within what a control of `baseSize` at scale 1 may take
// (0.001 to 8 times it, and no more than the canvas), about the same centre and kept inside the canvas,
// so the shape that is placed is the shape that is stored.
QRectF limitDrawnShapeToScale(const QRectF& drawn, QSizeF baseSize, QSizeF canvas);

// The preview outline's width in canvas points: 2 view points, at least 1 canvas point; 2000 at a
// display scale of 0.001 or less.
double drawPreviewStrokeWidth(double displayScale);

}  // namespace tavelo
