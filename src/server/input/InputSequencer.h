#pragma once

#include <QString>
#include <optional>

#include "protocol/ButtonReorderBuffer.h"
#include "protocol/ButtonSequenceTracker.h"
#include "protocol/ControllerMessage.h"
#include "protocol/KeypadElementInputID.h"
#include "protocol/coding/Clock.h"
#include "server/input/ButtonEdgeCounter.h"
#include "server/input/PressRecords.h"

namespace tavelo {

class InputOutputRouter;
class InputPathDelegate;

// One button or element-input message that arrived ahead of the number the tracker expects.
struct PendingButtonMessage {
    ControllerMessage message;
    std::optional<GameButton> button;  // exactly one of button and elementInput is present
    std::optional<KeypadElementInputID> elementInput;
    ButtonPressState state = ButtonPressState::down;
    QString source;
};

// Puts "button" and "element_input" messages of both lanes back in order, drops late and repeated numbers,
// notices lost frames, keeps the records of held presses and repairs the edges a lost frame leaves wrong,
// before each edge reaches the output router. Used by one thread at a time (the server's network lock).
// A message is read where it lies; it is copied only when it has to wait in the reorder buffer.
class InputSequencer {
public:
    // A held press the phone stops refreshing for longer than this is released by the sweep.
    static constexpr quint64 staleHoldNanoseconds = 1'600'000'000;

    InputSequencer(InputOutputRouter& router, const Clock& clock, InputPathDelegate& delegate);

    void handleButtonMessage(const ControllerMessage& message, const QString& source);
    void handleElementInputMessage(const ControllerMessage& message, const QString& source);
    // The scheduled give-up of the oldest gap; does nothing when that flush was cancelled or replaced.
    void runReorderFlush(qint64 generation);

    // Releases the presses not refreshed for more than 1.6 s; only while a phone is paired.
    void releaseStaleHolds(bool isPaired);

    // The release of all input: buffer dropped, records emptied, the next number taken as a new baseline.
    void resetForRelease();
    // A newly adopted connection: also a fresh tracker and the repaired-edge count at 0.
    void resetForNewConnection();
    // The single-button release of a binding edit forgets that button's presses.
    void clearPressRecords(GameButton button) { m_buttonPresses.clear(button); }

    const ButtonSequenceTracker& tracker() const { return m_tracker; }
    const ButtonReorderBuffer<PendingButtonMessage>& reorderBuffer() const { return m_buffer; }
    const PressRecords<GameButton>& buttonPresses() const { return m_buttonPresses; }
    const PressRecords<KeypadElementInputID>& elementPresses() const { return m_elementPresses; }
    qint64 recoveredButtonEdgeCount() const { return m_recoveredEdges.value(); }

private:
    void handle(const ControllerMessage& message, std::optional<GameButton> button,
                const std::optional<KeypadElementInputID>& elementInput, ButtonPressState state,
                const QString& source);
    void process(const PendingButtonMessage& pending);
    void processButton(const ControllerMessage& message, GameButton button, ButtonPressState state,
                       const QString& source);
    void processElementInput(const ControllerMessage& message, const KeypadElementInputID& input,
                             ButtonPressState state, const QString& source);
    void drainAndSettle();
    void scheduleFlush();
    quint64 now() const;

    InputOutputRouter& m_router;
    const Clock& m_clock;
    InputPathDelegate& m_delegate;
    ButtonSequenceTracker m_tracker;
    ButtonReorderBuffer<PendingButtonMessage> m_buffer;
    PressRecords<GameButton> m_buttonPresses;
    PressRecords<KeypadElementInputID> m_elementPresses;
    ButtonEdgeCounter m_recoveredEdges;
};

}  // namespace tavelo
