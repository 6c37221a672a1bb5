#include "editor/fills/GamepadPopoverWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "design/Geist.h"

namespace tavelo {

GamepadPopoverWindow::GamepadPopoverWindow(ColorSchemeSource& schemes, QWidget* anchor)
    : QWidget(anchor ? anchor->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_anchor(anchor)
    , m_scheme(schemes, this, [this] { update(); }) {
    setFixedWidth(360);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

GamepadPopoverWindow::~GamepadPopoverWindow() {
    if (m_filtering)
        qApp->removeEventFilter(this);
}

void GamepadPopoverWindow::present(bool shown) {
    if (shown == isVisible())
        return;
    if (!shown) {
        hide();
        if (std::exchange(m_filtering, false))
            qApp->removeEventFilter(this);
        return;
    }
    adjustSize();
    if (m_anchor) {
        QPoint position = m_anchor->mapToGlobal(QPoint(0, m_anchor->height() + 6));
        if (const QScreen* screen = m_anchor->screen()) {
            const QRect available = screen->availableGeometry();
            position.setX(std::clamp(position.x(), available.left(),
                                     std::max(available.left(), available.right() - width())));
            if (position.y() + height() > available.bottom())
                position.setY(
                    std::max(available.top(), m_anchor->mapToGlobal(QPoint(0, 0)).y() - height() - 6));
        }
        move(position);
    }
    show();
    raise();
    if (!std::exchange(m_filtering, true))
        qApp->installEventFilter(this);
}

bool GamepadPopoverWindow::isInside(const QWidget* widget) const {
    for (const QWidget* current = widget; current; current = current->parentWidget()) {
        if (current == this || current == m_anchor)
            return true;
    }
    return false;
}

bool GamepadPopoverWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const bool heldOpen = (m_holdOpen && m_holdOpen()) || QApplication::activeModalWidget() ||
                              QApplication::activePopupWidget();
        if (widget && !heldOpen && !isInside(widget))
            emit closeRequested();
    }
    return QWidget::eventFilter(watched, event);
}

void GamepadPopoverWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GamepadPopoverWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Geist::color(Geist::ColorToken::background100, colorScheme()));
    painter.setPen(Geist::color(Geist::ColorToken::grayAlpha400, colorScheme()));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace tavelo
