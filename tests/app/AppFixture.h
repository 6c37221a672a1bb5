/*
 * Sets up what a test needs to run a real server apart from the user's own settings and devices.
 * The fixture owns the clocks, defaults, notifications, queue and recorders; environment wires
 * them into a server environment and makeServer builds a server from it. Profiles must be stored
 * before the server is made, while the wait helpers and logEvents work on a running one. The
 * environment holds raw pointers into the fixture, so the fixture must outlive its servers.
 */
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
#include "server/input/InputPath.h"
#include "server/sockets/ControllerTransport.h"
#include "support/MacControllerServerTestAccess.h"
#include "support/ServerTestSupport.h"

namespace tavelo {

// A real server listening on loopback, over a temporary defaults folder, recording back-ends and
// in-memory notifications.
struct AppFixture {
    // An upper bound in real milliseconds, whichever clock the server runs on; a wait ends as soon
    // as its condition holds.
    static constexpr int kWaitMs = 5000;

    // Declared before defaults, whose initializer uses its path. Members are destroyed in reverse
    // order, so the folder is removed after defaults is gone.
    QTemporaryDir folder;
    ManualClock clock;
    SystemClock systemClock;
    UserDefaults defaults{folder.path() + QStringLiteral("/defaults")};
    InMemoryNotificationCenter notifications;
    MainQueue mainQueue;
    // Shared with the server, so a test can still read what was recorded after the server is
    // destroyed.
    std::shared_ptr<RecordingEventPoster> poster = std::make_shared<RecordingEventPoster>();
    std::shared_ptr<RecordingHidDevice::Journal> gamepad = std::make_shared<RecordingHidDevice::Journal>();
    ManualColorSchemeSource schemes{ColorScheme::light};
    // Chosen once at construction, so servers made from one fixture in turn all ask for the same
    // port.
    const quint16 preferredPort;
    const test::ServerClock serverRunsOn;

    explicit AppFixture(quint16 portBase, test::ServerClock serverRunsOn = test::ServerClock::manual)
        : preferredPort(test::freeLoopbackPort(portBase)), serverRunsOn(serverRunsOn) {}

    // Each call builds a new environment over the same recorders, paths and port, which lets a
    // test replace a server and carry on with the same surroundings.
    MacControllerServerEnvironment environment() {
        MacControllerServerEnvironment e;
        e.clock = test::serverClock(serverRunsOn, clock, systemClock);
        e.defaults = defaults;
        e.inputEventPoster = poster;
        e.virtualGamepadDeviceFactory = RecordingHidDevice::factory(gamepad);
        e.notifications = &notifications;
        e.mainQueue = &mainQueue;
        e.computerName = [] { return QStringLiteral("Test Desk"); };
        e.preferredPort = preferredPort;
        e.listenOnLoopbackOnly = true;
        e.transportFactory = ControllerTransport::linkedFactory();
        e.debugLogPath = folder.path() + QStringLiteral("/events.log");
        e.debugLogFallbackPath = folder.path() + QStringLiteral("/fallback.log");
        e.localIPv4Addresses = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
        return e;
    }

    std::unique_ptr<MacControllerServer> makeServer() {
        return std::make_unique<MacControllerServer>(environment());
    }

    // Keeps processing Qt events while it waits, so queued signals and socket work can make the
    // condition true.
    static bool waitUntil(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, kWaitMs);
    }
    // Runs the layout requests a change set off; each layout asks its parent's in turn.
    static void settleLayouts() {
        // The event type filter leaves other posted events in the queue. Passes with no layout
        // request pending do nothing, so the fixed count of 16 costs shallow widget trees little.
        for (int level = 0; level < 16; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    static bool waitRunning(MacControllerServer& server, bool running) {
        return waitUntil([&] { return server.isRunning() == running; });
    }

    // Returns the result of normalized(), so compare stored profiles with this value and not with
    // hand-filled fields.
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
            GamepadStoredProfileRecord::encodeStoredState({profiles, active, defaultID});
        // Guards the dereference below. QVERIFY returns from this helper only, so after a failure
        // the calling test is marked as failed but runs on.
        QVERIFY(encoded);
        QVERIFY(defaults.setData(GamepadConfigurationProfilePersistence::profilesKey, *encoded));
    }

    QStringList logEvents(MacControllerServer& server) {
        // The events are read back from the file, so pending entries must be written out first.
        // The path has to match debugLogPath in environment.
        server.flushDebugLog();
        return test::debugLogEvents(folder.path() + QStringLiteral("/events.log"));
    }
};

}  // namespace tavelo
