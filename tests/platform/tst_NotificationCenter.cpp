/*
 * Holds the in-memory and session-bus notification centers to one set of rules for delivery and
 * refusal, then checks the bus one against signals exchanged with other processes. In a typical
 * test a Recorder's handler is registered under a name, something is posted or emitted under that
 * name, and the event loop is spun until the expected number of deliveries has come in. Observers
 * have to be registered before anything is sent, because a signal is not kept for later listeners.
 * Proof that something did not arrive rests on a valid notification sent after it, whose arrival
 * marks the point to look.
 */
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

// Makes the optional usable as a column type for addColumn and QFETCH. The macro has to stand at
// global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// One call of a handler, with the thread it ran on, so a test can tell delivery on the main thread
// from delivery on the poster's thread.
struct Delivery {
    QVariantMap userInfo;
    QThread* thread = nullptr;
};

// Records what an observer receives.
struct Recorder {
    // Grows without a lock, which relies on handlers running on the thread that reads it.
    std::vector<Delivery> deliveries;
    // The handler captures this Recorder by address, so the Recorder must neither move nor go away
    // while a center may still call it.
    NotificationCenter::Handler handler() {
        return [this](const QVariantMap& userInfo) {
            deliveries.push_back({userInfo, QThread::currentThread()});
        };
    }
};

// Emits a signal the way the README tells users to.
bool gdbusEmit(const QStringList& extra) {
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"),
                QStringList{QStringLiteral("emit"), QStringLiteral("--session")} + extra);
    // Blocks for up to 30 s without running the event loop, so what gdbus emitted is seen by the
    // caller's later QTRY_COMPARE. A gdbus that could not be started ends up here too, since the
    // wait then returns false.
    if (!gdbus.waitForFinished(30'000) || gdbus.exitCode() != 0) {
        qWarning() << "gdbus failed:" << gdbus.readAllStandardError();
        return false;
    }
    return true;
}

// The user info is written in GVariant text form, such as {'commandData': <b'{}'>}. It goes to
// gdbus as a single argument with no shell between, so its quotes need no escaping.
bool gdbusEmitUserInfo(const QString& name, const QString& userInfoText) {
    return gdbusEmit({QStringLiteral("--object-path"), QStringLiteral("/com/larkspan/TaveloMac"),
                      QStringLiteral("--signal"), name, userInfoText});
}

}  // namespace

class tst_NotificationCenter : public QObject {
    Q_OBJECT

    // Every test run on the session bus of the whole test run, beside other suites that may post the
    // real notifications; each test uses names of its own so it only hears itself.
    QString kProfileStoreChanged;
    QString kCliCommand;

    // The text has to match a row of centerKinds(); anything but "session bus" gives the in-memory
    // center.
    std::unique_ptr<NotificationCenter> makeCenter(const QString& kind) {
        if (kind == QLatin1String("session bus"))
            return std::make_unique<SessionBusNotificationCenter>();
        return std::make_unique<InMemoryNotificationCenter>();
    }

    // Called from the _data slot of a test, so that the test runs once for each kind of center and
    // both are held to the same expectations.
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
    // Qt Test calls this before every test function and again for every data row, so no two runs
    // share a name.
    void init() {
        // Id128 gives 32 hex digits without braces or hyphens. A hyphen would make the name
        // invalid, as the "cli-command" case below shows, and the nonce may begin with a digit
        // only because it follows "cliCommand_" and the like.
        const QString nonce = QUuid::createUuid().toString(QUuid::Id128);
        kProfileStoreChanged = QStringLiteral("com.larkspan.TaveloMac.profileStoreChanged_") + nonce;
        kCliCommand = QStringLiteral("com.larkspan.TaveloMac.cliCommand_") + nonce;
    }

