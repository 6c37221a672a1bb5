#include "server/sockets/ControllerTransport.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <utility>

#include "profiles/GamepadConfigurationProfilePayloads.h"
#include "protocol/ControllerWireCodec.h"
#include "protocol/coding/PeerText.h"
#include "server/pairing/PairingSecrets.h"
#include "server/sockets/WebSocketPingWatch.h"

namespace tavelo {

namespace {
// A peer that never answers our close frame is dropped after this.
constexpr std::chrono::milliseconds kCloseGrace{2'000};
const QString kStoppedReading = QStringLiteral("Phone stopped reading");
const QString kSentTooMuch = QStringLiteral("Sent too much before pairing");

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

// A hello that pairs the connection or has it refused and closed; it cannot be repeated to flood.
bool endsPairingAttempt(const ControllerMessage& message) {
    return message.type == ControllerMessageType::hello &&
           (PairingSecrets::normalizedAuthToken(message.authToken) ||
            !PairingSecrets::normalizedPairingCode(message.pairingCode).isEmpty());
}

// A "pairing_request", or a hello with neither code nor token, which pairing takes as one.
bool asksForCode(const ControllerMessage& message) {
    return message.type == ControllerMessageType::pairingRequest ||
           (message.type == ControllerMessageType::hello && !endsPairingAttempt(message));
}

const QByteArray& bytesOf(const QByteArray& binary) {
    return binary;
}

QByteArray bytesOf(const QString& text) {
    return text.toUtf8();
}

// The head of one final, unmasked binary WebSocket frame of `size` bytes, as a server writes it.
QByteArray binaryFrameHead(qint64 size) {
    QByteArray head;
    head.append(char(0x82));
    if (size < 126) {
        head.append(char(size));
    } else if (size <= 0xFFFF) {
        head.append(char(126));
        for (int shift = 8; shift >= 0; shift -= 8)
            head.append(char((size >> shift) & 0xFF));
    } else {
        head.append(char(127));
        for (int shift = 56; shift >= 0; shift -= 8)
            head.append(char((quint64(size) >> shift) & 0xFF));
    }
    return head;
}
}  // namespace

struct ControllerTransport::Connection {
    explicit Connection(MessageBudget ownShare) : share(ownShare) {}

