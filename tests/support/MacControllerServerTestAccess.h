#pragma once

#include <utility>

#include "server/MacControllerServer.h"
#include "server/input/InputPath.h"

namespace tavelo {

// The one way tests reach inside the server: setting published fields as the network side and the model
// operations would, holding input the way the input path leaves it, and the pairing and session hooks.
class MacControllerServerTestAccess {
public:
    template <class T>
    static void set(MacControllerServer& s, T MacServerStatus::Values::*field, T value,
                    void (MacControllerServer::*signal)()) {
        s.m_status.publish(field, std::move(value), signal);
    }
    // One field of the model state, published as a model operation would (its signal only when it differs).
    template <class T>
    static void setModel(MacControllerServer& s, T MacModelState::*field, T value) {
        MacModelState next = s.m_model.state();
        next.*field = std::move(value);
        s.m_model.publish(std::make_shared<const MacModelState>(std::move(next)), {});
    }

    using Status = MacServerStatus::Values;
    static void setRunning(MacControllerServer& s, bool running) {
        set(s, &Status::isRunning, running, &MacControllerServer::isRunningChanged);
    }
    static void setConnected(MacControllerServer& s, bool connected, const QString& name) {
        set(s, &Status::clientName, name, &MacControllerServer::clientNameChanged);
        set(s, &Status::isClientConnected, connected, &MacControllerServer::isClientConnectedChanged);
    }
    static void setPairing(MacControllerServer& s, bool pending, OptionalText name) {
        set(s, &Status::pendingPairingClientName, std::move(name),
            &MacControllerServer::pendingPairingClientNameChanged);
        set(s, &Status::isPairingPending, pending, &MacControllerServer::isPairingPendingChanged);
    }
    static void setPort(MacControllerServer& s, quint16 port) {
        set(s, &Status::port, port, &MacControllerServer::portChanged);
    }
    static void setLocalURLs(MacControllerServer& s, QStringList urls) {
        set(s, &Status::localURLs, std::move(urls), &MacControllerServer::localURLsChanged);
    }
    static void setDiagnostics(MacControllerServer& s, OptionalDateTime heartbeat,
                               OptionalMilliseconds latency, GameButtonSet pressed, QString lastEvent) {
        set(s, &Status::lastHeartbeat, std::move(heartbeat), &MacControllerServer::lastHeartbeatChanged);
        set(s, &Status::estimatedLatencyMS, latency, &MacControllerServer::estimatedLatencyMSChanged);
        set(s, &Status::pressedButtons, std::move(pressed), &MacControllerServer::pressedButtonsChanged);
        set(s, &Status::lastReceivedEvent, std::move(lastEvent),
            &MacControllerServer::lastReceivedEventChanged);
    }
    static void setProfiles(MacControllerServer& s, GamepadProfileList profiles, QUuid active,
                            QUuid defaultID) {
        MacModelState next = s.m_model.state();
        next.gamepadProfiles = std::move(profiles);
        next.activeGamepadProfileID = active;
        next.defaultGamepadProfileID = defaultID;
        s.m_model.publish(std::make_shared<const MacModelState>(std::move(next)),
                          {MacModelField::gamepadProfiles, MacModelField::activeGamepadProfileID,
                           MacModelField::defaultGamepadProfileID});
    }
    static void setLayout(MacControllerServer& s, GamepadCustomization layout) {
        setModel(s, &MacModelState::gamepadCustomization, std::move(layout));
    }

    // One key held by a phone press of the button, as the input path leaves it. Waits for the network
    // queue (inline when already on it).
    static void holdKey(MacControllerServer& s, MacKeyBinding binding, GameButton button = GameButton::jump) {
        s.onNetworkQueueAndWait([button, binding](MacControllerServer& server) {
            MacPhoneSession& session = *server.m_session;
            auto held = std::make_shared<MacModelState>(*session.state());
            held->keyBindings = {{button, binding}};
            held->outputBindings = MacControlOutputBinding::outputBindingsFromKeyBindings(held->keyBindings);
            InputOutputRouter& router = session.inputPath().router();
            router.setModelState(std::move(held));
            router.applyButtonEdge(button, ButtonPressState::down, QStringLiteral("iPhone"));
            session.takeState(session.state());
        });
    }
    static bool isDown(MacControllerServer& s, GameButton button) {
        bool down = false;
        s.onNetworkQueueAndWait([&down, button](MacControllerServer& server) {
            down = server.m_session->inputPath().router().inputPressedButtons().contains(button);
        });
        return down;
    }

    static QString activePairingCode(MacControllerServer& s) {
        QString code;
        s.onNetworkQueueAndWait(
            [&code](MacControllerServer& server) { code = server.m_session->pairing().activePairingCode(); });
        return code;
    }
    static ConnectionId pairedConnection(MacControllerServer& s) {
        ConnectionId paired = 0;
        s.onNetworkQueueAndWait([&paired](MacControllerServer& server) {
            paired = server.m_session->pairing().pairedConnection();
        });
        return paired;
    }
    // Bytes written for the paired phone that it has not taken yet, once the network queue is idle.
    static qint64 unsentBytesToPhone(MacControllerServer& s) {
        qint64 unsent = 0;
        s.onNetworkQueueAndWait([&unsent](MacControllerServer& server) {
            unsent = server.m_session->unsentBytesToPairedPhone();
        });
        return unsent;
    }
    static void heartbeatTick(MacControllerServer& s) { s.m_heartbeat->tick(); }
    static bool heartbeatTicking(const MacControllerServer& s) { return s.m_heartbeatTimer.isActive(); }
    // How many setups the model has decoded, without decoding any.
    static std::size_t decodedSetupCount(const MacControllerServer& s) {
        return s.m_model.startedState().gamepadProfiles.size();
    }
    // Wrong codes from `hosts` addresses on the network (2001:db8::1, ...), one each, every one on a
    // connection of its own as the transport hands them over. Returns when all are refused. Beside a
    // paired phone they never reach the screens, so thousands take a moment.
    static void wrongCodesFromTheNetwork(MacControllerServer& s, int hosts) {
        s.onNetworkQueueAndWait([hosts](MacControllerServer& server) {
            PairingController& pairing = server.m_session->pairing();
            ControllerMessage hello;
            hello.type = ControllerMessageType::hello;
            hello.timestamp = 1;
            hello.pairingCode = pairing.activePairingCode() == QLatin1String("000000")
                                    ? QStringLiteral("111111")
                                    : QStringLiteral("000000");
            for (int n = 1; n <= hosts; ++n) {
                const auto connection = ConnectionId(1'000'000 + n);
                pairing.connectionOpened(connection, QStringLiteral("2001:db8::%1").arg(n, 0, 16));
                pairing.handlePairingMessage(connection, hello);
            }
        });
    }
    // Network queue: a phone's message as the transport hands it over when it reads one.
    static void deliver(MacControllerServer& s, ConnectionId connection, const ControllerMessage& message) {
        s.messageReceived(connection, message);
    }
};

}  // namespace tavelo
