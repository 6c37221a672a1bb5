#pragma once

#include <QObject>
#include <QPoint>

class QAbstractScrollArea;

namespace tavelo {

// The mouse wheel during a setup drag. Qt's own drag loop swallows wheel events in an application
// filter, so the list under a drag would not scroll by wheel. Made just before the drag starts, this
// filter installs itself on the first turn of the event loop, which is the drag loop's, so it sees the
// wheel before the drag loop does and scrolls the scroll area under the pointer; it goes with the drag.
class GamepadDragWheelScroll : public QObject {
    Q_OBJECT

public:
    GamepadDragWheelScroll();
    ~GamepadDragWheelScroll() override;

    // Scrolls `area` by a wheel turn (`angleDelta` in eighths of a degree, 120 a notch; positive away
    // from the user): along the turn's main direction, or sideways when the area only scrolls that way.
    // Returns whether it moved.
    static bool scrollByWheel(QAbstractScrollArea& area, QPoint angleDelta, bool inverted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_installed = false;
};

}  // namespace tavelo
