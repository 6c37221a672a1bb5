#pragma once

#include <QUuid>
#include <optional>

#include "protocol/ControllerMessage.h"
#include "server/input/ConnectionId.h"

namespace tavelo {

// What the message dispatcher needs from the server beyond the input path: the connection and pairing
// state, pairing, replies, and the main-queue work of the layout and setup requests. Each main-queue
// operation is handed over asynchronously by the server, which holds itself and the connection weakly.
class ControllerMessageDispatchTarget {
public:
    virtual ~ControllerMessageDispatchTarget() = default;

    // The WebSocket connection adopted for input, 0 when none.
    virtual ConnectionId realtimeConnection() const = 0;
    // Whether this connection's phone completed pairing.
    virtual bool isPairedConnection(ConnectionId connection) const = 0;
    // A "hello" or "pairing_request": the pairing decision.
    virtual void handlePairingMessage(ConnectionId connection, const ControllerMessage& message) = 0;
    // The phone was heard at wall time `wallMilliseconds`; refreshes the heartbeat on the main queue.
    virtual void applyClientActivity(ConnectionId connection, qint64 wallMilliseconds) = 0;
    // A latency estimate from "heartbeat" or "pong" for the screens.
    virtual void recordHeartbeat(qint64 latencyMilliseconds, ConnectionId connection) = 0;
    virtual void send(const ControllerMessage& message, ConnectionId connection) = 0;

    virtual void sendGamepadCustomization() = 0;
    virtual void applyLayoutFromIPhone(std::optional<QUuid> profileID,
                                       GamepadCustomizationPayload layout) = 0;
    virtual void sendGamepadProfiles() = 0;
    virtual void selectGamepadProfile(QUuid profileID) = 0;
    virtual void setDefaultGamepadProfile(QUuid profileID) = 0;
    virtual void launchAttachedApplication(std::optional<QUuid> profileID) = 0;
};

}  // namespace tavelo