    QWebSocket* socket = nullptr;
    // Where it comes from (PeerConnectionAllowance::hostOf).
    QHostAddress peer;
    // The connection the WebSocket was upgraded from, which it writes its frames to.
    QPointer<QTcpSocket> stream;
    // Its own part of the unpaired budget, and how many messages or pings in a row it sent past it.
    MessageBudget share;
    int pastShareInARow = 0;
    bool paired = false;
    // Its first request for a code is not held back by what other connections sent.
    bool askedForCode = false;
    // Past one of its caps: nothing more is sent, and the close is on its way.
    bool dropped = false;
    // Waits for the socket to hand its last unsent byte to the system.
    std::function<void()> drained;
};

ControllerTransport::ControllerTransport(DispatchQueue& networkQueue, TransportDelegate& delegate,
                                         quint16 preferredPort, QHostAddress address, const Clock* clock,
                                         HolderAwareMutex* laneLock)
    : m_queue(networkQueue)
    , m_delegate(delegate)
    , m_clock(clock ? *clock : systemClock())
    , m_preferredPort(preferredPort)
    , m_address(std::move(address))
    , m_laneLock(laneLock ? *laneLock : m_ownLaneLock)
    , m_pendingHandshakes({kMaxPendingHandshakesPerAddress, kMaxPendingHandshakes, kHandshakeTimeout})
    , m_unpairedBudget(kUnpairedMessageBurst, kUnpairedMessagesPerSecond, m_clock.monotonicNow())
    , m_connectionAllowance(
          {kNewConnectionBurst, kNewConnectionsPerSecond},
          {kAllNewConnectionsBurst, kAllNewConnectionsPerSecond}, kMaxTrackedPeerAddresses,
          m_clock.monotonicNow(),
          {kQuietAddressAfter, {kQuietAddressConnectionBurst, kQuietAddressConnectionsPerSecond}},
          {kPairedAddressConnectionBurst, kPairedAddressConnectionsPerSecond}) {}

std::unique_ptr<ControllerTransport> ControllerTransport::make(const PhoneTransportSettings& settings) {
    Q_ASSERT(settings.networkQueue && settings.delegate);
    return std::make_unique<ControllerTransport>(
        *settings.networkQueue, *settings.delegate, settings.preferredPort,
        settings.loopbackOnly ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::Any),
        settings.clock, settings.laneLock);
}

PhoneTransportFactory ControllerTransport::linkedFactory() {
    return [](const PhoneTransportSettings& settings) -> Result<std::unique_ptr<PhoneTransport>> {
        return std::unique_ptr<PhoneTransport>(make(settings));
    };
}

ControllerTransport::~ControllerTransport() {
    closeAll(false);
}

bool ControllerTransport::isAddressInUseError(QAbstractSocket::SocketError error, const QString& errorText) {
    return error == QAbstractSocket::AddressInUseError ||
           errorText.contains(QLatin1StringView("address already in use"), Qt::CaseInsensitive);
}

bool ControllerTransport::isListening() const {
    return m_tcpServer && m_tcpServer->isListening();
}

quint16 ControllerTransport::port() const {
    return isListening() ? m_tcpServer->serverPort() : 0;
}

std::optional<quint16> ControllerTransport::datagramPort() const {
    if (!m_datagramReceiver)
        return std::nullopt;
    return m_datagramReceiver->port();
}

void ControllerTransport::start(std::optional<quint16> port, bool fallback) {
    stop();
    startListening(port, fallback);
}

void ControllerTransport::startListening(std::optional<quint16> port, bool fallback) {
    m_delegate.transportStatusChanged(startingText(port));
    m_delegate.logEvent(QStringLiteral("server starting port=") +
                        (port ? QString::number(*port) : QStringLiteral("auto")));

    m_tcpServer = std::make_unique<QTcpServer>();
    if (!m_tcpServer->listen(m_address, port.value_or(0))) {
        const QAbstractSocket::SocketError error = m_tcpServer->serverError();
        const QString text = m_tcpServer->errorString();
        m_tcpServer.reset();
        if (fallback && port && isAddressInUseError(error, text)) {
            const QString preferred = QString::number(m_preferredPort);
            m_delegate.transportStatusChanged(QStringLiteral("Port ") + preferred +
                                              QStringLiteral(" is unavailable; trying an available port…"));
            m_delegate.logEvent(QStringLiteral("preferred_port_unavailable port=") + preferred +
                                QStringLiteral(" error=") + text + QStringLiteral(" retry=auto"));
            startListening(std::nullopt, false);
            return;
        }
        // The server stops first; its failure line follows the stop's own.
        fail(QStringLiteral("Failed to start: ") + text, QStringLiteral("Server failed to start"),
             QStringLiteral("server failed error=") + text);
        return;
    }

    m_webSocketServer =
        std::make_unique<QWebSocketServer>(QStringLiteral("Tavelo"), QWebSocketServer::NonSecureMode);
    // Handshakes are timed here, by the transport's clock, for every socket handed over.
    m_webSocketServer->setHandshakeTimeout(-1);
    QObject::connect(m_webSocketServer.get(), &QWebSocketServer::newConnection, m_webSocketServer.get(),
                     [this] {
                         while (m_webSocketServer && m_webSocketServer->hasPendingConnections()) {
                             adoptWebSocket(m_webSocketServer->nextPendingConnection());
                         }
                     });
    QObject::connect(m_tcpServer.get(), &QTcpServer::newConnection, m_tcpServer.get(),
                     [this] { acceptTcpConnections(); });
    m_handshakeTimer = std::make_unique<QTimer>();
    m_handshakeTimer->setSingleShot(true);
    QObject::connect(m_handshakeTimer.get(), &QTimer::timeout, m_handshakeTimer.get(),
                     [this] { expireHandshakes(); });
    QObject::connect(m_tcpServer.get(), &QTcpServer::acceptError, m_tcpServer.get(), [this] {
        const QString text = m_tcpServer->errorString();
        m_delegate.logEvent(QStringLiteral("listener failed error=") + text);
        fail(QStringLiteral("Listener failed: ") + text, QStringLiteral("Listener failed"));
    });

    const quint16 listening = m_tcpServer->serverPort();
    startDatagramListener(listening);
    QString status = QStringLiteral("Listening on port ") + QString::number(listening);
    if (!port) {
        status +=
            QStringLiteral(" (") + QString::number(m_preferredPort) + QStringLiteral(" was unavailable)");
    }
    m_delegate.transportListening(listening, status);
}

void ControllerTransport::fail(const QString& statusText, const QString& releaseReason,
                               const QString& logAfterStop) {
    stop();
    m_delegate.transportFailed(statusText, releaseReason, logAfterStop);
}

void ControllerTransport::stop() {
    closeAll(true);
}

void ControllerTransport::closeAll(bool deferred) {
    // Deleting in place is safe only outside the sockets' own signals, and stop may run inside them; the
    // destructor never does, and may run after the queue's thread has ended, when nothing deferred runs.
    const auto dispose = [deferred](QObject* object) {
        if (deferred) {
            object->deleteLater();
        } else {
            delete object;
        }
    };
    stopDatagramListener(deferred);
    for (auto& [id, connection] : m_connections) {
        QObject::disconnect(connection->socket, nullptr, nullptr, nullptr);
        connection->socket->abort();
        dispose(connection->socket);
    }
    m_connections.clear();
    for (const QPointer<QWebSocket>& closing : m_closing) {
        if (closing) {
            QObject::disconnect(closing.data(), nullptr, nullptr, nullptr);
            closing->abort();
            dispose(closing.data());
        }
    }
    m_closing.clear();
    // The sockets still in their handshake are the listener's children and go with it.
    for (const auto& pending : m_handshaking)
        m_pendingHandshakes.remove(pending.first);
    m_handshaking.clear();
    if (m_handshakeTimer) {
        QObject::disconnect(m_handshakeTimer.get(), nullptr, nullptr, nullptr);
        m_handshakeTimer->stop();
        dispose(m_handshakeTimer.release());
    }
    if (m_webSocketServer) {
        QObject::disconnect(m_webSocketServer.get(), nullptr, nullptr, nullptr);
        m_webSocketServer->close();
        dispose(m_webSocketServer.release());
    }
    if (m_tcpServer) {
        QObject::disconnect(m_tcpServer.get(), nullptr, nullptr, nullptr);
        m_tcpServer->close();
        dispose(m_tcpServer.release());
    }
}

void ControllerTransport::acceptTcpConnections() {
    while (m_tcpServer && m_tcpServer->hasPendingConnections()) {
        QTcpSocket* socket = m_tcpServer->nextPendingConnection();
        const QHostAddress host = PeerConnectionAllowance::hostOf(socket->peerAddress());
        if (!admitConnection(host)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        forgetEndedHandshakes();
        const PendingHandshakes::Id handshake = m_nextHandshake++;
        m_handshaking.emplace(handshake, socket);
        if (const std::optional<PendingHandshakes::Id> displaced =
                m_pendingHandshakes.admit(handshake, host, m_clock.monotonicNow())) {
            closeHandshake(*displaced);
        }
        m_webSocketServer->handleConnection(socket);
    }
    scheduleHandshakeCheck();
}

bool ControllerTransport::admitConnection(const QHostAddress& host) {
    const std::chrono::nanoseconds now = m_clock.monotonicNow();
    if (m_connectionAllowance.take(host, now))
        return true;
    if (const std::optional<int> refused = m_connectionAllowance.noteRefused(host, now)) {
        m_delegate.logEvent(QStringLiteral("connections_refused address=") +
                            m_connectionAllowance.hostKey(host) + QStringLiteral(" count=") +
                            QString::number(*refused));
    }
    return false;
}

void ControllerTransport::forgetEndedHandshakes() {
    // A socket whose handshake failed is gone or closed; one that was upgraded was taken off in
    // adoptWebSocket.
    std::erase_if(m_handshaking, [this](const auto& pending) {
        const QPointer<QTcpSocket>& socket = pending.second;
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            return false;
        m_pendingHandshakes.remove(pending.first);
        return true;
    });
}

void ControllerTransport::closeHandshake(PendingHandshakes::Id handshake) {
    m_pendingHandshakes.remove(handshake);
    const auto found = m_handshaking.find(handshake);
    if (found == m_handshaking.end())
        return;
    const QPointer<QTcpSocket> socket = found->second;
    m_handshaking.erase(found);
    if (socket) {
        socket->abort();
        socket->deleteLater();
    }
}

void ControllerTransport::expireHandshakes() {
    forgetEndedHandshakes();
    for (const PendingHandshakes::Id expired : m_pendingHandshakes.takeExpired(m_clock.monotonicNow()))
        closeHandshake(expired);
    scheduleHandshakeCheck();
}

void ControllerTransport::scheduleHandshakeCheck() {
    if (!m_handshakeTimer)
        return;
    const std::optional<std::chrono::nanoseconds> expiry = m_pendingHandshakes.nextExpiry();
    if (!expiry) {
        m_handshakeTimer->stop();
        return;
    }
    const auto due = std::chrono::ceil<std::chrono::milliseconds>(*expiry - m_clock.monotonicNow());
    const auto interval = std::clamp(due, std::chrono::milliseconds(0), kHandshakeCheckInterval);
    if (!m_handshakeTimer->isActive() || m_handshakeTimer->remainingTimeAsDuration() > interval)
        m_handshakeTimer->start(interval);
}

void ControllerTransport::adoptWebSocket(QWebSocket* socket) {
    if (!socket)
        return;
    QPointer<QTcpSocket> stream;
    std::erase_if(m_handshaking, [this, socket, &stream](const auto& pending) {
        const QPointer<QTcpSocket>& tcp = pending.second;
        if (tcp && (tcp->peerAddress() != socket->peerAddress() || tcp->peerPort() != socket->peerPort()))
            return false;
        if (tcp)
            stream = tcp;
        m_pendingHandshakes.remove(pending.first);
        return true;
    });
    scheduleHandshakeCheck();
    const ConnectionId id = m_nextConnection++;
    socket->setMaxAllowedIncomingMessageSize(kUnpairedMessageLimitBytes);
    socket->setMaxAllowedIncomingFrameSize(kUnpairedMessageLimitBytes);
    socket->setReadBufferSize(kUnpairedMessageLimitBytes + kMaxFrameHeadBytes);
    auto connection = std::make_unique<Connection>(MessageBudget(
        kUnpairedConnectionMessageBurst, kUnpairedConnectionMessagesPerSecond, m_clock.monotonicNow()));
    connection->socket = socket;
    connection->peer = PeerConnectionAllowance::hostOf(socket->peerAddress());
    connection->stream = stream;
    m_connections.emplace(id, std::move(connection));

    QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket,
                     [this, id](const QByteArray& data) { handleMessage(id, data); });
    // The phone's messages are binary, but the payload of any message is accepted.
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                     [this, id](const QString& text) { handleMessage(id, text); });
    WebSocketPingWatch::watch(socket, [this, id] { handlePing(id); });
    // After the WebSocket has read and handled what came (it connected first), so a paired phone's input
    // is not held up by it: the pongs it wrote meanwhile are waiting here. Kept while the connection
    // closes, which a flood of pings may keep from finishing.
    if (stream) {
        QObject::connect(stream, &QTcpSocket::readyRead, socket, [this, id, socket, stream] {
            if (m_connections.contains(id)) {
                checkUnsent(id);
            } else if (stream->bytesToWrite() > kMaxUnpairedUnsentBytes) {
                QMetaObject::invokeMethod(socket, &QWebSocket::abort, Qt::QueuedConnection);
            }
        });
    }
    QObject::connect(socket, &QWebSocket::bytesWritten, socket, [this, id, socket] {
        const auto found = m_connections.find(id);
        if (found != m_connections.end() && found->second->drained && socket->bytesToWrite() == 0)
            std::exchange(found->second->drained, nullptr)();
    });
    QObject::connect(socket, &QWebSocket::disconnected, socket, [this, id, socket] {
        QString error;
        if (socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData) {
            error = QStringLiteral("Message too large");
        } else if (socket->error() != QAbstractSocket::RemoteHostClosedError &&
                   socket->error() != QAbstractSocket::UnknownSocketError) {
            error = PeerText::sanitizedMessage(socket->errorString());
        }
        handleClosed(id, error);
    });
    m_delegate.connectionOpened(id, PeerConnectionAllowance::hostOf(socket->peerAddress()).toString());
}

