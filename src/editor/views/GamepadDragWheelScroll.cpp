/*
 * Scrolls by wheel during a drag, through an event filter on the application. eventFilter() climbs
 * from the widget under the pointer through its parents and offers the turn to each scroll area
 * until scrollByWheel() reports a movement.
 */
#include "editor/views/GamepadDragWheelScroll.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>

namespace tavelo {

namespace {

bool canScroll(const QScrollBar* bar) {
    return bar->maximum() > bar->minimum();
}

}  // namespace

GamepadDragWheelScroll::GamepadDragWheelScroll() {
    QTimer::singleShot(0, this, [this] {
        qApp->installEventFilter(this);
        m_installed = true;
    });
}

GamepadDragWheelScroll::~GamepadDragWheelScroll() {
    // If the object goes before the event loop has turned, the pending call is dropped with it and
    // there is no filter to remove.
    if (m_installed)
        qApp->removeEventFilter(this);
}

bool GamepadDragWheelScroll::scrollByWheel(QAbstractScrollArea& area, QPoint angleDelta, bool inverted) {
    const bool mostlyVertical = std::abs(angleDelta.y()) >= std::abs(angleDelta.x());
    QScrollBar* vertical = area.verticalScrollBar();
    QScrollBar* horizontal = area.horizontalScrollBar();
    QScrollBar* bar = nullptr;
    int delta = 0;
    if (mostlyVertical && canScroll(vertical)) {
        bar = vertical;
        delta = angleDelta.y();
    } else if (canScroll(horizontal)) {
        // A turn up or left moves toward the start either way.
        bar = horizontal;
        delta = mostlyVertical ? angleDelta.y() : angleDelta.x();
    }
    if (!bar || delta == 0)
        return false;
    if (inverted)
        delta = -delta;
    const int before = bar->value();
    const int lines = QApplication::wheelScrollLines();
    // One notch of 120 with 3 lines and a single step of 20 gives 120 * 3 * 20 / 120 = 60 toward
    // the start. Dividing last keeps turns smaller than a notch from being cut to zero.
    bar->setValue(before - delta * lines * bar->singleStep() / 120);
    // setValue() stays within the range, so an area already at its end reports false and the next
    // one outward gets the turn.
    return bar->value() != before;
}

bool GamepadDragWheelScroll::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || !event->spontaneous())
        return QObject::eventFilter(watched, event);
    const auto* wheel = static_cast<const QWheelEvent*>(event);
    for (QWidget* widget = QApplication::widgetAt(wheel->globalPosition().toPoint()); widget;
         widget = widget->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(widget);
        if (area && scrollByWheel(*area, wheel->angleDelta(), wheel->inverted()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavelo
