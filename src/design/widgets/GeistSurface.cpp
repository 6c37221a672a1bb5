/*
 * Paints a rounded background behind whatever its layout holds. The style supplies both the
 * padding and the drawing, and its colour tokens are resolved at each paint, so a scheme change
 * needs only a repaint.
 */
#include "design/widgets/GeistSurface.h"

#include <QPainter>

#include "design/widgets/GeistPainting.h"

namespace tavelo {

GeistSurface::GeistSurface(ColorSchemeSource& schemes, const GeistSurfaceStyle& style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
    , m_scheme(schemes, this, [this] { update(); }) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The padding lives in the widget's margins alone; the layout's own are zero, so the two do
    // not add up.
    setContentsMargins(m_style.padding);
}

void GeistSurface::setSurfaceStyle(const GeistSurfaceStyle& style) {
    m_style = style;
    setContentsMargins(m_style.padding);
    update();
}

void GeistSurface::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_scheme.scheme();
    const QRectF bounds = rect();
    // An 80 by 24 capsule gets radius 12, and its `cornerRadius` is not used.
    const qreal radius =
        m_style.capsule ? std::min(bounds.width(), bounds.height()) / 2 : m_style.cornerRadius;
    const QColor border = m_style.border ? Geist::color(*m_style.border, scheme) : QColor(Qt::transparent);
    QPainter painter(this);
    GeistPainting::paintRoundedSurface(painter, bounds, radius, Geist::color(m_style.fill, scheme), border,
                                       1);
}

}  // namespace tavelo