bool ControllerTransport::isCurrent(ConnectionId connection) const {
    return m_connections.contains(connection);
}

ControllerTransport::UnpairedCount ControllerTransport::countUnpaired(ConnectionId connection,
                                                                      Connection& from) {
    const std::chrono::nanoseconds now = m_clock.monotonicNow();
    if (!from.share.take(now)) {
        if (++from.pastShareInARow > kUnpairedConnectionMessageBurst)
            dropConnection(connection, kSentTooMuch);
        return UnpairedCount::pastShare;
    }
    from.pastShareInARow = 0;
    return m_unpairedBudget.take(now) ? UnpairedCount::withinBudget : UnpairedCount::pastBudget;
}

template <typename Payload>
void ControllerTransport::handleMessage(ConnectionId connection, const Payload& payload) {
    const auto found = m_connections.find(connection);
    if (found == m_connections.end() || payload.isEmpty())
        return;
    Connection& from = *found->second;
    const UnpairedCount counted = from.paired ? UnpairedCount::withinBudget : countUnpaired(connection, from);
    if (counted == UnpairedCount::pastShare)
        return;
    // A paired phone sends keypad documents (layout edits), so documents are read here; setups are read
    // whole, so one the setup decoder rejects fails its message.
    Result<ControllerMessage> decoded =
        ControllerWireCodec::decode(bytesOf(payload), GamepadConfigurationProfilePayloads::messageCoding());
    if (!from.paired) {
        // A connection's first request for a code goes through whatever strangers sent before: new
        // connections are bounded by their own allowance, and each by its share, so past the budget only
        // what pairing cannot be flooded with is decoded for nothing.
        const bool firstRequest = decoded && !from.askedForCode && asksForCode(*decoded);
        if (firstRequest)
            from.askedForCode = true;
        if (counted == UnpairedCount::pastBudget && !firstRequest &&
            !(decoded && endsPairingAttempt(*decoded)))
            return;
    }
    if (!decoded) {
        m_delegate.invalidMessage(connection, PeerText::sanitizedMessage(decoded.error()));
        return;
    }
    m_delegate.messageReceived(connection, *decoded);
}

