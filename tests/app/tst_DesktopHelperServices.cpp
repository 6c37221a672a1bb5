/*
 * Runs the helper's services against real folders, the session's keyring and an empty module
 * folder. main() sets up a temporary root and points the XDG data variables into it, then the test
 * slots run under a QCoreApplication. One slot follows an attached application from its desktop
 * entry to the command it runs, one takes a value through the keyring, and one checks what the
 * services report when their modules can't be loaded.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/DesktopHelperServices.h"
#include "platform/ServiceAdvertisement.h"
#include "server/MacControllerServer.h"

using namespace tavelo;

namespace {

// GLib reads the XDG variables once, so the suite's data folder is set in main() before GIO is touched.
QTemporaryDir* g_root = nullptr;

// Needs g_root, which main() sets before any slot runs. It only builds the path and creates
// nothing, so callers make the folders they write into.
QString rootPath(const QString& relative) {
    return g_root->filePath(relative);
}

}  // namespace

class tst_DesktopHelperServices : public QObject {
    Q_OBJECT

private slots:
    // The helper's own services must reach the desktop entries: a setup's attached application is
    // started from them whether the phone or a screen asks.
    void launchesAnAttachedApplicationThroughTheDesktopEntries() {
        // The entry's command touches this path, so the file's existence shows that the command
        // really ran.
        const QString marker = rootPath(QStringLiteral("launched"));
        QDir().mkpath(rootPath(QStringLiteral("data/applications")));
        QFile entry(rootPath(QStringLiteral("data/applications/org.example.TaveloMarker.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write(QByteArrayLiteral("[Desktop Entry]\nType=Application\nName=Marker\nExec=touch ") +
                    QFile::encodeName(marker) + '\n');
        // Closing writes out the buffered text, so the entry is complete on disk before the launch
        // reads it.
        entry.close();

        DesktopHelperServices services(QStringLiteral(TAVELO_HELPER_MODULES));
        MacControllerServerEnvironment environment = services.environment();
        QVERIFY(environment.applicationWorkspace);
        // Stores, log and notifications of this suite only; the server never listens here.
        environment.defaults = UserDefaults(rootPath(QStringLiteral("defaults")));
        environment.debugLogPath = rootPath(QStringLiteral("debug.log"));
        environment.cliCommandNotification = QStringLiteral("tst_DesktopHelperServices.cli");
        environment.profileStoreChangedNotification = QStringLiteral("tst_DesktopHelperServices.profiles");
        // The environment is moved from here, so every override has to come before this line. The
        // services are declared earlier and therefore outlive the server.
        MacControllerServer server(std::move(environment));

        std::vector<GamepadConfigurationProfile> profiles = server.gamepadProfiles().toVector();
        GamepadProfileLaunchTarget target;
        target.displayName = QStringLiteral("Marker Writer");
        // This is the entry's file name without ".desktop"; the two must stay in step for the
        // launch to find it.
        target.bundleIdentifier = QStringLiteral("org.example.TaveloMarker");
        profiles.front().launchTarget = target;
        server.applyGamepadProfileState(profiles, profiles.front().id, profiles.front().id);

        server.launchAttachedApplication(std::nullopt, QStringLiteral("iphone"));
        // The event uses the target's display name, "Marker Writer", and not the entry's own Name,
        // "Marker".
        QTRY_COMPARE(server.lastReceivedEvent(), QStringLiteral("Launched Marker Writer"));
        // The touch command runs in a process of its own, so the file may appear after the event
        // and is polled for separately.
        QTRY_VERIFY(QFile::exists(marker));
    }

    // The keyring comes with the desktop services module, loaded at the first use: trusted phones are
    // kept in the session's real keyring through it.
    void keepsTrustedPhonesInTheKeyringThroughItsModule() {
        DesktopHelperServices services(QStringLiteral(TAVELO_HELPER_MODULES));
        // The pointer is used after the temporary environment it came from is gone, so the
        // services object has to stay alive through the test.
        KeychainItem* keychain = services.environment().trustedClientsKeychain;
        QVERIFY(keychain);
        const QByteArray tokens = QByteArrayLiteral("{\"tst_DesktopHelperServices\":1}");
        const Result<void> written = keychain->write(tokens);
        QVERIFY2(written, qPrintable(written.error()));
        const KeychainReadResult read = keychain->read();
        QCOMPARE(read.status, KeychainReadResult::Status::found);
        QCOMPARE(read.data, tokens);
        QVERIFY(keychain->remove());
        // Expecting notFound, and not just a failed read, tells a removed item from a keyring that
        // can't be reached.
        QCOMPARE(keychain->read().status, KeychainReadResult::Status::notFound);
    }

    // A helper whose modules are missing still shows its window: each service that needs them says why it
    // cannot serve, and none reads as empty or succeeds.
    void withoutItsModulesEachServiceSaysWhy() {
        QTemporaryDir emptyFolder;
        QVERIFY(emptyFolder.isValid());
        DesktopHelperServices services(emptyFolder.path());
        MacControllerServerEnvironment environment = services.environment();
        // Matched with contains, so the services may add detail around it, but the curly
        // apostrophe has to match exactly.
        const QString reason = QStringLiteral("couldn’t load the desktop services module");

        const KeychainReadResult read = environment.trustedClientsKeychain->read();
        QCOMPARE(read.status, KeychainReadResult::Status::unavailable);
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        const Result<void> written = environment.trustedClientsKeychain->write(QByteArrayLiteral("{}"));
        QVERIFY(!written);
        QVERIFY2(written.error().contains(reason), qPrintable(written.error()));

        const Result<void> published = environment.serviceAdvertiser->publish(
            ServiceAdvertisement::forServer(QStringLiteral("id-1"), QStringLiteral("Ada"), 8765));
        QVERIFY(!published);
        QVERIFY2(published.error().contains(reason), qPrintable(published.error()));
        environment.serviceAdvertiser->stop();
        QVERIFY(environment.serviceAdvertiser->publishedName().isEmpty());

        QVERIFY(
            !environment.applicationWorkspace->applicationForIdentifier(QStringLiteral("org.example.Any")));
        QVERIFY(environment.applicationWorkspace->installedApplications().isEmpty());
        // Built by hand because the lookups above find nothing to launch.
        const Result<void> launched = environment.applicationWorkspace->launch(DesktopApplication{
            QStringLiteral("org.example.Any.desktop"),
            rootPath(QStringLiteral("data/applications/org.example.Any.desktop")), QStringLiteral("Any")});
        QVERIFY(!launched);
        QVERIFY2(launched.error().contains(reason), qPrintable(launched.error()));

        services.readSettingsTheFirstFrameDoesNotNeed();
        QVERIFY(!services.reduceMotion().reduceMotion());

        PhoneTransportSettings settings;
        const auto sockets = environment.transportFactory(settings);
        // The transport depends on a different module, hence its own message.
        QVERIFY(!sockets);
        QVERIFY2(sockets.error().contains(QStringLiteral("couldn’t load the network module")),
                 qPrintable(sockets.error()));
    }
};

int main(int argc, char** argv) {
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    g_root = &root;
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    // Nothing creates this folder, so applications installed on the machine stay out of the
    // lookups.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("system"))));
    QCoreApplication app(argc, argv);
    tst_DesktopHelperServices suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_DesktopHelperServices.moc"
