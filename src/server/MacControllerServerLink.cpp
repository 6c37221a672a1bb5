#include "server/MacControllerServer.h"
#include "server/pairing/PairingPayload.h"
#include "server/transport/LocalIPv4Addresses.h"

// The phone link: listening, the transport's reports, pairing's requests and the command line.

namespace tavelo {

namespace {

const QString kClientDisconnected = QStringLiteral("Client disconnected");

}  // namespace

// ---- Listening (main thread) ---------------------------------------------------------------------------

void MacControllerServer::setLocalURLs() {
    m_status.publish(
        &MacServerStatus::Values::localURLs,
        LocalIPv4Addresses::webSocketURLs(m_environment.localIPv4Addresses(), m_status.values().port),
        &MacControllerServer::localURLsChanged);
}

void MacControllerServer::start(std::optional<quint16> port, bool fallback) {
    m_mainThread.check();
    // A phone may ask for the setups from its first message: the network side holds them all by then.
    (void)m_model.completeSetupList();
    // The keyring can take long to answer (an unlock prompt), so it is read here rather than before the
    // window shows; still before listening, so a phone's remembered token counts from the first message.
    if (!std::exchange(m_trustedClientsLoaded, true)) {
        m_trustedClients->load();
        m_status.publish(&MacServerStatus::Values::keyringDiagnostics, m_trustedClients->keyringDiagnostics(),
                         &MacControllerServer::keyringDiagnosticsChanged);
    }
    {
        const ServerPublication::Batch batch(m_publication);
        if (port) {
            m_status.publish(&MacServerStatus::Values::port, *port, &MacControllerServer::portChanged);
            setLocalURLs();
        }
        m_status.publish(&MacServerStatus::Values::isRunning, true, &MacControllerServer::isRunningChanged);
    }
    // The transport reports its starting, fallback and listening texts back through the main queue.
    onNetworkQueueAndWait([port, fallback](MacControllerServer& server) {
        server.m_session->transport().start(port, fallback);
    });
    // The tick runs as long as the server does: unpaired it only re-checks input access.
    m_heartbeatTimer.start();
    syncVirtualGamepad(QStringLiteral("server_start"), false);
    publishRuntimeStatus(false);
}

void MacControllerServer::announceStart(std::optional<quint16> port) {
    if (!m_status.values().isRunning)
        m_status.publish(&MacServerStatus::Values::statusText, PhoneTransport::startingText(port),
                         &MacControllerServer::statusTextChanged);
}

void MacControllerServer::stop(const QString& statusText, const QString& releaseReason) {
    m_mainThread.check();
    m_heartbeatTimer.stop();
    m_heartbeat->sessionEnded();
    // The release and the closing are one step on the network queue: a phone's message read between
    // them would press a key that nothing lets go of any more.
    onNetworkQueueAndWait([&releaseReason](MacControllerServer& server) {
        server.releaseAllOnNetworkQueue(releaseReason);
        server.m_session->pairing().reset();
        server.m_session->transport().stop();
        // Reports already on their way to the main queue belong to the run that ends here.
        ++server.m_runGeneration;
    });
    if (m_bonjour)
        m_bonjour->stop();
    m_connection = 0;
    {
        const ServerPublication::Batch batch(m_publication);
        m_status.publish(&MacServerStatus::Values::isRunning, false, &MacControllerServer::isRunningChanged);
        publishNoPhoneFollowed(QStringLiteral("No client"));
        m_status.publish(&MacServerStatus::Values::statusText, statusText,
                         &MacControllerServer::statusTextChanged);
        m_status.publish(&MacServerStatus::Values::clientDeviceInfo, OptionalClientDeviceInfo(),
                         &MacControllerServer::clientDeviceInfoChanged);
        // Nothing is held after the release above. Its own report to the screens comes through the event
        // loop, which has ended when the helper quits, and the last record must not list a held button
        // beside a stopped server.
        m_eventDisplay->queueUpdate(std::nullopt, GameButtonSet{}, true);
    }
    logEvent(statusText == QLatin1String("Stopped")
                 ? QStringLiteral("server stopped")
                 : QString(QStringLiteral("server stopped status=") + statusText));
    publishRuntimeStatus(false);
}

void MacControllerServer::restart() {
    stop(QStringLiteral("Stopped"), QStringLiteral("Server stopped"));
    const auto startAgain = [](MacControllerServer& server) {
        if (!server.m_status.values().isRunning)
            server.start(server.preferredPort(), true);
    };
    if (m_environment.mainQueue) {
        onMainQueue(startAgain);
    } else {
        startAgain(*this);
    }
}

void MacControllerServer::requestCancelPairing() {
    onNetworkQueueAndWait([](MacControllerServer& server) {
        server.m_session->pairing().cancelPairing(QStringLiteral("Pairing cancelled"));
        server.m_session->pairing().offerFreshCode();
    });
}

void MacControllerServer::requestFreshPairingCode() {
    onNetworkQueueAndWait([](MacControllerServer& server) { server.m_session->pairing().offerFreshCode(); });
}

void MacControllerServer::handleClientDisconnect(const QString& reason) {
    m_mainThread.check();
    const ConnectionId remembered = m_connection;
    const ServerPublication::Batch batch(m_publication);
    // Releases with the reason first, so the key-ups are out before the screens change; a failure's own
    // status line ("Connection failed: ...") stays.
    m_heartbeat->clientDisconnected(reason, m_status.values().isRunning, m_status.values().port);
    onNetworkQueueAndWait([remembered](MacControllerServer& server) {
        if (remembered == 0)
            return;
        // Forgets the connection's roles, token and datagram peer; a candidate that waited beside it
        // becomes the one the screens follow.
        server.m_session->pairing().connectionClosed(remembered);
        server.m_session->transport().cancelConnection(remembered);
    });
    m_connection = 0;
    publishNoPhoneFollowed(QStringLiteral("No client"));
    m_status.publish(&MacServerStatus::Values::clientDeviceInfo, OptionalClientDeviceInfo(),
                     &MacControllerServer::clientDeviceInfoChanged);
    m_status.publish(&MacServerStatus::Values::lastHeartbeat, OptionalDateTime(),
                     &MacControllerServer::lastHeartbeatChanged);
    m_status.publish(&MacServerStatus::Values::estimatedLatencyMS, OptionalMilliseconds(),
                     &MacControllerServer::estimatedLatencyMSChanged);
    publishRuntimeStatus(false);
}

QString MacControllerServer::pairingPayloadText() const {
    return PairingPayload::text(m_status.values().localURLs, m_status.values().pairingCode,
                                m_clock.millisecondsSince1970());
}

// ---- TransportDelegate (network queue) -----------------------------------------------------------------

void MacControllerServer::onMainQueueInThisRun(std::function<void(MacControllerServer&)> work) {
    onMainQueue([generation = m_runGeneration.load(), work = std::move(work)](MacControllerServer& server) {
        if (generation == server.m_runGeneration.load())
            work(server);
    });
}

void MacControllerServer::transportStatusChanged(const QString& statusText) {
    onMainQueueInThisRun([statusText](MacControllerServer& server) {
        if (!server.m_status.values().isRunning)
            return;
        server.m_status.publish(&MacServerStatus::Values::statusText, statusText,
                                &MacControllerServer::statusTextChanged);
        server.publishRuntimeStatus(false);
    });
}

void MacControllerServer::transportListening(quint16 port, const QString& statusText) {
    onMainQueueInThisRun([port, statusText](MacControllerServer& server) {
        // A listener that was stopped meanwhile reports too late to count.
        if (!server.m_status.values().isRunning)
            return;
        {
            const ServerPublication::Batch batch(server.m_publication);
            server.m_status.publish(&MacServerStatus::Values::port, port, &MacControllerServer::portChanged);
            server.setLocalURLs();
            server.m_status.publish(&MacServerStatus::Values::statusText, statusText,
                                    &MacControllerServer::statusTextChanged);
        }
        if (server.m_bonjour)
            server.m_bonjour->publish(port);
        server.logEvent(QStringLiteral("listener ready port=") + QString::number(port) +
                        QStringLiteral(" urls=") +
                        LocalIPv4Addresses::logText(server.m_status.values().localURLs));
        server.publishRuntimeStatus(false);
    });
}

void MacControllerServer::transportFailed(const QString& statusText, const QString& releaseReason,
                                          const QString& logAfterStop) {
    onMainQueueInThisRun([statusText, releaseReason, logAfterStop](MacControllerServer& server) {
        server.stop(statusText, releaseReason);
        if (!logAfterStop.isEmpty())
            server.logEvent(logAfterStop);
    });
}

void MacControllerServer::connectionOpened(ConnectionId connection, const QString& peerHost) {
    const std::lock_guard lock(m_networkLock);
    m_session->pairing().connectionOpened(connection, peerHost);
}

void MacControllerServer::connectionClosed(ConnectionId connection, const QString& error) {
    const std::lock_guard lock(m_networkLock);
    // The session end goes to the screens before a candidate that waited beside this phone is adopted.
    if (m_session->pairing().realtimeConnection() == connection) {
        onMainQueueInThisRun([connection, error](MacControllerServer& server) {
            if (server.m_connection != connection)
                return;
            if (error.isEmpty()) {
                server.handleClientDisconnect(kClientDisconnected);
                return;
            }
            server.m_status.publish(&MacServerStatus::Values::statusText,
                                    QString(QStringLiteral("Connection failed: ") + error),
                                    &MacControllerServer::statusTextChanged);
            server.handleClientDisconnect(QStringLiteral("Connection failed"));
        });
    }
    m_session->pairing().connectionClosed(connection);
}

void MacControllerServer::messageReceived(ConnectionId connection, const ControllerMessage& message) {
    const std::lock_guard lock(m_networkLock);
    switch (m_session->pairing().route(connection, message.type)) {
        case PairingController::Route::pairing:
            // The realtime connection's hellos also count as activity of its phone.
            if (connection == m_session->pairing().realtimeConnection())
                m_session->dispatcher().handleMessage(message, connection);
            else
                m_session->pairing().handlePairingMessage(connection, message);
            break;
        case PairingController::Route::dispatch:
            // Input counts only once `isPaired` holds for the connection; the dispatcher checks.
            m_session->dispatcher().handleMessage(message, connection);
            break;
        case PairingController::Route::drop:
            break;
    }
}

void MacControllerServer::invalidMessage(ConnectionId connection, const QString& error) {
    const std::lock_guard lock(m_networkLock);
    if (connection != m_session->pairing().realtimeConnection())
        return;
    m_inputLink.postInputDebug(QStringLiteral("Invalid keypad message: ") + error, std::nullopt, true);
    logEvent(QStringLiteral("invalid_message error=") + error);
}

// The datagram lane's thread, holding the network lock (the transport takes it for each datagram).

bool MacControllerServer::datagramHelloAccepted(const ControllerMessage& hello) {
    return m_session->pairing().acceptsDatagramHello(hello);
}

void MacControllerServer::datagramReceived(const ControllerMessage& message) {
    // The transport passes on only what the authenticated peer sent; it counts while a phone is paired.
    m_session->dispatcher().handleDatagramMessage(message, m_session->pairing().pairedConnection());
}

void MacControllerServer::datagramThreadStarted(long threadId) {
    if (m_environment.raiseInputThreadPriority)
        m_environment.raiseInputThreadPriority(threadId);
}

// ---- PairingDelegate (network queue) -------------------------------------------------------------------

void MacControllerServer::sendMessage(ConnectionId connection, const ControllerMessage& message) {
    m_session->transport().send(connection, message);
}

void MacControllerServer::cancelConnection(ConnectionId connection) {
    m_session->transport().cancelConnection(connection);
    // The transport does not report a close it was asked for; the session it carried ends here.
    onMainQueueInThisRun([connection](MacControllerServer& server) {
        if (server.m_connection == connection)
            server.handleClientDisconnect(kClientDisconnected);
    });
}

void MacControllerServer::releaseAllInput(const QString& reason) {
    releaseAllOnNetworkQueue(reason);
}

void MacControllerServer::resetDatagramPeers() {
    m_session->transport().resetDatagramPeers();
}

void MacControllerServer::addSessionState(ControllerMessage& pairingAccepted) {
    m_session->addSessionState(pairingAccepted);
}

// The screens show no phone: none connected, none asking to pair, and `clientName` in the phone's place.
// Inside the caller's batch. Main thread.
void MacControllerServer::publishNoPhoneFollowed(const QString& clientName) {
    m_status.publish(&MacServerStatus::Values::isClientConnected, false,
                     &MacControllerServer::isClientConnectedChanged);
    m_status.publish(&MacServerStatus::Values::isPairingPending, false,
                     &MacControllerServer::isPairingPendingChanged);
    m_status.publish(&MacServerStatus::Values::pendingPairingClientName, OptionalText(),
                     &MacControllerServer::pendingPairingClientNameChanged);
    m_status.publish(&MacServerStatus::Values::clientName, clientName,
                     &MacControllerServer::clientNameChanged);
}

void MacControllerServer::resetInputSequencing() {
    m_session->inputPath().adoptNewConnection(QStringLiteral("Replaced by new iPhone connection"));
}

void MacControllerServer::publishConnectionAdopted(ConnectionId connection) {
    resetInputSequencing();
    onMainQueueInThisRun([connection](MacControllerServer& server) {
        // A connection adopted just before a stop was closed by it.
        if (!server.m_status.values().isRunning)
            return;
        server.m_connection = connection;
        server.m_heartbeat->sessionEnded();
        {
            const ServerPublication::Batch batch(server.m_publication);
            server.publishNoPhoneFollowed(QStringLiteral("Pairing not started"));
            server.m_status.publish(&MacServerStatus::Values::lastHeartbeat, OptionalDateTime(),
                                    &MacControllerServer::lastHeartbeatChanged);
            server.m_status.publish(&MacServerStatus::Values::statusText,
                                    QStringLiteral("Waiting for pairing request"),
                                    &MacControllerServer::statusTextChanged);
            server.m_status.publish(&MacServerStatus::Values::missedButtonFrames, qint64(0),
                                    &MacControllerServer::missedButtonFramesChanged);
            server.m_status.publish(&MacServerStatus::Values::ignoredButtonEdges, qint64(0),
                                    &MacControllerServer::ignoredButtonEdgesChanged);
            server.m_status.publish(&MacServerStatus::Values::recoveredButtonEdges, qint64(0),
                                    &MacControllerServer::recoveredButtonEdgesChanged);
        }
        server.publishRuntimeStatus(false);
    });
}

void MacControllerServer::publishPairingCode(const QString& pairingCode) {
    // The code is the one to show whatever became of the connection: pairing keeps it across a stop.
    onMainQueue([pairingCode](MacControllerServer& server) {
        if (server.m_status.values().pairingCode == pairingCode)
            return;
        server.m_status.publish(&MacServerStatus::Values::pairingCode, pairingCode,
                                &MacControllerServer::pairingCodeChanged);
        server.publishRuntimeStatus(false);
    });
}

void MacControllerServer::publishWrongCodeCeilingReached(bool reached) {
    onMainQueue([reached](MacControllerServer& server) {
        server.m_status.publish(&MacServerStatus::Values::pairingCodesRefused, reached,
                                &MacControllerServer::pairingCodesRefusedChanged);
    });
}

void MacControllerServer::publishPairingRequest(ConnectionId connection, const QString& name,
                                                const QString& pairingCode,
                                                const std::optional<ControllerClientDeviceInfo>& deviceInfo) {
    publishPairingCode(pairingCode);
    onMainQueueInThisRun([connection, name, deviceInfo](MacControllerServer& server) {
        {
            const ServerPublication::Batch batch(server.m_publication);
            if (server.m_connection == connection) {
                // A phone waiting for its code is not a connected phone whose silence would time out.
                server.m_heartbeat->sessionEnded();
                server.m_status.publish(&MacServerStatus::Values::isPairingPending, true,
                                        &MacControllerServer::isPairingPendingChanged);
                server.m_status.publish(&MacServerStatus::Values::pendingPairingClientName,
                                        OptionalText(name),
                                        &MacControllerServer::pendingPairingClientNameChanged);
                server.m_status.publish(&MacServerStatus::Values::isClientConnected, false,
                                        &MacControllerServer::isClientConnectedChanged);
                server.m_status.publish(&MacServerStatus::Values::clientName, name,
                                        &MacControllerServer::clientNameChanged);
                server.m_status.publish(&MacServerStatus::Values::clientDeviceInfo,
                                        OptionalClientDeviceInfo(deviceInfo),
                                        &MacControllerServer::clientDeviceInfoChanged);
                server.m_status.publish(&MacServerStatus::Values::lastHeartbeat, OptionalDateTime(),
                                        &MacControllerServer::lastHeartbeatChanged);
                server.m_status.publish(
                    &MacServerStatus::Values::statusText,
                    QString(QStringLiteral("Waiting for ") + name + QStringLiteral(" to enter pairing code")),
                    &MacControllerServer::statusTextChanged);
                server.m_status.publish(&MacServerStatus::Values::lastReceivedEvent,
                                        QString(QStringLiteral("Pairing request from ") + name),
                                        &MacControllerServer::lastReceivedEventChanged);
            }
        }
        server.publishRuntimeStatus(false);
    });
}

void MacControllerServer::publishPairingAccepted(
    ConnectionId connection, const std::optional<QString>& name,
    const std::optional<ControllerClientDeviceInfo>& deviceInfo) {
    m_session->transport().setConnectionPaired(connection, true);
    onMainQueueInThisRun([connection, name, deviceInfo](MacControllerServer& server) {
        if (server.m_connection != connection)
            return;
        const QString shownName = InputEventDisplay::clientName(name);
        const QString greeting = InputEventDisplay::clientHelloText(name, deviceInfo);
        {
            const ServerPublication::Batch batch(server.m_publication);
            server.m_status.publish(&MacServerStatus::Values::clientName, shownName,
                                    &MacControllerServer::clientNameChanged);
            server.m_status.publish(&MacServerStatus::Values::clientDeviceInfo,
                                    OptionalClientDeviceInfo(deviceInfo),
                                    &MacControllerServer::clientDeviceInfoChanged);
            server.m_status.publish(&MacServerStatus::Values::isClientConnected, true,
                                    &MacControllerServer::isClientConnectedChanged);
            server.m_status.publish(&MacServerStatus::Values::lastHeartbeat,
                                    OptionalDateTime(QDateTime::fromMSecsSinceEpoch(
                                        server.m_clock.millisecondsSince1970(), Qt::UTC)),
                                    &MacControllerServer::lastHeartbeatChanged);
            server.m_status.publish(&MacServerStatus::Values::lastReceivedEvent, greeting,
                                    &MacControllerServer::lastReceivedEventChanged);
            server.m_status.publish(&MacServerStatus::Values::isPairingPending, false,
                                    &MacControllerServer::isPairingPendingChanged);
            server.m_status.publish(&MacServerStatus::Values::pendingPairingClientName, OptionalText(),
                                    &MacControllerServer::pendingPairingClientNameChanged);
            server.m_status.publish(&MacServerStatus::Values::statusText, QStringLiteral("Client connected"),
                                    &MacControllerServer::statusTextChanged);
        }
        server.m_heartbeat->clientConnected();
        server.publishRuntimeStatus(false);
    });
}

void MacControllerServer::publishPairingCleared(ConnectionId connection) {
    onMainQueueInThisRun([connection](MacControllerServer& server) {
        if (server.m_connection != connection)
            return;
        {
            const ServerPublication::Batch batch(server.m_publication);
            server.m_status.publish(&MacServerStatus::Values::isPairingPending, false,
                                    &MacControllerServer::isPairingPendingChanged);
            server.m_status.publish(&MacServerStatus::Values::pendingPairingClientName, OptionalText(),
                                    &MacControllerServer::pendingPairingClientNameChanged);
            if (!server.m_status.values().isClientConnected) {
                server.m_status.publish(&MacServerStatus::Values::clientName, QStringLiteral("No client"),
                                        &MacControllerServer::clientNameChanged);
                server.m_status.publish(&MacServerStatus::Values::clientDeviceInfo,
                                        OptionalClientDeviceInfo(),
                                        &MacControllerServer::clientDeviceInfoChanged);
                server.m_status.publish(&MacServerStatus::Values::statusText,
                                        server.m_status.values().isRunning
                                            ? QString(QStringLiteral("Listening on port ") +
                                                      QString::number(server.m_status.values().port))
                                            : QStringLiteral("Stopped"),
                                        &MacControllerServer::statusTextChanged);
            }
        }
        server.publishRuntimeStatus(false);
    });
}

// ---- CliCommandTarget (main thread) --------------------------------------------------------------------

void MacControllerServer::startServer() {
    start(preferredPort(), true);
}

void MacControllerServer::stopServer(const QString& statusText, const QString& releaseReason) {
    stop(statusText, releaseReason);
}

void MacControllerServer::restartServer() {
    restart();
}

void MacControllerServer::promptAccessibility() {
    // This desktop has no trust prompt: access comes from the output devices, so asking is checking again.
    refreshAccessibilityTrust();
}

void MacControllerServer::openAccessibilitySettings() {
    // No settings page grants device access here (the README names the uinput module and udev rule);
    // checking again shows whether access has been granted meanwhile.
    refreshAccessibilityTrust();
}

void MacControllerServer::setLastReceivedEvent(const QString& text) {
    m_status.publish(&MacServerStatus::Values::lastReceivedEvent, text,
                     &MacControllerServer::lastReceivedEventChanged);
}

}  // namespace tavelo
