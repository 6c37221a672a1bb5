#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "editor/GamepadDragAutoScroll.h"

class QAbstractScrollArea;

namespace tavelo {

// Scrolls a scroll area along one axis while a drag rests near its edges (GamepadDragAutoScroll decides
// how fast); the drag's positions come from the widgets inside the area that receive the drag events.
class GamepadDragAutoScroller : public QObject {
    Q_OBJECT

public:
    // Ticks of the scrolling timer: about one frame.
    static constexpr std::chrono::milliseconds tickInterval{16};

    GamepadDragAutoScroller(QAbstractScrollArea& area, Qt::Orientation orientation);

    // The drag is at `globalPosition` (screen coordinates).
    void dragMoved(const QPoint& globalPosition);
    // The drag left the area or ended.
    void dragEnded();
    bool isScrolling() const { return m_timer.isActive(); }

private:
    void tick();

    QPointer<QAbstractScrollArea> m_area;
    Qt::Orientation m_orientation;
    GamepadDragAutoScroll m_scroll;
    QTimer m_timer;
};

}  // namespace tavelo
