#pragma once

#include <QColor>
#include <QImage>

namespace tavelo {

// A Gaussian-like blur (three box passes per axis) for the glow and shadow layers of control faces.
class GamepadBlur {
public:
    // Radii above this are drawn at this radius: the passes cost grows with the radius and faces never
    // need more.
    static constexpr double maximumRadius = 64;

    // Pixels a blur of `radius` spreads beyond the content; pad layers by this before blurring.
    static int margin(double radius);
    // The image blurred with standard deviation `radius` pixels (non-finite or not positive: unchanged),
    // same size, premultiplied ARGB. Content within margin() of an edge spreads past it and is lost.
    static QImage blurred(const QImage& image, double radius);
    // The layer's alpha filled with `color`, then blurred: the shadow or glow of whatever the layer holds.
    static QImage shadowOf(const QImage& layer, const QColor& color, double radius);
};

}  // namespace tavelo
