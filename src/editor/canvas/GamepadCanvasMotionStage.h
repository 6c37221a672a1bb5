#pragma once

#include <QPixmap>
#include <QRectF>
#include <vector>

#include "editor/canvas/GamepadCanvasFocusKeeper.h"

class QAbstractAnimation;
class QWidget;

namespace tavelo {

class GamepadDeviceFrameMotionLayer;

// Swaps the live canvas and the phone's outline for the motion layer while the picture moves, and back
// once every motion has ended. The canvas keeps its keyboard focus across. Main thread.
class GamepadCanvasMotionStage {
public:
    // `content` holds the other three; `canvas` is the designer canvas, `outline` the phone drawn over it.
    GamepadCanvasMotionStage(QWidget* content, QWidget* canvas, QWidget* outline,
                             GamepadDeviceFrameMotionLayer* layer);

    GamepadDeviceFrameMotionLayer* layer() const { return m_layer; }
    // Whether the layer stands in for the canvas now.
    bool isMoving() const;
    // The canvas's place in the scroll content.
    QRectF canvasPlace() const;
    // A still of the canvas with the outline over it, transparent around the screen's rounded corners.
    QPixmap canvasStill() const;
    // What the layer shows in its place now.
    QPixmap layerStill() const;
    // The layer takes the canvas's place, showing `still` there.
    void showLayer(const QPixmap& still);
    // One of the motions that keep the layer up while running.
    void addMotion(const QAbstractAnimation* motion) { m_motions.push_back(motion); }
    // Gives the place back to the canvas unless a motion still runs.
    void showCanvasWhenStill();

private:
    QWidget* m_content;
    QWidget* m_canvas;
    QWidget* m_outline;
    GamepadDeviceFrameMotionLayer* m_layer;
    GamepadCanvasFocusKeeper m_canvasFocus;
    std::vector<const QAbstractAnimation*> m_motions;
};

}  // namespace tavelo
