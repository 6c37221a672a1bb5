#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "platform/SingleInstanceGuard.h"
#include "platform/UserDefaults.h"
#include "protocol/TaveloMacIPC.h"
#include "server/transport/RuntimeStatusWriter.h"
#include "support/FolderContents.h"
#include "support/HelperProcessEnvironment.h"
#include "support/PrivateBus.h"

using namespace tavelo;

namespace {

constexpr int kWaitMs = 20'000;

// The real helper program started from a terminal without a display, reading what it prints.
class HelperRun {
public:
    explicit HelperRun(const QProcessEnvironment& environment) {
        m_process.setProcessEnvironment(environment);
        // The helper's warnings reach the test log, where a failure can be read.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TAVELO_HELPER), {});
    }
    ~HelperRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kWaitMs);
        }
    }
    QProcess& process() { return m_process; }
    QString output() {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output;
    }
    bool waitForLine(const QString& prefix) {
        return QTest::qWaitFor([&] { return !line(prefix).isEmpty(); }, kWaitMs);
    }
    QString line(const QString& prefix) {
        for (const QString& each : output().split(u'\n', Qt::SkipEmptyParts)) {
            if (each.startsWith(prefix))
                return each;
        }
        return {};
    }
    // The port once it listens, 0 when it does not.
    quint16 waitListening() {
        if (!waitForLine(QStringLiteral("Addresses: ")))
            return 0;
        return QRegularExpression(QStringLiteral("^Status: Listening on port (\\d+)"))
            .match(line(QStringLiteral("Status: Listening on port ")))
            .captured(1)
            .toUShort();
    }
    bool waitFinished() {
        return m_process.waitForFinished(kWaitMs) || m_process.state() == QProcess::NotRunning;
    }

private:
    QProcess m_process;
    QString m_output;
};

}  // namespace

// One helper per session and settings folder, with real helper processes: a second start while one runs
// tells the terminal, asks the running one to show its window and ends without writing; a helper killed
// with SIGKILL does not keep the next one from starting.
class tst_SingleHelper : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    PrivateBus m_bus;
    QTcpServer m_preferredPortHolder;
    QProcessEnvironment m_environment;

    QString defaultsFolder() const { return m_home.path() + QStringLiteral("/config/tavelo/defaults"); }
    std::optional<TaveloMacRuntimeStatus> runtimeStatus() const {
        return RuntimeStatusWriter(UserDefaults(defaultsFolder())).read();
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon is not installed");
        QVERIFY(m_home.isValid());
        const QString busAddress = m_bus.start(m_home.path());
        QVERIFY(!busAddress.isEmpty());
        // The helpers take any free port, never one another suite's helper waits for.
        (void)m_preferredPortHolder.listen(QHostAddress::Any, 8765);

        m_environment = helperProcessEnvironment(m_home.path(), busAddress);
    }

    // The second start ends at once with exit status 0 and one line; the first keeps its port, its status
    // record and every stored setting, and hears that it was asked for its window.
    void aSecondStartLeavesEverythingToTheFirst() {
        HelperRun first(m_environment);
        const quint16 port = first.waitListening();
        QVERIFY2(port != 0, qPrintable(first.output()));
        QTRY_VERIFY_WITH_TIMEOUT(runtimeStatus() && runtimeStatus()->port == port, kWaitMs);
        // The first rewrites its status record whenever its state changes; everything else must stay.
        const QString statusRecord = QString(TaveloMacIPC::runtimeStatusDefaultsKey);
        QMap<QString, QByteArray> before = folderContents(m_home.path() + QStringLiteral("/config"));
        before.remove(QStringLiteral("tavelo/defaults/") + statusRecord);

        HelperRun second(m_environment);
        QVERIFY(second.waitFinished());
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        QCOMPARE(second.output(), QStringLiteral("Tavelo is already running\n"));

        QVERIFY2(first.waitForLine(QStringLiteral("Asked to show the window: running without a window.")),
                 qPrintable(first.output()));
        QCOMPARE(first.process().state(), QProcess::Running);
        QMap<QString, QByteArray> after = folderContents(m_home.path() + QStringLiteral("/config"));
        after.remove(QStringLiteral("tavelo/defaults/") + statusRecord);
        QCOMPARE(after, before);
        QVERIFY(runtimeStatus() && runtimeStatus()->port == port && runtimeStatus()->isRunning);
    }

    // The kernel drops the lock and the bus drops the name of a killed helper: the next start runs.
    void aKilledHelperDoesNotHoldTheNextStartBack() {
        {
            HelperRun killed(m_environment);
            QVERIFY2(killed.waitListening() != 0, qPrintable(killed.output()));
            killed.process().kill();
            QVERIFY(killed.waitFinished());
        }
        HelperRun next(m_environment);
        QVERIFY2(next.waitListening() != 0, qPrintable(next.output()));
        QVERIFY(!next.output().contains(QStringLiteral("already running")));
    }

    // Without any session bus the lock on the settings folder alone keeps a second process off it, and
    // that start writes nothing anywhere under the home folder (settings, runtime folder, data, cache).
    void theSettingsLockAloneEndsASecondStartWithoutABus() {
        const QString settings = m_home.path() + QStringLiteral("/config/tavelo");
        QVERIFY(QDir().mkpath(settings));
        const QByteArray lockPath =
            QFile::encodeName(settings + QLatin1Char('/') + SingleInstanceGuard::lockFileName);
        const int lock = ::open(lockPath.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(lock >= 0);
        const auto unlock = qScopeGuard([lock] { ::close(lock); });
        QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);

        QProcessEnvironment withoutBus = m_environment;
        withoutBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                          QStringLiteral("unix:path=") + m_home.path() + QStringLiteral("/no-session-bus"));
        const QMap<QString, QByteArray> before = folderContents(m_home.path());
        HelperRun second(withoutBus);
        QVERIFY(second.waitFinished());
        QCOMPARE(second.process().exitCode(), 0);
        QCOMPARE(second.output(), QStringLiteral("Tavelo is already running\n"));
        QCOMPARE(folderContents(m_home.path()), before);
    }
};

QTEST_GUILESS_MAIN(tst_SingleHelper)
#include "tst_SingleHelper.moc"
