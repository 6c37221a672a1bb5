#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include "model/style/GamepadControlIcon.h"

class QPainter;

namespace tavelo {

// Draws the named symbol images from our own SVGs. The SVGs draw ink in black and cut-outs in white; a
// symbol is drawn as its ink in one colour, so every symbol is tintable. Our icons have no colour layers,
// so the multicolour rendering mode draws them like the monochrome ones. Images come from the process's
// symbol cache: a paint copies pixels and never parses an SVG.
class GamepadSymbolRenderer {
public:
    // The symbol as a `pixelSize` square image: ink in `color`, everything else transparent. An unknown
    // name gives the neutral placeholder (a dashed rounded square) in the same colour.
    static QImage image(const QString& name, int pixelSize, const QColor& color,
                        GamepadControlIconRenderingMode mode = GamepadControlIconRenderingMode::template_);
    // Draws the symbol centred in the largest square that fits `box`, at the painter's device pixel ratio.
    static void draw(QPainter& painter, const QString& name, const QRectF& box, const QColor& color,
                     GamepadControlIconRenderingMode mode = GamepadControlIconRenderingMode::template_);
};

}  // namespace tavelo
