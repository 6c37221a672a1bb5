#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// The rules that keep a control, or a group of controls, inside the keypad canvas. Frames and centres are
// in canvas points (origin top-left, y down), rotation ignored. The rules agree while a control fits; they
// differ only on an axis where it does not (it is as large as the canvas or larger), and each function's
// name says what happens there:
// - centring: the control sits in the middle of that axis (placing a control, dragging one, the overlap
//   pass, snapping to other controls);
// - pinning to the origin: the control's origin is 0 on that axis (grid snapping, typed frames, drawn
//   shapes);
// - far edge winning: a group's move stops where its far side meets the far edge (moving a group).
namespace tavelo {

// The centre in points of a control of `control` size at a centre given as fractions of the canvas,
// kept at least half the control's extent, and at least 1 point, from each edge; centred on an axis where
// the control does not fit.
QPointF centerInsideCanvasCentringOversized(QPointF normalized, QSizeF control, QSizeF canvas);

// The frame moved into the canvas with its size kept; centred on an axis where it does not fit.
QRectF frameInsideCanvasCentringOversized(const QRectF& frame, QSizeF canvas);

// One axis of frameInsideCanvasCentringOversized: the origin of a span `extent` long.
double originInsideCanvasCentringOversized(double origin, double extent, double canvasExtent);

// The frame moved into the canvas with its size kept; its origin is 0 on an axis where it does not fit.
QRectF frameInsideCanvasPinningOversizedToOrigin(const QRectF& frame, QSizeF canvas);

// The wanted offset cut back so every one of `frames` moved by it stays inside the canvas; on an axis where
// the group does not fit, the offset that puts its far side on the far edge wins. (0, 0) without frames.
QPointF groupOffsetInsideCanvasFarEdgeWins(const std::vector<QRectF>& frames, QPointF offset, QSizeF canvas);

}  // namespace tavelo
