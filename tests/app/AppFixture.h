#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/MacServerOperations.h"
#include "design/ColorSchemeSource.h"
#include "output/RecordingEventPoster.h"
#include "output/RecordingHidDevice.h"
#include "platform/InMemoryNotificationCenter.h"
#include "platform/MainQueue.h"
#include "server/MacControllerServer.h"

namespace tavelo {

// Sets the server's published fields as its network side and model operations would.
class MacControllerServerTestAccess {
public:
    template <class T>
    static void set(MacControllerServer& s, T MacControllerServer::*field, T value,
                    void (MacControllerServer::*signal)()) {
        s.publish(s.*field, std::move(value), signal);
    }
    static void setRunning(MacControllerServer& s, bool running) {
        set(s, &MacControllerServer::m_isRunning, running, &MacControllerServer::isRunningChanged);
    }
    static void setConnected(MacControllerServer& s, bool connected, const QString& name) {
        set(s, &MacControllerServer::m_clientName, name, &MacControllerServer::clientNameChanged);
        set(s, &MacControllerServer::m_isClientConnected, connected, &MacControllerServer::isClientConnectedChanged);
    }
    static void setPairing(MacControllerServer& s, bool pending, OptionalText name) {
        set(s, &MacControllerServer::m_pendingPairingClientName, std::move(name),
            &MacControllerServer::pendingPairingClientNameChanged);
        set(s, &MacControllerServer::m_isPairingPending, pending, &MacControllerServer::isPairingPendingChanged);
    }
    static void setPort(MacControllerServer& s, quint16 port) {
        set(s, &MacControllerServer::m_port, port, &MacControllerServer::portChanged);
    }
    static void setLocalURLs(MacControllerServer& s, QStringList urls) {
        set(s, &MacControllerServer::m_localURLs, std::move(urls), &MacControllerServer::localURLsChanged);
    }
    static void setDiagnostics(MacControllerServer& s, OptionalDateTime heartbeat, OptionalMilliseconds latency,
                               GameButtonSet pressed, QString lastEvent) {
        set(s, &MacControllerServer::m_lastHeartbeat, std::move(heartbeat), &MacControllerServer::lastHeartbeatChanged);
        set(s, &MacControllerServer::m_estimatedLatencyMS, latency, &MacControllerServer::estimatedLatencyMSChanged);
        set(s, &MacControllerServer::m_pressedButtons, std::move(pressed), &MacControllerServer::pressedButtonsChanged);
        set(s, &MacControllerServer::m_lastReceivedEvent, std::move(lastEvent),
            &MacControllerServer::lastReceivedEventChanged);
    }
    static void setProfiles(MacControllerServer& s, GamepadProfileList profiles, QUuid active, QUuid defaultID) {
        set(s, &MacControllerServer::m_gamepadProfiles, std::move(profiles), &MacControllerServer::gamepadProfilesChanged);
        set(s, &MacControllerServer::m_activeGamepadProfileID, active,
            &MacControllerServer::activeGamepadProfileIDChanged);
        set(s, &MacControllerServer::m_defaultGamepadProfileID, defaultID,
            &MacControllerServer::defaultGamepadProfileIDChanged);
    }
    // Network queue: one key held by a phone press, as the input path leaves it.
    static void holdKey(MacControllerServer& s, MacKeyBinding binding) {
        s.onNetworkQueueAndWait([binding](MacControllerServer& server) {
            server.m_injector.keyDown(MacKeyStroke{binding.keyCode, binding.modifiers});
            server.m_heldBindingCounts[binding] = 1;
            server.m_inputPressedButtons.insert(GameButton::jump);
        });
    }
    static void setLayout(MacControllerServer& s, GamepadCustomization layout) {
        set(s, &MacControllerServer::m_gamepadCustomization, std::move(layout),
            &MacControllerServer::gamepadCustomizationChanged);
    }
};

// A real server over a temporary defaults folder, recording back-ends and in-memory notifications, with
// the operations the screens call noted in `calls`.
struct AppFixture {
    QTemporaryDir folder;
    ManualClock clock;
    UserDefaults defaults{folder.path() + QStringLiteral("/defaults")};
    InMemoryNotificationCenter notifications;
    MainQueue mainQueue;
    std::shared_ptr<RecordingEventPoster> poster = std::make_shared<RecordingEventPoster>();
    std::shared_ptr<RecordingHidDevice::Journal> gamepad = std::make_shared<RecordingHidDevice::Journal>();
    ManualColorSchemeSource schemes{ColorScheme::light};
    QStringList calls;

    MacControllerServerEnvironment environment() {
        MacControllerServerEnvironment e;
        e.clock = &clock;
        e.defaults = defaults;
        e.inputEventPoster = poster;
        e.virtualGamepadDeviceFactory = RecordingHidDevice::factory(gamepad);
        e.notifications = &notifications;
        e.mainQueue = &mainQueue;
        e.debugLogPath = folder.path() + QStringLiteral("/events.log");
        e.localIPv4Addresses = [] { return QStringList{QStringLiteral("192.168.1.20")}; };
        return e;
    }

    std::unique_ptr<MacControllerServer> makeServer() { return std::make_unique<MacControllerServer>(environment()); }

    // Operations that note their call and publish what the server would.
    MacServerOperations operations(MacControllerServer& server) {
        using Access = MacControllerServerTestAccess;
        MacServerOperations ops;
        ops.start = [this, &server](std::optional<quint16> port, bool fallback) {
            calls << QStringLiteral("start %1 %2").arg(port.value_or(0)).arg(fallback);
            Access::setPort(server, port.value_or(0));
            Access::setRunning(server, true);
        };
        ops.stop = [this, &server](const QString& status, const QString& reason) {
            calls << QStringLiteral("stop %1 / %2").arg(status, reason);
            Access::setRunning(server, false);
        };
        ops.restart = [this] { calls << QStringLiteral("restart"); };
        ops.cancelPairing = [this, &server] {
            calls << QStringLiteral("cancelPairing");
            Access::setPairing(server, false, std::nullopt);
        };
        ops.pairingPayloadText = [&server] {
            return QStringLiteral(R"({"generatedAt":1765700000123,"pairingCode":"%1","type":"tavelo-pair","urls":["%2"]})")
                .arg(server.pairingCode(), server.localURLs().value(0));
        };
        ops.selectGamepadProfile = [this, &server](const QUuid& id, const QString& source) {
            calls << QStringLiteral("select %1 %2").arg(id.toString(QUuid::WithoutBraces), source);
            Access::setProfiles(server, server.gamepadProfiles(), id, server.defaultGamepadProfileID());
        };
        ops.setDefaultGamepadProfile = [this, &server](const QUuid& id, const QString& source) {
            calls << QStringLiteral("default %1 %2").arg(id.toString(QUuid::WithoutBraces), source);
            Access::setProfiles(server, server.gamepadProfiles(), server.activeGamepadProfileID(), id);
        };
        ops.updateGamepadCustomization = [this, &server](const GamepadCustomization& layout) {
            calls << QStringLiteral("update layout");
            Access::setLayout(server, layout);
        };
        return ops;
    }

    GamepadConfigurationProfile profile(const QString& name) {
        GamepadConfigurationProfile setup;
        setup.name = name;
        setup.customization = GamepadCustomization();
        return setup.normalized();
    }
};

}  // namespace tavelo
