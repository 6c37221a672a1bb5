/*
 * Sends command notifications to a CliCommandDispatcher and checks what reaches its target. The
 * table rows and the refusal cases hand payloads straight to handleNotification, so they need no
 * bus. The last test takes the full path: an outside process emits a signal on the session bus,
 * the center delivers it to the dispatcher, and the dispatcher calls the target. The target is a
 * recorder that turns commands into text lines in one shared list, so their order can be compared
 * as well as their presence.
 */
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

#include "platform/SessionBusNotificationCenter.h"
#include "server/transport/CliCommandDispatcher.h"

using namespace tavelo;

namespace {

// Carries nothing out: commands become lines in `calls`, in the order they arrive. The last event
// text is kept apart from that list because a new text overwrites the old one, so a test sees just
// the final value.
class RecordingTarget : public CliCommandTarget {
public:
    // Set by the test before dispatching. startServer and stopServer leave it as it is, so a row's
    // state holds through the whole command.
    bool running = false;
    QStringList calls;
    // The starting text doubles as the expected value of rows whose command must not report an
    // event.
    QString lastEvent = QStringLiteral("None");

    bool isRunning() const override { return running; }
    void startServer() override { calls << QStringLiteral("start"); }
    // Both texts go into one line, so "Stopped" and "Server stopped" are recorded as "stop Stopped
    // / Server stopped".
    void stopServer(const QString& status, const QString& reason) override {
        calls << QStringLiteral("stop ") + status + QStringLiteral(" / ") + reason;
    }
    void restartServer() override { calls << QStringLiteral("restart"); }
    void requestCancelPairing() override { calls << QStringLiteral("cancelPairing"); }
    void refreshAccessibilityTrust() override { calls << QStringLiteral("refresh"); }
    void promptAccessibility() override { calls << QStringLiteral("prompt"); }
    void openAccessibilitySettings() override { calls << QStringLiteral("settings"); }
    void releaseAll(const QString& reason) override { calls << QStringLiteral("releaseAll ") + reason; }
    void sendLocalTestButton(GameButton button, ButtonPressState state) override {
        calls << QStringLiteral("test ") + rawValue(button) + QLatin1Char(' ') + rawValue(state);
    }
    void setLastReceivedEvent(const QString& text) override { lastEvent = text; }
    // The flag becomes part of the text, so a plain publish cannot pass where a forced one is
    // expected.
    void publishRuntimeStatus(bool force) override {
        calls << (force ? QStringLiteral("publish forced") : QStringLiteral("publish"));
    }
    // commands() filters on the "log " prefix; with another prefix these lines would end up in its
    // comparison.
    void logEvent(const QString& event) override { calls << QStringLiteral("log ") + event; }
};

// The JSON stays a QByteArray inside the map. The same text as a QString counts as a missing
// payload, which refusalsAreLogged checks.
QVariantMap payload(const QByteArray& json) {
    return {{QStringLiteral("commandData"), json}};
}

}  // namespace

