#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "model/GamepadCustomizationPayloadCoding.h"
#include "platform/UserDefaults.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/TaveloMacIPC.h"
#include "server/transport/DebugLogWriter.h"
#include "server/transport/RuntimeStatusWriter.h"
#include "support/HelperProcessEnvironment.h"
#include "support/PrivateBus.h"
#include "support/ScriptedPhone.h"
#include "support/WebSocketFrames.h"

using namespace tavelo;
using tavelo::test::ScriptedPhone;

namespace {

constexpr int kWaitMs = 20'000;

// The debug log of a helper started from the terminal: the usual file, or the fallback when that is not
// ours. Only what was appended after `start` counts, as other runs share the usual file.
class AppendedLog {
public:
    explicit AppendedLog(QString runtimeFolder)
        : m_paths{QString(DebugLogWriter::defaultPath),
                  runtimeFolder + QLatin1Char('/') + QString(DebugLogWriter::fileName)} {
        for (const QString& path : m_paths)
            m_sizes.append(QFile(path).size());
    }
    QString text() const {
        QString appended;
        for (qsizetype i = 0; i < m_paths.size(); ++i) {
            QFile file(m_paths[i]);
            if (file.open(QIODevice::ReadOnly) && file.seek(m_sizes[i]))
                appended += QString::fromUtf8(file.readAll());
        }
        return appended;
    }

private:
    QStringList m_paths;
    QList<qint64> m_sizes;
};

// A stranger on another loopback address sending one frame over and over without pause: it opens the
// WebSocket by hand, then keeps its send buffer full and reads nothing more, so whatever the helper
// answers piles up on the helper's side. When the helper closes the connection it connects again.
class FrameFlood : public QObject {
public:
    FrameFlood(quint16 port, const QByteArray& frame) : m_port(port) {
        while (m_chunk.size() < 64 * 1024)
            m_chunk += frame;
        connectAgain();
    }
    qint64 sentBytes() const { return m_sent; }

private:
    void connectAgain() {
        auto* socket = new QTcpSocket(this);
        socket->setReadBufferSize(4096);
        auto upgraded = std::make_shared<bool>(false);
        QObject::connect(socket, &QTcpSocket::connected, socket,
                         [socket] { socket->write(test::kWebSocketUpgradeRequest); });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, upgraded] {
            const qsizetype end = socket->peek(4096).indexOf("\r\n\r\n");
            if (*upgraded || end < 0)
                return;
            *upgraded = socket->read(end + 4).startsWith("HTTP/1.1 101");
            fill(socket, *upgraded);
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket, upgraded](qint64 written) {
            m_sent += written;
            fill(socket, *upgraded);
        });
        QObject::connect(socket, &QTcpSocket::stateChanged, this, [this, socket](auto state) {
            if (state != QAbstractSocket::UnconnectedState || socket->property("ended").toBool())
                return;
            socket->setProperty("ended", true);
            socket->deleteLater();
            // Refused at once while the helper's connection allowance is spent: try again shortly.
            QTimer::singleShot(5, this, [this] { connectAgain(); });
        });
        (void)socket->bind(QHostAddress(QStringLiteral("127.0.0.2")), 0);
        socket->connectToHost(QHostAddress::LocalHost, m_port);
    }
    void fill(QTcpSocket* socket, bool upgraded) {
        while (upgraded && socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < m_chunk.size())
            socket->write(m_chunk);
    }

    quint16 m_port;
    QByteArray m_chunk;
    qint64 m_sent = 0;
};

// The phone's "ping" answered with "pong": microseconds from the send to the answer's arrival, -1 when
// none came.
qint64 pingRoundTrip(ScriptedPhone& phone) {
    QEventLoop loop;
    QElapsedTimer sent;
    qint64 roundTrip = -1;
    QObject::connect(&phone, &ScriptedPhone::received, &loop, [&](const ControllerMessage& message) {
        if (message.type == ControllerMessageType::pong && roundTrip < 0) {
            roundTrip = sent.nsecsElapsed() / 1000;
            loop.quit();
        }
    });
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    ControllerMessage ping;
    ping.type = ControllerMessageType::ping;
    ping.timestamp = 1;
    sent.start();
    phone.send(ping);
    loop.exec();
    return roundTrip;
}

// The resident memory of a process in bytes, 0 when it cannot be read.
qint64 residentBytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

}  // namespace

