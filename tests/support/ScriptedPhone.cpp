/*
 * Plays the client end of the controller protocol against a server on loopback. The constructor
 * starts the connection, and each binary frame that arrives is decoded and appended to m_received,
 * or counted in m_undecodable when the codec rejects it. The waits poll that state while the event
 * loop runs, which is also what lets frames arrive. The static builders fill in the opening
 * messages for send().
 */
#include "support/ScriptedPhone.h"

#include <QTest>

#include "model/GamepadCustomizationPayloadCoding.h"
#include "protocol/ControllerWireCodec.h"

namespace tavelo::test {

ScriptedPhone::ScriptedPhone(quint16 port, QObject* parent) : QObject(parent), m_port(port) {
    connect(&m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& data) {
        Result<ControllerMessage> decoded = ControllerWireCodec::decode(data, gamepadCustomizationCoding());
        if (decoded) {
            // Kept before the signal goes out, so a slot that calls count() already sees this
            // message.
            m_received.append(std::move(decoded).value());
            emit received(m_received.back());
        } else {
            ++m_undecodable;
        }
    });
    // This only begins the connection; it completes in the event loop, so call waitConnected()
    // before sending.
    m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
}

bool ScriptedPhone::waitConnected() {
    return QTest::qWaitFor([this] { return isConnected(); }, kWaitMs);
}

bool ScriptedPhone::waitDisconnected() {
    return QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, kWaitMs);
}

bool ScriptedPhone::isConnected() const {
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void ScriptedPhone::close() {
    m_socket.close();
}

void ScriptedPhone::send(const ControllerMessage& message) {
    // The message must be one the codec can encode, as value() is taken without a check.
    m_socket.sendBinaryMessage(ControllerWireCodec::encode(message).value());
}

void ScriptedPhone::sendRaw(const QByteArray& data) {
    m_socket.sendBinaryMessage(data);
}

void ScriptedPhone::sendDatagram(const ControllerMessage& message) {
    // Goes to the same port number as the WebSocket, over UDP and independent of its state.
    m_datagrams.writeDatagram(ControllerWireCodec::encode(message).value(), QHostAddress::LocalHost, m_port);
}

std::optional<ControllerMessage> ScriptedPhone::waitFor(ControllerMessageType type, qsizetype skip) {
    std::optional<ControllerMessage> found;
    (void)QTest::qWaitFor(
        [&] {
            // Each poll rescans the list from the start, so the tally starts again too.
            qsizetype seen = 0;
            for (const ControllerMessage& message : std::as_const(m_received)) {
                // The tally grows only on a matching type. With skip 1 and the types A, B, A, the
                // first A compares 0 with 1, B is passed over, and the second A compares 1 with 1
                // and is returned.
                if (message.type == type && seen++ == skip) {
                    found = message;
                    return true;
                }
            }
            return false;
        },
        kWaitMs);
    return found;
}

qsizetype ScriptedPhone::count(ControllerMessageType type) const {
    return std::count_if(m_received.begin(), m_received.end(),
                         [type](const ControllerMessage& message) { return message.type == type; });
}

ControllerMessage ScriptedPhone::helloWithCode(const QString& code, const QString& name) {
    ControllerMessage hello;
    hello.type = ControllerMessageType::hello;
    hello.timestamp = 1;
    hello.clientName = name;
    hello.pairingCode = code;
    return hello;
}

ControllerMessage ScriptedPhone::pairingRequest(const QString& name) {
    ControllerMessage request;
    request.type = ControllerMessageType::pairingRequest;
    request.timestamp = 1;
    request.clientName = name;
    return request;
}

ControllerMessage ScriptedPhone::helloWithToken(const QString& token, const QString& serverID,
                                                const QString& name) {
    ControllerMessage hello;
    hello.type = ControllerMessageType::hello;
    hello.timestamp = 1;
    hello.clientName = name;
    hello.authToken = token;
    hello.serverID = serverID;
    return hello;
}

}  // namespace tavelo::test
