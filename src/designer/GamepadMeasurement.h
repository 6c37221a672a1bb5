#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

// Distances from a selected frame to another control's frame or to the canvas edges, as the measurement
// overlay draws them, and the size badge under a frame. Canvas points unless a line says view points.
namespace tavelo {

// What the selected frame is measured against: another control's frame, or the four canvas edges.
struct GamepadMeasurementCanvasEdges {
    friend bool operator==(const GamepadMeasurementCanvasEdges&,
                           const GamepadMeasurementCanvasEdges&) = default;
};
using GamepadMeasurementTarget = std::variant<QRectF, GamepadMeasurementCanvasEdges>;

enum class GamepadMeasurementOrientation { horizontal, vertical };

// A dashed extension line from a frame's edge to a measurement line.
struct GamepadMeasurementGuideLine {
    QPointF start;
    QPointF end;

    friend bool operator==(const GamepadMeasurementGuideLine&, const GamepadMeasurementGuideLine&) = default;
};

struct GamepadMeasurementSegment {
    QString id;  // e.g. "vertical-gap-selected-above", "canvas-leading-edge"; unique within one overlay
    GamepadMeasurementOrientation orientation = GamepadMeasurementOrientation::horizontal;
    QPointF start;
    QPointF end;
    double distance = 0;  // canvas points, never below 0.5
    std::vector<GamepadMeasurementGuideLine> guideLines;

    friend bool operator==(const GamepadMeasurementSegment&, const GamepadMeasurementSegment&) = default;
};

// The vertical then the horizontal distances between the two frames: the gap when they are apart on an
// axis, else the offsets of their matching edges. Empty for a frame without area or a canvas of 1 point
// or less.
std::vector<GamepadMeasurementSegment> measurementSegments(const QRectF& selected, const QRectF& other,
                                                           double canvasWidth, double canvasHeight);

// The distances from the frame to the leading, trailing, top and bottom canvas edges (each at least 0.5).
std::vector<GamepadMeasurementSegment> canvasEdgeSegments(const QRectF& selected, double canvasWidth,
                                                          double canvasHeight);

// The segments of the overlay for `target`, with every point in view points (the distances stay in
// canvas points).
std::vector<GamepadMeasurementSegment> measurementOverlaySegments(const QRectF& selected,
                                                                  const GamepadMeasurementTarget& target,
                                                                  QSizeF canvas, double displayScale);

// A distance or size as the overlay writes it: a whole number when it lies within 0.05 of one, else one
// decimal; "–" for a value that is not finite.
QString measurementText(double value);

// Where a segment's value label is centred, in view points: the segment's middle kept 18 points from
// the sides and 10 from the top and bottom of the canvas view.
QPointF measurementLabelCenter(const GamepadMeasurementSegment& viewSegment, QSizeF canvas,
                               double displayScale);

// The size badge: its text ("120 × 60") and its centre in view points, under the frame, or above it
// near the bottom of the canvas.
QString dimensionBadgeText(const QRectF& frame);
QPointF dimensionBadgeCenter(const QRectF& frame, QSizeF canvas, double displayScale);

}  // namespace tavelo
