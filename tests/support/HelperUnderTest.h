#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "output/RecordingEventPoster.h"
#include "output/RecordingHidDevice.h"
#include "platform/FakeServiceAdvertiser.h"
#include "platform/InMemoryKeychainItem.h"
#include "platform/MainQueue.h"
#include "platform/SessionBusNotificationCenter.h"
#include "server/MacControllerServer.h"
#include "server/sockets/ControllerTransport.h"
#include "server/transport/RuntimeStatusWriter.h"
#include "support/ScriptedPhone.h"
#include "support/ServerTestSupport.h"

namespace tavelo::test {

// The real server on loopback with the recording back-ends, a temporary defaults folder, the real
// session bus under a command name of this process's own, and a fake advertiser (no mDNS traffic).
struct Helper {
    QTemporaryDir folder;
    ManualClock clock;
    SystemClock systemClock;
    UserDefaults defaults{folder.path() + QStringLiteral("/defaults")};
    std::shared_ptr<RecordingEventPoster> poster = std::make_shared<RecordingEventPoster>();
    std::shared_ptr<RecordingHidDevice::Journal> gamepad = std::make_shared<RecordingHidDevice::Journal>();
    SessionBusNotificationCenter notifications;
    InMemoryKeychainItem keychain;
    FakeServiceAdvertiser advertiser;
    MainQueue mainQueue;
    const QString cliCommandName =
        QStringLiteral("com.larkspan.TaveloMac.cliCommandE2e%1").arg(QCoreApplication::applicationPid());
    const quint16 preferredPort;
    std::unique_ptr<MacControllerServer> server;

    // Each suite passes a port base of its own, so suites running side by side do not meet.
    explicit Helper(quint16 portBase = 47851, std::shared_ptr<InputEventPoster> backEnd = nullptr,
                    ServerClock serverRunsOn = ServerClock::manual,
                    PhoneTransportFactory sockets = ControllerTransport::linkedFactory())
        : preferredPort(freeLoopbackPort(portBase)) {
        MacControllerServerEnvironment environment;
        environment.clock = serverClock(serverRunsOn, clock, systemClock);
        environment.defaults = defaults;
        environment.inputEventPoster = backEnd ? backEnd : poster;
        environment.virtualGamepadDeviceFactory = RecordingHidDevice::factory(gamepad);
        environment.trustedClientsKeychain = &keychain;
        environment.notifications = &notifications;
        environment.cliCommandNotification = cliCommandName;
        environment.mainQueue = &mainQueue;
        environment.serviceAdvertiser = &advertiser;
        environment.computerName = [] { return QStringLiteral("Test Desk"); };
        environment.preferredPort = preferredPort;
        environment.listenOnLoopbackOnly = true;
        environment.transportFactory = std::move(sockets);
        environment.debugLogPath = folder.path() + QStringLiteral("/events.log");
        environment.debugLogFallbackPath = folder.path() + QStringLiteral("/fallback.log");
        environment.localIPv4Addresses = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
        server = std::make_unique<MacControllerServer>(std::move(environment));
    }

    QString listeningText() const { return QStringLiteral("Listening on port %1").arg(server->port()); }

    bool startListening() {
        server->start(preferredPort, true);
        return QTest::qWaitFor(
            [&] { return server->statusText().startsWith(QLatin1String("Listening on port")); },
            ScriptedPhone::kWaitMs);
    }

    // The runtime-status record as the command-line tool reads it, once the storage queue wrote it.
    std::optional<TaveloMacRuntimeStatus> runtimeStatus() const {
        server->flushPendingSaves();
        return RuntimeStatusWriter(defaults).read();
    }

    QStringList logEvents() {
        server->flushDebugLog();
        return test::debugLogEvents(folder.path() + QStringLiteral("/events.log"));
    }

    // Sends a command the way a user does from a terminal.
    bool emitCommand(const QByteArray& json) {
        QProcess gdbus;
        gdbus.start(QStringLiteral("gdbus"),
                    {QStringLiteral("emit"), QStringLiteral("--session"), QStringLiteral("--object-path"),
                     QString(NotificationCenter::objectPath), QStringLiteral("--signal"), cliCommandName,
                     QStringLiteral("{'commandData': <b'%1'>}").arg(QString::fromUtf8(json))});
        return gdbus.waitForFinished(ScriptedPhone::kWaitMs) && gdbus.exitCode() == 0;
    }
};

// Pairs a phone with the shown code; its acceptance, or none.
inline std::optional<ControllerMessage> pairWithCode(Helper& helper, ScriptedPhone& phone) {
    if (!phone.waitConnected())
        return std::nullopt;
    phone.send(ScriptedPhone::helloWithCode(helper.server->pairingCode()));
    return phone.waitFor(ControllerMessageType::pairingAccepted);
}

}  // namespace tavelo::test