// The helper as a user starts it from a terminal without a display: the real program, its own settings
// folder, a session bus without a keyring, and the preferred port taken. One helper runs through the
// suite's steps in order: start-up output, pairing without a keyring, a held key, SIGTERM.
//
// It listens on every interface as the real helper does; it announces nothing (the system bus it would
// reach Avahi through is pointed at nothing), and the phone talks to it on loopback only.
class tst_HelperProcess : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    PrivateBus m_bus;
    QString m_busAddress;
    QTcpServer m_preferredPortHolder;
    QProcess m_helper;
    QString m_output;
    QString m_errors;  // the terminal's other half: warnings, sanitizer reports
    std::unique_ptr<AppendedLog> m_log;
    quint16 m_port = 0;
    QString m_pairingCode;
    QString m_token;
    QString m_serverID;

    QStringList outputLines() {
        m_output += QString::fromUtf8(m_helper.readAllStandardOutput());
        m_errors += QString::fromUtf8(m_helper.readAllStandardError());
        return m_output.split(u'\n', Qt::SkipEmptyParts);
    }
    bool waitForLine(const QString& prefix) {
        return QTest::qWaitFor([&] { return !firstLine(prefix).isEmpty(); }, kWaitMs);
    }
    QString firstLine(const QString& prefix) {
        for (const QString& line : outputLines()) {
            if (line.startsWith(prefix))
                return line;
        }
        return {};
    }
    std::optional<TaveloMacRuntimeStatus> runtimeStatus() const {
        return RuntimeStatusWriter(UserDefaults(m_home.path() + QStringLiteral("/config/tavelo/defaults")))
            .read();
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon is not installed");
        QVERIFY(m_home.isValid());
        const QString home = m_home.path();
        m_busAddress = m_bus.start(home);
        QVERIFY(!m_busAddress.isEmpty());
        // Taken, as when another program or a second helper holds it; a failure to listen means someone
        // else holds it already.
        (void)m_preferredPortHolder.listen(QHostAddress::Any, 8765);

        QProcessEnvironment environment = helperProcessEnvironment(home, m_busAddress);
        // What the helper holds is measured below: freed memory a sanitizer keeps back, to catch a late use,
        // would count in it.
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        const QString separator = sanitizer.isEmpty() ? QString() : QStringLiteral(":");
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           sanitizer + separator + QStringLiteral("quarantine_size_mb=4"));
        m_helper.setProcessEnvironment(environment);
        m_log = std::make_unique<AppendedLog>(home);
        m_helper.start(QStringLiteral(TAVELO_HELPER), {});
        QVERIFY(m_helper.waitForStarted());
    }

    // The lines a user reads: nothing stale before the start, and the addresses of the port listened on.
    void startUpPrintsTheFinalPortOnce() {
        QVERIFY2(waitForLine(QStringLiteral("Addresses: ")), qPrintable(m_output));
        const QStringList lines = outputLines();
        QVERIFY2(!lines.contains(QStringLiteral("Status: Stopped")), qPrintable(m_output));
        QCOMPARE(lines.first(), QStringLiteral("No display: running without a window."));

        const QRegularExpressionMatch listening =
            QRegularExpression(
                QStringLiteral("^Status: Listening on port (\\d+) \\(8765 was unavailable\\)$"))
                .match(firstLine(QStringLiteral("Status: Listening")));
        QVERIFY2(listening.hasMatch(), qPrintable(m_output));
        m_port = listening.captured(1).toUShort();
        QVERIFY(m_port != 0 && m_port != 8765);

        // The listening line, then what a phone needs, each once.
        const qsizetype at = lines.indexOf(firstLine(QStringLiteral("Status: Listening")));
        QVERIFY(lines.value(at + 1).startsWith(QStringLiteral("Pairing code: ")));
        QVERIFY(lines.value(at + 2).startsWith(QStringLiteral("Addresses: ws://")));
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Addresses: "))).size(), 1);
        for (const QString& url : lines.value(at + 2).mid(11).split(QStringLiteral(", ")))
            QVERIFY2(url.endsWith(QStringLiteral(":%1").arg(m_port)), qPrintable(url));
        m_pairingCode = lines.value(at + 1).mid(14);
    }

    // Without a keyring the phone is told of once, in words, on the terminal and in the log; its
    // reconnections say nothing more.
    void theMissingKeyringIsToldOnce() {
        QVERIFY(m_port != 0);
        {
            ScriptedPhone phone(m_port);
            QVERIFY(phone.waitConnected());
            phone.send(ScriptedPhone::helloWithCode(m_pairingCode));
            const std::optional<ControllerMessage> accepted =
                phone.waitFor(ControllerMessageType::pairingAccepted);
            QVERIFY(accepted && accepted->authToken);
            m_token = *accepted->authToken;
            m_serverID = accepted->serverID.value_or(QString());
        }
        const QString notice =
            QStringLiteral("No unlocked keyring: this phone will have to pair again after the helper stops");
        QVERIFY2(waitForLine(notice), qPrintable(m_output));
        for (int reconnect = 0; reconnect < 3; ++reconnect) {
            ScriptedPhone phone(m_port);
            QVERIFY(phone.waitConnected());
            phone.send(ScriptedPhone::helloWithToken(m_token, m_serverID));
            QVERIFY(phone.waitFor(ControllerMessageType::pairingAccepted));
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            m_log->text().contains(QStringLiteral("pairing_accepted client=Ada trusted=true")), kWaitMs);
        QCOMPARE(outputLines().count(notice), 1);
        QCOMPARE(m_log->text().count(QStringLiteral("keyring_notice message=") + notice), 1);
        // Nothing else about it on either stream, however often the phone comes back.
        outputLines();
        QVERIFY2(!m_errors.contains(QStringLiteral("eychain"), Qt::CaseInsensitive) &&
                     !m_errors.contains(QStringLiteral("keyring"), Qt::CaseInsensitive),
                 qPrintable(m_errors));
    }

    // A stranger flooding one connection before pairing neither slows the paired phone nor grows the
    // helper: during a flood of small text messages the phone's ping is answered within 20 ms (the
    // median of 50, or of as many as 10 s take), and through 10 s of WebSocket pings without pause (the
    // stranger connecting again each time it is closed) the helper's resident memory grows by less than 16
    // MB.
    void aStrangersFloodNeitherSlowsThePhoneNorGrowsTheHelper() {
        constexpr qint64 kMostGrowth = 16 * 1024 * 1024;
        QVERIFY(m_port != 0);
        ScriptedPhone phone(m_port);
        QVERIFY(phone.waitConnected());
        phone.send(ScriptedPhone::helloWithToken(m_token, m_serverID));
        QVERIFY(phone.waitFor(ControllerMessageType::pairingAccepted));
        {
            FrameFlood flood(m_port, test::maskedClientFrame(test::WebSocketOpcode::text, "x"));
            QVERIFY(QTest::qWaitFor([&] { return flood.sentBytes() > (1 << 20); }, kWaitMs));
            std::vector<qint64> roundTrips;
            QElapsedTimer sampling;
            sampling.start();
            for (int ping = 0; ping < 50 && sampling.elapsed() < 10'000; ++ping) {
                roundTrips.push_back(pingRoundTrip(phone));
                QVERIFY(roundTrips.back() >= 0);
            }
            std::sort(roundTrips.begin(), roundTrips.end());
            QVERIFY2(roundTrips[roundTrips.size() / 2] < 20'000,
                     qPrintable(QStringLiteral("median %1 us, most %2 us, flood %3 bytes")
                                    .arg(roundTrips[roundTrips.size() / 2])
                                    .arg(roundTrips.back())
                                    .arg(flood.sentBytes())));
        }
        {
            FrameFlood flood(m_port,
                             test::maskedClientFrame(test::WebSocketOpcode::ping, QByteArray(125, 'p')));
            const qint64 before = residentBytes(m_helper.processId());
            QElapsedTimer flooding;
            flooding.start();
            qint64 most = before;
            while (flooding.elapsed() < 10'000 && m_helper.state() == QProcess::Running &&
                   most - before < kMostGrowth) {
                QTest::qWait(200);
                most = std::max(most, residentBytes(m_helper.processId()));
            }
            QCOMPARE(m_helper.state(), QProcess::Running);
            QVERIFY2(before > 0 && most - before < kMostGrowth,
                     qPrintable(QStringLiteral("%1 bytes resident before, %2 at most; flood %3 bytes")
                                    .arg(before)
                                    .arg(most)
                                    .arg(flood.sentBytes())));
        }
        QVERIFY(phone.isConnected());
    }

    // SIGTERM with a key held: the last record says nothing is pressed and the server is not running.
    // Layouts a phone sent just before hold the stores: the helper writes them before it exits.
    void theLastRecordAfterSigtermHoldsNothing() {
        QVERIFY(m_port != 0);
        double lastJumpX = 0;
        {
            ScriptedPhone phone(m_port);
            QVERIFY(phone.waitConnected());
            phone.send(ScriptedPhone::helloWithToken(m_token, m_serverID));
            const std::optional<ControllerMessage> accepted =
                phone.waitFor(ControllerMessageType::pairingAccepted);
            QVERIFY(accepted && accepted->gamepadCustomization);
            GamepadCustomization layout = accepted->gamepadCustomization->document();
            constexpr int steps = 5;
            for (int step = 1; step <= steps; ++step) {
                lastJumpX = 0.3 + 0.01 * step;
                layout.setCenter(GamepadControlIdentity::builtin(GameButton::jump), lastJumpX, 0.5);
                ControllerMessage update;
                update.type = ControllerMessageType::gamepadCustomization;
                update.timestamp = step;
                update.gamepadCustomization = makeGamepadCustomizationPayload(layout);
                phone.send(update);
            }
            // The helper answers each layout it took with the layout message.
            QTRY_VERIFY_WITH_TIMEOUT(phone.count(ControllerMessageType::gamepadCustomization) >= steps,
                                     kWaitMs);
        }
        // Held from the command line, as the phone would hold it but without a session whose heartbeat
        // watch could let go of it first.
        QProcess gdbus;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
        gdbus.setProcessEnvironment(environment);
        gdbus.start(QStringLiteral("gdbus"),
                    {QStringLiteral("emit"), QStringLiteral("--session"), QStringLiteral("--object-path"),
                     QStringLiteral("/com/larkspan/TaveloMac"), QStringLiteral("--signal"),
                     QString(TaveloMacIPC::cliCommandNotificationName),
                     QStringLiteral("{'commandData': <b'{\"command\":\"testDown\",\"button\":\"jump\"}'>}")});
        QVERIFY(gdbus.waitForFinished(kWaitMs) && gdbus.exitCode() == 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            runtimeStatus() && runtimeStatus()->pressedButtons == std::vector{GameButton::jump}, kWaitMs);

        m_helper.terminate();
        QVERIFY(m_helper.waitForFinished(kWaitMs));
        QCOMPARE(m_helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_helper.exitCode(), 0);
        QVERIFY(outputLines().contains(QStringLiteral("Quitting.")));
        const std::optional<TaveloMacRuntimeStatus> last = runtimeStatus();
        QVERIFY(last);
        QVERIFY(!last->isRunning);
        QCOMPARE(last->pressedButtons, std::vector<GameButton>{});
        QVERIFY(m_log->text().contains(QStringLiteral("release_all reason=Mac helper quitting")));
        QVERIFY(m_log->text().contains(QStringLiteral("] server stopped\n")));

        const SystemClock clock;
        const std::optional<GamepadCustomization> stored =
            GamepadConfigurationProfilePersistence(
                UserDefaults(m_home.path() + QStringLiteral("/config/tavelo/defaults")), clock)
                .loadStoredGamepadCustomizationIfPresent();
        QVERIFY(stored);
        QCOMPARE(stored->layout(GameButton::jump).centerX, lastJumpX);

        // The record as a script reads it: a typed defaults file whose value is the base64 JSON.
        QProcess script;
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/config"));
        script.setProcessEnvironment(environment);
        script.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("sed -n 's/.*\"value\":\"\\([^\"]*\\)\".*/\\1/p' "
                                     "\"${XDG_CONFIG_HOME:-$HOME/.config}/tavelo/defaults/%1\" | base64 -d")
                          .arg(QString(TaveloMacIPC::runtimeStatusDefaultsKey))});
        QVERIFY(script.waitForFinished(kWaitMs));
        QCOMPARE(script.exitCode(), 0);
        const QJsonDocument read = QJsonDocument::fromJson(script.readAllStandardOutput());
        QCOMPARE(read[QStringLiteral("isRunning")].toBool(true), false);
        QCOMPARE(read[QStringLiteral("pressedButtons")].toArray(), QJsonArray());
    }

    void cleanup() {
        if (QTest::currentTestFailed())
            qWarning().noquote() << "helper output:" << m_output << "\nhelper errors:" << m_errors;
    }

    void cleanupTestCase() {
        if (m_helper.state() != QProcess::NotRunning) {
            m_helper.kill();
            m_helper.waitForFinished(kWaitMs);
        }
    }
};

QTEST_GUILESS_MAIN(tst_HelperProcess)
#include "tst_HelperProcess.moc"
