#pragma once

#include <optional>

#include "protocol/ControllerMessage.h"
#include "protocol/coding/Clock.h"
#include "server/input/ConnectionId.h"

namespace tavelo {

class ControllerMessageDispatchTarget;
class InputPath;
class InputPathDelegate;

// Turns one decoded message of a WebSocket connection into work: drops what does not come from the
// realtime connection, gates input on pairing, notes client activity and routes each type to its handler.
// Network queue only.
class ControllerMessageDispatcher {
public:
    // Button, element-input and pointer traffic refreshes the heartbeat at most this often (ns).
    static constexpr qint64 activityIntervalNanoseconds = 100'000'000;

    ControllerMessageDispatcher(ControllerMessageDispatchTarget& target, InputPath& input, const Clock& clock,
                                InputPathDelegate& delegate);

    void handleMessage(const ControllerMessage& message, ConnectionId connection);
    // A message of the authenticated datagram peer while `pairedConnection` is the paired phone: input,
    // "release_all" and "heartbeat" only; nothing is ever sent back on that lane.
    void handleDatagramMessage(const ControllerMessage& message, ConnectionId pairedConnection);

private:
    void markClientActivity(ConnectionId connection, bool force);
    void handleUnpaired(const ControllerMessage& message);
    void handlePaired(const ControllerMessage& message, ConnectionId connection);
    // Input, release-all and heartbeats mean the same on both lanes; true when the message was one of them.
    bool routeLaneMessage(const ControllerMessage& message, const QString& source, ConnectionId connection);
    void recordLatency(const ControllerMessage& message, ConnectionId connection);

    ControllerMessageDispatchTarget& m_target;
    InputPath& m_input;
    const Clock& m_clock;
    InputPathDelegate& m_delegate;
    std::optional<qint64> m_lastClientActivityPublish;  // monotonic ns
};

}  // namespace tavelo
