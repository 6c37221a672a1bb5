#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "platform/desktop/AvahiServiceAdvertiser.h"
#include "support/NetworkNamespace.h"
#include "support/PrivateBus.h"

using namespace tavelo;

// The real advertiser against a real avahi-daemon. The whole process first moves into network and mount
// namespaces of its own: the daemon sees only a veth pair that exists inside them, so no mDNS packet
// can leave this test. A user other than root gets them through a user namespace of their own. Skips when
// the kernel permits neither or no avahi-daemon is found
// ($TAVELO_AVAHI_DAEMON may name one). The avahi-daemon package is never installed for the tests, because its
// install scripts start the daemon on the machine's real interfaces: scripts/run-tests.sh unpacks a copy
// (scripts/fetch-avahi-daemon.sh) and points $TAVELO_AVAHI_DAEMON at it.
namespace {

const QString kAvahiService = QStringLiteral("org.freedesktop.Avahi");

QString g_skipReason;

// Called before any thread exists: unsharing the user and mount namespaces needs a single-threaded process.
QString enterPrivateNamespaces() {
    if (const QString failure = test::enterPrivateNamespaces(CLONE_NEWNET | CLONE_NEWNS); !failure.isEmpty())
        return failure;
    // The daemon keeps its pid file and socket under /run; give it a /run of its own.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", "/run", "tmpfs", 0, "mode=0755") != 0 || mkdir("/run/avahi-daemon", 0755) != 0) {
        return QStringLiteral("a private /run could not be mounted: ") +
               QString::fromLocal8Bit(strerror(errno));
    }
    return {};
}

// The daemon insists on its own account even when it keeps root; add one in this mount namespace only.
QString addDaemonAccount(const QTemporaryDir& folder) {
    for (const auto& [file, line] :
         {std::pair{QStringLiteral("/etc/passwd"),
                    QByteArrayLiteral("avahi:x:0:0:avahi:/run/avahi-daemon:/usr/sbin/nologin\n")},
          std::pair{QStringLiteral("/etc/group"), QByteArrayLiteral("avahi:x:0:\n")}}) {
        QFile original(file);
        if (!original.open(QIODevice::ReadOnly)) {
            return QStringLiteral("cannot read ") + file;
        }
        QByteArray content = original.readAll();
        if (!content.isEmpty() && !content.endsWith('\n')) {
            content += '\n';
        }
        const QString copyPath = folder.filePath(QFileInfo(file).fileName());
        QFile copy(copyPath);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(content + line) < 0) {
            return QStringLiteral("cannot write ") + copyPath;
        }
        copy.close();
        if (mount(QFile::encodeName(copyPath).constData(), QFile::encodeName(file).constData(), nullptr,
                  MS_BIND, nullptr) != 0) {
            return QStringLiteral("cannot mount over ") + file + QStringLiteral(": ") +
                   QString::fromLocal8Bit(strerror(errno));
        }
    }
    return {};
}

QString setUpLinks() {
    const QList<QStringList> steps{
        {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")},
        {QStringLiteral("link"), QStringLiteral("add"), QStringLiteral("tv0"), QStringLiteral("type"),
         QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), QStringLiteral("tv1")},
        {QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.231.0.1/24"),
         QStringLiteral("dev"), QStringLiteral("tv0")},
        {QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.231.0.2/24"),
         QStringLiteral("dev"), QStringLiteral("tv1")},
        {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("tv0"), QStringLiteral("up")},
        {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("tv1"), QStringLiteral("up")}};
    for (const QStringList& step : steps) {
        if (const QString failure = test::runIpTool(step); !failure.isEmpty())
            return QStringLiteral("could not set up the test link: ") + failure;
    }
    return {};
}

