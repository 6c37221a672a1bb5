#pragma once

#include <QList>
#include <QObject>
#include <QUdpSocket>
#include <QWebSocket>
#include <optional>

#include "protocol/ControllerMessage.h"

namespace tavelo::test {

// A phone as the helper meets it: a WebSocket connection and a datagram socket on loopback, speaking
// through the real wire codec. Everything it receives is kept in order. Lives on the test's thread; the
// waits spin its event loop.
class ScriptedPhone final : public QObject {
    Q_OBJECT

public:
    static constexpr int kWaitMs = 5000;

    explicit ScriptedPhone(quint16 port, QObject* parent = nullptr);

    bool waitConnected();
    // True once the server has closed the connection (or it failed).
    bool waitDisconnected();
    bool isConnected() const;
    void close();

    void send(const ControllerMessage& message);
    // Bytes as they stand, for what no codec would write.
    void sendRaw(const QByteArray& data);
    void sendDatagram(const ControllerMessage& message);

    // The first message of `type` received after the first `skip` of that type, waiting for it.
    std::optional<ControllerMessage> waitFor(ControllerMessageType type, qsizetype skip = 0);
    // How many messages of `type` arrived so far.
    qsizetype count(ControllerMessageType type) const;
    // Messages that did not decode; a working server never sends one.
    qsizetype undecodable() const { return m_undecodable; }

    // A hello as the phone sends it: with the code typed by the user, or with its trust token.
    static ControllerMessage helloWithCode(const QString& code, const QString& name = QStringLiteral("Ada"));
    static ControllerMessage pairingRequest(const QString& name);
    static ControllerMessage helloWithToken(const QString& token, const QString& serverID,
                                            const QString& name = QStringLiteral("Ada"));

signals:
    // Each decoded message as it arrives, after it was kept.
    void received(const tavelo::ControllerMessage& message);

private:
    quint16 m_port;
    QWebSocket m_socket;
    QUdpSocket m_datagrams;
    QList<ControllerMessage> m_received;
    qsizetype m_undecodable = 0;
};

}  // namespace tavelo::test
