#pragma once

#include <QString>
#include <optional>

#include "protocol/ControllerClientDeviceInfo.h"
#include "protocol/ControllerMessage.h"
#include "server/input/ConnectionId.h"

namespace tavelo {

// What pairing decisions ask of the server that owns them. Every call comes on the network queue; the
// `publish...` calls carry what the screens show and are for the server to hand to the main thread.
class PairingDelegate {
public:
    virtual ~PairingDelegate() = default;

    virtual void sendMessage(ConnectionId connection, const ControllerMessage& message) = 0;
    virtual void cancelConnection(ConnectionId connection) = 0;
    virtual void releaseAllInput(const QString& reason) = 0;
    // Cancel and forget every datagram peer, authenticated or not.
    virtual void resetDatagramPeers() = 0;
    virtual void logEvent(const QString& event) = 0;
    // Adds the state a newly paired phone receives: its layout, setups and the active and default setup.
    virtual void addSessionState(ControllerMessage& pairingAccepted) = 0;

    // A connection became the one the screens follow and must pair before its input counts; the input
    // bookkeeping starts afresh.
    virtual void publishConnectionAdopted(ConnectionId connection) = 0;
    // `pairingCode` is the code to show from now on, whichever connection asked. The rest is for the
    // screens only when `connection` is the one they follow: a newcomer beside a paired phone may ask too.
    // `name` and `deviceInfo` are already cleaned of control characters and capped.
    virtual void publishPairingRequest(ConnectionId connection, const QString& name,
                                       const QString& pairingCode,
                                       const std::optional<ControllerClientDeviceInfo>& deviceInfo) = 0;
    // The user asked for a fresh code: `pairingCode` is the code to show from now on.
    virtual void publishPairingCode(const QString& pairingCode) = 0;
    // Whether codes are refused unread because the network sent too many wrong ones; until the user asks
    // for a fresh code, nobody can pair with a code.
    virtual void publishWrongCodeCeilingReached(bool reached) = 0;
    virtual void publishPairingAccepted(ConnectionId connection, const std::optional<QString>& name,
                                        const std::optional<ControllerClientDeviceInfo>& deviceInfo) = 0;
    // A pairing attempt on `connection` ended without it being paired.
    virtual void publishPairingCleared(ConnectionId connection) = 0;
};

}  // namespace tavelo
