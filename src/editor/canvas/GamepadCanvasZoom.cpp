/*
 * Turns Ctrl+wheel, pinch gestures and single zoom steps into zoom changes on the canvas commands.
 * Wheel and key steps go through zoomBy() and pinches through eventFilter(), and both end in
 * zoomKeeping(), which stores the zoom, lays the column out again and corrects the scroll bars, in
 * that order.
 */
#include "editor/canvas/GamepadCanvasZoom.h"

#include <QNativeGestureEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <utility>

#include "designer/GamepadCanvasColumnLayout.h"
#include "editor/GamepadCanvasCommands.h"

namespace tavelo {

namespace {

constexpr double kWheelZoomPerNotch = 1.1;  // 120 units of angle delta

}  // namespace

GamepadCanvasZoom::GamepadCanvasZoom(QScrollArea* scroll, GamepadCanvasCommands& commands,
                                     const GamepadCanvasColumnLayout& layout, std::function<void()> relayout,
                                     QObject* parent)
    : QObject(parent)
    , m_scroll(scroll)
    , m_commands(commands)
    , m_layout(layout)
    , m_relayout(std::move(relayout)) {}

void GamepadCanvasZoom::watch(QObject* widget) {
    widget->installEventFilter(this);
}

// One notch of 120 gives 1.1, two give 1.21 and one back gives about 0.909, so equal turns each
// way cancel out. A delta of 0 gives 1.
double GamepadCanvasZoom::wheelFactor(int angleDelta) {
    return std::pow(kWheelZoomPerNotch, angleDelta / 120.0);
}

void GamepadCanvasZoom::zoomKeeping(QPointF viewportPoint, const std::function<void()>& change) {
    // A copy, since m_layout refers to the column's own layout, which m_relayout() replaces.
    const GamepadCanvasColumnLayout before = m_layout;
    const QPointF scrollBefore(m_scroll->horizontalScrollBar()->value(),
                               m_scroll->verticalScrollBar()->value());
    change();
    m_relayout();
    const QPointF scroll = m_layout.scrollKeeping(before, scrollBefore, viewportPoint);
    // A scroll bar limits the value to its current range, so this has to follow the new layout.
    m_scroll->horizontalScrollBar()->setValue(int(std::lround(scroll.x())));
    m_scroll->verticalScrollBar()->setValue(int(std::lround(scroll.y())));
}

void GamepadCanvasZoom::zoomBy(double factor, QPointF viewportPoint) {
    // A step is sent as a complete pinch, changed and ended at once.
    zoomKeeping(viewportPoint, [&] {
        m_commands.canvasZoomPinchChanged(factor);
        m_commands.canvasZoomPinchEnded();
    });
}

void GamepadCanvasZoom::zoomByAboutMiddle(double factor) {
    zoomBy(factor, QPointF(m_scroll->viewport()->rect().center()));
}

bool GamepadCanvasZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Without Ctrl the wheel event is passed on, so it can still scroll.
        if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
            zoomBy(wheelFactor(wheel->angleDelta().y()),
                   m_scroll->viewport()->mapFromGlobal(wheel->globalPosition()));
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        switch (gesture->gestureType()) {
            case Qt::BeginNativeGesture:
                m_pinchMagnification = 1;
                return true;
            case Qt::ZoomNativeGesture:
                zoomKeeping(m_scroll->viewport()->mapFromGlobal(gesture->globalPosition()), [&] {
                    // Each event brings only the change since the last one, while the commands get
                    // the total since the pinch began: two events of 0.1 give 1.1, then 1.21.
                    m_pinchMagnification *= 1 + gesture->value();
                    m_commands.canvasZoomPinchChanged(m_pinchMagnification);
                });
                return true;
            case Qt::EndNativeGesture:
                m_commands.canvasZoomPinchEnded();
                return true;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavelo
