/*
 * Animates the canvas picture from its earlier place to its new one on the stage's motion layer.
 * start() puts a still of the resized canvas there with the earlier picture beneath, each tick of
 * the animation runs show() to move and blend them, and end() tidies the layer and hands over to
 * the stage.
 */
#include "editor/canvas/GamepadCanvasResizeMotion.h"

#include <QVariantAnimation>
#include <cmath>

#include "editor/canvas/GamepadCanvasMotionStage.h"
#include "editor/canvas/GamepadDeviceFrameMotionLayer.h"

namespace tavelo {

GamepadCanvasResizeMotion::GamepadCanvasResizeMotion(GamepadCanvasMotionStage& stage, QObject* parent)
    : QObject(parent), m_stage(stage), m_animation(new QVariantAnimation(this)) {
    m_animation->setStartValue(0.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& seconds) { show(seconds.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { end(); });
    m_stage.addMotion(m_animation);
}

// Not clamped: left edges 100 and 200 give 125 at 0.25 and 210 at 1.1, so progress above 1 carries
// the place past its target.
QRectF GamepadCanvasResizeMotion::placeBetween(const QRectF& from, const QRectF& to, double progress) {
    const auto between = [progress](double a, double b) { return a + (b - a) * progress; };
    return QRectF(QPointF(between(from.left(), to.left()), between(from.top(), to.top())),
                  QSizeF(between(from.width(), to.width()), between(from.height(), to.height())));
}

void GamepadCanvasResizeMotion::start(const QRectF& from, const QPixmap& outgoing, bool reduceMotion) {
    // Stopping midway does not emit finished, so end() does not run for a move that a new one
    // replaces.
    m_animation->stop();
    m_from = from;
    m_curve = GamepadEditorAnimation::frameChange(reduceMotion);
    const double seconds = m_curve.durationSeconds();
    m_animation->setEndValue(seconds);
    m_animation->setDuration(int(std::lround(seconds * 1000)));
    m_stage.showLayer(m_stage.canvasStill());
    m_stage.layer()->setOutgoingStill(outgoing);
    m_animation->start();
    show(0);
}

void GamepadCanvasResizeMotion::show(double seconds) {
    const double progress = m_curve.progressAt(seconds);
    // The target is read anew on each tick, so the move still lands on the canvas if that shifts
    // meanwhile.
    m_stage.layer()->setPlace(placeBetween(m_from, m_stage.canvasPlace(), progress));
    m_stage.layer()->setBlend(progress);
}

void GamepadCanvasResizeMotion::end() {
    GamepadDeviceFrameMotionLayer* layer = m_stage.layer();
    // Another motion may keep the layer up, so it is left showing the new still alone in its final
    // place.
    layer->setOutgoingStill({});
    layer->setBlend(1);
    layer->setPlace(m_stage.canvasPlace());
    m_stage.showCanvasWhenStill();
}

}  // namespace tavelo
