#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "protocol/ControllerMessage.h"
#include "protocol/coding/Clock.h"
#include "server/input/ConnectionId.h"
#include "server/pairing/PairingDelegate.h"
#include "server/pairing/ShownPairingCode.h"
#include "server/pairing/TrustedClientStore.h"
#include "server/pairing/WrongCodeBackoff.h"

namespace tavelo {

// Which connection may pair, which one's input counts, and the codes and tokens that decide it. Plain
// logic driven by the transport's events and the phone's messages; used on the network queue only.
//
// The newest connection is adopted, but while a phone is paired a newcomer only becomes a candidate: it
// may pair (with the code or its trust token) and only then replaces the paired phone. Until it does,
// it neither displaces that phone's connection nor releases its held input, so anyone on the network
// cannot cut a player off by merely connecting or guessing.
//
// Likewise a newcomer from another address does not close a connection that may still pair: that one is
// set aside and may still send its hello, so a stranger connecting in a loop cannot cut off a phone that
// is about to pair. A newcomer from the same address does replace it, and a newcomer never pushes out a
// connection that asked for a code in the last minute while one that did not can go. Wrong codes slow down
// only their own address (WrongCodeBackoff) and never change the code on screen; a request for a code
// changes it only when nobody may be typing it (ShownPairingCode).
class PairingController {
public:
    // Connections set aside that may still pair: at most this many, the oldest closed first; one per
    // address (the newest).
    static constexpr std::size_t kMaxWaitingConnections = 32;
    // How long a connection that asked for a code is kept before others that did not, while its user types.
    static constexpr std::chrono::seconds kAskedConnectionKept{60};

    enum class Route {
        pairing,   // a "hello" or "pairing_request": give it to handlePairingMessage
        dispatch,  // from the realtime connection: the dispatcher acts on it (input only when isPaired)
        drop,      // from a connection that may not send it now: drop without trace
    };

    // `trustedClients`, `clock` and `delegate` must outlive the controller.
    PairingController(TrustedClientStore& trustedClients, QString serverID, const Clock& clock,
                      PairingDelegate& delegate);

    // The code offered now (also on screen and in the QR payload).
    const QString& activePairingCode() const { return m_code.code(); }
    const QString& serverID() const { return m_serverID; }

    // `peer` is the address the connection comes from, in PeerConnectionAllowance::hostOf form.
    void connectionOpened(ConnectionId connection, const QString& peerHost);
    // True when it was the connection whose session the screens show; the server then ends that
    // session (releases held input and shows the disconnect).
    bool connectionClosed(ConnectionId connection);

    Route route(ConnectionId connection, ControllerMessageType type) const;
    // A "hello" or "pairing_request".
    void handlePairingMessage(ConnectionId connection, const ControllerMessage& message);
    // Cancels the connection that may still pair, telling it why; nothing when there is none.
    void cancelPairing(const QString& reason);
    // The user asked on this computer for a fresh code: drawn and shown at once, and checked at once
    // however many wrong codes the network sent before.
    void offerFreshCode();
    // Forgets every connection, as when the server stops.
    void reset();

    // Whether a datagram hello presents the current realtime token of a paired phone.
    bool acceptsDatagramHello(const ControllerMessage& hello) const;

    // The connection completed pairing and is still the realtime one.
    bool isPaired(ConnectionId connection) const { return connection != 0 && connection == m_paired; }
    ConnectionId realtimeConnection() const { return m_realtime; }
    ConnectionId pairedConnection() const { return m_paired; }
    ConnectionId pendingPairingConnection() const { return m_pending; }
    // Connections set aside by newcomers from other addresses that may still pair, oldest first.
    const std::vector<ConnectionId>& waitingConnections() const { return m_waiting; }
    const std::optional<QString>& realtimeToken() const { return m_realtimeToken; }

private:
    bool mayPair(ConnectionId connection) const;
    void handlePairingRequest(ConnectionId connection, const ControllerMessage& message);
    void accept(ConnectionId connection, const std::optional<QString>& name,
                std::optional<QString> trustToken, bool trusted,
                const std::optional<ControllerClientDeviceInfo>& deviceInfo);
    // `logDetail` follows the reason in the log line.
    void reject(ConnectionId connection, const QString& reason, const QString& logDetail = {});
    void clearPairingState(ConnectionId connection);
    // `displaced` lost its role to `newcomer`. One that may still pair is set aside, unless it comes from
    // the newcomer's address; otherwise it is closed, since everything it sent would be dropped unanswered.
    void setAside(ConnectionId displaced, ConnectionId newcomer);
    // Closes the connections set aside from `newcomer`'s address: only the newest of an address waits.
    void closeWaitingFromSameAddress(ConnectionId newcomer);
    // The waiting connection to close when there are too many: the oldest that did not ask for a code
    // lately, else the oldest.
    ConnectionId waitingToClose() const;
    // Compares a typed code once its address may have one compared.
    void checkCode(ConnectionId connection, const ControllerMessage& message, const QString& code);
    void noteCeiling(bool reached);
    void cancel(ConnectionId connection);
    void forget(ConnectionId connection);
    bool isWaiting(ConnectionId connection) const;
    QString peerOf(ConnectionId connection) const;

    TrustedClientStore& m_trustedClients;
    QString m_serverID;
    const Clock& m_clock;
    PairingDelegate& m_delegate;

    ShownPairingCode m_code;
    WrongCodeBackoff m_wrongCodes;
    bool m_ceilingReached = false;
    ConnectionId m_realtime = 0;
    ConnectionId m_paired = 0;
    ConnectionId m_pending = 0;
    std::vector<ConnectionId> m_waiting;
    // Where each connection above comes from; forgotten as soon as it holds no role.
    std::map<ConnectionId, QString> m_peers;
    // When each connection above last asked for a code.
    std::map<ConnectionId, std::chrono::nanoseconds> m_askedAt;
    std::optional<QString> m_realtimeToken;
};

}  // namespace tavelo
