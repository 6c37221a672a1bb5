/*
 * Paints a rounded surface and, over it, a focus ring whose state comes from another widget. The
 * look is pushed in through `setLook`; a changed look, a changed colour scheme or the ring's
 * appearing or disappearing schedules a repaint.
 */
#include "editor/views/GamepadMetricBox.h"

#include <QPainter>

#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistPainting.h"

namespace tavelo {

GamepadMetricBox::GamepadMetricBox(ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent), m_scheme(schemes, this, [this] { update(); }) {}

void GamepadMetricBox::ringFocusOf(QWidget* field) {
    // One ring per box: a second call would replace the pointer while the first ring stayed
    // connected to `update`.
    Q_ASSERT(!m_focusRing);
    m_focusRing = new GeistFocusRing(field);
    connect(m_focusRing, &GeistFocusRing::shownChanged, this, qOverload<>(&QWidget::update));
}

void GamepadMetricBox::setLook(const QColor& fill, const QColor& border, qreal borderWidth,
                               qreal cornerRadius) {
    if (fill == m_fill && border == m_border && borderWidth == m_borderWidth &&
        cornerRadius == m_cornerRadius)
        return;
    m_fill = fill;
    m_border = border;
    m_borderWidth = borderWidth;
    m_cornerRadius = cornerRadius;
    update();
}

void GamepadMetricBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    GeistPainting::paintRoundedSurface(painter, rect(), m_cornerRadius, m_fill, m_border, m_borderWidth);
    // The guarded pointer is null before `ringFocusOf` and again once the ring object is
    // destroyed; the box then paints without a ring.
    if (m_focusRing && m_focusRing->isShown())
        GeistFocusRing::paint(painter, QRectF(rect()), m_cornerRadius, m_scheme.scheme());
}

}  // namespace tavelo
