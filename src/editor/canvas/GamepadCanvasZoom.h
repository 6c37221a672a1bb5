#pragma once

#include <QObject>
#include <QPointF>
#include <functional>

class QScrollArea;

namespace tavelo {

class GamepadCanvasCommands;
struct GamepadCanvasColumnLayout;

// Zoom of the canvas column about a point: Ctrl+wheel and a pinch (where the system delivers one) on the
// widgets it watches, and zoom steps from elsewhere (the keys). The canvas point under the pointer stays
// where it is. Main thread.
class GamepadCanvasZoom final : public QObject {
    Q_OBJECT

public:
    // `layout` is the column's layout, which `relayout` makes anew for the zoom stored in the commands.
    GamepadCanvasZoom(QScrollArea* scroll, GamepadCanvasCommands& commands,
                      const GamepadCanvasColumnLayout& layout, std::function<void()> relayout,
                      QObject* parent);

    // Zoom gestures on `widget` reach this object.
    void watch(QObject* widget);
    // One zoom step by `factor` about `viewportPoint` (view points in the scroll area).
    void zoomBy(double factor, QPointF viewportPoint);
    // About the middle of the scroll area.
    void zoomByAboutMiddle(double factor);

    // The zoom factor of a wheel turn of `angleDelta` (120 units a notch, positive away from the user).
    static double wheelFactor(int angleDelta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs `change` (which stores a new zoom) and lays the column out again, keeping the canvas point under
    // `viewportPoint` in place.
    void zoomKeeping(QPointF viewportPoint, const std::function<void()>& change);

    QScrollArea* m_scroll;
    GamepadCanvasCommands& m_commands;
    const GamepadCanvasColumnLayout& m_layout;
    std::function<void()> m_relayout;
    double m_pinchMagnification = 1;
};

}  // namespace tavelo
