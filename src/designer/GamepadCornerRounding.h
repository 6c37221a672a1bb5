#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>

#include "model/GamepadButtonCustomization.h"
#include "model/GamepadButtonShapeStyle.h"

// Rounding one control's corners by dragging its corner-radius handle. Radii are in canvas points.
namespace tavelo {

// The radius a shape has when its layout stores none: half the shorter side for capsules, circles and
// ellipses, 6 for a rounded rectangle, 0 for a rectangle; none for polygons and stars, which have no
// corners to round.
std::optional<double> defaultCornerRadius(GamepadButtonShapeStyle shape, QSizeF size);

// No corner can be rounder than half the shorter side (never below 0).
double cornerRadiusCap(QSizeF size);

// The mean of the four corners the layout gives the control (its stored radii, its one radius, else the
// shape's default).
double currentCornerRadius(GamepadButtonShapeStyle shape, QSizeF size,
                           const GamepadButtonCustomization& layout);

// The radius for a drag of `translation` view points from `startRadius`: half the diagonal travel in
// canvas points (down and right rounds more), held within 0...cap.
double draggedCornerRadius(double startRadius, QPointF translation, double displayScale, double cap);

// Changes below this leave the document alone (points).
constexpr double kCornerRadiusWriteThreshold = 0.05;

// The layout change of a radius drag: a capsule, circle or ellipse keeps its shape explicitly, the single
// radius is cleared, and the four corners get `radius`, or none when it is the shape's default.
void applyUniformCornerRadius(GamepadButtonCustomization& layout, GamepadButtonShapeStyle shape,
                              double radius, double defaultRadius);

// Where the corner-radius handle sits in the control's own frame (origin top-left): on the diagonal at the
// mean radius capped at half the shorter side, at least 13 view points from the corner and at least 10
// view points in from the trailing and bottom edges.
QPointF cornerRadiusHandlePosition(GamepadButtonShapeStyle shape, QSizeF size,
                                   const GamepadButtonCustomization& layout, double displayScale);

}  // namespace tavelo
