#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/DesktopHelperServices.h"
#include "server/MacControllerServer.h"

using namespace tavelo;

namespace {

// GLib reads the XDG variables once, so the suite's data folder is set in main() before GIO is touched.
QTemporaryDir* g_root = nullptr;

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
        const QString marker = rootPath(QStringLiteral("launched"));
        QDir().mkpath(rootPath(QStringLiteral("data/applications")));
        QFile entry(rootPath(QStringLiteral("data/applications/org.example.TaveloMarker.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write(QByteArrayLiteral("[Desktop Entry]\nType=Application\nName=Marker\nExec=touch ") +
                    QFile::encodeName(marker) + '\n');
        entry.close();

        DesktopHelperServices services;
        MacControllerServerEnvironment environment = services.environment();
        QVERIFY(environment.applicationWorkspace);
        // Stores, log and notifications of this suite only; the server never listens here.
        environment.defaults = UserDefaults(rootPath(QStringLiteral("defaults")));
        environment.debugLogPath = rootPath(QStringLiteral("debug.log"));
        environment.cliCommandNotification = QStringLiteral("tst_DesktopHelperServices.cli");
        environment.profileStoreChangedNotification = QStringLiteral("tst_DesktopHelperServices.profiles");
        MacControllerServer server(std::move(environment));

        std::vector<GamepadConfigurationProfile> profiles = server.gamepadProfiles().toVector();
        GamepadProfileLaunchTarget target;
        target.displayName = QStringLiteral("Marker Writer");
        target.bundleIdentifier = QStringLiteral("org.example.TaveloMarker");
        profiles.front().launchTarget = target;
        server.applyGamepadProfileState(profiles, profiles.front().id, profiles.front().id);

        server.launchAttachedApplication(std::nullopt, QStringLiteral("iphone"));
        QTRY_COMPARE(server.lastReceivedEvent(), QStringLiteral("Launched Marker Writer"));
        QTRY_VERIFY(QFile::exists(marker));
    }
};

int main(int argc, char** argv) {
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    g_root = &root;
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("system"))));
    QCoreApplication app(argc, argv);
    tst_DesktopHelperServices suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_DesktopHelperServices.moc"
