#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <vector>

#include "design/GeistPanelModifier.h"

class QPainter;

namespace tavelo {

// The blurred shadows of a few shapes, kept between paints. A widget that casts a shadow repaints it from
// the kept image, and the blur runs again only when the shape's size or outline, the blur radius, the
// colour or the device pixel ratio change; moving the shape by whole points or changing the offset does
// not blur again. What it paints is exactly what GeistPainting::paintShadow paints. Beyond `capacity`
// shadows, the one painted least recently is let go.
class GeistShadowCache {
public:
    explicit GeistShadowCache(int capacity = 1);

    void paint(QPainter& painter, const QPainterPath& shape, const GeistShadow& shadow);

    // How many times a shadow was blurred, for tests.
    int blurCount() const { return m_blurCount; }

private:
    struct Kept {
        QPainterPath shape;  // relative to the top left of the shadow's area
        QColor color;
        qreal blurRadius = -1;
        qreal scale = 0;
        QImage image;
    };

    std::vector<Kept> m_kept;  // the most recently painted first
    int m_capacity = 1;
    int m_blurCount = 0;
};

}  // namespace tavelo
