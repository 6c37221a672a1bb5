#pragma once

#include <QByteArray>
#include <QImage>

#include "model/GamepadRGBAColor.h"

namespace tavelo {

// The texture "Make an image" gives an image fill: a 256 × 256 square with a diagonal gradient from the
// base colour lightened to the base colour darkened, under nine translucent rounded squares.
class GamepadGeneratedTexture {
public:
    static constexpr int side = 256;  // pixels, one per point
    static inline const QString fileName = QStringLiteral("Generated texture.png");

    // The gradient's three opaque colours from the base's red, green and blue (its alpha plays no part).
    struct Colors {
        GamepadRGBAColor light;  // each component + 0.34, at most 1
        GamepadRGBAColor base;
        GamepadRGBAColor dark;  // each component × 0.46
    };
    static Colors colors(const GamepadRGBAColor& base);

    static QImage image(const GamepadRGBAColor& base);
    // PNG bytes of `image`; empty when encoding fails.
    static QByteArray png(const GamepadRGBAColor& base);
};

}  // namespace tavelo
