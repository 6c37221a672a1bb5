#pragma once

#include <QAbstractSocket>
#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/HolderAwareMutex.h"
#include "protocol/ControllerMessage.h"
#include "protocol/coding/Clock.h"
#include "server/input/ConnectionId.h"
#include "server/sockets/DatagramReceiver.h"
#include "server/sockets/PeerConnectionAllowance.h"
#include "server/sockets/PendingHandshakes.h"
#include "server/transport/MessageBudget.h"
#include "server/transport/PhoneTransport.h"
#include "server/transport/TransportDelegate.h"

class QTcpServer;
class QTcpSocket;
class QTimer;
class QWebSocket;
class QWebSocketServer;

namespace tavelo {

// The sockets of the phone link: a WebSocket listener over TCP (no-delay on every connection) and a UDP
// listener on the same port number. A thin shell: which connection counts and who may pair is the
// server's to decide (PairingController); this class opens, reads, caps, writes and closes.
//
// Every TCP socket lives on the network queue's thread. All members must be called on that queue, and
// the delegate is called there too, except for the datagram lane: its socket is read by a thread of its
// own (DatagramReceiver), which calls the delegate's datagram members itself while it holds the lane
// lock. The owner holds that lock for everything it does on the network queue, so the lane's thread and
// the queue never run at once. Destroy the transport on the network queue, or after the queue has
// stopped, without holding the lane lock; the destructor closes everything without reporting.
class ControllerTransport final : public PhoneTransport {
public:
    // Before pairing a phone sends only a hello with its description; a large message then is an attack
    // on memory, not a phone.
    static constexpr qint64 kUnpairedMessageLimitBytes = 64 * 1024;
    // A paired phone sends keypad documents, which may carry image fills.
    static constexpr qint64 kPairedMessageLimitBytes = 32 * 1024 * 1024;
    // Connections still in their WebSocket handshake, from one address and from all together, and how
    // long one may take. A flood of idle or slow connections cannot use up the process's sockets, and
    // cannot keep a phone out either: past a cap the oldest of the busiest address gives way to the
    // newcomer (PendingHandshakes), and none is held past the timeout, whether or not it sends bytes.
    static constexpr std::size_t kMaxPendingHandshakesPerAddress = 4;
    static constexpr std::size_t kMaxPendingHandshakes = 64;
    static constexpr std::chrono::seconds kHandshakeTimeout{5};
    // The timeout is judged by the transport's clock; its timer asks again at least this often, so a
    // clock that moved on (a test's, for one) is noticed soon.
    static constexpr std::chrono::milliseconds kHandshakeCheckInterval{250};
    static_assert(kHandshakeCheckInterval < kHandshakeTimeout);
    // What may wait unsent for one connection. A phone that stops reading while it keeps asking (pings,
    // the layout, the setups) would otherwise pile up replies in memory without end; past this it is
    // dropped as a failed connection. Pongs count, checked after each read.
    static constexpr qint64 kMaxUnsentBytes = 64 * 1024 * 1024;
    // The same before pairing, when nothing larger than a pairing reply is sent: dozens of strangers'
    // connections may be open at once.
    static constexpr qint64 kMaxUnpairedUnsentBytes = 256 * 1024;
    // What may wait unread for one connection: one frame of the largest size it may send, with its head
    // (at most 14 bytes). Past it the socket leaves the rest to the system, which slows the sender down,
    // so a peer that sends faster than its messages are handled piles up nothing here, and one reading of
    // a flooding connection keeps the queue for a bounded time.
    static constexpr qint64 kMaxFrameHeadBytes = 14;
    // Messages that connections whose phone has not paired may send, all of them together: a burst,
    // then a steady rate; the rest are dropped unread. A phone sends a handful before it pairs. A
    // stranger's flood would otherwise become reports (screens, status record, log) that pile up far
    // faster than they are handled, and counted per connection a new connection would bring a new
    // budget. A hello carrying a code or token is never held back: it ends in pairing or in refusal. Nor
    // is a connection's first request for a code, so a stranger's flood cannot keep a phone from asking.
    static constexpr int kUnpairedMessageBurst = 64;
    static constexpr int kUnpairedMessagesPerSecond = 32;
    // Each such connection's own share, counted before its message is read at all: past it a message is
    // dropped unread, whatever it holds, so one connection cannot take all of the budget above nor keep
    // the queue busy decoding. WebSocket pings count as messages (one past the share is answered all the
    // same). A connection that goes on past its share for as many again is closed: even unread, a flood
    // of small frames would keep the queue from the paired phone.
    static constexpr int kUnpairedConnectionMessageBurst = 16;
    static constexpr int kUnpairedConnectionMessagesPerSecond = 4;
    static_assert(kUnpairedConnectionMessageBurst < kUnpairedMessageBurst &&
                  kUnpairedConnectionMessagesPerSecond < kUnpairedMessagesPerSecond);
    // New TCP connections from one peer address: a burst, then a steady rate; more are refused at once.
    // Every adopted connection is shown on the screens and rewrites the status record, so connecting in a
    // loop would otherwise pile up that work without end. A phone connects a few times a minute at most.
    // Each address has its own allowance, so a stranger's loop cannot use up the phone's.
    static constexpr int kNewConnectionBurst = 16;
    static constexpr int kNewConnectionsPerSecond = 4;
    // All addresses together, which still bounds that work when many addresses connect at once.
    static constexpr int kAllNewConnectionsBurst = 64;
    static constexpr int kAllNewConnectionsPerSecond = 16;
    // Addresses that had no connection let through for this long (a new one among them) share an
    // allowance of their own once the overall one is spent, so a few addresses connecting in a loop cannot
    // keep out a phone that connects now and then. An IPv6 /64 counts as one address here.
    static constexpr std::chrono::seconds kQuietAddressAfter{10};
    static constexpr int kQuietAddressConnectionBurst = 16;
    static constexpr int kQuietAddressConnectionsPerSecond = 4;
    // Addresses a phone paired from share one more, so a trusted phone reconnecting every few seconds gets
    // in however busy others keep the overall one.
    static constexpr int kPairedAddressConnectionBurst = 16;
    static constexpr int kPairedAddressConnectionsPerSecond = 4;
    // Addresses whose allowance is tracked; idle ones are forgotten first, so many addresses cannot grow
    // the table without bound.
    static constexpr std::size_t kMaxTrackedPeerAddresses = 256;
    // Datagrams from a peer that has not presented the token are at most a hello.
    static constexpr qint64 kUnauthenticatedDatagramLimitBytes = 4 * 1024;

