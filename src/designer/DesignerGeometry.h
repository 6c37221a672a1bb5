#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <optional>
#include <vector>

#include "model/GamepadResolvedControl.h"

// Rectangle and scale arithmetic of the designer canvas. Frames are in canvas points (origin top-left,
// y down) and ignore rotation. Unlike QRectF's own union, a frame of zero width or height is a real place
// here: a zero-size control still widens a selection's bounds.
namespace tavelo {

// Below this the display scale (view points per canvas point) counts as this, so no division by it fails.
constexpr double kMinimumDisplayScale = 0.001;

// The display scale raised to at least kMinimumDisplayScale; not a number counts as the minimum.
double effectiveDisplayScale(double displayScale);

// The canvas the designer works on: `layoutSize` when both its sides are greater than 1, else none (an
// empty size, on which nothing is placed).
QSizeF designerCanvasSize(const std::optional<QSizeF>& layoutSize);

// The frame of a control: centre minus half the size, with that size.
QRectF frameAround(QPointF center, QSizeF size);

// The same rectangle with a non-negative width and height.
QRectF standardizedRect(const QRectF& rect);

// The smallest rectangle holding both, standardised; an empty rectangle counts like any other.
QRectF rectUnion(const QRectF& a, const QRectF& b);

// The union of every frame, standardised; none for an empty list.
std::optional<QRectF> unionOfFrames(const std::vector<QRectF>& frames);

// Whether the two standardised frames differ by more than 0.1 point in minimum x, minimum y, width or
// height; the resize gestures write nothing for a smaller change.
bool framesDiffer(const QRectF& a, const QRectF& b);

// Whether the two standardised frames agree within `tolerance` in minimum x, minimum y, width and height.
bool framesMatch(const QRectF& a, const QRectF& b, double tolerance);

// From a control's own upright box (canvas points, origin at its top-leading corner) to view points,
// scaled by `displayScale` and turned by the control's rotation as it is drawn (a rotation that is not a
// finite number turns nothing).
QTransform controlViewTransform(const GamepadResolvedControl& control, double displayScale);

}  // namespace tavelo
