/*
 * Loads the phone sockets from the module file the build made and checks that they serve a real
 * WebSocket client on loopback, then checks that files which cannot serve give an error text
 * instead of a transport. The factory turns a path into a call that takes the settings and returns
 * either a transport or a reason. The transport is started, stopped and destroyed on the network
 * queue, and it reports to a delegate that keeps its events as lines. The test thread polls those
 * lines, so the list is shared between two threads and guarded by a mutex.
 */
#include <dlfcn.h>

#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

#include "app/PhoneSocketsModule.h"
#include "platform/SerialQueue.h"
#include "server/transport/TransportDelegate.h"
#include "support/ServerTestSupport.h"

using namespace tavelo;

namespace {

// What the sockets report, as lines; they report on the network queue's thread.
class RecordingDelegate : public TransportDelegate {
public:
    // Returns a copy taken under the lock, so the caller can search and join it while the queue's
    // thread appends more.
    QStringList events() const {
        const QMutexLocker lock(&m_mutex);
        return m_events;
    }

    void logEvent(const QString&) override {}
    void transportStatusChanged(const QString&) override {}
    void transportListening(quint16 port, const QString&) override {
        record(QStringLiteral("listening %1").arg(port));
    }
    // Recorded although no test expects it: a failed start then shows its status text in the
    // message of the timed-out wait.
    void transportFailed(const QString& statusText, const QString&, const QString&) override {
        record(QStringLiteral("failed ") + statusText);
    }
    void connectionOpened(ConnectionId, const QString& peerHost) override {
        record(QStringLiteral("opened ") + peerHost);
    }
    void connectionClosed(ConnectionId, const QString&) override {}
    void messageReceived(ConnectionId, const ControllerMessage&) override {}
    void invalidMessage(ConnectionId, const QString&) override {}
    bool datagramHelloAccepted(const ControllerMessage&) override { return false; }
    void datagramReceived(const ControllerMessage&) override {}

private:
    void record(const QString& event) {
        const QMutexLocker lock(&m_mutex);
        m_events.append(event);
    }
    mutable QMutex m_mutex;
    QStringList m_events;
};

// The file of a library this process has loaded already, which has no sockets entry.
QString loadedLibraryWithoutEntry() {
    // dladdr names the file that holds the address of qVersion. An empty result means the lookup
    // failed, and the test rejects an empty path before it loads anything.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&qVersion), &info) || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

}  // namespace

// The helper loads its sockets from a module beside it, so its window does not wait for the network
// libraries. Here the module the build made is loaded the same way.
class tst_PhoneSocketsModule : public QObject {
    Q_OBJECT

private slots:
    void aPhoneReachesTheServerThroughTheLoadedSockets() {
        SerialQueue queue(QStringLiteral("network"));
        RecordingDelegate delegate;
        const quint16 port = test::freeLoopbackPort(47951);
        PhoneTransportSettings settings;
        settings.networkQueue = &queue;
        settings.delegate = &delegate;
        settings.preferredPort = port;
        settings.loopbackOnly = true;

        Result<std::unique_ptr<PhoneTransport>> made =
            PhoneSocketsModule::factory(QStringLiteral(TAVELO_PHONE_SOCKETS_MODULE))(settings);
        QVERIFY2(made, qPrintable(made.error()));
        std::unique_ptr<PhoneTransport> transport = std::move(made).value();
        // Listening is reported through the delegate, so the test waits for that line before it
        // lets the phone connect.
        QVERIFY(queue.sync([&] { transport->start(port, false); }));
        QTRY_VERIFY2(delegate.events().contains(QStringLiteral("listening %1").arg(port)),
                     qPrintable(delegate.events().join(u'\n')));

        QWebSocket phone;
        phone.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        QTRY_VERIFY2(delegate.events().contains(QStringLiteral("opened 127.0.0.1")),
                     qPrintable(delegate.events().join(u'\n')));

        // The transport is destroyed on its own queue, while the queue and the delegate it was
        // given still exist; both are locals declared before it.
        QVERIFY(queue.sync([&] {
            transport->stop();
            transport.reset();
        }));
    }

    void aModuleThatCannotServeIsAReasonNotACrash_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        // Static, because the rows are used after this function returns; a local folder would be
        // deleted by then, and "not a library" would only repeat the missing file case.
        static QTemporaryDir folder;
        const QString notALibrary = folder.filePath(QStringLiteral("tavelo-phone-sockets.so"));
        QFile file(notALibrary);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a library\n") > 0);
        QTest::newRow("missing") << folder.filePath(QStringLiteral("missing.so"))
                                 << QStringLiteral("couldn’t load the network module");
        QTest::newRow("not a library") << notALibrary << QStringLiteral("couldn’t load the network module");
        // This file does load, so it gets past the first error and reaches the check for the
        // entry.
        QTest::newRow("another library") << loadedLibraryWithoutEntry() << QStringLiteral(" has no entry");
    }
    void aModuleThatCannotServeIsAReasonNotACrash() {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        QVERIFY(!path.isEmpty());
        SerialQueue queue(QStringLiteral("network"));
        RecordingDelegate delegate;
        PhoneTransportSettings settings;
        settings.networkQueue = &queue;
        settings.delegate = &delegate;
        const Result<std::unique_ptr<PhoneTransport>> made = PhoneSocketsModule::factory(path)(settings);
        QVERIFY(!made);
        QVERIFY2(made.error().contains(reason), qPrintable(made.error()));
    }
};

QTEST_GUILESS_MAIN(tst_PhoneSocketsModule)
#include "tst_PhoneSocketsModule.moc"
