#include <QDBusConnection>
#include <QDir>
#include <QTest>

#include "platform/FreedesktopFileManagerRevealer.h"
#include "support/PrivateBus.h"

using namespace tavelo;

namespace {

// A file manager's FileManager1 object that only notes what it was asked to show: no real file manager
// runs on the suite's private bus.
class RecordingFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shownItems;
    QString startupId;

public slots:
    void ShowItems(const QStringList& uris, const QString& startup) {
        shownItems += uris;
        startupId = startup;
    }
};

}  // namespace

class tst_FreedesktopFileManagerRevealer : public QObject {
    Q_OBJECT

private slots:
    // Without a file manager on the bus the request fails with a reason; with one, the file's URI
    // (spaces and all) reaches its ShowItems.
    void revealsThroughTheFileManagerOnTheBus() {
        PrivateBus bus;
        const QString address = bus.start();
        if (address.isEmpty())
            QSKIP("dbus-daemon is not available");
        QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("revealer-client"));
        QVERIFY(client.isConnected());
        FreedesktopFileManagerRevealer revealer(client);
        const QString path = QDir::tempPath() + QStringLiteral("/My Apps/org.example.Tool.desktop");

        const Result<void> refused = revealer.reveal(path);
        QVERIFY(!refused);
        QCOMPARE(refused.error(), QStringLiteral("no file manager is available"));

        QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("file-manager"));
        RecordingFileManager fileManager;
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));

        const Result<void> revealed = revealer.reveal(path);
        QVERIFY2(revealed, qPrintable(revealed.error()));
        QTRY_COMPARE(fileManager.shownItems,
                     QStringList{QStringLiteral("file://") + QDir::tempPath() +
                                 QStringLiteral("/My%20Apps/org.example.Tool.desktop")});
        QCOMPARE(fileManager.startupId, QString());

        QDBusConnection::disconnectFromBus(QStringLiteral("revealer-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    }
};

QTEST_GUILESS_MAIN(tst_FreedesktopFileManagerRevealer)
#include "tst_FreedesktopFileManagerRevealer.moc"