class tst_CliCommandDispatcher : public QObject {
    Q_OBJECT

private slots:
    // A row gives the JSON, whether the server runs, the expected calls without log lines, and the
    // final event text. The expected calls end with a forced publish in every row, the ignored
    // commands included, so a status record follows whatever came in.
    void commands_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("event");
        const QString forced = QStringLiteral("publish forced");
        QTest::newRow("publishStatus") << QByteArray(R"({"command":"publishStatus"})") << false
                                       << QStringList{forced} << QStringLiteral("None");
        QTest::newRow("start when stopped")
            << QByteArray(R"({"command":"start"})") << false << QStringList{QStringLiteral("start"), forced}
            << QStringLiteral("None");
        // The running state decides here: the same command that gives "start" and a publish on a
        // stopped server gives the publish alone on a running one.
        QTest::newRow("start when running")
            << QByteArray(R"({"command":"start"})") << true << QStringList{forced} << QStringLiteral("None");
        // Unlike start, stop is passed on without regard to the running state.
        QTest::newRow("stop, even when stopped")
            << QByteArray(R"({"command":"stop"})") << false
            << QStringList{QStringLiteral("stop Stopped / Server stopped"), forced} << QStringLiteral("None");
        QTest::newRow("restart") << QByteArray(R"({"command":"restart"})") << true
                                 << QStringList{QStringLiteral("restart"), forced} << QStringLiteral("None");
        QTest::newRow("cancelPairing")
            << QByteArray(R"({"command":"cancelPairing"})") << true
            << QStringList{QStringLiteral("cancelPairing"), forced} << QStringLiteral("None");
        QTest::newRow("releaseAll with reason")
            << QByteArray(R"({"command":"releaseAll","reason":"done"})") << true
            << QStringList{QStringLiteral("releaseAll done"), forced} << QStringLiteral("None");
        // An empty reason is replaced by the default text, so the release is never recorded
        // without one.
        QTest::newRow("releaseAll with empty reason")
            << QByteArray(R"({"command":"releaseAll","reason":""})") << true
            << QStringList{QStringLiteral("releaseAll CLI release all"), forced} << QStringLiteral("None");
        // In the raw string `\n` is two characters, which JSON decoding turns into a real line
        // feed. The expected "ab" shows that it is dropped, not replaced by a blank.
        QTest::newRow("releaseAll reason is one clean line")
            << QByteArray(R"({"command":"releaseAll","reason":"a\nb"})") << true
            << QStringList{QStringLiteral("releaseAll ab"), forced} << QStringLiteral("None");
        // A null reason does not spoil the command. The call carries the button's raw value, while
        // the event text shows its label.
        QTest::newRow("testDown") << QByteArray(R"({"command":"testDown","button":"custom3","reason":null})")
                                  << true << QStringList{QStringLiteral("test custom3 down"), forced}
                                  << QStringLiteral("CLI test down: ") + defaultLabel(GameButton::custom3);
        QTest::newRow("testUp without button")
            << QByteArray(R"({"command":"testUp"})") << true << QStringList{forced}
            << QStringLiteral("Ignored CLI test up: missing button");
        // Command names are matched by exact case. The calls equal those of a valid publishStatus,
        // so the event text is what tells the two apart.
        QTest::newRow("letter case differs")
            << QByteArray(R"({"command":"PublishStatus"})") << true << QStringList{forced}
            << QStringLiteral("Ignored CLI command: invalid payload");
    }
    void commands() {
        QFETCH(QByteArray, json);
        QFETCH(bool, running);
        QFETCH(QStringList, calls);
        QFETCH(QString, event);
        RecordingTarget target;
        target.running = running;
        CliCommandDispatcher dispatcher(target);
        dispatcher.handleNotification(payload(json));
        // Log lines are taken out of a copy because the rows do not state them; refusalsAreLogged
        // checks the ones for ignored commands.
        QStringList withoutLog = target.calls;
        withoutLog.removeIf([](const QString& call) { return call.startsWith(QLatin1String("log ")); });
        QCOMPARE(withoutLog, calls);
        QCOMPARE(target.lastEvent, event);
    }

    void refusalsAreLogged() {
        RecordingTarget target;
        CliCommandDispatcher dispatcher(target);
        dispatcher.handleNotification({});
        QCOMPARE(target.lastEvent, QStringLiteral("Ignored CLI command: missing payload"));
        // The whole list is compared, so the order is fixed too: the forced publish comes first,
        // then the log line.
        QCOMPARE(target.calls,
                 (QStringList{QStringLiteral("publish forced"),
                              QStringLiteral("log cli_command_ignored reason=missing_payload")}));
        // A text is not a data item.
        target.calls.clear();
        dispatcher.handleNotification(
            {{QStringLiteral("commandData"), QStringLiteral(R"({"command":"stop"})")}});
        QCOMPARE(target.lastEvent, QStringLiteral("Ignored CLI command: missing payload"));

        target.calls.clear();
        // The escape decodes to a line break inside the command name. Copied unchanged into the
        // log, the rest of the name would start a new line that looks like an entry with its own
        // time stamp.
        dispatcher.handleNotification(
            payload(QByteArray(R"({"command":"stop\n[1970-01-01T00:00:00Z] forged"})")));
        QCOMPARE(target.lastEvent, QStringLiteral("Ignored CLI command: invalid payload"));
        QVERIFY(target.calls.last().startsWith(
            QLatin1String("log cli_command_ignored reason=invalid_payload error=")));
        QVERIFY(!target.calls.last().contains(QLatin1Char('\n')));
    }

    // The command tool posts a signal on the session bus; here it is posted by gdbus, as the README shows.
    void commandsArriveAsSessionBusSignals() {
        if (!SessionBusNotificationCenter::isAvailable())
            QSKIP("no session bus (make test runs one)");
        const QString gdbus = QStandardPaths::findExecutable(QStringLiteral("gdbus"));
        if (gdbus.isEmpty())
            QSKIP("gdbus is missing (package libglib2.0-bin)");
        // A notification name of this run's own, so suites on the shared bus do not hear each other.
        const QString member =
            QStringLiteral("cliCommandTransport") + QUuid::createUuid().toString(QUuid::Id128);
        // Locals are destroyed in reverse order, so the dispatcher goes before the target it calls
        // and the center it observes. Keep it declared last of the three.
        SessionBusNotificationCenter center;
        RecordingTarget target;
        CliCommandDispatcher dispatcher(target);
        // Observing has to come before the emit, since the bus does not keep signals for later
        // subscribers.
        QVERIFY(dispatcher.observe(center, QStringLiteral("com.larkspan.TaveloMac.") + member).ok());

        QProcess emitter;
        // In gdbus's notation `b'...'` is a byte array and `<...>` wraps it in a variant, so the
        // JSON arrives as data and not as text. Such a byte string ends with a zero byte, which
        // must not keep the JSON from being read.
        emitter.start(gdbus,
                      {QStringLiteral("emit"), QStringLiteral("--session"), QStringLiteral("--object-path"),
                       QStringLiteral("/com/larkspan/TaveloMac"), QStringLiteral("--signal"),
                       QStringLiteral("com.larkspan.TaveloMac.") + member,
                       QStringLiteral(R"({'commandData': <b'{"command":"testDown","button":"jump"}'>})")});
        QVERIFY(emitter.waitForFinished(10000));
        QCOMPARE(emitter.exitCode(), 0);
        // The emitter's exit shows that the signal was sent, not that it was delivered, so the
        // wait keeps the event loop running until the call appears.
        QTRY_VERIFY_WITH_TIMEOUT(target.calls.contains(QStringLiteral("test jump down")), 10000);
        QCOMPARE(target.lastEvent, QStringLiteral("CLI test down: ") + defaultLabel(GameButton::jump));

        dispatcher.stopObserving();
        // Emptied after observing has stopped, so a line found at the end can only come from a
        // late delivery.
        target.calls.clear();
        QVERIFY(center
                    .post(QStringLiteral("com.larkspan.TaveloMac.") + member,
                          payload(QByteArray(R"({"command":"stop"})")))
                    .ok());
        // Give a delivery that should not happen the chance to show up: a second, observed signal
        // posted after it arrives, and bus order is kept.
        QStringList later;
        NotificationCenter::ObserverToken token =
            center
                .addObserver(QStringLiteral("com.larkspan.TaveloMac.") + member + QStringLiteral("Done"),
                             [&](const QVariantMap&) { later << QStringLiteral("done"); })
                .value();
        QVERIFY(center.post(QStringLiteral("com.larkspan.TaveloMac.") + member + QStringLiteral("Done"), {})
                    .ok());
        QTRY_VERIFY_WITH_TIMEOUT(!later.isEmpty(), 10000);
        // The callback writes to `later`, which is destroyed before the center, so the observer is
        // removed while both still exist.
        center.removeObserver(token);
        QVERIFY(target.calls.isEmpty());
    }
};

// The guiless main gives the tests a QCoreApplication, and so an event loop, without needing a
// display.
QTEST_GUILESS_MAIN(tst_CliCommandDispatcher)
#include "tst_CliCommandDispatcher.moc"
