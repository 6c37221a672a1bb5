#pragma once

#include <QWidget>

#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// The common part of the plane and the two sliders: a press (even without movement) and every move
// while pressed report a location; `dragStarted` and `dragFinished` frame one drag so its writes can be
// one undo step. A widget that takes arrow keys gets each press as a step; a key held down is framed like
// a drag, so each press is one undo step and a held key's repeats join its first.
class GamepadColorDragWidget : public QWidget {
    Q_OBJECT

public:
    GamepadColorDragWidget(ColorSchemeSource& schemes, QWidget* parent);

    ColorScheme colorScheme() const { return m_scheme.scheme(); }

signals:
    void dragStarted();
    void dragFinished();

protected:
    virtual void dragChanged(QPointF location) = 0;
    virtual bool takesArrowKeys() const { return false; }
    // One arrow key press: `direction` is (±1, 0) or (0, ±1) with y growing downwards; `large` while
    // Shift is held.
    virtual void keyStep(QPoint direction, bool large) {
        Q_UNUSED(direction);
        Q_UNUSED(large);
    }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void finishKeyBurst();

    bool m_dragging = false;
    int m_heldKey = 0;  // the arrow key whose press opened the step in progress
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
