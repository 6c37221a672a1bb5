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
// is about to pair. A newcomer from the same address does replace it. A connection that asked for a code
// keeps its place until it pairs, is refused, closes or has waited kAskedConnectionKept, whoever connects
// or asks meanwhile; places go to those that ask first, and one that asks when all are held is refused.
// Connections that have not asked (a phone that scanned the QR code sends its code at once) make room
// only for each other, the oldest first. Wrong codes slow down only their own address (WrongCodeBackoff)
// and never change the code on screen; a request for a code changes it only when nobody may be typing it
// (ShownPairingCode).
class PairingController {
public:
    // Connections that asked for a code and hold their place while their users type: at most this many,
    // and at most kMaxWaitingPerNetwork from one network (an IPv6 /64, whose host has addresses without
    // end). One per address: a newcomer from the same address replaces the older one.
    static constexpr std::size_t kMaxWaitingConnections = 32;
    static constexpr std::size_t kMaxWaitingPerNetwork = 4;
    // How long a connection that asked keeps its place, from its first request: long enough to read and
    // type the code, bounded so that strangers cannot hold every place for good.
    static constexpr std::chrono::minutes kAskedConnectionKept{5};
    // Connections that may still pair but hold no place (they have not asked yet, or asked too long ago):
    // at most this many, the oldest closed first. A phone that scanned the QR code sends its code right
    // after connecting, long before this many others can connect.
    static constexpr std::size_t kMaxUnplacedConnections = 32;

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
    // Connections set aside by newcomers from other addresses that may still pair, in the order they were
    // set aside.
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
    // `displaced` lost its role to `newcomer`: it is set aside, since it may still pair, unless it comes
    // from the newcomer's address, which replaces it.
    void setAside(ConnectionId displaced, ConnectionId newcomer);
    // Closes the connections set aside from `newcomer`'s address: only the newest of an address waits.
    void closeWaitingFromSameAddress(ConnectionId newcomer);
    // Closes the oldest connections that hold no place, but the paired one, while a newcomer from `host`
    // would make them too many.
    void makeRoomForNewcomer(const QString& host, std::chrono::nanoseconds now);
    // Whether `connection` asked for a code and still holds its place for that.
    bool holdsPlace(ConnectionId connection, std::chrono::nanoseconds now) const;
    // Whether `connection`, which has not asked before, may take a place now.
    bool placeFreeFor(ConnectionId connection, std::chrono::nanoseconds now) const;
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
    struct Peer {
        QString host;
        // PeerNetwork::of(host).
        QString network;
        std::chrono::nanoseconds openedAt{};
        // When it first asked for a code.
        std::optional<std::chrono::nanoseconds> askedAt;
    };
    // Each connection above; forgotten as soon as it holds no role.
    std::map<ConnectionId, Peer> m_peers;
    std::optional<QString> m_realtimeToken;
};

}  // namespace tavelo
