/*
 * Builds the sequencer, the output router and the pointer and analog handler around one delegate,
 * and resets them together.
 */
#include "server/input/InputPath.h"

#include "server/input/InputPathDelegate.h"

namespace tavelo {

InputPath::InputPath(KeyboardInjector& keyboard, PointerInjector& pointer, VirtualGamepadInjector& gamepad,
                     const Clock& clock, InputPathDelegate& delegate)
    : m_delegate(delegate)
    , m_router(keyboard, pointer, gamepad, clock, delegate)
    , m_sequencer(m_router, clock, delegate)
    , m_pointerAnalog(m_router, pointer, gamepad, clock, delegate) {}

void InputPath::releaseAll(const QString& reason) {
    // Runs even when nothing is held: a message still waiting in the reorder buffer could
    // otherwise press something after the release.
    m_sequencer.resetForRelease();
    m_pointerAnalog.clearAnalogSequences();
    if (!m_router.releaseHeldOutputs())
        return;
    m_delegate.postInputDebug(reason, std::set<GameButton>{}, true);
    m_delegate.logEvent(QStringLiteral("release_all reason=") + reason + QStringLiteral(" pressed=[]"));
}

void InputPath::adoptNewConnection(const QString& reason) {
    releaseAll(reason);
    m_sequencer.resetForNewConnection();
    m_router.resetIgnoredButtonEdgeCount();
}

}  // namespace tavelo
