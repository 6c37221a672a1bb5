#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "design/ColorSchemeSource.h"
#include "output/RecordingEventPoster.h"
#include "output/RecordingHidDevice.h"
#include "platform/InMemoryNotificationCenter.h"
#include "platform/MainQueue.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "server/MacBindingResolution.h"
#include "server/MacControllerServer.h"
#include "server/ServerTestSupport.h"
#include "server/input/InputPath.h"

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
        set(s, &MacControllerServer::m_isClientConnected, connected,
            &MacControllerServer::isClientConnectedChanged);
    }
    static void setPairing(MacControllerServer& s, bool pending, OptionalText name) {
        set(s, &MacControllerServer::m_pendingPairingClientName, std::move(name),
            &MacControllerServer::pendingPairingClientNameChanged);
        set(s, &MacControllerServer::m_isPairingPending, pending,
            &MacControllerServer::isPairingPendingChanged);
    }
    static void setPort(MacControllerServer& s, quint16 port) {
        set(s, &MacControllerServer::m_port, port, &MacControllerServer::portChanged);
    }
    static void setLocalURLs(MacControllerServer& s, QStringList urls) {
        set(s, &MacControllerServer::m_localURLs, std::move(urls), &MacControllerServer::localURLsChanged);
    }
    static void setDiagnostics(MacControllerServer& s, OptionalDateTime heartbeat,
                               OptionalMilliseconds latency, GameButtonSet pressed, QString lastEvent) {
        set(s, &MacControllerServer::m_lastHeartbeat, std::move(heartbeat),
            &MacControllerServer::lastHeartbeatChanged);
        set(s, &MacControllerServer::m_estimatedLatencyMS, latency,
            &MacControllerServer::estimatedLatencyMSChanged);
        set(s, &MacControllerServer::m_pressedButtons, std::move(pressed),
            &MacControllerServer::pressedButtonsChanged);
        set(s, &MacControllerServer::m_lastReceivedEvent, std::move(lastEvent),
            &MacControllerServer::lastReceivedEventChanged);
    }
    static void setProfiles(MacControllerServer& s, GamepadProfileList profiles, QUuid active,
                            QUuid defaultID) {
        set(s, &MacControllerServer::m_gamepadProfiles, std::move(profiles),
            &MacControllerServer::gamepadProfilesChanged);
        set(s, &MacControllerServer::m_activeGamepadProfileID, active,
            &MacControllerServer::activeGamepadProfileIDChanged);
        set(s, &MacControllerServer::m_defaultGamepadProfileID, defaultID,
            &MacControllerServer::defaultGamepadProfileIDChanged);
    }
    // Network queue: one key held by a phone press, as the input path leaves it.
    static void holdKey(MacControllerServer& s, MacKeyBinding binding) {
        s.onNetworkQueueAndWait([binding](MacControllerServer& server) {
            const KeyBindingTable keys{{GameButton::jump, binding}};
            server.m_inputPath->router().setRealtimeBindings(
                MacControlOutputBinding::outputBindingsFromKeyBindings(keys), keys);
            server.m_inputPath->router().applyButtonEdge(GameButton::jump, ButtonPressState::down,
                                                         QStringLiteral("iPhone"));
            server.pushRealtimeToInputPath();
        });
    }
    static void setLayout(MacControllerServer& s, GamepadCustomization layout) {
        set(s, &MacControllerServer::m_gamepadCustomization, std::move(layout),
            &MacControllerServer::gamepadCustomizationChanged);
    }
};

// A real server listening on loopback, over a temporary defaults folder, recording back-ends and
// in-memory notifications.
struct AppFixture {
    static constexpr int kWaitMs = 5000;

    QTemporaryDir folder;
    ManualClock clock;
    UserDefaults defaults{folder.path() + QStringLiteral("/defaults")};
    InMemoryNotificationCenter notifications;
    MainQueue mainQueue;
    std::shared_ptr<RecordingEventPoster> poster = std::make_shared<RecordingEventPoster>();
    std::shared_ptr<RecordingHidDevice::Journal> gamepad = std::make_shared<RecordingHidDevice::Journal>();
    ManualColorSchemeSource schemes{ColorScheme::light};
    const quint16 preferredPort;

    explicit AppFixture(quint16 portBase) : preferredPort(test::freeLoopbackPort(portBase)) {}

    MacControllerServerEnvironment environment() {
        MacControllerServerEnvironment e;
        e.clock = &clock;
        e.defaults = defaults;
        e.inputEventPoster = poster;
        e.virtualGamepadDeviceFactory = RecordingHidDevice::factory(gamepad);
        e.notifications = &notifications;
        e.mainQueue = &mainQueue;
        e.computerName = [] { return QStringLiteral("Test Desk"); };
        e.preferredPort = preferredPort;
        e.listenAddress = QHostAddress::LocalHost;
        e.debugLogPath = folder.path() + QStringLiteral("/events.log");
        e.debugLogFallbackPath = folder.path() + QStringLiteral("/fallback.log");
        e.localIPv4Addresses = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
        return e;
    }

    std::unique_ptr<MacControllerServer> makeServer() {
        return std::make_unique<MacControllerServer>(environment());
    }

    static bool waitUntil(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, kWaitMs);
    }
    // Runs the layout requests a change set off; each layout asks its parent's in turn.
    static void settleLayouts() {
        for (int level = 0; level < 16; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    static bool waitRunning(MacControllerServer& server, bool running) {
        return waitUntil([&] { return server.isRunning() == running; });
    }

    GamepadConfigurationProfile profile(const QString& name) {
        GamepadConfigurationProfile setup;
        setup.name = name;
        setup.customization = GamepadCustomization();
        return setup.normalized();
    }

    // The setups the server finds at start-up.
    void storeProfiles(const std::vector<GamepadConfigurationProfile>& profiles, std::optional<QUuid> active,
                       std::optional<QUuid> defaultID) {
        const Result<QByteArray> encoded =
            GamepadConfigurationProfilePersistence::encodeStoredState({profiles, active, defaultID});
        QVERIFY(encoded);
        QVERIFY(defaults.setData(GamepadConfigurationProfilePersistence::profilesKey, *encoded));
    }

    QStringList logEvents(MacControllerServer& server) {
        (void)server.logQueue().sync([] {});
        return test::debugLogEvents(folder.path() + QStringLiteral("/events.log"));
    }
};

}  // namespace tavelo
