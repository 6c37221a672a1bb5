/*
 * Fills a strip one point thick with a single colour, fixed across the line and expanding along
 * it, so a layout decides its length. The colour is looked up at each paint, so a scheme change
 * needs nothing more than a repaint.
 */
#include "design/widgets/GeistDivider.h"

#include <QPainter>

namespace tavelo {

GeistDivider::GeistDivider(ColorSchemeSource& schemes, Geist::ColorToken color, QWidget* parent)
    : GeistDivider(schemes, Qt::Horizontal, color, parent) {}

GeistDivider::GeistDivider(ColorSchemeSource& schemes, Qt::Orientation orientation, Geist::ColorToken color,
                           QWidget* parent)
    : QWidget(parent)
    , m_color(color)
    , m_orientation(orientation)
    , m_scheme(schemes, this, [this] { update(); }) {
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void GeistDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color());
}

}  // namespace tavelo
