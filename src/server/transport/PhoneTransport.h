#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "protocol/ControllerMessage.h"
#include "protocol/coding/Result.h"
#include "server/input/ConnectionId.h"

namespace tavelo {

class Clock;
class DispatchQueue;
class HolderAwareMutex;
class TransportDelegate;

// The phone link's sockets as the server sees them. The sockets themselves live in a module of their own
// (server/sockets), so the window's first frame does not wait for the network libraries to load; the
// server reaches them only through this. Threading is the sockets' own: every member is called on the
// network queue.
class PhoneTransport {
public:
    static constexpr quint16 kPreferredPort = 8765;
    // The status line while starting on `port` (none: any free port).
    static QString startingText(std::optional<quint16> port);

    virtual ~PhoneTransport() = default;

    // Listens on `port` (none: any free port). With `fallback`, a port in use is retried once on any free
    // port. The outcome is reported to the delegate.
    virtual void start(std::optional<quint16> port, bool fallback) = 0;
    // Closes every connection and both listeners, without reports to the delegate.
    virtual void stop() = 0;
    // Sends the message as one binary message; nothing goes to an unknown connection.
    virtual void send(ConnectionId connection, const ControllerMessage& message) = 0;
    // The same for a message whose wire form the caller made already.
    virtual void sendEncoded(ConnectionId connection, const QByteArray& encoded) = 0;
    // Bytes sent to the connection that the system has not taken yet (0 for an unknown connection).
    virtual qint64 unsentBytes(ConnectionId connection) const = 0;
    // Calls `drained` once, on the queue, as soon as nothing sent to the connection waits unsent.
    virtual void whenDrained(ConnectionId connection, std::function<void()> drained) = 0;
    // Closes a connection; its close is not reported back.
    virtual void cancelConnection(ConnectionId connection) = 0;
    // Raises the message size limit for a connection whose phone has paired (and lowers it again).
    virtual void setConnectionPaired(ConnectionId connection, bool paired) = 0;
    // Forgets the authenticated datagram peer.
    virtual void resetDatagramPeers() = 0;
};

// What a transport is made with. The referenced objects must outlive it.
struct PhoneTransportSettings {
    DispatchQueue* networkQueue = nullptr;
    TransportDelegate* delegate = nullptr;
    // Named by the status texts after a fallback; tests pass a port of their own.
    quint16 preferredPort = PhoneTransport::kPreferredPort;
    // Listens on loopback only (tests), else on every address.
    bool loopbackOnly = false;
    // Times the message and connection budgets; the system's when null.
    const Clock* clock = nullptr;
    // Taken by the datagram lane's thread for each datagram; one of the transport's own when null.
    HolderAwareMutex* laneLock = nullptr;
};

// Makes the sockets: at once where they are linked in, by loading their module in the application.
using PhoneTransportFactory =
    std::function<Result<std::unique_ptr<PhoneTransport>>(const PhoneTransportSettings& settings)>;

}  // namespace tavelo
