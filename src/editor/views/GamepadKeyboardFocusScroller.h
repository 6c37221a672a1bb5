#pragma once

#include <QObject>
#include <QPointer>

#include "platform/QueuedOnce.h"

class QWidget;

namespace tavelo {

// Keeps the widget of `root` that has the focus from the keyboard in view in every scroll area around it.
// A widget that takes the focus from the keyboard (Tab, a shortcut, a key that moves the focus) is
// scrolled into view, and while it keeps that focus, a layout that moves it (Space on a setup's chevron
// closes the open details above it) brings it back. Focus that comes with a press moves nothing: the press
// lands where the pointer is, and a list that scrolled under it would take the release for a click on
// something else, or none. A press or a wheel turn in `root` leaves the view to the pointer until the
// keyboard moves the focus again or a key goes to the focused widget. Owned by `root`.
class GamepadKeyboardFocusScroller final : public QObject {
    Q_OBJECT

public:
    explicit GamepadKeyboardFocusScroller(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isInRoot(const QWidget* widget) const;
    // Whether `event` on `watched` may have moved the followed widget within a scroll area's view: a move or
    // resize of it or of a widget around it, short of a scroll (a scroll area moving its page).
    bool movesFollowed(const QWidget* watched, const QEvent* event) const;
    void bringBack();
    void bringIntoView(QWidget& widget) const;

    QWidget* m_root;
    // The widget that took the focus from the keyboard last, while it keeps it.
    QPointer<QWidget> m_followed;
    // A press or a wheel turn came since the keyboard last acted on the followed widget: it stays put.
    bool m_pointerHasView = false;
    // Once for all the moves of one layout pass, after them.
    QueuedOnce m_bringBack;
};

}  // namespace tavelo
