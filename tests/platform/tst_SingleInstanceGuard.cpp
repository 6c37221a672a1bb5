#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/SingleInstanceGuard.h"
#include "support/FolderContents.h"
#include "support/PrivateBus.h"

using namespace tavelo;

namespace {

constexpr int kWaitMs = 10'000;

}  // namespace

// Two guards in one process stand for two helpers: each has its own connection to a private session
// bus (so its own unique name), and its own open file description of the lock file, which flock treats
// as another holder.
class tst_SingleInstanceGuard : public QObject {
    Q_OBJECT

    PrivateBus m_bus;
    QString m_address;
    int m_connections = 0;

    QDBusConnection connection() {
        return QDBusConnection::connectToBus(m_address, QStringLiteral("guard %1").arg(++m_connections));
    }
    static QDBusConnection noBus() { return QDBusConnection(QStringLiteral("no bus")); }

    // Asked from another thread, so the asking side's wait cannot stand in the way of the answer.
    static bool askWhileServing(SingleInstanceGuard& second) {
        std::atomic<int> answered{-1};
        std::thread asker([&] { answered = second.askRunningHelperToShow() ? 1 : 0; });
        const bool done = QTest::qWaitFor([&] { return answered >= 0; }, kWaitMs);
        asker.join();
        return done && answered == 1;
    }

private slots:
    void initTestCase() {
        m_address = m_bus.start();
        if (m_address.isEmpty())
            QSKIP("dbus-daemon is not installed or did not start");
    }

    // The second start is told, writes nothing in the settings folder, and the first is asked to show its
    // window. Once the first is gone, the next start is the helper.
    void aSecondStartFindsTheFirstAndWritesNothing() {
        QTemporaryDir home;
        const QString settings = home.filePath(QStringLiteral("config/tavelo"));
        auto first = std::make_unique<SingleInstanceGuard>(settings, connection());
        QCOMPARE(first->claim(), SingleInstanceGuard::Claim::first);
        QVERIFY2(first->notes().isEmpty(), qPrintable(first->notes().join(u'\n')));
        const QMap<QString, QByteArray> before = folderContents(home.path());
        QVERIFY(before.contains(QStringLiteral("config/tavelo/helper.lock")));

        QSignalSpy shown(first.get(), &SingleInstanceGuard::showRequested);
        {
            SingleInstanceGuard second(settings, connection());
            QCOMPARE(second.claim(), SingleInstanceGuard::Claim::alreadyRunning);
            QVERIFY(askWhileServing(second));
        }
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, kWaitMs);
        QCOMPARE(folderContents(home.path()), before);

        first.reset();
        SingleInstanceGuard next(settings, connection());
        QCOMPARE(next.claim(), SingleInstanceGuard::Claim::first);
    }

    // Either claim alone bars a second helper: the lock on one settings folder without any bus, and the
    // session-bus name for a helper on another settings folder.
    void eitherClaimAloneBarsASecondStart_data() {
        QTest::addColumn<bool>("sameFolder");
        QTest::addColumn<bool>("onTheBus");
        QTest::newRow("one settings folder, no bus") << true << false;
        QTest::newRow("one session bus, other settings folders") << false << true;
    }
    void eitherClaimAloneBarsASecondStart() {
        QFETCH(bool, sameFolder);
        QFETCH(bool, onTheBus);
        QTemporaryDir home;
        const QString settings = home.filePath(QStringLiteral("tavelo"));
        const QString otherSettings = sameFolder ? settings : home.filePath(QStringLiteral("other/tavelo"));
        SingleInstanceGuard first(settings, onTheBus ? connection() : noBus());
        QCOMPARE(first.claim(), SingleInstanceGuard::Claim::first);
        const QMap<QString, QByteArray> before = folderContents(home.path());

        QSignalSpy shown(&first, &SingleInstanceGuard::showRequested);
        SingleInstanceGuard second(otherSettings, onTheBus ? connection() : noBus());
        QCOMPARE(second.claim(), SingleInstanceGuard::Claim::alreadyRunning);
        QCOMPARE(askWhileServing(second), onTheBus);
        if (onTheBus)
            QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, kWaitMs);
        QCOMPARE(folderContents(home.path()), before);
    }
};

QTEST_GUILESS_MAIN(tst_SingleInstanceGuard)
#include "tst_SingleInstanceGuard.moc"
