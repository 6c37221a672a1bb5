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
QImage paint(const QTransform& deviceTransform, double ratio, QPainter::RenderHints hints,
             const QRect& pixels, const std::function<void(QPainter&)>& paint);
// Copies `image` onto `painter`'s device with its top-left corner at the device pixel `topLeft`.
void draw(QPainter& painter, const QImage& image, QPoint topLeft);

}  // namespace tavelo::DevicePixelImages
