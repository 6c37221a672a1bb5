#pragma once

#include <QImage>
#include <QRectF>

#include "model/GamepadImageFill.h"

namespace tavelo {

// The effects an image fill is drawn with, derived from its normalised adjustments. Applied in the order
// of the fields.
struct ImageFillEffects {
    double opacity = 1;             // 0 to 1
    double brightness = 0;          // added to each channel, -0.34 to 0.34
    double contrast = 1;            // factor about mid grey, 0.45 to 1.55
    double saturation = 1;          // factor, 0.2 to 1.8, never below 0
    double hueRotationDegrees = 0;  // -20 to 20

    static ImageFillEffects of(const GamepadImageFill& fill);
    bool isNeutral() const;
    // The image with the colour effects (not the opacity) applied per pixel, as premultiplied ARGB.
    QImage applyColorEffects(const QImage& image) const;
};

// Where an image of `imageSize` is drawn inside `frame` for the fill and fit modes (centred, aspect kept:
// fill covers the frame, fit lies inside it). The tile mode draws the image at its own size from the
// frame's top-left corner instead.
QRectF imageFillLayoutRect(QSizeF imageSize, const QRectF& frame, GamepadImageContentMode mode);

}  // namespace tavelo
