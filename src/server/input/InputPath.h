#pragma once

#include <QString>

#include "protocol/ControllerMessage.h"
#include "server/input/InputOutputRouter.h"
#include "server/input/InputSequencer.h"
#include "server/input/PointerAnalogHandler.h"

namespace tavelo {

// The input side of the server from a decoded message to output: sequencing and repair, output routing
// with held outputs, pointer and analog input, and the one release of everything held. The dispatcher
// and the datagram lane hand it their messages with their source ("iPhone", "iPhone UDP"). Network queue.
class InputPath {
public:
    InputPath(KeyboardInjector& keyboard, PointerInjector& pointer, VirtualGamepadInjector& gamepad,
              const Clock& clock, InputPathDelegate& delegate);

    void handleButtonMessage(const ControllerMessage& message, const QString& source) {
        m_sequencer.handleButtonMessage(message, source);
    }
    void handleElementInputMessage(const ControllerMessage& message, const QString& source) {
        m_sequencer.handleElementInputMessage(message, source);
    }
    void handlePointerMessage(const ControllerMessage& message) {
        m_pointerAnalog.handlePointerMessage(message);
    }
    void handleGamepadAnalogMessage(const ControllerMessage& message) {
        m_pointerAnalog.handleGamepadAnalogMessage(message);
    }

    // Releases every held key, pointer button and gamepad button, drops the reorder buffer and the press
    // records and re-arms the tracker; the reason is shown and logged when anything was held.
    void releaseAll(const QString& reason);
    // A newly adopted connection: nothing carries over, counters start at 0.
    void adoptNewConnection(const QString& reason);

    InputOutputRouter& router() { return m_router; }
    InputSequencer& sequencer() { return m_sequencer; }
    PointerAnalogHandler& pointerAnalog() { return m_pointerAnalog; }
    const InputOutputRouter& router() const { return m_router; }
    const InputSequencer& sequencer() const { return m_sequencer; }

private:
    InputPathDelegate& m_delegate;
    InputOutputRouter m_router;
    InputSequencer m_sequencer;
    PointerAnalogHandler m_pointerAnalog;
};

}  // namespace tavelo
