#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>

#include "design/GeistPanelModifier.h"

class QPainter;

namespace tavelo {

// The blurred shadow of one shape, kept between paints. A widget that casts a shadow repaints it from
// the kept image, and the blur runs again only when the shape's size or outline, the blur radius, the
// colour or the device pixel ratio change; moving the shape by whole points or changing the offset does
// not blur again. What it paints is exactly what GeistPainting::paintShadow paints.
class GeistShadowCache {
public:
    void paint(QPainter& painter, const QPainterPath& shape, const GeistShadow& shadow);

    // How many times a shadow was blurred, for tests.
    int blurCount() const { return m_blurCount; }

private:
    QPainterPath m_shape;  // relative to the top left of the shadow's area
    QColor m_color;
    qreal m_blurRadius = -1;
    qreal m_scale = 0;
    QImage m_image;
    int m_blurCount = 0;
};

}  // namespace tavelo
