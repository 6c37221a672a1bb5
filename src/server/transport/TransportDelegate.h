#pragma once

#include <QString>

#include "protocol/ControllerMessage.h"
#include "server/input/ConnectionId.h"

namespace tavelo {

// What the transport reports to the server that owns it. Every call comes on the network queue, except the
// two datagram members: they come on the datagram lane's thread, with the transport's lane lock held.
class TransportDelegate {
public:
    virtual ~TransportDelegate() = default;

    virtual void logEvent(const QString& event) = 0;
    // A status line for the screens while starting ("Starting on port 8765…", the fallback text).
    virtual void transportStatusChanged(const QString& statusText) = 0;
    // Listening on `port`; `statusText` is the listening line, naming the preferred port after a fallback.
    virtual void transportListening(quint16 port, const QString& statusText) = 0;
    // Listening could not start or ended on its own; the transport has closed everything. `statusText`
    // begins "Failed to start: " or "Listener failed: "; `releaseReason` is for the held input;
    // `logAfterStop`, when not empty, is the log line that follows the server's stop.
    virtual void transportFailed(const QString& statusText, const QString& releaseReason,
                                 const QString& logAfterStop) = 0;

    // `peerHost` is the address it comes from as text, an IPv4 address in its dotted form even when it
    // came mapped into IPv6, so one host has one text.
    virtual void connectionOpened(ConnectionId connection, const QString& peerHost) = 0;
    // The peer went away or the connection failed; `error` is empty for an orderly close.
    virtual void connectionClosed(ConnectionId connection, const QString& error) = 0;
    virtual void messageReceived(ConnectionId connection, const ControllerMessage& message) = 0;
    // A WebSocket message that did not decode; `error` is already cleaned of the peer's control characters.
    virtual void invalidMessage(ConnectionId connection, const QString& error) = 0;

    // A datagram hello: true makes its sender the one authenticated datagram peer.
    virtual bool datagramHelloAccepted(const ControllerMessage& hello) = 0;
    // Any other message from the authenticated datagram peer.
    virtual void datagramReceived(const ControllerMessage& message) = 0;
    // The datagram lane's thread has started (called on it, without the lane lock, before it reads);
    // `threadId` is its kernel id.
    virtual void datagramThreadStarted(long threadId) { (void)threadId; }
};

}  // namespace tavelo
