#pragma once

#include <QMutex>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/SerialQueue.h"
#include "platform/WriteRetryBackoff.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// Stores settings records off the main thread, always the latest value of each. The main thread hands
// over a write (the value captured with the code that encodes and stores it); a worker runs it. A write
// that has not started when a newer one for the same record arrives is dropped in its favour, so a drag
// that changes the keypad sixty times a second costs a few writes, and never more than one in flight.
//
// What a crash can lose is only a value that a newer one was about to replace anyway; the final value
// of a gesture is made safe by `flush` at its end, and the destructor writes whatever is still pending.
//
// A value whose write failed (a full disk, a folder that cannot be written) stays pending until it is
// stored or a newer value of its record takes its place: it is tried again on a timer while it fails
// (`WriteRetryBackoff`), at every `flush` and at the end. Its failure reaches `Report` on the report queue
// (the main thread) once, from a queued hop or from `flush` when that comes first; once a record that failed
// is stored, that is reported too.
class LatestValueStorageQueue {
public:
    // Encodes and stores one value; runs on the worker.
    using Write = std::function<Result<void>()>;
    // Called on the report queue's thread with the record's name and the write's error; without an error,
    // the record failed before and its latest value is now stored.
    using Report = std::function<void(const QString& record, const std::optional<QString>& error)>;
    // Runs `retry` once `delay` has passed. Asked on the worker; the default is the worker's own timer.
    using RetryTimer = std::function<void(std::chrono::milliseconds delay, std::function<void()> retry)>;

    // `reportQueue` may be null: failures then wait for the next `flush`, or are logged by the destructor.
    LatestValueStorageQueue(const QString& label, DispatchQueue* reportQueue, Report report,
                            RetryTimer retryTimer = {});
    // Writes everything still pending, then stops the worker.
    ~LatestValueStorageQueue();
    LatestValueStorageQueue(const LatestValueStorageQueue&) = delete;
    LatestValueStorageQueue& operator=(const LatestValueStorageQueue&) = delete;

    // Hands over the latest value of `record`. Records are written in the order they were first handed
    // over since the worker last took them. From any thread.
    void submit(const QString& record, Write write);

    // Writes `record` now, in place of a value of it still waiting, and returns the write's result: for a
    // record another process reads as soon as it is told to. Runs on the worker after what it is writing;
    // from any thread but the worker's. The failure is the caller's to report.
    Result<void> writeNow(const QString& record, const Write& write);

    // Returns once every value handed over before the call is stored (or failed), trying the values that
    // failed before once more, then reports what was not reported yet. Call it on the report queue's
    // thread; never from a write.
    void flush();

    // A value that is still not stored, and why its last try failed.
    struct Unstored {
        QString record;
        QString error;
    };
    // The values whose last try failed, in the order they were handed over. From any thread.
    std::vector<Unstored> unstored() const;

    // While a gesture changes a record many times a second, nobody reads it before the gesture ends: with an
    // interval above zero the worker starts a write at most once per interval (the newest value then),
    // and `flush` at the gesture's end writes the last one at once. Zero, the default, writes as soon as
    // the worker is free. From any thread.
    void setMinimumInterval(std::chrono::milliseconds interval);

    // Drops the values the worker has not taken yet. For when another process has just written the
    // records: a value of this one still waiting would land after theirs and replace it.
    void discardPending();

private:
    struct Pending {
        QString record;
        Write write;
        // Why its last try failed; none before its first try.
        std::optional<QString> error;
    };
    struct Outcome {
        QString record;
        std::optional<QString> error;
    };
    enum class Take { newValues, newAndFailedValues };

    // Worker: takes what is pending (with `newAndFailedValues`, the values that failed too) and writes it.
    void writePending(Take take);
    // Worker: the retry timer came due.
    void retryFailedWrites();
    // Hands the worker a run of `writePending`, later when the minimum interval asks for it. Mutex held.
    void scheduleWrite(QMutexLocker<QMutex>& lock);
    void reportOutcomes();

    DispatchQueue* m_reportQueue;
    Report m_report;
    RetryTimer m_retryTimer;
    // Report hops hold this weakly, so one arriving after the queue is gone does nothing.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);

    mutable QMutex m_mutex;
    std::vector<Pending> m_pending;
    // The values whose last try failed and that no newer value has replaced, in the order handed over.
    std::vector<Pending> m_failed;
    // The records whose failure was reported and that have not been stored since.
    std::vector<QString> m_failingRecords;
    WriteRetryBackoff m_backoff;
    bool m_retryScheduled = false;
    bool m_stopping = false;
    bool m_writeQueued = false;
    std::chrono::milliseconds m_minimumInterval{0};
    // When the worker last took values to write; none before the first.
    std::optional<std::chrono::steady_clock::time_point> m_lastWriteStart;
    std::vector<Outcome> m_outcomes;

    // Last, so it stops (writing what is pending) while everything above still lives.
    SerialQueue m_worker;
};

}  // namespace tavelo