    void mapsNamesToSignalMembers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("member");
        QTest::newRow("command line")
            << QString(NotificationCenter::cliCommand) << QStringLiteral("cliCommand");
        QTest::newRow("profile store")
            << QString(NotificationCenter::profileStoreChanged) << QStringLiteral("profileStoreChanged");
    }
    // memberName is static, so this needs neither a center nor a bus.
    void mapsNamesToSignalMembers() {
        QFETCH(QString, name);
        QFETCH(QString, member);
        QCOMPARE(NotificationCenter::memberName(name).value(), member);
    }

    void deliversOnTheMainThreadToObserversOfThatName_data() { centerKinds(); }
    void deliversOnTheMainThreadToObserversOfThatName() {
        QFETCH(QString, kind);
        skipWithoutBus(kind);
        auto center = makeCenter(kind);
        Recorder profiles;
        Recorder commands;
        const auto profilesToken = center->addObserver(kProfileStoreChanged, profiles.handler());
        QVERIFY2(profilesToken.ok(), qPrintable(profilesToken.error()));
        // The token is dropped here, yet the observer goes on hearing: the test counts a second
        // delivery to it at the end.
        QVERIFY(center->addObserver(kCliCommand, commands.handler()).ok());

        const QByteArray state =
            R"({"profiles":[],"activeProfileID":"0F8E4B4C-64A5-4E23-9D1B-0AF3D2D4B0A1"})";
        // Bytes, text and a boolean travel together, to show that each keeps its own type on the
        // way.
        const QVariantMap userInfo{{QStringLiteral("profileStateData"), state},
                                   {QStringLiteral("note"), QStringLiteral("not data")},
                                   {QStringLiteral("flag"), true}};
        // Posted from another thread, as the network queue would.
        SerialQueue queue(QStringLiteral("Tavelo.NetworkServer"));
        // sync returns once the post has run, which keeps the captured references valid and puts
        // this post ahead of the next one.
        queue.sync([&] { QVERIFY(center->post(kProfileStoreChanged, userInfo).ok()); });
        // One sender's notifications arrive in order: once this one is in, the first has been handled.
        QVERIFY(center->post(kCliCommand, {{QStringLiteral("commandData"), QByteArray("{}")}}).ok());
        QTRY_COMPARE(commands.deliveries.size(), std::size_t(1));

        QCOMPARE(profiles.deliveries.size(), std::size_t(1));
        // A reference into the vector, good only until another delivery is added, so it is read
        // before the event loop runs again.
        const Delivery& delivered = profiles.deliveries.front();
        QCOMPARE(delivered.thread, QCoreApplication::instance()->thread());
        // The type is checked apart from the value, because toByteArray() also converts text and
        // would hide bytes that had turned into a string.
        QCOMPARE(delivered.userInfo.value(QStringLiteral("profileStateData")).metaType(),
                 QMetaType::fromType<QByteArray>());
        QCOMPARE(delivered.userInfo.value(QStringLiteral("profileStateData")).toByteArray(), state);
        QCOMPARE(delivered.userInfo.value(QStringLiteral("note")).metaType(), QMetaType::fromType<QString>());
        QCOMPARE(delivered.userInfo.value(QStringLiteral("flag")), QVariant(true));
        QCOMPARE(commands.deliveries.front().userInfo.value(QStringLiteral("commandData")).toByteArray(),
                 QByteArray("{}"));

        // A removed observer hears nothing more; the others still do.
        center->removeObserver(*profilesToken);
        // The post to the removed observer goes first and the one to the remaining observer
        // second, so once the second has arrived the first can no longer be on its way.
        QVERIFY(center->post(kProfileStoreChanged, userInfo).ok());
        QVERIFY(center->post(kCliCommand, {}).ok());
        QTRY_COMPARE(commands.deliveries.size(), std::size_t(2));
        QCOMPARE(profiles.deliveries.size(), std::size_t(1));
        // Posting no user info still calls the handler, with an empty map.
        QVERIFY(commands.deliveries.back().userInfo.isEmpty());
    }

    void refusesForeignNamesAndValuesThatCannotTravel_data() { centerKinds(); }
    void refusesForeignNamesAndValuesThatCannotTravel() {
        QFETCH(QString, kind);
        skipWithoutBus(kind);
        auto center = makeCenter(kind);
        // In order: empty, a prefix without a member, a member without the prefix, a foreign
        // prefix, a second dot, a hyphen and a leading digit. D-Bus allows only letters, digits
        // and underscores in a member name, with no digit first, and the in-memory center has to
        // refuse the same names.
        const QStringList badNames{QString(),
                                   QStringLiteral("com.larkspan.TaveloMac."),
                                   QStringLiteral("cliCommand"),
                                   QStringLiteral("org.example.Other.cliCommand"),
                                   QStringLiteral("com.larkspan.TaveloMac.cli.command"),
                                   QStringLiteral("com.larkspan.TaveloMac.cli-command"),
                                   QStringLiteral("com.larkspan.TaveloMac.9lives")};
        for (const QString& name : badNames) {
            QVERIFY2(!center->post(name, {}).ok(), qPrintable(name));
            // Observing is refused as well as posting, so a mistyped name fails when it is
            // registered and does not just stay silent.
            QVERIFY2(!center->addObserver(name, [](const QVariantMap&) {}).ok(), qPrintable(name));
        }
        // The name is valid here, so the refusal can only come from the value.
        QVERIFY(!center->post(kCliCommand, {{QStringLiteral("id"), QVariant::fromValue(QUuid::createUuid())}})
                     .ok());
        // An invalid QVariant has no type to send.
        QVERIFY(!center->post(kCliCommand, {{QStringLiteral("nothing"), QVariant()}}).ok());
    }

    void observesSignalsEmittedByOtherProcesses_data() {
        QTest::addColumn<QString>("userInfoText");
        QTest::addColumn<QVariant>("delivered");
        QTest::addColumn<std::optional<QByteArray>>("data");
        const QByteArray json = R"({"profiles":[]})";
        // GLib writes a byte string with its terminating nul; the bytes arrive exactly as sent and the
        // data item leaves the nul out.
        QTest::newRow("byte string") << QStringLiteral(R"({'profileStateData': <b'{"profiles":[]}'>})")
                                     << QVariant(json + '\0') << std::optional<QByteArray>(json);
        // The explicit length of 3 keeps the leading zero byte, at which a C string would end.
        QTest::newRow("byte array") << QStringLiteral("{'profileStateData': <[byte 0x00, 0xff, 0x7b]>}")
                                    << QVariant(QByteArray("\x00\xff\x7b", 3))
                                    << std::optional<QByteArray>(QByteArray("\x00\xff\x7b", 3));
        // The same characters sent as a string arrive as a QString, and the data item is then
        // absent, not converted.
        QTest::newRow("text is not data")
            << QStringLiteral(R"({'profileStateData': <'{"profiles":[]}'>})")
            << QVariant(QString::fromLatin1(json)) << std::optional<QByteArray>();
    }
    void observesSignalsEmittedByOtherProcesses() {
        QFETCH(QString, userInfoText);
        QFETCH(QVariant, delivered);
        QFETCH(std::optional<QByteArray>, data);
        skipWithoutBus(QStringLiteral("session bus"));
        SessionBusNotificationCenter center;
        Recorder recorder;
        QVERIFY(center.addObserver(kProfileStoreChanged, recorder.handler()).ok());

        QVERIFY(gdbusEmitUserInfo(kProfileStoreChanged, userInfoText));
        QTRY_COMPARE(recorder.deliveries.size(), std::size_t(1));
        const QVariantMap& userInfo = recorder.deliveries.front().userInfo;
        const QVariant value = userInfo.value(QStringLiteral("profileStateData"));
        QCOMPARE(value.metaType(), delivered.metaType());
        QCOMPARE(value, delivered);
        // For the byte string row the raw value is 16 bytes, the 15 of the JSON and a nul, while
        // the data item is the 15 alone.
        QCOMPARE(NotificationCenter::dataItem(userInfo, QStringLiteral("profileStateData")), data);
        QCOMPARE(recorder.deliveries.front().thread, QCoreApplication::instance()->thread());
    }

    void readsDataItems_data() {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<std::optional<QByteArray>>("expected");
        const QString key = QStringLiteral("profileStateData");
        QTest::newRow("data") << QVariantMap{{key, QByteArray("{}")}} << std::optional<QByteArray>("{}");
        QTest::newRow("GLib byte string")
            << QVariantMap{{key, QByteArray("{}\0", 3)}} << std::optional<QByteArray>("{}");
        // Three bytes, 61 00 00, become two, 61 00: a nul that belongs to the data survives when a
        // terminator follows it.
        QTest::newRow("only one nul is dropped")
            << QVariantMap{{key, QByteArray("a\0\0", 3)}} << std::optional<QByteArray>(QByteArray("a\0", 2));
        // Present but empty data must come back as an empty array, distinct from the nullopt of an
        // absent item.
        QTest::newRow("empty data") << QVariantMap{{key, QByteArray()}}
                                    << std::optional<QByteArray>(QByteArray());
        QTest::newRow("text is not data")
            << QVariantMap{{key, QStringLiteral("{}")}} << std::optional<QByteArray>();
        QTest::newRow("number is not data") << QVariantMap{{key, 3}} << std::optional<QByteArray>();
        QTest::newRow("absent") << QVariantMap{{QStringLiteral("other"), QByteArray("{}")}}
                                << std::optional<QByteArray>();
    }
    void readsDataItems() {
        QFETCH(QVariantMap, userInfo);
        QFETCH(std::optional<QByteArray>, expected);
        QCOMPARE(NotificationCenter::dataItem(userInfo, QStringLiteral("profileStateData")), expected);
    }

    void ignoresSignalsOfAnotherShape() {
        skipWithoutBus(QStringLiteral("session bus"));
        SessionBusNotificationCenter center;
        Recorder recorder;
        QVERIFY(center.addObserver(kCliCommand, recorder.handler()).ok());

        const QString path = QStringLiteral("/com/larkspan/TaveloMac");
        const QString signal = kCliCommand;
        // A bare string, two arguments, and the right shape on another object path.
        QVERIFY(gdbusEmit({QStringLiteral("--object-path"), path, QStringLiteral("--signal"), signal,
                           QStringLiteral("'start'")}));
        QVERIFY(gdbusEmit({QStringLiteral("--object-path"), path, QStringLiteral("--signal"), signal,
                           QStringLiteral("{'a': <1>}"), QStringLiteral("{'b': <2>}")}));
        QVERIFY(gdbusEmit({QStringLiteral("--object-path"), QStringLiteral("/com/larkspan/Other"),
                           QStringLiteral("--signal"), signal, QStringLiteral("{'wrongPath': <true>}")}));
        // The one well-formed signal goes last: its arrival shows that the observer was listening
        // while the others went by.
        QVERIFY(gdbusEmitUserInfo(kCliCommand, QStringLiteral("{'commandData': <b'{}'>}")));

        QTRY_COMPARE(recorder.deliveries.size(), std::size_t(1));
        // Settle what may still be queued before checking that nothing else came through.
        QCoreApplication::processEvents();
        QCOMPARE(recorder.deliveries.size(), std::size_t(1));
        // The key tells which signal got through, since a count of one alone would not.
        QCOMPARE(recorder.deliveries.front().userInfo.keys(), QStringList{QStringLiteral("commandData")});
    }

    void anotherProcessReceivesWhatWePost() {
        skipWithoutBus(QStringLiteral("session bus"));
        QProcess probe;
        probe.start(QStringLiteral(TAVELO_PLATFORM_PROBE),
                    {QStringLiteral("notification-wait"), kCliCommand});
        QVERIFY(probe.waitForStarted());
        // The probe's "ready" line has to come before the post, or the signal could go out before
        // anyone observes it.
        QVERIFY(probe.waitForReadyRead(30'000));
        QCOMPARE(probe.readLine().trimmed(), QByteArray("ready"));

        SessionBusNotificationCenter center;
        const QByteArray command = R"({"command":"status"})";
        // This process runs no event loop between the post and the probe's exit, so the signal has
        // to leave without one.
        QVERIFY(center.post(kCliCommand, {{QStringLiteral("commandData"), command}}).ok());
        QVERIFY(probe.waitForFinished(30'000));
        QCOMPARE(probe.exitCode(), 0);
        // The probe prints the type name with the bytes in hex, so the output starts
        // commandData=QByteArray:7b22 and would differ had the bytes arrived as text.
        QCOMPARE(probe.readAllStandardOutput().trimmed(), "commandData=QByteArray:" + command.toHex());
    }
};

// Supplies a QCoreApplication, whose event loop the deliveries need, without requiring a display.
QTEST_GUILESS_MAIN(tst_NotificationCenter)
#include "tst_NotificationCenter.moc"
