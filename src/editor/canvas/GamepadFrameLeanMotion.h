#pragma once

#include <QObject>
#include <functional>

#include "editor/GamepadDeviceFrameLean.h"

class QVariantAnimation;

namespace tavelo {

class GamepadCanvasMotionStage;

// The phone picture's lean after a change of orientation: the motion layer shows the leaning picture over
// GamepadDeviceFrameMotion::durationSeconds, and `settle` tells the editor the lean may rest again. Main
// thread.
class GamepadFrameLeanMotion final : public QObject {
    Q_OBJECT

public:
    GamepadFrameLeanMotion(GamepadCanvasMotionStage& stage, std::function<void()> settle, QObject* parent);

    // Its value is the time in seconds since the lean began.
    QVariantAnimation* animation() const { return m_animation; }
    // Starts a lean when the view state asks for a new one.
    void follow(const GamepadDeviceFrameMotion::Pose& wanted);

private:
    void show(double seconds);
    void end();

    GamepadCanvasMotionStage& m_stage;
    std::function<void()> m_settle;
    QVariantAnimation* m_animation;
    GamepadDeviceFrameLean m_lean;
};

}  // namespace tavelo
