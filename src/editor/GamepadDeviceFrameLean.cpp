/*
 * Keeps one pending flag beside the current lean: begin sets it, and whichever settle check
 * succeeds first clears it, so the other then reports false.
 */
#include "editor/GamepadDeviceFrameLean.h"

#include <utility>

namespace tavelo {

bool GamepadDeviceFrameLean::isNew(const Pose& wanted) const {
    return wanted != Pose{} && !(m_isSettlePending && wanted == m_lean);
}

void GamepadDeviceFrameLean::begin(const Pose& lean) {
    m_lean = lean;
    m_isSettlePending = true;
}

bool GamepadDeviceFrameLean::settlesAt(double seconds) {
    // The delay is tested first, so a call that comes too early leaves the flag set.
    return seconds >= GamepadDeviceFrameMotion::settleDelaySeconds && settlesAtEnd();
}

bool GamepadDeviceFrameLean::settlesAtEnd() {
    return std::exchange(m_isSettlePending, false);
}

}  // namespace tavelo