void ControllerTransport::handlePing(ConnectionId connection) {
    const auto found = m_connections.find(connection);
    if (found == m_connections.end() || found->second->paired || found->second->dropped)
        return;
    // Answered already, whatever the count says.
    (void)countUnpaired(connection, *found->second);
}

void ControllerTransport::checkUnsent(ConnectionId connection) {
    const auto found = m_connections.find(connection);
    if (found == m_connections.end() || found->second->dropped)
        return;
    const qint64 cap = found->second->paired ? kMaxUnsentBytes : kMaxUnpairedUnsentBytes;
    if (found->second->socket->bytesToWrite() > cap)
        dropConnection(connection, kStoppedReading);
}

void ControllerTransport::dropConnection(ConnectionId connection, const QString& error) {
    const auto found = m_connections.find(connection);
    if (found == m_connections.end() || std::exchange(found->second->dropped, true))
        return;
    QWebSocket* socket = found->second->socket;
    // Not closed in place: the caller may be deciding about this very connection, or be inside the
    // socket's own signal. The socket is the context, so the close is dropped when the socket has gone
    // first.
    QMetaObject::invokeMethod(
        socket,
        [this, connection, socket, error] {
            if (!isCurrent(connection))
                return;
            // What waits unsent is dropped at once; the close is reported here, not by the abort.
            QObject::disconnect(socket, nullptr, nullptr, nullptr);
            socket->abort();
            handleClosed(connection, error);
        },
        Qt::QueuedConnection);
}

