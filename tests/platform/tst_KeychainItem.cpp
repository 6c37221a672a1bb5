/*
 * Checks that a keychain item can be written, read back byte for byte, replaced and removed, with
 * the same scenario run against the desktop's Secret Service and the in-memory fake. Further tests
 * read an item from a second process and run a probe program on a private session bus where the
 * keyring is missing or locked. Tests that need the real service are skipped when it is not on the
 * session bus. The distinction they guard is between "not found", which means an empty item, and
 * "unavailable", which says nothing about what is stored.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

#include "platform/InMemoryKeychainItem.h"
#include "platform/SerialQueue.h"
#include "platform/desktop/SecretServiceKeychainItem.h"

using namespace tavelo;
using Status = KeychainReadResult::Status;

namespace {

bool secretServiceOnBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The connection is tested first because interface() gives a null pointer without one. The
    // question is only whether the name has an owner now; asking does not start the service.
    return bus.isConnected() &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
}

// A service name of its own per item, so runs and parallel tests never share an item.
QString uniqueService() {
    return QStringLiteral("com.larkspan.TaveloMac.test.") +
           QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace

class tst_KeychainItem : public QObject {
    Q_OBJECT

    std::unique_ptr<KeychainItem> makeItem(const QString& kind) {
        // Any other kind gets the Secret Service item, so a new fake needs its own branch here.
        if (kind == QLatin1String("in memory"))
            return std::make_unique<InMemoryKeychainItem>();
        return std::make_unique<SecretServiceKeychainItem>(uniqueService(), QStringLiteral("trustedClients"));
    }

private slots:
    void storesReadsAndRemovesTheItem_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fromAnotherThread");
        QTest::newRow("secret service") << QStringLiteral("secret service") << false;
        // The trusted-client list is saved from the network queue.
        QTest::newRow("secret service, from a serial queue") << QStringLiteral("secret service") << true;
        QTest::newRow("in memory") << QStringLiteral("in memory") << false;
    }
    void storesReadsAndRemovesTheItem() {
        QFETCH(QString, kind);
        QFETCH(bool, fromAnotherThread);
        // Only the Secret Service rows depend on the bus; the in-memory row runs everywhere.
        if (kind == QLatin1String("secret service") && !secretServiceOnBus())
            QSKIP("no Secret Service on the session bus (make test starts an unlocked gnome-keyring)");
        auto item = makeItem(kind);

        // The check macros return from the lambda, not from the test function, so the scenario is
        // the last thing the test does. It refers to item by reference and must end before the
        // function returns.
        auto scenario = [&] {
            QCOMPARE(item->read().status, Status::notFound);
            QVERIFY(item->remove().ok());  // nothing to remove is fine

            // Binary-safe: the stored list is JSON, but nothing here may depend on that.
            const QByteArray first("[{\"token\":\"a\"}]\0\xff\n", 18);
            // The data is 15 characters of JSON followed by a zero byte, 0xff and a newline, 18 in
            // all. Without the explicit length the array would end at the zero byte and the binary
            // part would never be tested.
            QVERIFY(item->write(first).ok());
            KeychainReadResult read = item->read();
            QCOMPARE(read.status, Status::found);
            QCOMPARE(read.data, first);

            const QByteArray second(R"([{"token":"b","clientName":"iPhone","createdAt":1,"lastSeenAt":2}])");
            // Writing again must replace the value: the next read gives the second list alone.
            QVERIFY(item->write(second).ok());
            QCOMPARE(item->read().data, second);

            QVERIFY(item->remove().ok());
            read = item->read();
            QCOMPARE(read.status, Status::notFound);
            QVERIFY(read.data.isEmpty());
        };
        if (fromAnotherThread) {
            SerialQueue network(QStringLiteral("Tavelo.NetworkServer"));
            network.sync(scenario);
        } else {
            scenario();
        }
    }

    void anotherProcessSeesTheStoredItem() {
        if (!secretServiceOnBus())
            QSKIP("no Secret Service on the session bus (make test starts an unlocked gnome-keyring)");
        const QString service = uniqueService();
        SecretServiceKeychainItem item(service, QStringLiteral("trustedClients"));
        QVERIFY(item.write("[]").ok());

        QProcess probe;
        // The probe gets the same service and account names as the item above, so it looks up the
        // same entry over its own connection.
        probe.start(QStringLiteral(TAVELO_PLATFORM_PROBE),
                    {QStringLiteral("keychain-read"), service, QStringLiteral("trustedClients")});
        QVERIFY(probe.waitForFinished(60'000));
        // The probe prints the content in hex, so "[]" is expected as "found 5b5d".
        QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("found ") + QByteArray("[]").toHex());
        QVERIFY(item.remove().ok());
    }

    // A keyring that cannot be used answers "not found" to reads; that must come out as unavailable, and
    // writes must fail, so the caller keeps what may be stored instead of starting from an empty list.
    void aKeyringThatCannotBeUsedIsUnavailable_data() {
        // The setup is shell text put directly before the probe commands, so it has to be empty or
        // end with a separator.
        QTest::addColumn<QString>("setup");
        QTest::newRow("no login keyring") << QString();
        // Unlocking with a password from the pipe creates the login keyring; the D-Bus call then
        // locks it again, so the keyring exists but cannot be read.
        QTest::newRow("locked login keyring") << QStringLiteral(
            "printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; "
            "gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets "
            "--method org.freedesktop.Secret.Service.Lock \"[objectpath "
            "'/org/freedesktop/secrets/collection/login']\" >/dev/null; ");
    }
    void aKeyringThatCannotBeUsedIsUnavailable() {
        QFETCH(QString, setup);
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty())
            QSKIP("dbus-run-session is not installed");
        // A session bus of its own, with a fresh home and runtime folder, so the keyring daemon of the other
        // tests is neither touched nor found.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // A copy for the child process; the environment of the test itself stays unchanged.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            environment.insert(QString::fromLatin1(name), home.path());
        // dbus-run-session sets this variable for its child to the address of the new bus.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

        const QString probe = QStringLiteral(TAVELO_PLATFORM_PROBE);
        const QString script =
            setup +
            QStringLiteral(
                "\"$0\" keychain-read s a; \"$0\" keychain-write s a secret; \"$0\" keychain-read s a");
        QProcess session;
        session.setProcessEnvironment(environment);
        // The argument after the script becomes $0 in "sh -c", so the probe's path reaches the
        // shell without being pasted into the script, and spaces in it do no harm.
        session.start(QStringLiteral("dbus-run-session"),
                      {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script, probe});
        QVERIFY(session.waitForFinished(100'000));
        // The shell returns the status of its last command, here the second read, so an
        // unavailable keyring is an answer the probe gives with exit code 0.
        QCOMPARE(session.exitCode(), 0);
        // The write between the reads must fail, and the read after it must still say unavailable,
        // not found or not found at all.
        QCOMPARE(QString::fromUtf8(session.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("unavailable"), QStringLiteral("failed"),
                              QStringLiteral("unavailable")}));
    }

    void theFakeCanBeMadeUnreachable() {
        InMemoryKeychainItem item(QByteArray("[]"));
        item.setUnavailable(true);
        QCOMPARE(item.read().status, Status::unavailable);
        QVERIFY(!item.read().error.isEmpty());
        QVERIFY(!item.write("[1]").ok());
        QVERIFY(!item.remove().ok());
        // stored() looks past the simulated outage and shows that the refused write and removal
        // left the content alone.
        QCOMPARE(item.stored(), std::optional<QByteArray>("[]"));

        item.setUnavailable(false);
        // A separate switch from setUnavailable(): reads go on working while writes fail.
        item.setWritesFail(true);
        QCOMPARE(item.read().data, QByteArray("[]"));
        QVERIFY(!item.write("[1]").ok());
        // Neither the refused writes nor the content given to the constructor count as a write.
        QCOMPARE(item.writeCount(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_KeychainItem)
#include "tst_KeychainItem.moc"
