#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/LatestValueStorageQueue.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "support/UnwritableSetting.h"

using namespace tavelo;

namespace {

const QString layoutKey = QStringLiteral("Tavelo.gamepadCustomization.v1");
const QString profilesKey = QStringLiteral("Tavelo.gamepadConfigurationProfiles.v1");

struct Reported {
    QString record;
    std::optional<QString> error;
    QThread* thread = nullptr;
};

// The retries a queue asked for, taken in hand: the wait each asked for, and the latest one to run.
struct Retries {
    QMutex mutex;
    std::vector<std::chrono::milliseconds> delays;
    std::function<void()> next;

    LatestValueStorageQueue::RetryTimer timer() {
        return [this](std::chrono::milliseconds delay, std::function<void()> retry) {
            const QMutexLocker lock(&mutex);
            delays.push_back(delay);
            next = std::move(retry);
        };
    }
    std::vector<std::chrono::milliseconds> asked() {
        const QMutexLocker lock(&mutex);
        return delays;
    }
    // Runs the latest retry as its timer would; false when none was asked for since the last run.
    bool runNext() {
        std::function<void()> retry;
        {
            const QMutexLocker lock(&mutex);
            retry = std::exchange(next, {});
        }
        if (!retry)
            return false;
        retry();
        return true;
    }
};

// A queue over a temporary settings folder that collects its reports, each with its thread, and whose
// retries of failed writes the test runs.
struct ReportingQueue {
    QTemporaryDir folder;
    UserDefaults defaults{folder.path()};
    MainQueue main;
    std::vector<Reported> reported;
    Retries retries;
    LatestValueStorageQueue queue{QStringLiteral("Tavelo.SettingsStorage"), &main,
                                  [this](const QString& record, const std::optional<QString>& error) {
                                      reported.push_back({record, error, QThread::currentThread()});
                                  },
                                  retries.timer()};
};

// A write of `value` under `key` that counts how often writes of the key ran.
LatestValueStorageQueue::Write storing(UserDefaults defaults, const QString& key, qint64 value,
                                       std::atomic<int>* runs = nullptr) {
    return [defaults, key, value, runs]() mutable {
        if (runs)
            ++*runs;
        return defaults.setInteger(key, value);
    };
}

// Hands one value over and waits for it to be written: what the record then holds.
std::optional<qint64> storedThroughFlush(LatestValueStorageQueue& queue, const UserDefaults& defaults,
                                         const QString& key, qint64 value) {
    queue.submit(key, storing(defaults, key, value));
    queue.flush();
    return defaults.integer(key);
}

// Keeps the queue's worker inside a write until released, so what is handed over meanwhile waits.
class BusyWorker {
public:
    explicit BusyWorker(LatestValueStorageQueue& queue) {
        queue.submit(QStringLiteral("busy"), [this]() -> Result<void> {
            m_entered.release();
            m_gate.acquire();
            return {};
        });
        m_entered.acquire();
    }
    void release() { m_gate.release(); }

private:
    QSemaphore m_entered;
    QSemaphore m_gate;
};

}  // namespace

class tst_LatestValueStorageQueue : public QObject {
    Q_OBJECT

private slots:
    // While the worker is busy, a burst of values for one record ends in one write of the last one, and
    // flush returns with every record on disk.
    void theLatestValueWinsAndFlushStoresIt() {
        ReportingQueue f;
        UserDefaults& defaults = f.defaults;
        LatestValueStorageQueue& queue = f.queue;
        std::vector<Reported>& reported = f.reported;
        BusyWorker busy(queue);

        std::atomic<int> layoutWrites = 0;
        for (int step = 1; step <= 60; ++step) {
            queue.submit(layoutKey, storing(defaults, layoutKey, step, &layoutWrites));
            queue.submit(profilesKey, storing(defaults, profilesKey, 1000 + step));
        }
        busy.release();
        queue.flush();

        QCOMPARE(defaults.integer(layoutKey), std::optional<qint64>(60));
        QCOMPARE(defaults.integer(profilesKey), std::optional<qint64>(1060));
        QCOMPARE(layoutWrites.load(), 1);
        QVERIFY(reported.empty());

        // Without a busy worker too: what flush returns from is on disk.
        QCOMPARE(storedThroughFlush(queue, defaults, layoutKey, 61), std::optional<qint64>(61));
    }

