/*
 * Draws a divider and turns a left-button drag on it into horizontal distances. The press stores
 * the pointer's global x, moves report the offset from it, and the release clears it and signals
 * the end. The widget resizes nothing itself; that is left to whoever listens to its signals.
 */
#include "editor/views/GamepadEditorResizeHandle.h"

#include <QMouseEvent>
#include <QPainter>

#include "design/Geist.h"

namespace tavelo {

GamepadEditorResizeHandle::GamepadEditorResizeHandle(ColorSchemeSource& schemes,
                                                     const QString& accessibilityLabel, QWidget* parent)
    : QWidget(parent), m_scheme(schemes, this, [this] { update(); }) {
    setAccessibleName(accessibilityLabel);
    setAccessibleDescription(QStringLiteral("Drag horizontally to resize"));
    setFixedWidth(handleWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setCursor(Qt::SplitHCursor);
}

QSize GamepadEditorResizeHandle::sizeHint() const {
    return QSize(handleWidth, 34);
}

void GamepadEditorResizeHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = m_scheme.scheme();
    // At a width of 10 the centre is 5, so the line spans 4.5 to 5.5 and the grip 3.5 to 6.5.
    const qreal centre = width() / 2.0;
    painter.fillRect(QRectF(centre - 0.5, 0, 1, height()),
                     Geist::color(Geist::ColorToken::grayAlpha400, scheme));
    QColor grip = Geist::color(Geist::ColorToken::grayAlpha600, scheme);
    grip.setAlphaF(grip.alphaF() * 0.55);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grip);
    painter.drawRoundedRect(QRectF(centre - 1.5, (height() - 34) / 2.0, 3, 34), 1.5, 1.5);
}

void GamepadEditorResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Global, because a local x would shift whenever the handle itself moves during the drag. A
    // press at 500 and a move to 530 report 30 either way.
    m_pressX = event->globalPosition().x();
    emit dragChanged(0);
}

void GamepadEditorResizeHandle::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressX)
        emit dragChanged(event->globalPosition().x() - *m_pressX);
}

void GamepadEditorResizeHandle::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a drag does not end it.
    if (!m_pressX || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressX.reset();
    emit dragEnded();
}

}  // namespace tavelo