void ControllerTransport::handleClosed(ConnectionId connection, const QString& error) {
    auto found = m_connections.find(connection);
    if (found == m_connections.end())
        return;
    QWebSocket* socket = found->second->socket;
    m_connections.erase(found);
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    socket->deleteLater();
    m_delegate.connectionClosed(connection, error);
}

void ControllerTransport::send(ConnectionId connection, const ControllerMessage& message) {
    // Nothing is encoded for a connection that takes nothing.
    const auto found = m_connections.find(connection);
    if (found == m_connections.end() || found->second->dropped)
        return;
    if (const Result<QByteArray> payload = ControllerWireCodec::encode(message))
        sendEncoded(connection, *payload);
}

void ControllerTransport::sendEncoded(ConnectionId connection, const QByteArray& encoded) {
    auto found = m_connections.find(connection);
    if (found == m_connections.end() || found->second->dropped)
        return;
    checkUnsent(connection);
    if (found->second->dropped)
        return;
    QWebSocket* socket = found->second->socket;
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    QTcpSocket* stream = found->second->stream;
    if (!stream) {
        socket->sendBinaryMessage(encoded);
        return;
    }
    // Written as one frame on the connection itself, which then holds the encoded bytes until the
    // system takes them. The WebSocket would copy them twice into fresh memory, and a layout message
    // with every setup runs to most of a megabyte, sent many times a second during a drag. Its own
    // frames are written whole on this thread too, so none lands inside this one.
    stream->write(binaryFrameHead(encoded.size()));
    stream->write(encoded);
}