    // With a minimum interval, a value handed over soon after a write waits for the interval, behind work
    // the worker runs meanwhile, and the flush at a gesture's end writes the latest one at once; back at
    // zero, values are written as soon as the worker is free.
    void aMinimumIntervalHoldsLaterValuesUntilTheFlush() {
        ReportingQueue f;
        UserDefaults& defaults = f.defaults;
        LatestValueStorageQueue& queue = f.queue;
        queue.setMinimumInterval(std::chrono::hours(1));
        std::atomic<int> layoutWrites = 0;
        QCOMPARE(storedThroughFlush(queue, defaults, layoutKey, 1), std::optional<qint64>(1));
        for (int step = 2; step <= 30; ++step)
            queue.submit(layoutKey, storing(defaults, layoutKey, step, &layoutWrites));
        // Runs on the worker after everything it was handed to run.
        QVERIFY(queue.writeNow(profilesKey, storing(defaults, profilesKey, 7)));
        QCOMPARE(layoutWrites.load(), 0);
        QCOMPARE(defaults.integer(layoutKey), std::optional<qint64>(1));
        queue.flush();
        QCOMPARE(layoutWrites.load(), 1);
        QCOMPARE(defaults.integer(layoutKey), std::optional<qint64>(30));

        queue.setMinimumInterval(std::chrono::milliseconds(0));
        queue.submit(layoutKey, storing(defaults, layoutKey, 31, &layoutWrites));
        QVERIFY(queue.writeNow(profilesKey, storing(defaults, profilesKey, 8)));
        QCOMPARE(defaults.integer(layoutKey), std::optional<qint64>(31));
        QVERIFY(f.reported.empty());
    }

    // Another process wrote the records: what was waiting is dropped, not written over theirs.
    void discardedValuesAreNotWritten() {
        QTemporaryDir folder;
        UserDefaults defaults(folder.path());
        LatestValueStorageQueue queue(QStringLiteral("Tavelo.SettingsStorage"), nullptr, nullptr);
        BusyWorker busy(queue);
        queue.submit(layoutKey, storing(defaults, layoutKey, 1));
        QVERIFY(defaults.setInteger(layoutKey, 2));
        queue.discardPending();
        busy.release();
        queue.flush();
        QCOMPARE(defaults.integer(layoutKey), std::optional<qint64>(2));

        QCOMPARE(storedThroughFlush(queue, defaults, layoutKey, 3), std::optional<qint64>(3));
    }

    // A write that cannot replace its file reports the record and the reason once, at the flush, and
    // the hop queued to the main thread finds nothing left to report; the next value of the record takes
    // the failed one's place and is written when the file can be replaced again, which is reported too.
    void aFailedWriteIsReportedOnce() {
        ReportingQueue f;
        UserDefaults& defaults = f.defaults;
        LatestValueStorageQueue& queue = f.queue;
        std::vector<Reported>& reported = f.reported;
        QVERIFY(defaults.setInteger(layoutKey, 1));
        const QTemporaryDir elsewhere;
        const test::UnwritableSetting unwritable(defaults, layoutKey, elsewhere.path());
        QVERIFY(unwritable.isReady());

        queue.submit(layoutKey, storing(defaults, layoutKey, 2));
        queue.submit(profilesKey, storing(defaults, profilesKey, 3));
        queue.flush();
        QCOMPARE(reported.size(), std::size_t(1));
        QCOMPARE(reported.front().record, layoutKey);
        QVERIFY2(reported.front().error && reported.front().error->contains(layoutKey),
                 qPrintable(reported.front().error.value_or(QString())));
        QCOMPARE(defaults.integer(profilesKey), std::optional<qint64>(3));
        QCoreApplication::processEvents();
        QCOMPARE(reported.size(), std::size_t(1));
        // A flush tries it again, and says nothing new while it still fails.
        queue.flush();
        QCOMPARE(reported.size(), std::size_t(1));

        QVERIFY(unwritable.restore());
        QCOMPARE(storedThroughFlush(queue, defaults, layoutKey, 4), std::optional<qint64>(4));
        QCOMPARE(reported.size(), std::size_t(2));
        QCOMPARE(reported.back().record, layoutKey);
        QCOMPARE(reported.back().error, std::nullopt);
        QVERIFY(queue.unstored().empty());
    }

