#pragma once

#include <QWidget>

#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// The common part of the plane and the two sliders: a press (even without movement) and every move
// while pressed report a location; `dragStarted` and `dragFinished` frame one drag so its writes can be
// one undo step.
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

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_dragging = false;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