qint64 ControllerTransport::unsentBytes(ConnectionId connection) const {
    const auto found = m_connections.find(connection);
    return found == m_connections.end() ? 0 : found->second->socket->bytesToWrite();
}

void ControllerTransport::whenDrained(ConnectionId connection, std::function<void()> drained) {
    const auto found = m_connections.find(connection);
    if (found == m_connections.end())
        return;
    if (found->second->socket->bytesToWrite() == 0) {
        found->second->drained = nullptr;
        drained();
        return;
    }
    found->second->drained = std::move(drained);
}

void ControllerTransport::cancelConnection(ConnectionId connection) {
    auto found = m_connections.find(connection);
    if (found == m_connections.end())
        return;
    QWebSocket* socket = found->second->socket;
    m_connections.erase(found);
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    // A close frame after what was sent last (a refusal), so the phone reads the reason before the end.
    QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    socket->close(QWebSocketProtocol::CloseCodeNormal);
    QPointer<QWebSocket> guard(socket);
    std::erase_if(m_closing, [](const QPointer<QWebSocket>& closing) { return closing.isNull(); });
    m_closing.push_back(guard);
    m_queue.after(kCloseGrace, [guard] {
        if (guard) {
            guard->abort();
            guard->deleteLater();
        }
    });
}

