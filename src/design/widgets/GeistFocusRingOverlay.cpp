#include "design/widgets/GeistFocusRingOverlay.h"

#include <QEvent>
#include <QPainter>

#include "design/widgets/GeistFocusRing.h"

namespace tavelo {

GeistFocusRingOverlay::GeistFocusRingOverlay(QWidget* widget, ColorSchemeSource& schemes, qreal cornerRadius,
                                             std::function<QRectF()> ringRect)
    : QFocusFrame(widget)
    , m_widget(widget)
    , m_ring(new GeistFocusRing(widget))
    , m_cornerRadius(cornerRadius)
    , m_ringRect(std::move(ringRect))
    , m_scheme(schemes, this, [this] { update(); }) {
    // The frame is laid by hand over its own parent, so QFocusFrame's tracking of a widget stays unused.
    widget->installEventFilter(this);
    connect(m_ring, &GeistFocusRing::shownChanged, this, &GeistFocusRingOverlay::follow);
    hide();
}

bool GeistFocusRingOverlay::isShown() const {
    return m_ring->isShown();
}

void GeistFocusRingOverlay::follow() {
    if (!isShown()) {
        hide();
        return;
    }
    setGeometry(m_widget->rect());
    // Above the children made since, such as a scroll area's page.
    raise();
    show();
    update();
}

bool GeistFocusRingOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget && event->type() == QEvent::Resize)
        setGeometry(m_widget->rect());
    return false;
}

void GeistFocusRingOverlay::paintEvent(QPaintEvent*) {
    QRectF ring = m_ringRect ? m_ringRect() : QRectF();
    if (ring.isEmpty())
        ring = rect();
    QPainter painter(this);
    GeistFocusRing::paint(painter, ring, m_cornerRadius, m_scheme.scheme());
}

}  // namespace tavelo
