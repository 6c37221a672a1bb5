#include <sched.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QWebSocket>
#include <algorithm>
#include <atomic>

#include "platform/InMemoryKeychainItem.h"
#include "platform/SerialQueue.h"
#include "protocol/ControllerWireCodec.h"
#include "server/pairing/PairingController.h"
#include "server/pairing/RecordingPairingDelegate.h"
#include "server/sockets/ControllerTransport.h"
#include "support/NetworkNamespace.h"
#include "support/ScriptedPhone.h"
#include "support/ServerTestSupport.h"
#include "support/WebSocketFrames.h"

using namespace tavelo;
using tavelo::test::RecordingPairingDelegate;
using tavelo::test::ScriptedPhone;

namespace {

// A second host on the loopback network.
const QHostAddress kStrangerAddress(QStringLiteral("127.0.0.2"));

// This suite's preferred ports start from a base the other suites do not use.
quint16 freePort() {
    return test::freeLoopbackPort(47651);
}

ControllerMessage message(ControllerMessageType type) {
    ControllerMessage built;
    built.type = type;
    built.timestamp = 1;
    return built;
}

QByteArray encoded(const ControllerMessage& built) {
    return ControllerWireCodec::encode(built).value();
}

// What the server does with the transport's reports, reduced to the transport and pairing parts: it
// routes messages through pairing and lets the paired phone's input through.
class Server : public RecordingPairingDelegate, public TransportDelegate {
public:
    explicit Server(quint16 preferredPort,
                    const QHostAddress& listenOn = QHostAddress(QHostAddress::LocalHost))
        : transport(queue, *this, preferredPort, listenOn, &clock) {
        store.load();
    }
    ~Server() override {
        queue.sync([this] { transport.stop(); });
        queue.shutdown();
    }

    // PairingDelegate: the real transport does the sending.
    void sendMessage(ConnectionId connection, const ControllerMessage& sent) override {
        RecordingPairingDelegate::sendMessage(connection, sent);
        transport.send(connection, sent);
    }
    void publishPairingAccepted(ConnectionId connection, const std::optional<QString>& name,
                                const std::optional<ControllerClientDeviceInfo>& deviceInfo) override {
        RecordingPairingDelegate::publishPairingAccepted(connection, name, deviceInfo);
        transport.setConnectionPaired(connection, true);
    }
    void cancelConnection(ConnectionId connection) override {
        RecordingPairingDelegate::cancelConnection(connection);
        transport.cancelConnection(connection);
    }
    void resetDatagramPeers() override {
        RecordingPairingDelegate::resetDatagramPeers();
        transport.resetDatagramPeers();
    }

    // TransportDelegate
    void transportStatusChanged(const QString& status) override {
        record(QStringLiteral("status ") + status);
    }
    void transportListening(quint16 port, const QString& status) override {
        listeningPort = port;
        record(QStringLiteral("status ") + status);
    }
    void transportFailed(const QString& status, const QString& reason, const QString& logAfterStop) override {
        record(QStringLiteral("failed ") + status + QStringLiteral(" / ") + reason);
        if (!logAfterStop.isEmpty())
            record(QStringLiteral("log ") + logAfterStop);
    }
    void connectionOpened(ConnectionId connection, const QString& peerHost) override {
        pairing.connectionOpened(connection, peerHost);
    }
    void connectionClosed(ConnectionId connection, const QString& error) override {
        record(QStringLiteral("closed %1 %2").arg(connection).arg(error));
        pairing.connectionClosed(connection);
    }
    void messageReceived(ConnectionId connection, const ControllerMessage& received) override {
        switch (pairing.route(connection, received.type)) {
            case PairingController::Route::pairing:
                pairing.handlePairingMessage(connection, received);
                break;
            case PairingController::Route::dispatch:
                if (pairing.isPaired(connection))
                    record(QStringLiteral("input %1 %2").arg(connection).arg(rawValue(received.type)));
                break;
            case PairingController::Route::drop:
                record(QStringLiteral("dropped %1").arg(connection));
                break;
        }
    }
    void invalidMessage(ConnectionId connection, const QString& error) override {
        record(QStringLiteral("invalid %1 ").arg(connection) + error);
    }
    bool datagramHelloAccepted(const ControllerMessage& hello) override {
        return pairing.acceptsDatagramHello(hello);
    }
    void datagramReceived(const ControllerMessage& received) override {
        record(QStringLiteral("datagram ") + rawValue(received.type));
    }
    void logEvent(const QString& event) override { RecordingPairingDelegate::logEvent(event); }

    bool hasEvent(const QString& event) const { return events().contains(event); }
    bool hasEventStartingWith(const QString& prefix) const {
        for (const QString& event : events()) {
            if (event.startsWith(prefix))
                return true;
        }
        return false;
    }
    QString activeCode() {
        QString code;
        queue.sync([&] { code = pairing.activePairingCode(); });
        return code;
    }
    void start(std::optional<quint16> port, bool fallback) {
        queue.sync([&] { transport.start(port, fallback); });
    }

    SerialQueue queue{QStringLiteral("Tavelo.NetworkServer")};
    QTemporaryDir folder;
    InMemoryKeychainItem keychain;
    ManualClock clock;
    TrustedClientStore store{keychain, UserDefaults(folder.path()), clock};
    PairingController pairing{store, QStringLiteral("SERVER"), clock, *this};
    ControllerTransport transport;
    std::atomic<quint16> listeningPort{0};
};

// Answers every datagram hello by sending the next one from a socket of its own, so the datagrams never
// run out while the transport reads them; partway it queues a probe behind that reading.
class FeedingServer : public Server {
public:
    static constexpr int kFeed = 2000;
    using Server::Server;
    ~FeedingServer() override {
        queue.sync([this] { feeder.reset(); });
    }

    bool datagramHelloAccepted(const ControllerMessage&) override {
        const int seen = ++hellos;
        if (seen == 1)
            queue.async([this] { hellosBeforeProbe = hellos.load(); });
        if (seen < kFeed)
            feeder->writeDatagram(encoded(message(ControllerMessageType::hello)), QHostAddress::LocalHost,
                                  listeningPort);
        return false;
    }

    std::unique_ptr<QUdpSocket> feeder;  // lives on the queue's thread
    std::atomic<int> hellos{0};
    std::atomic<int> hellosBeforeProbe{-1};
};

// A phone on loopback.
struct Phone {
    QWebSocket socket;
    QList<QByteArray> received;

    explicit Phone(quint16 port) {
        QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &socket,
                         [this](const QByteArray& data) { received.append(data); });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    }
    bool waitConnected() {
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    void send(const ControllerMessage& sent) { socket.sendBinaryMessage(encoded(sent)); }
    ControllerMessage last() const { return ControllerWireCodec::decode(received.last()).value(); }
};

// The n-th host on the loopback network (127.0.0.n): the whole of 127.0.0.0/8 reaches a server on
// 127.0.0.1, so a client socket bound to another of these addresses stands for another host.
QHostAddress loopbackHost(int n) {
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(n));
}

