#pragma once

#include <QObject>
#include <QPixmap>
#include <QRectF>

#include "editor/GamepadEditorAnimation.h"

class QVariantAnimation;

namespace tavelo {

class GamepadCanvasMotionStage;

// The picture's move to its new place and size when a new phone or orientation resizes the canvas, with
// the editor's spring (a short ease-in-out with Reduce Motion); the picture being left fades out beneath.
// Main thread.
class GamepadCanvasResizeMotion final : public QObject {
    Q_OBJECT

public:
    GamepadCanvasResizeMotion(GamepadCanvasMotionStage& stage, QObject* parent);

    // Its value is the time in seconds since the resize began, over the animation's duration
    // (GamepadEditorAnimation::frameChange).
    QVariantAnimation* animation() const { return m_animation; }
    // Moves from `from` (in the scroll content), where `outgoing` showed, to the canvas's place now.
    void start(const QRectF& from, const QPixmap& outgoing, bool reduceMotion);

    // The place `progress` (0...1) of the way from `from` to `to`.
    static QRectF placeBetween(const QRectF& from, const QRectF& to, double progress);

private:
    void show(double seconds);
    void end();

    GamepadCanvasMotionStage& m_stage;
    QVariantAnimation* m_animation;
    GamepadEditorAnimation m_curve = GamepadEditorAnimation::frameChange(false);
    QRectF m_from;
};

}  // namespace tavelo
