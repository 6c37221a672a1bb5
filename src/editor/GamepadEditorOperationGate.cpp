/*
 * Collects reports as flags and works them off once no operation is running. Flags hold no count,
 * so several reports of one kind during an operation lead to one handler call.
 */
#include "editor/GamepadEditorOperationGate.h"

#include <utility>

namespace tavelo {

void GamepadEditorOperationGate::reportHostCustomizationChange() {
    m_pendingCustomizationChange = true;
    if (m_depth == 0)
        finish();
}

void GamepadEditorOperationGate::reportHostSetups() {
    m_pendingHostSetups = true;
    if (m_depth == 0)
        finish();
}

void GamepadEditorOperationGate::setupsDidChange() {
    if (m_depth > 0)
        m_pendingSetupsChange = true;
    else
        m_handlers.setupsChanged();
}

void GamepadEditorOperationGate::finish() {
    if (!hasPending())
        return;
    if (m_handlers.passBegins)
        m_handlers.passBegins();
    while (hasPending()) {
        // The raised depth keeps operations started by the handlers from beginning a pass of their
        // own; what they report sets the flags again for this loop. Each flag is cleared before
        // its handler runs, so such a report is not lost.
        ++m_depth;
        if (std::exchange(m_pendingCustomizationChange, false))
            m_handlers.hostCustomizationChanged();
        if (std::exchange(m_pendingHostSetups, false))
            m_handlers.hostSetupsPublished();
        --m_depth;
        if (std::exchange(m_pendingSetupsChange, false))
            m_handlers.setupsChanged();
    }
    if (m_handlers.passEnded)
        m_handlers.passEnded();
}

}  // namespace tavelo
