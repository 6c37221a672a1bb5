// A second process for the full-disk test of the server's stores: each command is one start of a helper on
// the settings folder of XDG_CONFIG_HOME, so a test can run them where only a separate process can go (a
// small file system in a mount namespace) and read what each start found and did.
//
//   settings_probe seed                 a start that stores its setups          prints "seed: <what is
//   unsaved>" settings_probe rename NAME FILLER   a start, then the active setup renamed to NAME; once that
//   is reported,
//                                       FILLER is deleted (space is back) and the retry the server asked for
//                                       comes due, without another change. Prints the event line, what is
//                                       unsaved and the wait asked for, then what the setups record holds
//   settings_probe read                 a start                                  prints "read: <active
//   setup>"
#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <vector>

#include "output/RecordingEventPoster.h"
#include "output/RecordingHidDevice.h"
#include "platform/InMemoryNotificationCenter.h"
#include "platform/MainQueue.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "server/MacControllerServer.h"

using namespace tavelo;

namespace {

struct Retries {
    QMutex mutex;
    std::vector<std::chrono::milliseconds> delays;
    std::function<void()> next;
};

QString unsavedText(const MacControllerServer& server) {
    QStringList lines;
    for (const UnsavedChange& change : server.unsavedChanges())
        lines.append(change.change + QStringLiteral(" (") + change.reason + u')');
    return lines.isEmpty() ? QStringLiteral("none") : lines.join(QStringLiteral("; "));
}

QString storedActiveName(const Clock& clock) {
    GamepadConfigurationProfilePersistence store(UserDefaults(), clock);
    const auto state = store.load(store.loadStoredGamepadCustomizationIfPresent());
    return state.activeProfile() ? state.activeProfile()->name : QString();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2)
        return 2;
    const QString command = arguments[1];
    QTextStream out(stdout);
    SystemClock clock;
    QTemporaryDir logFolder;
    InMemoryNotificationCenter notifications;
    MainQueue mainQueue;
    Retries retries;

    MacControllerServerEnvironment environment;
    environment.clock = &clock;
    environment.defaults = UserDefaults();
    environment.inputEventPoster = std::make_shared<RecordingEventPoster>();
    environment.virtualGamepadDeviceFactory =
        RecordingHidDevice::factory(std::make_shared<RecordingHidDevice::Journal>());
    environment.notifications = &notifications;
    environment.mainQueue = &mainQueue;
    environment.debugLogPath = logFolder.filePath(QStringLiteral("events.log"));
    environment.localIPv4Addresses = [] { return QStringList(); };
    environment.storageRetryTimer = [&retries](std::chrono::milliseconds delay, std::function<void()> retry) {
        const QMutexLocker lock(&retries.mutex);
        retries.delays.push_back(delay);
        retries.next = std::move(retry);
    };
    MacControllerServer server(std::move(environment));
    server.completeSetupList();
    server.flushPendingSaves();

    if (command == QLatin1String("seed")) {
        out << "seed: " << unsavedText(server) << '\n';
    } else if (command == QLatin1String("rename") && arguments.size() == 4) {
        std::vector<GamepadConfigurationProfile> setups = server.gamepadProfiles().toVector();
        for (GamepadConfigurationProfile& setup : setups) {
            if (setup.id == server.activeGamepadProfileID())
                setup.name = arguments[2];
        }
        server.applyGamepadProfileState(setups, server.activeGamepadProfileID(),
                                        server.defaultGamepadProfileID());
        server.flushPendingSaves();
        out << "rename: " << server.lastReceivedEvent() << '\n';
        out << "unsaved: " << unsavedText(server) << '\n';
        if (!QFile::remove(arguments[3]))
            return 3;
        std::function<void()> retry;
        {
            const QMutexLocker lock(&retries.mutex);
            QStringList delays;
            for (const std::chrono::milliseconds delay : retries.delays)
                delays.append(QString::number(delay.count()));
            out << "retry after: " << delays.join(QStringLiteral(", ")) << " ms\n";
            retry = std::exchange(retries.next, {});
        }
        if (!retry)
            return 4;
        retry();
        out << "after retry: " << storedActiveName(clock) << ", unsaved: " << unsavedText(server) << '\n';
        QCoreApplication::processEvents();
        out << "event: " << server.lastReceivedEvent() << '\n';
    } else if (command == QLatin1String("read")) {
        out << "read: " << server.activeGamepadProfile()->name << '\n';
    } else {
        return 2;
    }
    return 0;
}