    // A value whose write fails stays pending with no newer value handed over: it is tried again when its
    // timer comes due, after 2 s, then 4, 8, 16 and 30 s, and every 30 s after that while it fails.
    // Once the file can be replaced, the retry stores it, that is reported, and no further retry is asked
    // for; a later failure waits 2 s again. A value of another record is written meanwhile as usual.
    void aFailedWriteIsTriedAgainUntilItIsStored() {
        using std::chrono::milliseconds;
        ReportingQueue f;
        QVERIFY(f.defaults.setInteger(layoutKey, 1));
        const QTemporaryDir elsewhere;
        std::optional<test::UnwritableSetting> unwritable;
        unwritable.emplace(f.defaults, layoutKey, elsewhere.path());
        QVERIFY(unwritable->isReady());

        f.queue.submit(layoutKey, storing(f.defaults, layoutKey, 2));
        f.queue.flush();
        QCOMPARE(f.retries.asked(), std::vector<milliseconds>{milliseconds(2000)});
        QCOMPARE(f.queue.unstored().size(), std::size_t(1));
        QCOMPARE(f.queue.unstored().front().record, layoutKey);
        QVERIFY(f.queue.unstored().front().error.contains(layoutKey));
        for (int retry = 0; retry < 6; ++retry)
            QVERIFY(f.retries.runNext());
        QCOMPARE(f.retries.asked(),
                 (std::vector<milliseconds>{milliseconds(2000), milliseconds(4000), milliseconds(8000),
                                            milliseconds(16000), milliseconds(30000), milliseconds(30000),
                                            milliseconds(30000)}));
        QCOMPARE(storedThroughFlush(f.queue, f.defaults, profilesKey, 3), std::optional<qint64>(3));
        QCOMPARE(f.defaults.integer(layoutKey), std::optional<qint64>(1));
        QCOMPARE(f.reported.size(), std::size_t(1));

        QVERIFY(unwritable->restore());
        QVERIFY(f.retries.runNext());
        QCOMPARE(f.defaults.integer(layoutKey), std::optional<qint64>(2));
        QVERIFY(f.queue.unstored().empty());
        QCOMPARE(f.retries.asked().size(), std::size_t(7));
        QTRY_COMPARE(f.reported.size(), std::size_t(2));
        QCOMPARE(f.reported.back().record, layoutKey);
        QCOMPARE(f.reported.back().error, std::nullopt);

        unwritable.emplace(f.defaults, layoutKey, elsewhere.path());
        QVERIFY(unwritable->isReady());
        f.queue.submit(layoutKey, storing(f.defaults, layoutKey, 5));
        f.queue.flush();
        QCOMPARE(f.retries.asked().back(), milliseconds(2000));
        QVERIFY(unwritable->restore());
    }

    // The flush at a gesture's end tries a failed value again with no newer one handed over and no retry
    // come due: once the file can be replaced, that flush stores it and says so.
    void theFlushAtAGesturesEndStoresAValueThatFailedBefore() {
        ReportingQueue f;
        QVERIFY(f.defaults.setInteger(layoutKey, 1));
        const QTemporaryDir elsewhere;
        test::UnwritableSetting unwritable(f.defaults, layoutKey, elsewhere.path());
        QVERIFY(unwritable.isReady());
        f.queue.submit(layoutKey, storing(f.defaults, layoutKey, 2));
        f.queue.flush();
        QCOMPARE(f.reported.size(), std::size_t(1));

        QVERIFY(unwritable.restore());
        f.queue.flush();
        QCOMPARE(f.defaults.integer(layoutKey), std::optional<qint64>(2));
        QVERIFY(f.queue.unstored().empty());
        QCOMPARE(f.reported.size(), std::size_t(2));
        QCOMPARE(f.reported.back().record, layoutKey);
        QCOMPARE(f.reported.back().error, std::nullopt);
        QCOMPARE(f.retries.asked().size(), std::size_t(1));
    }

