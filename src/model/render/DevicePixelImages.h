#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <functional>
#include <optional>

// Drawing kept as images at a paint device's own pixels: painted once as the device would show it, then
// copied onto the device pixel for pixel, so a copy looks exactly like the drawing it stands for.
namespace tavelo::DevicePixelImages {

// An image of the device pixels `pixels` as `paint` draws them through `deviceTransform` (the target
// painter's transform from its present coordinates to device pixels), at the device's pixel ratio.
// `spare`, an image no longer wanted, lends its memory when it has the size and is not shared: a face
// drawn afresh at each step of a drag clears its old image instead of allocating one.
QImage paint(const QTransform& deviceTransform, double ratio, QPainter::RenderHints hints,
             const QRect& pixels, const std::function<void(QPainter&)>& paint, QImage spare = {});
// Copies `image` onto `painter`'s device with its top-left corner at the device pixel `topLeft`.
void draw(QPainter& painter, const QImage& image, QPoint topLeft);
// As draw(), writing the pixels of `image` within `opaque` (its own pixels, every one of them opaque) over
// the device's instead of blending them in: the same pixels, copied row by row, where blending reads the
// device's pixels and weighs each one. For a painter clipped to rectangles or not at all: an antialiased
// clip path weighs a copied pixel at its edge otherwise than a blended one.
void draw(QPainter& painter, const QImage& image, QPoint topLeft, const QRect& opaque);
// Whether every pixel of `image` within `area` is opaque.
bool isOpaque(const QImage& image, const QRect& area);

// Whether a copy onto `painter` looks as the drawing would: a raster device, composing source-over.
bool copiesAsDrawn(const QPainter& painter);

// Where a painter's coordinates land on its device when it only scales them, alike along both axes, and
// moves them: device pixels per unit, the device pixel of the origin and where within it the origin falls.
struct Placement {
    double scale = 0;
    QPoint originPixel;
    QPointF subpixel;
};
// Empty for a transform that turns, shears or stretches, or scales by nothing.
std::optional<Placement> placement(const QTransform& deviceTransform);

}  // namespace tavelo::DevicePixelImages
