#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <optional>
#include <vector>

#include "design/ColorScheme.h"

class QPainter;

namespace tavelo {

// The canvas card's one-point outline, drawn over everything else on the canvas. Stroked directly, a line
// as tall as the canvas is rasterized row by row on every repaint and its spans are handed to Qt's fill
// threads in batches, which costs a full repaint more than all its faces; so it is kept as images of the
// four bands along the card's edges at the device's pixels, drawn once as the device would show them,
// while the card's size, the scale and the scheme stay the same. Main thread.
class GamepadDesignerCanvasOutline {
public:
    // Strokes the outline of the card `view` (the painter's coordinates, view points). Painters that turn
    // the device, do not compose source-over at full opacity or are not raster ones get the stroke itself,
    // and so does a line a device pixel wide or less: Qt draws that as a cosmetic line, whose joins an
    // image would shade a little otherwise.
    void paint(QPainter& painter, const QRectF& view, ColorScheme scheme);

    // The device pixels of the bands the outline of `pixels` (the card's device pixels) is kept in: the
    // strips `reach` pixels tall along the top and bottom edges, which hold the rounded corners, and the
    // strips `across` pixels wide along the sides between them. They do not overlap, so each pixel is
    // copied once; a card too small for them is one band.
    static std::vector<QRect> bands(const QRect& pixels, int across, int reach);

private:
    // What the images show, and nothing else.
    struct Look {
        QRectF view;
        double deviceScale = 0;  // device pixels per view point
        QPointF subpixel;        // where the card's origin falls within its device pixel
        ColorScheme scheme = ColorScheme::light;
        friend bool operator==(const Look&, const Look&) = default;
    };
    struct Band {
        QImage image;
        QPoint offset;  // device pixels from the origin's pixel to the image's top-left corner
    };

    std::optional<Look> m_look;
    std::vector<Band> m_bands;
};

}  // namespace tavelo