// Connections that never finish their handshake, `perAddress` from each of the given loopback hosts:
// every other one sends nothing, the rest send a request a byte at a time that never ends. Each one the
// server closes is opened again (10 ms later, so a refused one does not spin), so the flood holds as
// many as the server lets it.
class HandshakeFlood : public QObject {
public:
    HandshakeFlood(quint16 port, const QList<int>& hosts, int perAddress)
        : m_port(port), m_size(hosts.size() * perAddress) {
        for (const int host : hosts) {
            for (int i = 0; i < perAddress; ++i)
                open(loopbackHost(host), i % 2 == 1);
        }
        QObject::connect(&m_drip, &QTimer::timeout, this, [this] {
            for (QTcpSocket* slow : std::as_const(m_slow)) {
                if (slow->state() == QAbstractSocket::ConnectedState)
                    slow->write("a");
            }
        });
        m_drip.start(50);
    }
    // Its connections now; each becomes null once the server has closed it.
    QList<QPointer<QTcpSocket>> sockets() const {
        QList<QPointer<QTcpSocket>> now;
        for (QTcpSocket* socket : m_sockets)
            now.append(socket);
        return now;
    }
    bool allConnected() const {
        return m_sockets.size() == m_size &&
               std::all_of(m_sockets.begin(), m_sockets.end(), [](const QTcpSocket* socket) {
                   return socket->state() == QAbstractSocket::ConnectedState;
               });
    }

private:
    void open(const QHostAddress& from, bool slow) {
        auto* socket = new QTcpSocket(this);
        m_sockets.append(socket);
        if (slow) {
            m_slow.append(socket);
            QObject::connect(socket, &QTcpSocket::connected, socket,
                             [socket] { socket->write("GET / HTTP/1.1\r\nX-Slow: "); });
        }
        // Closed by the server, or refused before it even saw the connection through.
        QObject::connect(socket, &QTcpSocket::stateChanged, this, [this, socket, from, slow](auto state) {
            if (state != QAbstractSocket::UnconnectedState || !m_sockets.contains(socket))
                return;
            m_sockets.removeOne(socket);
            m_slow.removeOne(socket);
            socket->deleteLater();
            QTimer::singleShot(10, this, [this, from, slow] { open(from, slow); });
        });
        if (!socket->bind(from, 0))
            qWarning() << "cannot bind" << from << socket->errorString();
        socket->connectToHost(QHostAddress::LocalHost, m_port);
    }

    quint16 m_port;
    qsizetype m_size;
    QList<QTcpSocket*> m_sockets;
    QList<QTcpSocket*> m_slow;
    QTimer m_drip;
};

// A host guessing pairing codes as fast as the server lets it: from its own loopback address it
// completes the handshake by hand (a WebSocket client cannot choose its address), sends a hello with a
// wrong code and, once closed, connects again.
class CodeGuesser : public QObject {
public:
    CodeGuesser(quint16 port, int host, const QString& wrongCode) : m_port(port), m_from(loopbackHost(host)) {
        ControllerMessage hello = message(ControllerMessageType::hello);
        hello.clientName = QStringLiteral("Mallory");
        hello.pairingCode = wrongCode;
        m_hello = test::maskedClientFrame(test::WebSocketOpcode::binary, encoded(hello));
        connectAgain();
    }
    // Hellos it got an answer to (the server closes after each).
    int answered() const { return m_answered; }

private:
    void connectAgain() {
        auto* socket = new QTcpSocket(this);
        auto upgraded = std::make_shared<bool>(false);
        QObject::connect(socket, &QTcpSocket::connected, socket,
                         [socket] { socket->write(test::kWebSocketUpgradeRequest); });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, upgraded] {
            if (*upgraded || !socket->peek(4096).contains("\r\n\r\n"))
                return;
            *upgraded = socket->readAll().startsWith("HTTP/1.1 101");
            if (*upgraded)
                socket->write(m_hello);
        });
        QObject::connect(socket, &QTcpSocket::stateChanged, this, [this, socket, upgraded](auto state) {
            if (state != QAbstractSocket::UnconnectedState || socket->property("ended").toBool())
                return;
            socket->setProperty("ended", true);
            if (*upgraded)
                ++m_answered;
            socket->deleteLater();
            // Refused at once when the server's connection allowance is spent: try again shortly.
            QTimer::singleShot(*upgraded ? 0 : 5, this, [this] { connectAgain(); });
        });
        if (!socket->bind(m_from, 0))
            qWarning() << "cannot bind" << m_from << socket->errorString();
        socket->connectToHost(QHostAddress::LocalHost, m_port);
    }

    quint16 m_port;
    QHostAddress m_from;
    QByteArray m_hello;
    int m_answered = 0;
};

// One WebSocket message from a loopback address of its own: completes the handshake by hand, sends the
// message (if any) and waits for the server to answer or close. The helper's answer to a pairing message
// ends the connection (a refusal), or keeps it (a challenge); more may follow on the same connection.
class OneMessage : public QObject {
public:
    OneMessage(quint16 port, const QHostAddress& from, const std::optional<ControllerMessage>& sent,
               const QHostAddress& to = QHostAddress(QHostAddress::LocalHost))
        : m_frame(sent ? test::maskedClientFrame(test::WebSocketOpcode::binary, encoded(*sent))
                       : QByteArray()) {
        QObject::connect(&m_socket, &QTcpSocket::connected, this,
                         [this] { m_socket.write(test::kWebSocketUpgradeRequest); });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
            if (!m_upgraded) {
                if (!m_socket.peek(4096).contains("\r\n\r\n"))
                    return;
                m_upgraded = m_socket.readAll().startsWith("HTTP/1.1 101");
                if (m_upgraded && !m_frame.isEmpty())
                    m_socket.write(m_frame);
                return;
            }
            m_socket.readAll();
            m_answered = true;
        });
        QObject::connect(&m_socket, &QTcpSocket::stateChanged, this, [this](auto state) {
            if (state == QAbstractSocket::UnconnectedState)
                m_ended = true;
        });
        if (!m_socket.bind(from, 0))
            qWarning() << "cannot bind" << from << m_socket.errorString();
        m_socket.connectToHost(to, port);
    }
    // The server answered the message, or the connection is over (refused, or closed after the answer).
    bool settled() const { return m_answered || m_ended; }
    bool answered() const { return m_answered; }
    bool upgraded() const { return m_upgraded; }
    bool ended() const { return m_ended; }
    // Another message on the same connection, once the handshake is through.
    void send(const ControllerMessage& sent) {
        if (m_upgraded && !m_ended)
            m_socket.write(test::maskedClientFrame(test::WebSocketOpcode::binary, encoded(sent)));
    }

private:
    QTcpSocket m_socket;
    QByteArray m_frame;
    bool m_upgraded = false;
    bool m_answered = false;
    bool m_ended = false;
};

// Runs the event loop until `done` holds, or `timeoutMs` have passed; woken by the sockets' events rather
// than looking every few milliseconds, so thousands of short waits in a row take no longer than the events.
template <class Predicate>
bool waitUntil(Predicate done, int timeoutMs = 5000) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// 127.1.x.y for the n-th of thousands of hosts, clear of 127.0.0.1 and of the suite's other hosts.
QHostAddress manyLoopbackHost(int n) {
    return QHostAddress(QStringLiteral("127.1.%1.%2").arg(n / 250).arg(n % 250 + 1));
}

// The suite runs in a network namespace of its own when the kernel lets it, with an IPv6 /64 routed to its
// loopback link: any address in it stands for a host, as one host on a real network can have as many
// addresses of its prefix as it likes. The server listens on fd7a:5e:1::1.
const QString kIPv6Prefix = QStringLiteral("fd7a:5e:1::/64");
QString g_noIPv6Prefix;
QHostAddress prefixHost(int n) {
    return QHostAddress(QStringLiteral("fd7a:5e:1::%1").arg(n + 2, 0, 16));
}

}  // namespace

class tst_ControllerTransport : public QObject {
    Q_OBJECT

    // Whether a phone's connection is taken: it completes the handshake rather than being closed.
    static bool phoneGetsThrough(quint16 port) {
        Phone phone(port);
        const bool settled = QTest::qWaitFor(
            [&] {
                return phone.socket.state() == QAbstractSocket::ConnectedState ||
                       phone.socket.state() == QAbstractSocket::UnconnectedState;
            },
            5000);
        return settled && phone.socket.state() == QAbstractSocket::ConnectedState;
    }

    // A TCP connection from a local address of the caller's choosing; the server listens on 127.0.0.1,
    // and the whole of 127.0.0.0/8 reaches it, so a second loopback address stands for a second host.
    static std::unique_ptr<QTcpSocket> connectFrom(const QHostAddress& from, quint16 port) {
        auto socket = std::make_unique<QTcpSocket>();
        if (!socket->bind(from, 0))
            qWarning() << "cannot bind" << from << socket->errorString();
        socket->connectToHost(QHostAddress::LocalHost, port);
        return socket;
    }

