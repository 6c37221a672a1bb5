/*
 * Turns mouse drags and held arrow keys into one protocol: dragStarted, one or more changes,
 * dragFinished. Subclasses supply the change through dragChanged or keyStep. Two pieces of state,
 * m_dragging and m_heldKey, say which kind of frame is open, and the handlers keep the two kinds
 * from overlapping.
 */
#include "editor/fills/GamepadColorDragWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

namespace tavelo {

GamepadColorDragWidget::GamepadColorDragWidget(ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent), m_scheme(schemes, this, [this] { update(); }) {
    setCursor(Qt::CrossCursor);
}

namespace {

// A null point means the key is not an arrow.
QPoint arrowDirection(int key) {
    switch (key) {
        case Qt::Key_Left:
            return {-1, 0};
        case Qt::Key_Right:
            return {1, 0};
        case Qt::Key_Up:
            return {0, -1};
        case Qt::Key_Down:
            return {0, 1};
        default:
            return {};
    }
}

}  // namespace

void GamepadColorDragWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Closes a key step still open, so its dragFinished comes before this drag's dragStarted.
    finishKeyBurst();
    m_dragging = true;
    emit dragStarted();
    dragChanged(event->position());
}

void GamepadColorDragWidget::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        dragChanged(event->position());
}

void GamepadColorDragWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_dragging)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    emit dragFinished();
}

void GamepadColorDragWidget::keyPressEvent(QKeyEvent* event) {
    const QPoint direction = arrowDirection(event->key());
    // Arrows pressed during a mouse drag go to the base class, as they would open a second frame
    // inside the first.
    if (direction.isNull() || m_dragging || !takesArrowKeys())
        return QWidget::keyPressEvent(event);
    // A fresh press (or another arrow) starts a step of its own; the repeats of a held key join it.
    const bool joinsHeldKey = event->isAutoRepeat() && event->key() == m_heldKey;
    if (!joinsHeldKey) {
        finishKeyBurst();
        m_heldKey = event->key();
        emit dragStarted();
    }
    // Holding Right through three repeats gives one dragStarted, four keyStep calls and, on
    // release, one dragFinished.
    keyStep(direction, event->modifiers().testFlag(Qt::ShiftModifier));
    event->accept();
}

void GamepadColorDragWidget::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat can send releases too; those must not end the step while the key is still down.
    if (event->key() == m_heldKey && !event->isAutoRepeat()) {
        finishKeyBurst();
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void GamepadColorDragWidget::focusOutEvent(QFocusEvent* event) {
    // The key's release may go to the widget that takes the focus, so the step is closed now.
    finishKeyBurst();
    QWidget::focusOutEvent(event);
}

void GamepadColorDragWidget::finishKeyBurst() {
    // The key is cleared before the signal goes out, so a second call, such as losing focus after
    // the release, emits nothing.
    if (std::exchange(m_heldKey, 0) != 0)
        emit dragFinished();
}

}  // namespace tavelo
