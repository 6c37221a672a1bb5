#pragma once

#include "editor/GamepadDeviceFrameMotion.h"

namespace tavelo {

// When the picture's lean starts and when the editor is told it may rest again. The view state keeps
// asking for the lean until it is told, so the same lean asked again before then is the one under way.
class GamepadDeviceFrameLean {
public:
    using Pose = GamepadDeviceFrameMotion::Pose;

    // Whether the view state's pose asks for a new lean: never for the rest pose.
    bool isNew(const Pose& wanted) const;
    void begin(const Pose& lean);
    const Pose& lean() const { return m_lean; }
    // True once per lean: from GamepadDeviceFrameMotion::settleDelaySeconds after it began, or at its end.
    bool settlesAt(double seconds);
    bool settlesAtEnd();

private:
    Pose m_lean;
    bool m_isSettlePending = false;
};

}  // namespace tavelo
