#include "editor/fills/GamepadColorDragWidget.h"

#include <QMouseEvent>

namespace tavelo {

GamepadColorDragWidget::GamepadColorDragWidget(ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent), m_scheme(schemes, this, [this] { update(); }) {
    setCursor(Qt::CrossCursor);
}

void GamepadColorDragWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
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

}  // namespace tavelo