    // `preferredPort` is what the status texts name after a fallback (8765 in the application; tests
    // pass a port of their own so parallel suites do not collide). `address` is where to listen: any
    // address in the application, loopback in tests. `clock` (the system's when none; it must outlive
    // the transport) times the message and connection budgets. `laneLock` is the lock the datagram
    // lane's thread takes for each datagram (one of the transport's own when none; it must outlive it).
    ControllerTransport(DispatchQueue& networkQueue, TransportDelegate& delegate,
                        quint16 preferredPort = kPreferredPort, QHostAddress address = QHostAddress::Any,
                        const Clock* clock = nullptr, HolderAwareMutex* laneLock = nullptr);
    // The same from the settings the server passes; no delegate or queue is a caller's fault.
    static std::unique_ptr<ControllerTransport> make(const PhoneTransportSettings& settings);
    // Makes them in this process, where the sockets are linked in: the module the application loads,
    // tests and benchmarks.
    static PhoneTransportFactory linkedFactory();
    ~ControllerTransport() override;
    ControllerTransport(const ControllerTransport&) = delete;
    ControllerTransport& operator=(const ControllerTransport&) = delete;

    quint16 preferredPort() const { return m_preferredPort; }
    // Listens on `port` (none: any free port). With `fallback`, a port in use is retried once on any
    // free port.
    void start(std::optional<quint16> port, bool fallback) override;
    // Closes every connection and both listeners, without reports to the delegate. No datagram reaches the
    // delegate once this returns (the lane's thread ends on the queue's next turn).
    void stop() override;
    bool isListening() const;
    // The TCP port listened on, 0 when not listening.
    quint16 port() const;
    std::optional<quint16> datagramPort() const;

