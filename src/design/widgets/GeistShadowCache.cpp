/*
 * Draws shadows from kept images and blurs only when no entry matches in outline, colour, blur
 * radius and scale. Whether found or newly made, the entry in use ends up at the front, where the
 * drawing step takes it.
 */
#include "design/widgets/GeistShadowCache.h"

#include <QPainter>
#include <algorithm>

#include "design/widgets/GeistPainting.h"

namespace tavelo {

GeistShadowCache::GeistShadowCache(int capacity) : m_capacity(std::max(1, capacity)) {}

void GeistShadowCache::paint(QPainter& painter, const QPainterPath& shape, const GeistShadow& shadow) {
    if (shadow.color.alpha() == 0 || shape.isEmpty())
        return;
    const QRect area = GeistPainting::shadowArea(shape, shadow);
    // Removing the area's position lets a shape moved by whole points, say from x 10 to 30, still
    // match.
    const QPainterPath placed = shape.translated(-QPointF(area.topLeft()));
    const qreal scale = GeistPainting::paintScale(painter);
    const auto found = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& kept) {
        // A null image never matches, so its blur is tried again at the next paint.
        return !kept.image.isNull() && kept.color == shadow.color && kept.blurRadius == shadow.blurRadius &&
               kept.scale == scale && kept.shape == placed;
    });
    if (found == m_kept.end()) {
        if (int(m_kept.size()) >= m_capacity)
            m_kept.pop_back();
        m_kept.insert(m_kept.begin(), Kept{placed, shadow.color, shadow.blurRadius, scale,
                                           GeistPainting::shadowImage(shape, shadow, scale)});
        ++m_blurCount;
    } else {
        // Keeps the order of use: with A, B, C kept and C found, the list becomes C, A, B.
        std::rotate(m_kept.begin(), found, found + 1);
    }
    const QImage& image = m_kept.front().image;
    if (!image.isNull())
        painter.drawImage(QPointF(area.topLeft()) + shadow.offset, image);
}

}  // namespace tavelo