void ControllerTransport::setConnectionPaired(ConnectionId connection, bool paired) {
    auto found = m_connections.find(connection);
    if (found == m_connections.end())
        return;
    found->second->paired = paired;
    if (paired)
        m_connectionAllowance.notePaired(found->second->peer);
    const qint64 limit = paired ? kPairedMessageLimitBytes : kUnpairedMessageLimitBytes;
    found->second->socket->setMaxAllowedIncomingMessageSize(limit);
    found->second->socket->setMaxAllowedIncomingFrameSize(limit);
    found->second->socket->setReadBufferSize(limit + kMaxFrameHeadBytes);
}

void ControllerTransport::startDatagramListener(quint16 port) {
    stopDatagramListener(true);
    if (port == 0)
        return;
    quint64 lane = 0;
    {
        const std::lock_guard lock(m_laneLock);
        lane = ++m_lane;
    }
    Result<std::unique_ptr<DatagramReceiver>> receiver = DatagramReceiver::start(
        m_address, port,
        [this, lane](QByteArrayView bytes, const DatagramSender& sender) {
            handleDatagram(bytes, sender, lane);
        },
        [this](long threadId) { m_delegate.datagramThreadStarted(threadId); });
    if (!receiver) {
        m_delegate.logEvent(QStringLiteral("datagram_listener_failed port=") + QString::number(port) +
                            QStringLiteral(" error=") + receiver.error());
        return;
    }
    m_delegate.logEvent(QStringLiteral("datagram_listener_starting port=") + QString::number(port));
    m_datagramReceiver = std::move(receiver).value();
    m_delegate.logEvent(QStringLiteral("datagram_listener_ready port=") + QString::number(port));
}

void ControllerTransport::stopDatagramListener(bool deferred) {
    std::unique_ptr<DatagramReceiver> receiver;
    {
        const std::lock_guard lock(m_laneLock);
        m_authenticatedPeer.reset();
        ++m_lane;
        receiver = std::move(m_datagramReceiver);
    }
    if (!receiver)
        return;
    receiver->requestStop();
    if (!deferred)
        return;  // the destructor, which runs without the lane lock, waits for the thread right here
    // The caller may hold the lane lock, which the lane's thread may be waiting for to drop its last
    // datagram: the thread is waited for on the queue's next turn, which runs without the lock. Queued
    // before any later start, so the port is free again when that binds it.
    std::shared_ptr<DatagramReceiver> ending(std::move(receiver));
    if (!m_queue.async([ending] {}))
        ending.reset();
}

void ControllerTransport::resetDatagramPeers() {
    const std::lock_guard lock(m_laneLock);
    m_authenticatedPeer.reset();
}

void ControllerTransport::handleDatagram(QByteArrayView bytes, const DatagramSender& sender, quint64 lane) {
    // Decoded before the lock, so a stranger's junk never holds up the network queue. Only a peer that
    // presented the token may send more than a hello; that is checked first, under the lock.
    std::unique_lock lock(m_laneLock, std::defer_lock);
    if (bytes.size() > kUnauthenticatedDatagramLimitBytes) {
        lock.lock();
        if (lane != m_lane || !m_authenticatedPeer || !(*m_authenticatedPeer == sender))
            return;
    }
    Result<ControllerMessage> decoded = ControllerWireCodec::decode(bytes);
    if (!decoded)
        return;
    if (!lock.owns_lock())
        lock.lock();
    // The lane stopped while this datagram waited for the lock: it is no longer heard.
    if (lane != m_lane)
        return;
    if (decoded->type == ControllerMessageType::hello) {
        if (m_delegate.datagramHelloAccepted(*decoded)) {
            m_authenticatedPeer = sender;
            m_delegate.logEvent(QStringLiteral("datagram_authenticated client=") +
                                (decoded->clientName ? PeerText::sanitizedName(*decoded->clientName)
                                                     : QStringLiteral("iPhone")));
        }
        return;
    }
    if (m_authenticatedPeer && *m_authenticatedPeer == sender)
        m_delegate.datagramReceived(*decoded);
}

}  // namespace tavelo
