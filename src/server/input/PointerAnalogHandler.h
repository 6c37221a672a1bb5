#pragma once

#include <QString>
#include <map>
#include <optional>

#include "profiles/GamepadProfileOutputMode.h"
#include "protocol/ControllerMessage.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

class InputOutputRouter;
class InputPathDelegate;
class PointerInjector;
class VirtualGamepadInjector;

// "pointer" and "gamepad_analog" messages of the paired phone, and the latency estimate of "heartbeat"
// and "pong". Network queue only.
class PointerAnalogHandler {
public:
    // A pointer button event acted on is remembered this long (ns) so a copy over the other lane, or a
    // repeat, presses or releases the button once.
    static constexpr quint64 duplicateWindowNanoseconds = 2'000'000'000;
    // A sample number this far or further below the last one means the phone's counter started over.
    static constexpr quint64 analogRestartDistance = (quint64(1) << 47) - 1;

    struct PointerButtonEventFingerprint {
        ControllerPointerButton button = ControllerPointerButton::left;
        ButtonPressState state = ButtonPressState::down;
        qint64 timestamp = 0;
        friend auto operator<=>(const PointerButtonEventFingerprint&,
                                const PointerButtonEventFingerprint&) = default;
    };

    PointerAnalogHandler(InputOutputRouter& router, PointerInjector& pointer, VirtualGamepadInjector& gamepad,
                         const Clock& clock, InputPathDelegate& delegate);

    void setRealtimeOutputMode(GamepadProfileOutputMode mode) { m_outputMode = mode; }

    void handlePointerMessage(const ControllerMessage& message);
    void handleGamepadAnalogMessage(const ControllerMessage& message);
    // Whether a sample numbered `sequence` of the stick or trigger `key` is newer than the last one used.
    bool shouldAcceptAnalogSequence(std::optional<quint64> sequence, const QString& key);
    // Emptied by the release of all input.
    void clearAnalogSequences() { m_lastAnalogSequenceByKey.clear(); }

    // The wall clock minus a message timestamp, in ms; a value only from 0 to 9999.
    static std::optional<qint64> latencyMilliseconds(qint64 timestamp, const Clock& clock);

    std::size_t recentPointerButtonEventCount() const { return m_recentPointerButtonEvents.size(); }

private:
    void pruneRecentPointerButtonEvents(quint64 now);

    InputOutputRouter& m_router;
    PointerInjector& m_pointer;
    VirtualGamepadInjector& m_gamepad;
    const Clock& m_clock;
    InputPathDelegate& m_delegate;
    GamepadProfileOutputMode m_outputMode = GamepadProfileOutputMode::keyboard;
    std::map<PointerButtonEventFingerprint, quint64> m_recentPointerButtonEvents;
    std::map<QString, quint64> m_lastAnalogSequenceByKey;
};

}  // namespace tavelo
