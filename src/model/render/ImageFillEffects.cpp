/*
 * Turns an image fill's adjustments into colour changes and works out where the image lands in its
 * frame. The adjustments are normalised first and reduced to a few plain numbers, which one loop
 * then applies to each pixel. Opacity is carried along but not applied to the pixels. The layout
 * is a separate calculation that uses only sizes and the content mode.
 */
#include "model/render/ImageFillEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tavelo {

namespace {

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Hue rotation about the luminance axis, the matrix web and desktop compositors use for hue-rotate.
std::array<double, 9> hueRotationMatrix(double degrees) {
    // Each row's factors add up to 1 at any angle, so greys keep their value, and at 0 degrees the
    // matrix is the identity.
    const double a = degrees * std::numbers::pi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928,
            0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283,
            0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072};
}

}  // namespace

ImageFillEffects ImageFillEffects::of(const GamepadImageFill& fill) {
    const GamepadImageFill f = fill.normalized();
    ImageFillEffects e;
    e.opacity = f.opacity;
    e.brightness = 0.22 * f.exposure + 0.08 * f.shadows - 0.04 * f.highlights;
    e.contrast = 1 + 0.55 * f.contrast;
    e.saturation = std::max(0.0, 1 + 0.8 * f.saturation);
    // Temperature and tint share one rotation, so 0.5 and -0.5 cancel out and leave the hue alone.
    e.hueRotationDegrees = 10 * (f.temperature + f.tint);
    return e;
}

bool ImageFillEffects::isNeutral() const {
    return brightness == 0 && contrast == 1 && saturation == 1 && hueRotationDegrees == 0;
}

QImage ImageFillEffects::applyColorEffects(const QImage& image) const {
    // Straight alpha here, since the arithmetic needs colours not yet scaled by alpha. Writing
    // through scanLine detaches the copy, so the caller's image stays as it was.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    if (!isNeutral()) {
        const auto hue = hueRotationMatrix(hueRotationDegrees);
        for (int y = 0; y < out.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                const QRgb px = line[x];
                double r = qRed(px) / 255.0, g = qGreen(px) / 255.0, b = qBlue(px) / 255.0;
                r = clamp01(r + brightness);
                g = clamp01(g + brightness);
                b = clamp01(b + brightness);
                // A channel of 0.75 at contrast 1.55 becomes 0.25 * 1.55 + 0.5 = 0.8875. Each
                // stage clamps before the next, so reordering them changes the result.
                r = clamp01((r - 0.5) * contrast + 0.5);
                g = clamp01((g - 0.5) * contrast + 0.5);
                b = clamp01((b - 0.5) * contrast + 0.5);
                const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
                r = clamp01(luma + (r - luma) * saturation);
                g = clamp01(luma + (g - luma) * saturation);
                b = clamp01(luma + (b - luma) * saturation);
                const double hr = hue[0] * r + hue[1] * g + hue[2] * b;
                const double hg = hue[3] * r + hue[4] * g + hue[5] * b;
                const double hb = hue[6] * r + hue[7] * g + hue[8] * b;
                line[x] = qRgba(int(std::lround(clamp01(hr) * 255)), int(std::lround(clamp01(hg) * 255)),
                                int(std::lround(clamp01(hb) * 255)), qAlpha(px));
            }
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QRectF imageFillLayoutRect(QSizeF imageSize, const QRectF& frame, GamepadImageContentMode mode) {
    if (imageSize.isEmpty() || frame.isEmpty())
        return {};
    if (mode == GamepadImageContentMode::tile)
        return QRectF(frame.topLeft(), imageSize);
    const double sx = frame.width() / imageSize.width();
    const double sy = frame.height() / imageSize.height();
    // A 200 x 100 image in a 100 x 100 frame has ratios 0.5 and 1: fill takes 1 and overhangs 50
    // on the left and right, fit takes 0.5 and leaves 25 above and below.
    const double scale = mode == GamepadImageContentMode::fill ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF drawn = imageSize * scale;
    return QRectF(frame.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

}  // namespace tavelo