    // Whether the server takes a connection from the second host through to a completed handshake.
    static bool strangerGetsThrough(quint16 port) {
        const std::unique_ptr<QTcpSocket> socket = connectFrom(kStrangerAddress, port);
        if (!socket->waitForConnected(5000))
            return false;
        socket->write(test::kWebSocketUpgradeRequest);
        // The upgrade's answer, or the refusal's close.
        const bool answered = QTest::qWaitFor(
            [&] {
                return socket->bytesAvailable() > 0 || socket->state() == QAbstractSocket::UnconnectedState;
            },
            5000);
        return answered && socket->readAll().startsWith("HTTP/1.1 101");
    }

    static std::size_t pendingHandshakes(Server& server) {
        std::size_t pending = 0;
        server.queue.sync([&] { pending = server.transport.pendingHandshakeCount(); });
        return pending;
    }

    // Pairs a phone by the code and returns once it holds the acceptance.
    static bool pair(Server& server, Phone& phone) {
        if (!phone.waitConnected())
            return false;
        ControllerMessage hello = message(ControllerMessageType::hello);
        hello.clientName = QStringLiteral("Ada");
        hello.pairingCode = server.activeCode();
        phone.send(hello);
        return QTest::qWaitFor(
            [&] {
                return !phone.received.isEmpty() &&
                       phone.last().type == ControllerMessageType::pairingAccepted;
            },
            5000);
    }

private slots:
    void fallsBackOnceWhenThePreferredPortIsTaken() {
        const quint16 preferred = freePort();
        QVERIFY(preferred != 0);
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost, preferred));

        Server server(preferred);
        server.start(preferred, true);
        QVERIFY(server.listeningPort != 0 && server.listeningPort != preferred);
        const QString p = QString::number(preferred);
        const QString actual = QString::number(server.listeningPort);
        QStringList statuses;
        QStringList logs;
        for (const QString& event : server.events()) {
            if (event.startsWith(QLatin1String("status ")))
                statuses.append(event.mid(7));
            if (event.startsWith(QLatin1String("log ")))
                logs.append(event.mid(4));
        }
        QCOMPARE(statuses, (QStringList{QStringLiteral("Starting on port ") + p + QStringLiteral("…"),
                                        QStringLiteral("Port ") + p +
                                            QStringLiteral(" is unavailable; trying an available port…"),
                                        QStringLiteral("Starting on an available port…"),
                                        QStringLiteral("Listening on port ") + actual + QStringLiteral(" (") +
                                            p + QStringLiteral(" was unavailable)")}));
        QCOMPARE(logs.value(0), QStringLiteral("server starting port=") + p);
        QVERIFY(logs.value(1).startsWith(QStringLiteral("preferred_port_unavailable port=") + p +
                                         QStringLiteral(" error=")));
        QVERIFY(logs.value(1).endsWith(QLatin1String(" retry=auto")));
        QCOMPARE(logs.value(2), QStringLiteral("server starting port=auto"));
        QVERIFY(logs.contains(QStringLiteral("datagram_listener_ready port=") + actual));

        // The datagram lane shares the port number.
        std::optional<quint16> datagramPort;
        server.queue.sync([&] { datagramPort = server.transport.datagramPort(); });
        QCOMPARE(datagramPort, std::optional<quint16>(server.listeningPort));
        // Nobody else can take the datagram lane's port while it is ours.
        QUdpSocket squatter;
        QVERIFY(!squatter.bind(QHostAddress::LocalHost, server.listeningPort,
                               QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
    }

    void withoutFallbackATakenPortFailsTheStart() {
        const quint16 preferred = freePort();
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost, preferred));
        Server server(preferred);
        server.start(preferred, false);
        QVERIFY(server.hasEventStartingWith(QStringLiteral("failed Failed to start: ")));
        QVERIFY(server.hasEventStartingWith(QStringLiteral("log server failed error=")));
        QVERIFY(!server.hasEventStartingWith(QStringLiteral("status Starting on an available port")));
    }

    void isAddressInUseError_data() {
        QTest::addColumn<QAbstractSocket::SocketError>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inUse");
        QTest::newRow("Qt's code") << QAbstractSocket::AddressInUseError << QString() << true;
        QTest::newRow("only the text says so")
            << QAbstractSocket::UnknownSocketError << QStringLiteral("bind: Address already in use") << true;
        QTest::newRow("access denied")
            << QAbstractSocket::SocketAccessError << QStringLiteral("denied") << false;
        QTest::newRow("unsupported") << QAbstractSocket::UnsupportedSocketOperationError << QString()
                                     << false;
    }
    void isAddressInUseError() {
        QFETCH(QAbstractSocket::SocketError, error);
        QFETCH(QString, text);
        QFETCH(bool, inUse);
        QCOMPARE(ControllerTransport::isAddressInUseError(error, text), inUse);
    }

    void pairsOverTheWireAndSendsCompactFramesWhenTheyFit() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        Phone phone(server.listeningPort);
        QVERIFY(phone.waitConnected());

        ControllerMessage request = message(ControllerMessageType::pairingRequest);
        request.clientName = QStringLiteral("Ada");
        phone.send(request);
        QTRY_COMPARE_WITH_TIMEOUT(phone.received.size(), 1, 5000);
        QCOMPARE(phone.last().type, ControllerMessageType::pairingChallenge);
        QVERIFY(phone.received.last().startsWith('{'));  // JSON, in a binary message

        QVERIFY(pair(server, phone));
        QVERIFY(server.hasEvent(QStringLiteral("log pairing_accepted client=Ada trusted=false")));

        phone.send(message(ControllerMessageType::button));
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEvent(QStringLiteral("input 1 button")), 5000);

        ControllerMessage ping = message(ControllerMessageType::ping);
        server.queue.sync([&] { server.transport.send(1, ping); });
        QTRY_COMPARE_WITH_TIMEOUT(phone.received.size(), 3, 5000);
        QCOMPARE(phone.received.last().size(), qsizetype(14));
        QCOMPARE(phone.last().type, ControllerMessageType::ping);
    }

    // Every length a frame can state (in its first byte, in 16 bits, in 64 bits), past the size a WebSocket
    // splits a message at, each arriving whole and in order while the phone's pings are answered between.
    void messagesOfEveryLengthArriveWholeBetweenPings() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        Phone phone(server.listeningPort);
        QVERIFY(pair(server, phone));
        int pongs = 0;
        QObject::connect(&phone.socket, &QWebSocket::pong, &phone.socket, [&pongs] { ++pongs; });

        std::vector<QByteArray> sent;
        for (const int length : {0, 20, 200, 70'000, 1'500'000}) {
            ControllerMessage reply = message(ControllerMessageType::error);
            reply.message = QString(length, QLatin1Char('r'));
            sent.push_back(encoded(reply));
            phone.socket.ping();
            server.queue.sync([&] { server.transport.send(1, reply); });
        }
        QTRY_COMPARE_WITH_TIMEOUT(phone.received.size(), qsizetype(1 + sent.size()), 5000);
        for (std::size_t i = 0; i < sent.size(); ++i)
            QCOMPARE(phone.received[qsizetype(i + 1)], sent[i]);
        QVERIFY(sent[1].size() < 126 && sent[2].size() > 126 && sent.back().size() > 0xFFFF);
        QTRY_COMPARE_WITH_TIMEOUT(pongs, int(sent.size()), 5000);
    }

    void badMessagesAreReportedAndTheConnectionStays() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        Phone phone(server.listeningPort);
        QVERIFY(phone.waitConnected());
        phone.socket.sendBinaryMessage(QByteArray("{\"type\":\"hello\"\n}"));
        phone.socket.sendBinaryMessage(QByteArray());
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEventStartingWith(QStringLiteral("invalid 1 ")), 5000);
        phone.send(message(ControllerMessageType::pairingRequest));
        QTRY_COMPARE_WITH_TIMEOUT(phone.received.size(), 1, 5000);
        QCOMPARE(phone.socket.state(), QAbstractSocket::ConnectedState);
    }

    void wrongCodeIsRefusedWithTheReasonThenClosed() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        Phone phone(server.listeningPort);
        QVERIFY(phone.waitConnected());
        ControllerMessage hello = message(ControllerMessageType::hello);
        hello.pairingCode = server.activeCode() == QLatin1String("000000") ? QStringLiteral("111111")
                                                                           : QStringLiteral("000000");
        phone.send(hello);
        QTRY_COMPARE_WITH_TIMEOUT(phone.socket.state(), QAbstractSocket::UnconnectedState, 5000);
        QCOMPARE(phone.received.size(), 1);
        QCOMPARE(phone.last().message, std::optional<QString>(QStringLiteral("Wrong pairing code")));
    }

    // A second connection may not cut off the paired phone until it pairs itself.
    void aSecondConnectionTakesOverOnlyAfterPairing() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        Phone first(server.listeningPort);
        QVERIFY(pair(server, first));
        const QString token = *first.last().authToken;

        Phone second(server.listeningPort);
        QVERIFY(second.waitConnected());
        second.send(message(ControllerMessageType::button));
        first.send(message(ControllerMessageType::button));
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEvent(QStringLiteral("input 1 button")), 5000);
        QVERIFY(server.hasEvent(QStringLiteral("dropped 2")));
        QVERIFY(!server.hasEventStartingWith(QStringLiteral("release")));

        // The second phone is the first one again, reconnecting with its trust token.
        ControllerMessage reconnect = message(ControllerMessageType::hello);
        reconnect.authToken = token;
        second.send(reconnect);
        QTRY_VERIFY_WITH_TIMEOUT(!second.received.isEmpty(), 5000);
        QCOMPARE(second.last().message, std::optional<QString>(QStringLiteral("Smart Connect complete")));
        QTRY_COMPARE_WITH_TIMEOUT(first.socket.state(), QAbstractSocket::UnconnectedState, 5000);
        QVERIFY(server.hasEvent(QStringLiteral("release Replaced by new iPhone connection")));
        second.send(message(ControllerMessageType::button));
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEvent(QStringLiteral("input 2 button")), 5000);
    }

    void messageSizeIsCappedBeforePairingAndGenerousAfter() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        const QByteArray large(int(ControllerTransport::kUnpairedMessageLimitBytes) + 1024, 'x');

        Phone stranger(server.listeningPort);
        QVERIFY(stranger.waitConnected());
        stranger.socket.sendBinaryMessage(large);
        QTRY_COMPARE_WITH_TIMEOUT(stranger.socket.state(), QAbstractSocket::UnconnectedState, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEvent(QStringLiteral("closed 1 Message too large")), 5000);
        QVERIFY(!server.hasEventStartingWith(QStringLiteral("invalid 1")));

        Phone phone(server.listeningPort);
        QVERIFY(pair(server, phone));
        phone.socket.sendBinaryMessage(large);  // not a message, but read and answered as one
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEventStartingWith(QStringLiteral("invalid 2 ")), 5000);
        QCOMPARE(phone.socket.state(), QAbstractSocket::ConnectedState);
    }

    // One host's idle connections are bounded: its newest takes the place of its oldest, and other hosts
    // are not held up by them.
    void idleHandshakesAreBoundedPerAddress() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (std::size_t i = 0; i < ControllerTransport::kMaxPendingHandshakesPerAddress; ++i) {
            idle.push_back(connectFrom(kStrangerAddress, server.listeningPort));
            QVERIFY(idle.back()->waitForConnected(5000));
        }
        QTRY_COMPARE_WITH_TIMEOUT(pendingHandshakes(server),
                                  ControllerTransport::kMaxPendingHandshakesPerAddress, 5000);
        const std::unique_ptr<QTcpSocket> newest = connectFrom(kStrangerAddress, server.listeningPort);
        QTRY_COMPARE_WITH_TIMEOUT(idle.front()->state(), QAbstractSocket::UnconnectedState, 5000);
        QCOMPARE(newest->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(idle.back()->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(pendingHandshakes(server), ControllerTransport::kMaxPendingHandshakesPerAddress);
        QVERIFY(phoneGetsThrough(server.listeningPort));
        // A handshake from their host gets through too.
        QVERIFY(strangerGetsThrough(server.listeningPort));
    }

    // A connection that never starts its handshake is closed once 5 s have passed since it was accepted,
    // whether or not the server is busy otherwise.
    void anIdleConnectionIsClosedFiveSecondsAfterItWasAccepted() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        const std::unique_ptr<QTcpSocket> idle = connectFrom(kStrangerAddress, server.listeningPort);
        QVERIFY(idle->waitForConnected(5000));
        QTRY_COMPARE_WITH_TIMEOUT(pendingHandshakes(server), std::size_t(1), 5000);
        server.queue.sync([&] { server.clock.advance(std::chrono::seconds(5)); });
        QTRY_COMPARE_WITH_TIMEOUT(idle->state(), QAbstractSocket::UnconnectedState, 5000);
        QCOMPARE(pendingHandshakes(server), std::size_t(0));
    }

    // 64 connections from 16 hosts that never finish their handshake (idle, or a byte at a time) hold every
    // slot and open again as soon as they are closed. Each is closed once the handshake timeout has
    // passed, and the trusted phone reconnects within a second of trying, again and again, while they go
    // on.
    void idleAndSlowHandshakesNeitherOutliveTheTimeoutNorKeepThePhoneOut() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        Phone first(server.listeningPort);
        QVERIFY(pair(server, first));
        const QString token = *first.last().authToken;

        // The overall connection allowance earns back what the pairing spent, so the flood gets every slot.
        server.queue.sync([&] { server.clock.advance(std::chrono::seconds(1)); });
        // The phone is 127.0.0.1; the flood comes from 127.0.0.2 to 127.0.0.17.
        QList<int> hosts;
        for (int host = 2; host <= 17; ++host)
            hosts.append(host);
        HandshakeFlood flood(server.listeningPort, hosts,
                             int(ControllerTransport::kMaxPendingHandshakesPerAddress));
        const auto floodHoldsEverySlot = [&] {
            return flood.allConnected() &&
                   pendingHandshakes(server) == ControllerTransport::kMaxPendingHandshakes;
        };
        QTRY_VERIFY_WITH_TIMEOUT(floodHoldsEverySlot(), 10000);

        constexpr int kReconnects = 5;
        for (int round = 0; round < kReconnects; ++round) {
            // The server's clock moves on by the timeout (5 s), twice: each time every connection of the
            // flood is closed, and the flood opens them again. So the phone last connected long enough ago to
            // count as a quiet address, while the flood's hosts connect all the time.
            static_assert(2 * std::chrono::seconds(5) >= ControllerTransport::kQuietAddressAfter);
            for (int step = 0; step < 2; ++step) {
                const QList<QPointer<QTcpSocket>> held = flood.sockets();
                // A socket still waiting in the listen backlog when the clock moves is accepted, and its time
                // starts, only once a slot frees; so each look moves the clock on by the timeout again.
                const auto stillOpen = [&] {
                    server.queue.sync([&] { server.clock.advance(std::chrono::seconds(5)); });
                    return std::count_if(held.begin(), held.end(),
                                         [](const QPointer<QTcpSocket>& socket) { return !socket.isNull(); });
                };
                QTRY_VERIFY2_WITH_TIMEOUT(
                    stillOpen() == 0,
                    qPrintable(QStringLiteral("round %1: %2 still open").arg(round).arg(stillOpen())), 5000);
                QTRY_VERIFY_WITH_TIMEOUT(floodHoldsEverySlot(), 5000);
            }

            QElapsedTimer trying;
            trying.start();
            ScriptedPhone phone(server.listeningPort);
            QVERIFY2(phone.waitConnected(), qPrintable(QStringLiteral("round %1").arg(round)));
            phone.send(ScriptedPhone::helloWithToken(token, QStringLiteral("SERVER")));
            const std::optional<ControllerMessage> accepted =
                phone.waitFor(ControllerMessageType::pairingAccepted);
            QVERIFY2(accepted, qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(accepted->message, std::optional<QString>(QStringLiteral("Smart Connect complete")));
            QVERIFY2(trying.elapsed() < 1000,
                     qPrintable(QStringLiteral("round %1: %2 ms").arg(round).arg(trying.elapsed())));
        }
    }

    // Sixteen hosts send wrong codes as fast as they are let through, while the user, on a host of its
    // own, types the code shown: it pairs on the first try every time, and the code never changes.
    void theShownCodePairsOnTheFirstTryDuringAFloodOfWrongCodes() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        const QString shown = server.activeCode();
        const QString wrong =
            shown == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        std::vector<std::unique_ptr<CodeGuesser>> guessers;
        for (int host = 2; host <= 17; ++host)
            guessers.push_back(std::make_unique<CodeGuesser>(server.listeningPort, host, wrong));
        const auto guesses = [&] {
            int answered = 0;
            for (const auto& guesser : guessers)
                answered += guesser->answered();
            return answered;
        };

        constexpr int kAttempts = 10;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            // The server's clock moves on a second at a time while the guessers go on; each second lets
            // through as many of their connections as the overall allowance earns. The user's host last
            // connected long enough ago to count as quiet.
            for (int second = 0; second < int(ControllerTransport::kQuietAddressAfter.count()); ++second) {
                const int before = guesses();
                server.queue.sync([&] { server.clock.advance(std::chrono::seconds(1)); });
                QTRY_VERIFY_WITH_TIMEOUT(
                    guesses() >= before + ControllerTransport::kAllNewConnectionsPerSecond, 5000);
            }
            ScriptedPhone phone(server.listeningPort);
            QVERIFY2(phone.waitConnected(), qPrintable(QStringLiteral("attempt %1").arg(attempt)));
            phone.send(ScriptedPhone::helloWithCode(shown));
            const std::optional<ControllerMessage> accepted =
                phone.waitFor(ControllerMessageType::pairingAccepted);
            QVERIFY2(accepted, qPrintable(QStringLiteral("attempt %1").arg(attempt)));
            QCOMPARE(accepted->message, std::optional<QString>(QStringLiteral("Pairing complete")));
            QCOMPARE(phone.count(ControllerMessageType::error), qsizetype(0));
            QCOMPARE(server.activeCode(), shown);
        }
        // Each host had some codes compared, and more refused unread while it waited.
        const QStringList events = server.events();
        QVERIFY(events.count(QStringLiteral("log pairing_rejected reason=Wrong pairing code")) >= 16);
        QVERIFY(events.count(QStringLiteral(
                    "log pairing_rejected reason=Wrong pairing code unchecked=address_waits")) >= 16);
    }

    // Sixteen hosts ask for a code ten times a second, each on a new connection as fast as the server
    // lets it, from long after the first code was shown. The user's phone asks, the user reads the code on
    // the screen and types it ten seconds later: it pairs every time, and the code on screen never changed
    // meanwhile.
    void aUserTypingTheShownCodePairsWhileStrangersAskForCodes() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        server.queue.sync([&] { server.clock.advance(std::chrono::seconds(200)); });
        ControllerMessage request = message(ControllerMessageType::pairingRequest);
        request.clientName = QStringLiteral("Mallory");
        std::vector<std::unique_ptr<OneMessage>> asking(16);
        int strangersAnswered = 0;
        const auto strangersAsk = [&] {
            for (std::size_t i = 0; i < asking.size(); ++i) {
                if (asking[i] && !asking[i]->settled())
                    continue;
                if (asking[i] && asking[i]->answered())
                    ++strangersAnswered;
                asking[i] =
                    std::make_unique<OneMessage>(server.listeningPort, loopbackHost(int(i) + 2), request);
            }
        };

        for (int attempt = 0; attempt < 10; ++attempt) {
            const QString where = QStringLiteral("attempt %1").arg(attempt);
            ScriptedPhone phone(server.listeningPort);
            QVERIFY2(phone.waitConnected(), qPrintable(where));
            phone.send(ScriptedPhone::pairingRequest(QStringLiteral("Ada")));
            QVERIFY2(phone.waitFor(ControllerMessageType::pairingChallenge), qPrintable(where));
            const QString shown = server.activeCode();
            for (int tenth = 0; tenth < 100; ++tenth) {
                strangersAsk();
                server.queue.sync([&] { server.clock.advance(std::chrono::milliseconds(100)); });
                QTest::qWait(5);
                QVERIFY2(server.activeCode() == shown, qPrintable(where));
            }
            phone.send(ScriptedPhone::helloWithCode(shown));
            QVERIFY2(phone.waitFor(ControllerMessageType::pairingAccepted), qPrintable(where));
            QCOMPARE(phone.count(ControllerMessageType::error), qsizetype(0));
            phone.close();
            QTRY_VERIFY(server.hasEvent(QStringLiteral("log pairing_accepted client=Ada trusted=false")));
            server.clear();
            // The phone's address is quiet again before its next try, however busy the strangers keep
            // the server.
            server.queue.sync([&] { server.clock.advance(std::chrono::seconds(11)); });
        }
        QVERIFY2(strangersAnswered >= 160, qPrintable(QString::number(strangersAnswered)));
    }

    // The user asks for a code and reads it; a stranger that connected before asks on its own connection;
    // another opens a connection and sends nothing. The user's connection is still open, and the code it
    // was shown pairs, every time.
    void aUserWhoAskedIsNotClosedByOthersConnectingOrAsking() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        ControllerMessage request = message(ControllerMessageType::pairingRequest);
        request.clientName = QStringLiteral("Mallory");
        const auto opened = [&] {
            return server.events().count(QStringLiteral("log client socket accepted"));
        };
        for (int attempt = 0; attempt < 10; ++attempt) {
            const QString where = QStringLiteral("attempt %1").arg(attempt);
            server.clear();
            OneMessage first(server.listeningPort, loopbackHost(2), std::nullopt);
            QTRY_COMPARE_WITH_TIMEOUT(opened(), qsizetype(1), 5000);
            ScriptedPhone phone(server.listeningPort);
            QVERIFY2(phone.waitConnected(), qPrintable(where));
            phone.send(ScriptedPhone::pairingRequest(QStringLiteral("Ada")));
            QVERIFY2(phone.waitFor(ControllerMessageType::pairingChallenge), qPrintable(where));
            const QString shown = server.activeCode();
            first.send(request);
            QTRY_VERIFY_WITH_TIMEOUT(first.answered(), 5000);
            OneMessage silent(server.listeningPort, loopbackHost(3), std::nullopt);
            QTRY_COMPARE_WITH_TIMEOUT(opened(), qsizetype(3), 5000);
            phone.send(ScriptedPhone::helloWithCode(shown));
            QVERIFY2(phone.waitFor(ControllerMessageType::pairingAccepted), qPrintable(where));
            phone.close();
            server.queue.sync([&] { server.clock.advance(std::chrono::minutes(1)); });
        }
    }

    // Strangers ask for codes ten times a second: sixteen IPv4 hosts, each on one open connection (opened
    // again when closed), or hosts of one IPv6 /64, opening ten asking connections a second and keeping
    // them open. Meanwhile the user asks for a code and types it ten seconds later, or a phone sends the
    // code from the QR code right after it connects: it pairs every time, and the code on screen never
    // changes while the user types.
    void theUserPairsWhileStrangersAskForCodes_data() {
        QTest::addColumn<bool>("fromIPv6Prefix");
        QTest::addColumn<bool>("scansQRCode");
        QTest::newRow("IPv4 hosts, user types the code") << false << false;
        QTest::newRow("IPv4 hosts, phone scans the QR code") << false << true;
        QTest::newRow("IPv6 prefix, user types the code") << true << false;
        QTest::newRow("IPv6 prefix, phone scans the QR code") << true << true;
    }
    void theUserPairsWhileStrangersAskForCodes() {
        QFETCH(bool, fromIPv6Prefix);
        QFETCH(bool, scansQRCode);
        if (fromIPv6Prefix && !g_noIPv6Prefix.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no IPv6 prefix of our own: ") + g_noIPv6Prefix));
        Server server(freePort(), fromIPv6Prefix ? QHostAddress(QHostAddress::Any)
                                                 : QHostAddress(QHostAddress::LocalHost));
        server.start(server.transport.preferredPort(), true);
        const QHostAddress serverAddress = fromIPv6Prefix ? QHostAddress(QStringLiteral("fd7a:5e:1::1"))
                                                          : QHostAddress(QHostAddress::LocalHost);
        // Long after the first code was shown, so a request may replace it.
        server.queue.sync([&] { server.clock.advance(std::chrono::seconds(200)); });
        ControllerMessage request = message(ControllerMessageType::pairingRequest);
        request.clientName = QStringLiteral("Mallory");
        std::vector<std::unique_ptr<OneMessage>> strangers(fromIPv6Prefix ? 0 : 16);
        int nextPrefixHost = 0;
        // A tenth of a second of the strangers, on the server's clock.
        const auto tenth = [&] {
            if (fromIPv6Prefix) {
                std::erase_if(strangers, [](const auto& stranger) { return stranger->ended(); });
                strangers.push_back(std::make_unique<OneMessage>(
                    server.listeningPort, prefixHost(nextPrefixHost++), request, serverAddress));
            } else {
                for (std::size_t i = 0; i < strangers.size(); ++i) {
                    if (!strangers[i] || strangers[i]->ended()) {
                        strangers[i] = std::make_unique<OneMessage>(server.listeningPort,
                                                                    loopbackHost(int(i) + 2), request);
                    } else {
                        strangers[i]->send(request);
                    }
                }
            }
            const bool settled = waitUntil([&] {
                return std::all_of(strangers.begin(), strangers.end(),
                                   [](const auto& stranger) { return stranger->settled(); });
            });
            server.queue.sync([&] { server.clock.advance(std::chrono::milliseconds(100)); });
            return settled;
        };
        for (int warmUp = 0; warmUp < 10; ++warmUp)
            QVERIFY(tenth());

        for (int attempt = 0; attempt < 10; ++attempt) {
            const QString where = QStringLiteral("attempt %1").arg(attempt);
            ScriptedPhone phone(server.listeningPort);
            QVERIFY2(phone.waitConnected(), qPrintable(where));
            if (scansQRCode) {
                QVERIFY(tenth());
                phone.send(ScriptedPhone::helloWithCode(server.activeCode()));
            } else {
                phone.send(ScriptedPhone::pairingRequest(QStringLiteral("Ada")));
                QVERIFY2(phone.waitFor(ControllerMessageType::pairingChallenge), qPrintable(where));
                const QString shown = server.activeCode();
                for (int tenths = 0; tenths < 100; ++tenths) {
                    QVERIFY2(tenth(), qPrintable(where));
                    QVERIFY2(server.activeCode() == shown, qPrintable(where));
                }
                phone.send(ScriptedPhone::helloWithCode(shown));
            }
            QVERIFY2(phone.waitFor(ControllerMessageType::pairingAccepted), qPrintable(where));
            QCOMPARE(phone.count(ControllerMessageType::error), qsizetype(0));
            phone.close();
            for (int tenths = 0; tenths < 10; ++tenths)
                QVERIFY(tenth());
        }
        // The strangers were heard; those of the prefix were refused once it held every place it may.
        QVERIFY(server.hasEventStartingWith(QStringLiteral("request ")));
        QCOMPARE(server.hasEventStartingWith(
                     QStringLiteral("log pairing_rejected reason=Too many phones are waiting to pair.")),
                 fromIPv6Prefix);
    }

    // Sixteen hosts open connections as fast as the server lets them (each sends a wrong code and, once
    // closed, connects again), while a trusted phone reconnects every two seconds: as an address that
    // paired before it gets in every time, though the overall allowance is always spent.
    void aTrustedPhoneReconnectingEveryTwoSecondsGetsInDuringAConnectionFlood() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        Phone first(server.listeningPort);
        QVERIFY(pair(server, first));
        const QString token = *first.last().authToken;
        first.socket.close();
        const QString wrong = server.activeCode() == QLatin1String("000000") ? QStringLiteral("111111")
                                                                             : QStringLiteral("000000");
        std::vector<std::unique_ptr<CodeGuesser>> flood;
        for (int host = 2; host <= 17; ++host)
            flood.push_back(std::make_unique<CodeGuesser>(server.listeningPort, host, wrong));
        const auto floodConnections = [&] {
            int answered = 0;
            for (const auto& guesser : flood)
                answered += guesser->answered();
            return answered;
        };

        for (int round = 0; round < 30; ++round) {
            const QString where = QStringLiteral("round %1").arg(round);
            const int before = floodConnections();
            server.queue.sync([&] { server.clock.advance(std::chrono::seconds(2)); });
            // The flood takes what the overall allowance earned in those two seconds.
            QTRY_VERIFY2_WITH_TIMEOUT(
                floodConnections() >= before + 2 * ControllerTransport::kAllNewConnectionsPerSecond,
                qPrintable(where), 10000);
            ScriptedPhone phone(server.listeningPort);
            QVERIFY2(phone.waitConnected(), qPrintable(where));
            phone.send(ScriptedPhone::helloWithToken(token, QStringLiteral("SERVER")));
            const std::optional<ControllerMessage> accepted =
                phone.waitFor(ControllerMessageType::pairingAccepted);
            QVERIFY2(accepted, qPrintable(where));
            QCOMPARE(accepted->message, std::optional<QString>(QStringLiteral("Smart Connect complete")));
            phone.close();
        }
        QVERIFY(server.hasEventStartingWith(QStringLiteral("log connections_refused address=127.0.0.2 ")));
    }

    // One wrong code from each of 5,000 hosts (all the server lets through, a few seconds at a time)
    // reaches the day's ceiling: the user's right code is refused unread. One action of the user, a fresh
    // code, and the user pairs with it at once. The hosts are addresses of one IPv6 prefix, as a single
    // machine can have them, or of the loopback network where the suite has no namespace of its own.
    void afterWrongCodesFrom5000HostsTheUsersFreshCodePairsAtOnce() {
        const bool ipv6 = g_noIPv6Prefix.isEmpty();
        if (!ipv6)
            qInfo("guessing from 127.1.0.0/16: %s", qPrintable(g_noIPv6Prefix));
        Server server(freePort(),
                      ipv6 ? QHostAddress(QHostAddress::Any) : QHostAddress(QHostAddress::LocalHost));
        server.start(server.transport.preferredPort(), true);
        const QHostAddress serverAddress =
            ipv6 ? QHostAddress(QStringLiteral("fd7a:5e:1::1")) : QHostAddress(QHostAddress::LocalHost);
        const QString shown = server.activeCode();
        ControllerMessage guess = message(ControllerMessageType::hello);
        guess.clientName = QStringLiteral("Mallory");
        guess.pairingCode =
            shown == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        int answered = 0;
        // An IPv6 prefix counts as one host: a burst of its connections at a time, then as many seconds as
        // it takes to earn the next burst.
        const int batchSize = ControllerTransport::kNewConnectionBurst;
        const auto batchEvery = std::chrono::seconds(ControllerTransport::kNewConnectionBurst /
                                                     ControllerTransport::kNewConnectionsPerSecond);
        for (int host = 0; host < 5'000;) {
            std::vector<std::unique_ptr<OneMessage>> batch;
            for (int i = 0; i < batchSize && host < 5'000; ++i, ++host) {
                batch.push_back(std::make_unique<OneMessage>(server.listeningPort,
                                                             ipv6 ? prefixHost(host) : manyLoopbackHost(host),
                                                             guess, serverAddress));
            }
            QVERIFY(waitUntil(
                [&] {
                    return std::all_of(batch.begin(), batch.end(),
                                       [](const auto& one) { return one->settled(); });
                },
                10000));
            for (const auto& one : batch)
                answered += one->answered() ? 1 : 0;
            server.queue.sync([&] { server.clock.advance(batchEvery); });
        }
        QCOMPARE(answered, 5'000);
        QVERIFY(!server.hasEvent(QStringLiteral("codes refused")));

        ScriptedPhone refused(server.listeningPort);
        QVERIFY(refused.waitConnected());
        refused.send(ScriptedPhone::helloWithCode(shown));
        QVERIFY(refused.waitFor(ControllerMessageType::error));
        QVERIFY(
            server.hasEvent(QStringLiteral("log pairing_rejected reason=Wrong pairing code "
                                           "unchecked=too_many_wrong_codes_today")));
        QVERIFY(server.hasEvent(QStringLiteral("codes refused")));

        // What the window's "New Code" does.
        server.queue.sync([&] { server.pairing.offerFreshCode(); });
        const QString fresh = server.activeCode();
        QVERIFY(server.hasEvent(QStringLiteral("codes checked")));
        ScriptedPhone phone(server.listeningPort);
        QVERIFY(phone.waitConnected());
        phone.send(ScriptedPhone::helloWithCode(fresh));
        QVERIFY(phone.waitFor(ControllerMessageType::pairingAccepted));
    }

    void connectingInALoopIsCutToTheConnectionBudget() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        for (int i = 0; i < ControllerTransport::kNewConnectionBurst; ++i)
            QVERIFY(phoneGetsThrough(server.listeningPort));
        QVERIFY(!phoneGetsThrough(server.listeningPort));
        server.queue.sync([&] { server.clock.advance(std::chrono::seconds(1)); });
        for (int i = 0; i < ControllerTransport::kNewConnectionsPerSecond; ++i)
            QVERIFY(phoneGetsThrough(server.listeningPort));
        QVERIFY(!phoneGetsThrough(server.listeningPort));
    }

    // A host on the network connecting ten times a second uses up its own allowance only: the phone on
    // another address keeps reconnecting with its token, and the refusals are logged once a second with
    // their count.
    void aFloodFromOneAddressDoesNotLockOutThePhone() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        Phone first(server.listeningPort);
        QVERIFY(pair(server, first));
        const QString token = *first.last().authToken;
        const auto refusalLines = [&] {
            return server.events().filter(QStringLiteral("log connections_refused address=127.0.0.2 "));
        };

        constexpr int kRounds = 5;
        constexpr int kStrangerConnectionsPerRound = 10;
        int strangerThrough = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kStrangerConnectionsPerRound; ++i)
                strangerThrough += strangerGetsThrough(server.listeningPort) ? 1 : 0;

            Phone phone(server.listeningPort);
            QVERIFY2(phone.waitConnected(), qPrintable(QStringLiteral("round %1").arg(round)));
            ControllerMessage reconnect = message(ControllerMessageType::hello);
            reconnect.authToken = token;
            phone.send(reconnect);
            QTRY_VERIFY_WITH_TIMEOUT(!phone.received.isEmpty(), 5000);
            QCOMPARE(phone.last().message, std::optional<QString>(QStringLiteral("Smart Connect complete")));

            server.queue.sync([&] { server.clock.advance(std::chrono::seconds(1)); });
        }

        // The stranger had its burst, then its rate: from the third round on it is refused six times a
        // round. The first refusal is logged at once; each later line, a second after the one before,
        // counts the refusals since.
        QCOMPARE(strangerThrough, ControllerTransport::kNewConnectionBurst +
                                      (kRounds - 1) * ControllerTransport::kNewConnectionsPerSecond);
        QCOMPARE(refusalLines(),
                 (QStringList{QStringLiteral("log connections_refused address=127.0.0.2 count=1"),
                              QStringLiteral("log connections_refused address=127.0.0.2 count=6"),
                              QStringLiteral("log connections_refused address=127.0.0.2 count=6")}));
        QCOMPARE(server.events().filter(QStringLiteral("log connections_refused")).size(), 3);
    }

    void aPeerThatStopsReadingIsDroppedBeforeItsRepliesPileUp() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        // Completes the handshake, then reads nothing more: its buffers fill and stay full.
        QTcpSocket silent;
        silent.setReadBufferSize(4096);
        silent.connectToHost(QHostAddress::LocalHost, server.listeningPort);
        QVERIFY(silent.waitForConnected(5000));
        silent.write(test::kWebSocketUpgradeRequest);
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEvent(QStringLiteral("log client socket accepted")), 5000);

        // Replies of 1 MiB, one per turn of the queue as requests would bring them, until the close.
        ControllerMessage reply = message(ControllerMessageType::error);
        reply.message = QString(1 << 20, QLatin1Char('r'));
        const qint64 enough = 3 * ControllerTransport::kMaxUnsentBytes / (1 << 20);
        for (qint64 i = 0; i < enough && !server.hasEventStartingWith(QStringLiteral("closed 1")); ++i)
            server.queue.sync([&] { server.transport.send(1, reply); });
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEvent(QStringLiteral("closed 1 Phone stopped reading")), 5000);
        QCOMPARE(server.events().filter(QStringLiteral("closed 1")).size(), 1);
        std::size_t open = 1;
        server.queue.sync([&] { open = server.transport.openConnectionCount(); });
        QCOMPARE(open, std::size_t(0));
    }

    // One connection's flood before pairing is read up to its own share only, and the connection closed
    // when it keeps on: the rest of the budget stays for the others, whose messages are still read, and a
    // phone pairs on its own connection meanwhile. A paired phone is held back in nothing.
    void anUnpairedFloodTakesItsConnectionsShareOnly() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        const auto invalidReports = [&](ConnectionId connection) {
            return int(server.events().filter(QStringLiteral("invalid %1 ").arg(connection)).size());
        };
        const int share = ControllerTransport::kUnpairedConnectionMessageBurst;
        const int flood = 10 * ControllerTransport::kUnpairedMessageBurst;

        // The server's clock stands still, so nothing is earned back while the flood lasts.
        Phone stranger(server.listeningPort);
        QVERIFY(stranger.waitConnected());
        for (int i = 0; i < flood; ++i)
            stranger.socket.sendBinaryMessage(QByteArrayLiteral("not a message"));
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEvent(QStringLiteral("closed 1 Sent too much before pairing")),
                                 10000);
        QCOMPARE(invalidReports(1), share);

        Phone other(server.listeningPort);
        QVERIFY(other.waitConnected());
        for (int i = 0; i < share; ++i)
            other.socket.sendBinaryMessage(QByteArrayLiteral("not a message"));
        QTRY_COMPARE_WITH_TIMEOUT(invalidReports(2), share, 5000);

        Phone phone(server.listeningPort);
        QVERIFY(pair(server, phone));
        for (int i = 0; i < flood; ++i)
            phone.socket.sendBinaryMessage(QByteArrayLiteral("not a message"));
        QTRY_COMPARE_WITH_TIMEOUT(invalidReports(3), flood, 10000);
    }

    // Strangers' connections spend the whole unpaired budget, each its share. A phone's first request for
    // a code still gets its challenge, and its code pairs; another request after the first is held back.
    void aFirstRequestIsAnsweredWhenOthersSpentTheBudget() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        const int share = ControllerTransport::kUnpairedConnectionMessageBurst;
        static_assert(ControllerTransport::kUnpairedMessageBurst % share == 0);
        std::vector<std::unique_ptr<Phone>> strangers;
        for (int i = 0; i < ControllerTransport::kUnpairedMessageBurst / share; ++i) {
            strangers.push_back(std::make_unique<Phone>(server.listeningPort));
            QVERIFY(strangers.back()->waitConnected());
            for (int sent = 0; sent < share; ++sent)
                strangers.back()->socket.sendBinaryMessage(QByteArrayLiteral("not a message"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(server.events().filter(QStringLiteral("invalid ")).size(),
                                  qsizetype(ControllerTransport::kUnpairedMessageBurst), 5000);
        // Spent: another stranger's message, within its own share, is no longer read.
        Phone late(server.listeningPort);
        QVERIFY(late.waitConnected());
        late.socket.sendBinaryMessage(QByteArrayLiteral("not a message"));
        late.socket.close();
        const ConnectionId lateId = ConnectionId(strangers.size() + 1);
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEventStartingWith(QStringLiteral("closed %1").arg(lateId)), 5000);
        QCOMPARE(server.events().filter(QStringLiteral("invalid %1 ").arg(lateId)).size(), qsizetype(0));

        ScriptedPhone phone(server.listeningPort);
        QVERIFY(phone.waitConnected());
        phone.send(ScriptedPhone::pairingRequest(QStringLiteral("Ada")));
        QVERIFY(phone.waitFor(ControllerMessageType::pairingChallenge));
        phone.send(ScriptedPhone::pairingRequest(QStringLiteral("Ada")));
        phone.send(ScriptedPhone::helloWithCode(server.activeCode()));
        QVERIFY(phone.waitFor(ControllerMessageType::pairingAccepted));
        QCOMPARE(phone.count(ControllerMessageType::pairingChallenge), qsizetype(1));
    }

    // A WebSocket ping before pairing is answered, and counts against the connection's share as a message
    // does: past the share it is answered all the same, and the connection is closed when it keeps on. A
    // paired phone pings as often as it likes.
    void pingsBeforePairingCountAsMessages() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        const int share = ControllerTransport::kUnpairedConnectionMessageBurst;
        Phone stranger(server.listeningPort);
        QVERIFY(stranger.waitConnected());
        int strangerPongs = 0;
        QObject::connect(&stranger.socket, &QWebSocket::pong, &stranger.socket,
                         [&strangerPongs] { ++strangerPongs; });
        for (int i = 0; i < share / 2; ++i) {
            stranger.socket.sendBinaryMessage(QByteArrayLiteral("not a message"));
            stranger.socket.ping();
        }
        // Past the share: as many again are answered, and the next one ends the connection.
        for (int i = 0; i < share; ++i)
            stranger.socket.ping();
        QTRY_COMPARE_WITH_TIMEOUT(strangerPongs, share / 2 + share, 5000);
        QCOMPARE(server.events().filter(QStringLiteral("invalid 1 ")).size(), qsizetype(share / 2));
        QCOMPARE(stranger.socket.state(), QAbstractSocket::ConnectedState);
        stranger.socket.ping();
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEvent(QStringLiteral("closed 1 Sent too much before pairing")),
                                 5000);
        QTRY_COMPARE_WITH_TIMEOUT(stranger.socket.state(), QAbstractSocket::UnconnectedState, 5000);

        Phone phone(server.listeningPort);
        QVERIFY(pair(server, phone));
        int pongs = 0;
        QObject::connect(&phone.socket, &QWebSocket::pong, &phone.socket, [&pongs] { ++pongs; });
        const int many = 4 * ControllerTransport::kUnpairedMessageBurst;
        for (int i = 0; i < many; ++i)
            phone.socket.ping();
        QTRY_COMPARE_WITH_TIMEOUT(pongs, many, 5000);
        QCOMPARE(phone.socket.state(), QAbstractSocket::ConnectedState);
    }

    void aDatagramFloodDoesNotHoldUpTheQueue() {
        FeedingServer server(freePort());
        server.start(server.transport.preferredPort(), true);
        server.queue.sync([&] {
            server.feeder = std::make_unique<QUdpSocket>();
            server.feeder->bind(QHostAddress::LocalHost, 0);
        });
        QUdpSocket first;
        first.writeDatagram(encoded(message(ControllerMessageType::hello)), QHostAddress::LocalHost,
                            server.listeningPort);
        QTRY_COMPARE_WITH_TIMEOUT(server.hellos.load(), FeedingServer::kFeed, 10000);
        // Other work ran long before the datagrams stopped coming.
        QVERIFY2(server.hellosBeforeProbe < FeedingServer::kFeed / 2,
                 qPrintable(QString::number(server.hellosBeforeProbe)));
    }

    void datagramsCountOnlyAfterTheRealtimeToken() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        QUdpSocket lane;
        QVERIFY(lane.bind(QHostAddress::LocalHost, 0));
        const auto sendDatagram = [&](const ControllerMessage& sent) {
            lane.writeDatagram(encoded(sent), QHostAddress::LocalHost, server.listeningPort);
        };
        ControllerMessage button = message(ControllerMessageType::button);
        button.button = GameButton::jump;
        button.state = ButtonPressState::down;
        ControllerMessage hello = message(ControllerMessageType::hello);
        hello.realtimeToken = QStringLiteral("guess");

        // Before pairing nothing counts, whatever the peer presents.
        sendDatagram(hello);
        sendDatagram(button);
        Phone phone(server.listeningPort);
        QVERIFY(pair(server, phone));
        const QString token = *phone.last().realtimeToken;
        sendDatagram(hello);  // a wrong token after pairing
        sendDatagram(button);

        // A datagram larger than a hello from a stranger is not even decoded.
        ControllerMessage padded = hello;
        padded.realtimeToken = token;
        padded.clientName =
            QString(int(ControllerTransport::kUnauthenticatedDatagramLimitBytes), QLatin1Char('n'));
        sendDatagram(padded);
        sendDatagram(button);

        hello.realtimeToken = token;
        sendDatagram(hello);
        sendDatagram(button);
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEvent(QStringLiteral("datagram button")), 5000);
        QCOMPARE(server.events().count(QStringLiteral("datagram button")), 1);
        QCOMPARE(server.events().count(QStringLiteral("log datagram_authenticated client=iPhone")), 1);
    }

    // The datagram lane is read on a thread of its own: its input arrives while the network queue's
    // thread is held up with other work.
    void datagramsArriveWhileTheQueueIsBusy() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        Phone phone(server.listeningPort);
        QVERIFY(pair(server, phone));
        ControllerMessage hello = message(ControllerMessageType::hello);
        hello.realtimeToken = *phone.last().realtimeToken;
        ControllerMessage button = message(ControllerMessageType::button);
        button.button = GameButton::jump;
        button.state = ButtonPressState::down;

        QSemaphore held;
        server.queue.async([&held] { held.acquire(); });
        QUdpSocket lane;
        QVERIFY(lane.bind(QHostAddress::LocalHost, 0));
        lane.writeDatagram(encoded(hello), QHostAddress::LocalHost, server.listeningPort);
        lane.writeDatagram(encoded(button), QHostAddress::LocalHost, server.listeningPort);
        QTRY_VERIFY_WITH_TIMEOUT(server.hasEvent(QStringLiteral("datagram button")), 5000);
        held.release();
    }

    void stopClosesBothLanes() {
        Server server(freePort());
        server.start(server.transport.preferredPort(), true);
        Phone phone(server.listeningPort);
        QVERIFY(pair(server, phone));
        server.queue.sync([&] { server.transport.stop(); });
        QTRY_COMPARE_WITH_TIMEOUT(phone.socket.state(), QAbstractSocket::UnconnectedState, 5000);
        bool listening = true;
        std::optional<quint16> datagramPort;
        server.queue.sync([&] {
            listening = server.transport.isListening();
            datagramPort = server.transport.datagramPort();
        });
        QVERIFY(!listening);
        QVERIFY(!datagramPort);
        // The port is free again, and a restart listens on it anew.
        const quint16 port = server.listeningPort;
        {
            QTcpServer again;
            QVERIFY(again.listen(QHostAddress::LocalHost, port));
        }
        server.start(port, false);
        QCOMPARE(server.listeningPort.load(), port);
        Phone returning(port);
        QVERIFY(returning.waitConnected());
        returning.send(message(ControllerMessageType::pairingRequest));
        QTRY_COMPARE_WITH_TIMEOUT(returning.received.size(), 1, 5000);
    }
};

int main(int argc, char** argv) {
    // Before any thread exists, as a user namespace needs.
    g_noIPv6Prefix = test::enterPrivateNamespaces(CLONE_NEWNET);
    if (g_noIPv6Prefix.isEmpty())
        g_noIPv6Prefix = test::setUpLoopbackWithIPv6Prefix(kIPv6Prefix);
    QCoreApplication app(argc, argv);
    tst_ControllerTransport suite;
    return QTest::qExec(&suite, argc, argv);
}
#include "tst_ControllerTransport.moc"
