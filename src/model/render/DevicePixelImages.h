#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <functional>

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

}  // namespace tavelo::DevicePixelImages
