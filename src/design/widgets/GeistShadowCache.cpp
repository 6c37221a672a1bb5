#include "design/widgets/GeistShadowCache.h"

#include <QPainter>

#include "design/widgets/GeistPainting.h"

namespace tavelo {

void GeistShadowCache::paint(QPainter& painter, const QPainterPath& shape, const GeistShadow& shadow) {
    if (shadow.color.alpha() == 0 || shape.isEmpty())
        return;
    const QRect area = GeistPainting::shadowArea(shape, shadow);
    const QPainterPath placed = shape.translated(-QPointF(area.topLeft()));
    const qreal scale = GeistPainting::paintScale(painter);
    if (m_image.isNull() || placed != m_shape || shadow.color != m_color ||
        shadow.blurRadius != m_blurRadius || scale != m_scale) {
        m_image = GeistPainting::shadowImage(shape, shadow, scale);
        m_shape = placed;
        m_color = shadow.color;
        m_blurRadius = shadow.blurRadius;
        m_scale = scale;
        ++m_blurCount;
    }
    if (!m_image.isNull())
        painter.drawImage(QPointF(area.topLeft()) + shadow.offset, m_image);
}

}  // namespace tavelo
