#include "design/widgets/GeistDivider.h"

#include <QPainter>

namespace tavelo {

GeistDivider::GeistDivider(ColorSchemeSource& schemes, Geist::ColorToken color, QWidget* parent)
    : QWidget(parent), m_color(color), m_scheme(schemes, this, [this] { update(); }) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GeistDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color());
}

}  // namespace tavelo