QString avahiDaemonPath() {
    const QString configured = qEnvironmentVariable("TAVELO_AVAHI_DAEMON");
    if (!configured.isEmpty()) {
        return configured;
    }
    return QStandardPaths::findExecutable(QStringLiteral("avahi-daemon"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

struct ResolvedService {
    quint16 port = 0;
    QList<QByteArray> txt;
};

// Asks the daemon to resolve a service by name, as a browsing phone would.
std::optional<ResolvedService> resolve(const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(kAvahiService, QStringLiteral("/"),
                                                       QStringLiteral("org.freedesktop.Avahi.Server"),
                                                       QStringLiteral("ResolveService"));
    call << -1 << -1 << name << QStringLiteral("_tavelo._tcp") << QStringLiteral("local") << -1 << 0u;
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 10) {
        qWarning() << "resolve failed" << reply.errorMessage();
        return std::nullopt;
    }
    ResolvedService service;
    service.port = quint16(reply.arguments().at(8).toUInt());
    reply.arguments().at(9).value<QDBusArgument>() >> service.txt;
    return service;
}

}  // namespace

class tst_AvahiServiceAdvertiserIntegration : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!g_skipReason.isEmpty()) {
            QSKIP(qPrintable(g_skipReason));
        }
        const QString daemon = avahiDaemonPath();
        if (daemon.isEmpty()) {
            QSKIP("avahi-daemon is not installed");
        }
        if (const QString failure = setUpLinks(); !failure.isEmpty()) {
            QSKIP(qPrintable(failure));
        }
        if (const QString failure = addDaemonAccount(m_folder); !failure.isEmpty()) {
            QSKIP(qPrintable(failure));
        }
        const QString address = m_bus.start();
        if (address.isEmpty()) {
            QSKIP("dbus-daemon is not available to stand in for the system bus");
        }
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
        QFile config(m_folder.filePath(QStringLiteral("avahi-daemon.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(
            "[server]\nhost-name=tavelo-test\ndomain-name=local\nuse-ipv4=yes\nuse-ipv6=no\n"
            "allow-interfaces=tv0\nenable-dbus=yes\n"
            "[wide-area]\nenable-wide-area=no\n"
            "[publish]\npublish-hinfo=no\npublish-workstation=no\n"
            "[reflector]\nenable-reflector=no\n");
        config.close();
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start(daemon, {QStringLiteral("--no-drop-root"), QStringLiteral("--no-chroot"),
                                QStringLiteral("--no-rlimits"), QStringLiteral("--no-proc-title"),
                                QStringLiteral("-f"), config.fileName()});
        QVERIFY2(m_daemon.waitForStarted(10000), "avahi-daemon did not start");
        QDBusConnectionInterface* bus = QDBusConnection::systemBus().interface();
        QVERIFY(bus);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_daemon.state() != QProcess::Running || bus->isServiceRegistered(kAvahiService).value(), 20000);
        QVERIFY2(m_daemon.state() == QProcess::Running, "avahi-daemon stopped at start-up");
    }

    void cleanupTestCase() { stopDaemon(); }

    void publishesResolvableServiceAndRenamesOnCollision() {
        const ServiceAdvertisement service = ServiceAdvertisement::forServer(
            QStringLiteral("SERVER-1"), QStringLiteral("Integration Host"), 8765);
        AvahiServiceAdvertiser first;
        QSignalSpy firstPublished(&first, &ServiceAdvertiser::published);
        QVERIFY2(first.publish(service).ok(), "publish refused");
        QVERIFY(firstPublished.wait(20000));
        QCOMPARE(first.publishedName(), QStringLiteral("Tavelo on Integration Host"));

        const auto resolved = resolve(first.publishedName());
        QVERIFY(resolved.has_value());
        QCOMPARE(resolved->port, quint16(8765));
        QVERIFY(resolved->txt.contains(QByteArrayLiteral("id=SERVER-1")));
        QVERIFY(resolved->txt.contains(QByteArrayLiteral("name=Tavelo on Integration Host")));

        // A second helper (another identity and port) with the same name moves to the next alternative;
        // the first keeps its own.
        const ServiceAdvertisement other = ServiceAdvertisement::forServer(
            QStringLiteral("SERVER-2"), QStringLiteral("Integration Host"), 8766);
        AvahiServiceAdvertiser second;
        QSignalSpy secondPublished(&second, &ServiceAdvertiser::published);
        QVERIFY(second.publish(other).ok());
        QVERIFY(secondPublished.wait(20000));
        QCOMPARE(second.publishedName(), QStringLiteral("Tavelo on Integration Host #2"));
        QCOMPARE(first.publishedName(), QStringLiteral("Tavelo on Integration Host"));
        const auto renamed = resolve(second.publishedName());
        QVERIFY(renamed.has_value());
        QCOMPARE(renamed->port, quint16(8766));
        // The TXT record keeps the name the helper presents itself under.
        QVERIFY(renamed->txt.contains(QByteArrayLiteral("name=Tavelo on Integration Host")));

        // Once the first withdraws, the name is free again.
        first.stop();
        QVERIFY(first.publishedName().isEmpty());
        secondPublished.clear();
        QVERIFY(second.publish(other).ok());
        QVERIFY(secondPublished.wait(20000));
        QCOMPARE(second.publishedName(), QStringLiteral("Tavelo on Integration Host"));
    }

    void daemonGoingAwayIsReported() {
        AvahiServiceAdvertiser advertiser;
        QSignalSpy published(&advertiser, &ServiceAdvertiser::published);
        QSignalSpy failed(&advertiser, &ServiceAdvertiser::failed);
        QVERIFY(advertiser
                    .publish(ServiceAdvertisement::forServer(QStringLiteral("SERVER-3"),
                                                             QStringLiteral("Leaving"), 9000))
                    .ok());
        QVERIFY(published.wait(20000));
        stopDaemon();
        QVERIFY(failed.wait(20000));
        QVERIFY(advertiser.publishedName().isEmpty());
        const Result<void> again = advertiser.publish(
            ServiceAdvertisement::forServer(QStringLiteral("SERVER-3"), QStringLiteral("Leaving"), 9000));
        QVERIFY(!again.ok());
        QVERIFY2(again.error().contains(QStringLiteral("Daemon not running")), qPrintable(again.error()));
    }

private:
    void stopDaemon() {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(10000);
        }
    }

    QTemporaryDir m_folder;
    PrivateBus m_bus;
    QProcess m_daemon;
};

int main(int argc, char** argv) {
    g_skipReason = enterPrivateNamespaces();
    QCoreApplication app(argc, argv);
    tst_AvahiServiceAdvertiserIntegration suite;
    return QTest::qExec(&suite, argc, argv);
}
#include "tst_AvahiServiceAdvertiserIntegration.moc"