    // Sends the compact frame when the message fits one, else its JSON, as one binary message. Nothing
    // is sent to an unknown connection or when the message cannot be encoded. A connection with more
    // than `kMaxUnsentBytes` waiting is closed instead, reported as failed on the queue's next turn.
    void send(ConnectionId connection, const ControllerMessage& message) override;
    // The same for a message whose wire form the caller made already.
    void sendEncoded(ConnectionId connection, const QByteArray& encoded) override;
    // Bytes sent to the connection that the system has not taken from the socket yet (0 for an unknown
    // connection): what a phone that reads slower than it is written to leaves waiting here.
    qint64 unsentBytes(ConnectionId connection) const override;
    // Calls `drained` once, on the queue, as soon as nothing sent to the connection waits unsent (at once
    // when nothing does). A later call replaces it; it is dropped with the connection, and never called for
    // an unknown one.
    void whenDrained(ConnectionId connection, std::function<void()> drained) override;
    // Closes a connection; its close is not reported back.
    void cancelConnection(ConnectionId connection) override;
    // Raises the message size limit for a connection whose phone has paired (and lowers it again); the
    // server calls it when pairing accepts a connection.
    void setConnectionPaired(ConnectionId connection, bool paired) override;
    // Forgets the authenticated datagram peer.
    void resetDatagramPeers() override;
    std::size_t openConnectionCount() const { return m_connections.size(); }
    // Connections accepted whose WebSocket handshake has not finished.
    std::size_t pendingHandshakeCount() const { return m_pendingHandshakes.size(); }

    // Whether a listen failure means the port is taken: Linux reports EADDRINUSE, which Qt gives as
    // AddressInUseError; other layers only say so in the text.
    static bool isAddressInUseError(QAbstractSocket::SocketError error, const QString& errorText);

private:
    struct Connection;
    void startListening(std::optional<quint16> port, bool fallback);
    void startDatagramListener(quint16 port);
    // Deferred: the lane's thread is waited for on the queue's next turn (the caller may hold the lane lock).
    void stopDatagramListener(bool deferred);
    void acceptTcpConnections();
    // Whether a new connection from `host` may go on to its handshake; a refusal is logged at most once a
    // second per address, with the count.
    bool admitConnection(const QHostAddress& host);
    // Forgets handshakes whose socket went (the peer closed it, or the WebSocket server did).
    void forgetEndedHandshakes();
    void closeHandshake(PendingHandshakes::Id handshake);
    void expireHandshakes();
    void scheduleHandshakeCheck();
    void adoptWebSocket(QWebSocket* socket);
    // `Payload` is the QByteArray of a binary message or the QString of a text one.
    template <typename Payload>
    void handleMessage(ConnectionId connection, const Payload& payload);
    // How an unpaired connection's message or ping is counted, before it is read: past the connection's
    // share it is dropped (and the connection closed when it keeps on); within it, the shared budget is
    // taken from too when it holds one.
    enum class UnpairedCount { pastShare, withinBudget, pastBudget };
    UnpairedCount countUnpaired(ConnectionId connection, Connection& from);
    void handlePing(ConnectionId connection);
    // Closes a connection past one of its caps, reported as failed with `error` on the queue's next turn.
    void dropConnection(ConnectionId connection, const QString& error);
    // Drops the connection when more waits unsent than it may leave waiting.
    void checkUnsent(ConnectionId connection);
    void handleClosed(ConnectionId connection, const QString& error);
    void handleDatagram(QByteArrayView bytes, const DatagramSender& sender, quint64 lane);
    void closeAll(bool deferred);
    void fail(const QString& statusText, const QString& releaseReason, const QString& logAfterStop = {});
    bool isCurrent(ConnectionId connection) const;

    DispatchQueue& m_queue;
    TransportDelegate& m_delegate;
    const Clock& m_clock;
    quint16 m_preferredPort;
    QHostAddress m_address;
    std::unique_ptr<QTcpServer> m_tcpServer;
    std::unique_ptr<QWebSocketServer> m_webSocketServer;
    HolderAwareMutex m_ownLaneLock;
    HolderAwareMutex& m_laneLock;
    std::unique_ptr<DatagramReceiver> m_datagramReceiver;
    std::map<ConnectionId, std::unique_ptr<Connection>> m_connections;
    // Sockets handed to the WebSocket server whose handshake has not finished yet, and their slots.
    std::map<PendingHandshakes::Id, QPointer<QTcpSocket>> m_handshaking;
    PendingHandshakes m_pendingHandshakes;
    PendingHandshakes::Id m_nextHandshake = 1;
    std::unique_ptr<QTimer> m_handshakeTimer;
    // Cancelled connections finishing their close handshake; closed for good at stop.
    std::vector<QPointer<QWebSocket>> m_closing;
    ConnectionId m_nextConnection = 1;
    // Under the lane lock: the authenticated peer, and which lane is open (a receiver's datagrams count
    // only while its number is current).
    std::optional<DatagramSender> m_authenticatedPeer;
    quint64 m_lane = 0;
    MessageBudget m_unpairedBudget;
    PeerConnectionAllowance m_connectionAllowance;
};

}  // namespace tavelo
