/*
 * Paints an icon tinted in one colour token, centred in the widget. The tint is made anew at each
 * paint from the current icon, token and scheme, so the setters only store a value and request a
 * repaint; the size hint depends on the point size alone.
 */
#include "design/widgets/GeistSymbol.h"

#include <QPainter>

#include "design/widgets/GeistPainting.h"

namespace tavelo {

GeistSymbol::GeistSymbol(ColorSchemeSource& schemes, const QIcon& icon, int pointSize,
                         Geist::ColorToken color, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_pointSize(pointSize), m_color(color), m_scheme(schemes, this, [this] {
        update();
    }) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GeistSymbol::setIcon(const QIcon& icon) {
    m_icon = icon;
    update();
}

void GeistSymbol::setColorToken(Geist::ColorToken token) {
    m_color = token;
    update();
}

QSize GeistSymbol::sizeHint() const {
    return QSize(m_pointSize, m_pointSize);
}

void GeistSymbol::paintEvent(QPaintEvent*) {
    const QSize size(m_pointSize, m_pointSize);
    const QPixmap pixmap = GeistPainting::tintedIcon(m_icon, size, devicePixelRatioF(), color());
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    // A 16-point symbol in a 24-point width starts at x 4; in a narrower widget the offset turns
    // negative and both sides are cut equally.
    const QPointF topLeft((width() - size.width()) / 2.0, (height() - size.height()) / 2.0);
    painter.drawPixmap(topLeft, pixmap);
}

}  // namespace tavelo
