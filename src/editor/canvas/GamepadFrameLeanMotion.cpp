/*
 * Plays a timed lean of the phone picture on the stage's motion layer. follow() starts it for a
 * new pose, show() poses the layer at each step, and end() levels the layer and lets the canvas
 * show again. The settle callback runs from show() or end(), as m_lean decides.
 */
#include "editor/canvas/GamepadFrameLeanMotion.h"

#include <QVariantAnimation>
#include <utility>

#include "editor/canvas/GamepadCanvasMotionStage.h"
#include "editor/canvas/GamepadDeviceFrameMotionLayer.h"

namespace tavelo {

GamepadFrameLeanMotion::GamepadFrameLeanMotion(GamepadCanvasMotionStage& stage, std::function<void()> settle,
                                               QObject* parent)
    : QObject(parent), m_stage(stage), m_settle(std::move(settle)), m_animation(new QVariantAnimation(this)) {
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(GamepadDeviceFrameMotion::durationSeconds);
    // The value runs in seconds and the duration in milliseconds; with Qt's default linear curve
    // the value is thus the elapsed time.
    m_animation->setDuration(int(GamepadDeviceFrameMotion::durationSeconds * 1000));
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& seconds) { show(seconds.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { end(); });
    m_stage.addMotion(m_animation);
}

void GamepadFrameLeanMotion::follow(const GamepadDeviceFrameMotion::Pose& wanted) {
    if (!m_lean.isNew(wanted))
        return;
    // Stopping an animation before its end does not emit finished, so end() does not run for the
    // lean that is cut short.
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
    m_lean.begin(wanted);
    // A resize under way shows the new picture already.
    if (!m_stage.isMoving())
        m_stage.showLayer(m_stage.canvasStill());
    // Levels the layer first, so no pose of an interrupted lean stays on it.
    m_stage.layer()->setPose({});
    m_animation->start();
}

void GamepadFrameLeanMotion::show(double seconds) {
    m_stage.layer()->setPose(GamepadDeviceFrameMotion::poseAt(m_lean.lean(), seconds));
    if (m_lean.settlesAt(seconds))
        m_settle();
}

void GamepadFrameLeanMotion::end() {
    if (m_lean.settlesAtEnd())
        m_settle();
    m_stage.layer()->setPose({});
    m_stage.showCanvasWhenStill();
}

}  // namespace tavelo
