/*
 * Checks how the heartbeat monitor treats silence from the phone, on a clock that the tests move
 * by hand. A typical test connects a client, lets time and ticks advance in steps of 250 ms and
 * compares the calls made on the delegate. Clearing the recorded calls between phases leaves just
 * the effect of the next step to compare. Silence has to be measured on the monotonic clock, and
 * once the session has ended further ticks must not release, show or log anything.
 */
#include <QTest>

#include "server/input/HeartbeatMonitor.h"

using namespace tavelo;
using namespace Qt::StringLiterals;

namespace {

// Calls whose order matters share one list. Sweeps and trust refreshes recur with the ticks, so
// they are counted apart and stay out of the compared lists.
class RecordingDelegate final : public HeartbeatMonitor::Delegate {
public:
    void releaseAll(const QString& reason) override { calls.append(u"release "_s + reason); }
    void setStatusText(const QString& text) override { calls.append(u"status "_s + text); }
    void logEvent(QString text) override { calls.append(u"log "_s + text); }
    void scheduleStaleHoldSweep() override { ++sweeps; }
    void refreshAccessibilityTrust() override { ++refreshes; }
    QStringList calls;
    int sweeps = 0;
    int refreshes = 0;
};

struct Fixture {
    // Wall time in ms first, then the monotonic start of 50 s. The clock and the delegate must be
    // declared before the monitor built from them.
    ManualClock clock{1'700'000'000'000, std::chrono::seconds(50)};
    RecordingDelegate delegate;
    HeartbeatMonitor monitor{clock, delegate};

    // Ticks every 250 ms for `ms` milliseconds.
    void tickFor(int ms) {
        // Rounds up to whole ticks: 1000 gives four, while 1100 would give five and move the clock
        // by 1250 ms.
        for (int elapsed = 0; elapsed < ms; elapsed += 250) {
            clock.advance(std::chrono::milliseconds(250));
            monitor.tick();
        }
    }
};

}  // namespace

class tst_HeartbeatMonitor : public QObject {
    Q_OBJECT

private slots:
    void silenceReleasesOnceAndHearingResumes() {
        Fixture f;
        f.monitor.clientConnected();
        // The limit is strict, so silence as long as the timeout is still accepted. This step
        // works while the timeout is a multiple of 250 ms; otherwise tickFor would run past it.
        f.tickFor(int(HeartbeatMonitor::timeoutNanoseconds / 1'000'000));  // exactly the timeout: not yet
        QVERIFY(f.delegate.calls.isEmpty());
        // Four more ticks: the first exceeds the limit and releases, the other three add nothing.
        f.tickFor(1000);
        QCOMPARE(f.delegate.calls, (QStringList{u"release Heartbeat timeout - released all keys"_s,
                                                u"status Waiting for iPhone heartbeat"_s,
                                                u"log heartbeat_timeout released_keys connection_kept"_s}));
        QVERIFY(f.monitor.heartbeatTimedOut());
        f.delegate.calls.clear();
        f.monitor.clientHeard();
        // The second call finds the timeout already cleared and must stay silent.
        f.monitor.clientHeard();
        QCOMPARE(f.delegate.calls, (QStringList{u"status Client connected"_s, u"log heartbeat_resumed"_s}));
        // With one sweep per tick, 10 means four ticks in the last second and six before it, so
        // another timeout changes this number.
        QCOMPARE(f.delegate.sweeps, 10);
    }

    void aWallClockStepNeitherReleasesNorKeeps() {
        Fixture f;
        f.monitor.clientConnected();
        // Measured on wall time, this step alone would look like years of silence and release the
        // keys.
        f.clock.setWall(1'800'000'000'000);  // the wall clock jumps by years
        f.tickFor(1000);
        QVERIFY(f.delegate.calls.isEmpty());
        // A step back would make wall-time silence negative and prevent the release. Monotonic
        // silence reaches 2 s here, which is past the timeout.
        f.clock.setWall(1'600'000'000'000);
        f.tickFor(1000);
        QCOMPARE(f.delegate.calls.size(), qsizetype(3));
    }

    void nothingIsWatchedWithoutAClient() {
        Fixture f;
        // 20 ticks. The checks fall at 250, 2500 and 4750 ms: the tick at 2250 is exactly 2 s
        // after the first check and does not count yet.
        f.tickFor(5000);
        QVERIFY(f.delegate.calls.isEmpty());
        // Accessibility is re-checked at the first tick, then once more than 2 s have passed; with no phone
        // the sweep has nothing to release and is not asked for.
        QCOMPARE(f.delegate.refreshes, 3);
        QCOMPARE(f.delegate.sweeps, 0);
    }

    // Input access is re-checked at the first tick, then at the first tick that finds the last check more
    // than 2 s old, so access granted while the helper runs shows within about 2.25 s.
    void accessIsRecheckedOnceTheLastCheckIsMoreThanTwoSecondsOld_data() {
        QTest::addColumn<int>("sinceLastCheckMs");
        QTest::addColumn<int>("checks");
        QTest::newRow("1.95 s") << 1950 << 1;
        QTest::newRow("2 s exactly") << 2000 << 1;
        QTest::newRow("2.05 s") << 2050 << 2;
        QTest::newRow("2.25 s") << 2250 << 2;
    }
    void accessIsRecheckedOnceTheLastCheckIsMoreThanTwoSecondsOld() {
        QFETCH(int, sinceLastCheckMs);
        Fixture f;
        f.monitor.tick();
        QCOMPARE(f.delegate.refreshes, 1);
        f.clock.advance(std::chrono::milliseconds(sinceLastCheckMs));
        f.monitor.tick();
        QTEST(f.delegate.refreshes, "checks");
    }

    void sessionEnd_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("cancelled while running")
            << u"Client disconnected"_s << true
            << QStringList{u"release Client disconnected"_s, u"status Listening on port 8765"_s,
                           u"log client disconnected reason=Client disconnected"_s};
        QTest::newRow("cancelled after stop")
            << u"Client disconnected"_s << false
            << QStringList{u"release Client disconnected"_s, u"status Stopped"_s,
                           u"log client disconnected reason=Client disconnected"_s};
        // Only the row with another reason than "Client disconnected" expects no status call, so a
        // status set by the caller is not overwritten.
        QTest::newRow("failed: the caller's status stays")
            << u"Connection failed"_s << true
            << QStringList{u"release Connection failed"_s,
                           u"log client disconnected reason=Connection failed"_s};
    }
    void sessionEnd() {
        QFETCH(QString, reason);
        QFETCH(bool, running);
        Fixture f;
        f.monitor.clientConnected();
        // Two silent seconds exceed the timeout, so the disconnect starts from the timed-out state
        // and has to clear it.
        f.tickFor(2000);
        f.delegate.calls.clear();
        f.monitor.clientDisconnected(reason, running, 8765);
        QTEST(f.delegate.calls, "calls");
        QVERIFY(!f.monitor.heartbeatTimedOut() && !f.monitor.isClientConnected());
        f.delegate.calls.clear();
        f.tickFor(5000);
        QVERIFY(f.delegate.calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_HeartbeatMonitor)
#include "tst_HeartbeatMonitor.moc"
