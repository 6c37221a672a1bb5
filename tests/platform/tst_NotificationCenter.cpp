#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <memory>

#include "platform/InMemoryNotificationCenter.h"
#include "platform/SerialQueue.h"
#include "platform/SessionBusNotificationCenter.h"

using namespace tavelo;

namespace {

struct Delivery {
    QVariantMap userInfo;
    QThread* thread = nullptr;
};

// Records what an observer receives.
struct Recorder {
    std::vector<Delivery> deliveries;
    NotificationCenter::Handler handler() {
        return [this](const QVariantMap& userInfo) { deliveries.push_back({userInfo, QThread::currentThread()}); };
    }
};

const QString kProfileStoreChanged = NotificationCenter::profileStoreChanged;
const QString kCliCommand = NotificationCenter::cliCommand;

// Emits a signal the way the README tells users to.
bool gdbusEmit(const QStringList& extra) {
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"), QStringList{QStringLiteral("emit"), QStringLiteral("--session")} + extra);
    if (!gdbus.waitForFinished(30'000) || gdbus.exitCode() != 0) {
        qWarning() << "gdbus failed:" << gdbus.readAllStandardError();
        return false;
    }
    return true;
}

bool gdbusEmitUserInfo(const QString& member, const QString& userInfoText) {
    return gdbusEmit({QStringLiteral("--object-path"), QStringLiteral("/com/larkspan/TaveloMac"), QStringLiteral("--signal"),
                      QStringLiteral("com.larkspan.TaveloMac.") + member, userInfoText});
}

}  // namespace

class tst_NotificationCenter : public QObject {
    Q_OBJECT

    std::unique_ptr<NotificationCenter> makeCenter(const QString& kind) {
        if (kind == QLatin1String("session bus")) return std::make_unique<SessionBusNotificationCenter>();
        return std::make_unique<InMemoryNotificationCenter>();
    }

    void centerKinds() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("session bus") << QStringLiteral("session bus");
        QTest::newRow("in memory") << QStringLiteral("in memory");
    }

    void skipWithoutBus(const QString& kind) {
        if (kind == QLatin1String("session bus") && !SessionBusNotificationCenter::isAvailable())
            QSKIP("no session bus in this environment (make test starts one)");
    }

private slots:
    void deliversOnTheMainThreadToObserversOfThatName_data() { centerKinds(); }
    void deliversOnTheMainThreadToObserversOfThatName() {
        QFETCH(QString, kind);
        skipWithoutBus(kind);
        auto center = makeCenter(kind);
        Recorder profiles;
        Recorder commands;
        const auto profilesToken = center->addObserver(kProfileStoreChanged, profiles.handler());
        QVERIFY2(profilesToken.ok(), qPrintable(profilesToken.error()));
        QVERIFY(center->addObserver(kCliCommand, commands.handler()).ok());

        const QByteArray state = R"({"profiles":[],"activeProfileID":"0F8E4B4C-64A5-4E23-9D1B-0AF3D2D4B0A1"})";
        const QVariantMap userInfo{{QStringLiteral("profileStateData"), state},
                                   {QStringLiteral("note"), QStringLiteral("not data")},
                                   {QStringLiteral("flag"), true}};
        // Posted from another thread, as the network queue would.
        SerialQueue queue(QStringLiteral("Tavelo.NetworkServer"));
        queue.sync([&] { QVERIFY(center->post(kProfileStoreChanged, userInfo).ok()); });
        // One sender's notifications arrive in order: once this one is in, the first has been handled.
        QVERIFY(center->post(kCliCommand, {{QStringLiteral("commandData"), QByteArray("{}")}}).ok());
        QTRY_COMPARE(commands.deliveries.size(), std::size_t(1));

        QCOMPARE(profiles.deliveries.size(), std::size_t(1));
        const Delivery& delivered = profiles.deliveries.front();
        QCOMPARE(delivered.thread, QCoreApplication::instance()->thread());
        QCOMPARE(delivered.userInfo.value(QStringLiteral("profileStateData")).metaType(), QMetaType::fromType<QByteArray>());
        QCOMPARE(delivered.userInfo.value(QStringLiteral("profileStateData")).toByteArray(), state);
        QCOMPARE(delivered.userInfo.value(QStringLiteral("note")).metaType(), QMetaType::fromType<QString>());
        QCOMPARE(delivered.userInfo.value(QStringLiteral("flag")), QVariant(true));
        QCOMPARE(commands.deliveries.front().userInfo.value(QStringLiteral("commandData")).toByteArray(), QByteArray("{}"));

        // A removed observer hears nothing more; the others still do.
        center->removeObserver(*profilesToken);
        QVERIFY(center->post(kProfileStoreChanged, userInfo).ok());
        QVERIFY(center->post(kCliCommand, {}).ok());
        QTRY_COMPARE(commands.deliveries.size(), std::size_t(2));
        QCOMPARE(profiles.deliveries.size(), std::size_t(1));
        QVERIFY(commands.deliveries.back().userInfo.isEmpty());
    }

