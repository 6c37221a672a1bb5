/*
 * Turns the positions of a drag into timed scrolling. dragMoved() passes the pointer's place along
 * the axis to m_scroll and runs the timer for as long as that reports scrolling. Each tick() asks
 * it for a step and moves the scroll bar, and ends the scrolling itself at either end of the bar.
 */
#include "editor/views/GamepadDragAutoScroller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace tavelo {

namespace {

// The steady clock does not jump when the system time is set, so the time between two ticks cannot
// turn negative.
std::chrono::nanoseconds monotonicNow() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace

GamepadDragAutoScroller::GamepadDragAutoScroller(QAbstractScrollArea& area, Qt::Orientation orientation)
    : QObject(&area), m_area(&area), m_orientation(orientation) {
    m_timer.setInterval(tickInterval);
    connect(&m_timer, &QTimer::timeout, this, &GamepadDragAutoScroller::tick);
}

void GamepadDragAutoScroller::dragMoved(const QPoint& globalPosition) {
    if (!m_area)
        return;
    const QWidget* viewport = m_area->viewport();
    const QPoint local = viewport->mapFromGlobal(globalPosition);
    const bool horizontal = m_orientation == Qt::Horizontal;
    m_scroll.pointerMoved(horizontal ? local.x() : local.y(),
                          horizontal ? viewport->width() : viewport->height(), monotonicNow());
    // A running timer is left alone: restarting it on each move would keep putting off the next
    // tick while the pointer moves.
    if (!m_scroll.isScrolling())
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

void GamepadDragAutoScroller::dragEnded() {
    m_scroll.stop();
    m_timer.stop();
}

void GamepadDragAutoScroller::tick() {
    if (!m_area)
        return dragEnded();
    QScrollBar* bar =
        m_orientation == Qt::Horizontal ? m_area->horizontalScrollBar() : m_area->verticalScrollBar();
    const int step = m_scroll.step(monotonicNow());
    bar->setValue(bar->value() + step);
    // At the end there is nothing left to scroll until the pointer moves again.
    if ((step > 0 && bar->value() == bar->maximum()) || (step < 0 && bar->value() == bar->minimum()))
        dragEnded();
}

}  // namespace tavelo