    // Without a flush the failure still reaches the main thread, through its event loop.
    void aFailedWriteReachesTheMainThreadWithoutAFlush() {
        ReportingQueue f;
        QVERIFY(f.defaults.setInteger(layoutKey, 1));
        const QTemporaryDir elsewhere;
        const test::UnwritableSetting unwritable(f.defaults, layoutKey, elsewhere.path());
        QVERIFY(unwritable.isReady());
        f.queue.submit(layoutKey, storing(f.defaults, layoutKey, 2));
        QTRY_COMPARE(f.reported.size(), std::size_t(1));
        QCOMPARE(f.reported.front().record, layoutKey);
        QCOMPARE(f.reported.front().thread, QCoreApplication::instance()->thread());
    }

    // A record written at once takes the place of its value still waiting, which is never written after
    // it; other records keep theirs. The write's failure goes back to the caller, never to the report.
    void aRecordWrittenNowReplacesItsWaitingValue() {
        ReportingQueue f;
        BusyWorker busy(f.queue);
        f.queue.submit(layoutKey, storing(f.defaults, layoutKey, 1));
        f.queue.submit(profilesKey, storing(f.defaults, profilesKey, 2));
        Result<void> written = fail(QStringLiteral("not run"));
        std::thread caller([&] { written = f.queue.writeNow(layoutKey, storing(f.defaults, layoutKey, 3)); });
        busy.release();
        caller.join();
        QVERIFY(written);
        QCOMPARE(f.defaults.integer(layoutKey), std::optional<qint64>(3));
        f.queue.flush();
        QCOMPARE(f.defaults.integer(layoutKey), std::optional<qint64>(3));
        QCOMPARE(f.defaults.integer(profilesKey), std::optional<qint64>(2));

        const QString blocked = QStringLiteral("Tavelo.runtimeStatus.v1");
        QVERIFY(f.defaults.setInteger(blocked, 0));
        const QTemporaryDir elsewhere;
        const test::UnwritableSetting unwritable(f.defaults, blocked, elsewhere.path());
        QVERIFY(unwritable.isReady());
        QVERIFY(!f.queue.writeNow(blocked, storing(f.defaults, blocked, 4)));
        f.queue.flush();
        QCoreApplication::processEvents();
        QVERIFY(f.reported.empty());
    }

    // Quitting: the queue's end writes what was handed over and not yet written, and tries once more what
    // failed.
    void theEndWritesWhatIsPending() {
        QTemporaryDir folder;
        UserDefaults defaults(folder.path());
        auto queue = std::make_unique<LatestValueStorageQueue>(QStringLiteral("Tavelo.SettingsStorage"),
                                                               nullptr, nullptr);
        QVERIFY(defaults.setInteger(profilesKey, 1));
        const QTemporaryDir elsewhere;
        const test::UnwritableSetting unwritable(defaults, profilesKey, elsewhere.path());
        QVERIFY(unwritable.isReady());
        queue->submit(profilesKey, storing(defaults, profilesKey, 2));
        queue->flush();
        QVERIFY(unwritable.restore());

        BusyWorker busy(*queue);
        for (int step = 1; step <= 20; ++step)
            queue->submit(layoutKey, storing(defaults, layoutKey, step));
        QVERIFY(!defaults.contains(layoutKey));
        busy.release();
        queue.reset();
        QCOMPARE(defaults.integer(layoutKey), std::optional<qint64>(20));
        QCOMPARE(defaults.integer(profilesKey), std::optional<qint64>(2));
    }
};

QTEST_GUILESS_MAIN(tst_LatestValueStorageQueue)
#include "tst_LatestValueStorageQueue.moc"