    void refusesForeignNamesAndValuesThatCannotTravel_data() { centerKinds(); }
    void refusesForeignNamesAndValuesThatCannotTravel() {
        QFETCH(QString, kind);
        skipWithoutBus(kind);
        auto center = makeCenter(kind);
        const QStringList badNames{QString(), QStringLiteral("com.larkspan.TaveloMac."), QStringLiteral("cliCommand"),
                                   QStringLiteral("org.example.Other.cliCommand"),
                                   QStringLiteral("com.larkspan.TaveloMac.cli.command"),
                                   QStringLiteral("com.larkspan.TaveloMac.cli-command"),
                                   QStringLiteral("com.larkspan.TaveloMac.9lives")};
        for (const QString& name : badNames) {
            QVERIFY2(!center->post(name, {}).ok(), qPrintable(name));
            QVERIFY2(!center->addObserver(name, [](const QVariantMap&) {}).ok(), qPrintable(name));
        }
        QVERIFY(!center->post(kCliCommand, {{QStringLiteral("id"), QVariant::fromValue(QUuid::createUuid())}}).ok());
        QVERIFY(!center->post(kCliCommand, {{QStringLiteral("nothing"), QVariant()}}).ok());
    }

    void observesSignalsEmittedByOtherProcesses_data() {
        QTest::addColumn<QString>("userInfoText");
        QTest::addColumn<QVariant>("expected");
        // GLib writes a byte string with its terminating nul; the bytes arrive exactly as sent.
        QTest::newRow("byte string is data")
            << QStringLiteral(R"({'profileStateData': <b'{"profiles":[]}'>})") << QVariant(QByteArray("{\"profiles\":[]}\0", 16));
        QTest::newRow("byte array is data")
            << QStringLiteral("{'profileStateData': <[byte 0x00, 0xff, 0x7b]>}") << QVariant(QByteArray("\x00\xff\x7b", 3));
        QTest::newRow("text stays text")
            << QStringLiteral(R"({'profileStateData': <'{"profiles":[]}'>})") << QVariant(QStringLiteral(R"({"profiles":[]})"));
    }
    void observesSignalsEmittedByOtherProcesses() {
        QFETCH(QString, userInfoText);
        QFETCH(QVariant, expected);
        skipWithoutBus(QStringLiteral("session bus"));
        SessionBusNotificationCenter center;
        Recorder recorder;
        QVERIFY(center.addObserver(kProfileStoreChanged, recorder.handler()).ok());

        QVERIFY(gdbusEmitUserInfo(QStringLiteral("profileStoreChanged"), userInfoText));
        QTRY_COMPARE(recorder.deliveries.size(), std::size_t(1));
        const QVariant value = recorder.deliveries.front().userInfo.value(QStringLiteral("profileStateData"));
        QCOMPARE(value.metaType(), expected.metaType());
        QCOMPARE(value, expected);
        QCOMPARE(recorder.deliveries.front().thread, QCoreApplication::instance()->thread());
    }

    void ignoresSignalsOfAnotherShape() {
        skipWithoutBus(QStringLiteral("session bus"));
        SessionBusNotificationCenter center;
        Recorder recorder;
        QVERIFY(center.addObserver(kCliCommand, recorder.handler()).ok());

        const QString path = QStringLiteral("/com/larkspan/TaveloMac");
        const QString signal = QStringLiteral("com.larkspan.TaveloMac.cliCommand");
        // A bare string, two arguments, and the right shape on another object path.
        QVERIFY(gdbusEmit({QStringLiteral("--object-path"), path, QStringLiteral("--signal"), signal, QStringLiteral("'start'")}));
        QVERIFY(gdbusEmit({QStringLiteral("--object-path"), path, QStringLiteral("--signal"), signal,
                           QStringLiteral("{'a': <1>}"), QStringLiteral("{'b': <2>}")}));
        QVERIFY(gdbusEmit({QStringLiteral("--object-path"), QStringLiteral("/com/larkspan/Other"), QStringLiteral("--signal"),
                           signal, QStringLiteral("{'wrongPath': <true>}")}));
        QVERIFY(gdbusEmitUserInfo(QStringLiteral("cliCommand"), QStringLiteral("{'commandData': <b'{}'>}")));

        QTRY_COMPARE(recorder.deliveries.size(), std::size_t(1));
        // Settle what may still be queued before checking that nothing else came through.
        QCoreApplication::processEvents();
        QCOMPARE(recorder.deliveries.size(), std::size_t(1));
        QCOMPARE(recorder.deliveries.front().userInfo.keys(), QStringList{QStringLiteral("commandData")});
    }

    void anotherProcessReceivesWhatWePost() {
        skipWithoutBus(QStringLiteral("session bus"));
        QProcess probe;
        probe.start(QStringLiteral(TAVELO_PLATFORM_PROBE), {QStringLiteral("notification-wait"), kCliCommand});
        QVERIFY(probe.waitForStarted());
        QVERIFY(probe.waitForReadyRead(30'000));
        QCOMPARE(probe.readLine().trimmed(), QByteArray("ready"));

        SessionBusNotificationCenter center;
        const QByteArray command = R"({"command":"status"})";
        QVERIFY(center.post(kCliCommand, {{QStringLiteral("commandData"), command}}).ok());
        QVERIFY(probe.waitForFinished(30'000));
        QCOMPARE(probe.exitCode(), 0);
        QCOMPARE(probe.readAllStandardOutput().trimmed(), "commandData=QByteArray:" + command.toHex());
    }
};

QTEST_GUILESS_MAIN(tst_NotificationCenter)
#include "tst_NotificationCenter.moc"
