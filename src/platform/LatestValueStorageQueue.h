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
#include "protocol/coding/Result.h"

namespace tavelo {

// Stores settings records off the main thread, always the latest value of each. The main thread hands
// over a write (the value captured with the code that encodes and stores it); a worker runs it. A write
// that has not started when a newer one for the same record arrives is dropped in its favour, so a drag
// that changes the keypad sixty times a second costs a few writes, and never more than one in flight.
//
// What a crash can lose is only a value that a newer one was about to replace anyway; the final value
// of a gesture is made safe by `flush` at its end, and the destructor writes whatever is still pending.
// A failed write's message reaches `FailureReport` on the report queue (the main thread) once: from a
// queued hop, or from `flush` when that comes first.
class LatestValueStorageQueue {
public:
    // Encodes and stores one value; runs on the worker.
    using Write = std::function<Result<void>()>;
    // Called on the report queue's thread with the record's name and the write's error.
    using FailureReport = std::function<void(const QString& record, const QString& error)>;

    // `reportQueue` may be null: failures then wait for the next `flush`, or are logged by the destructor.
    LatestValueStorageQueue(const QString& label, DispatchQueue* reportQueue, FailureReport report);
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

    // Returns once every value handed over before the call is stored (or failed), then reports the
    // failures not yet reported. Call it on the report queue's thread; never from a write.
    void flush();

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
    };
    struct Failure {
        QString record;
        QString error;
    };

    // Worker: takes what is pending and writes it.
    void writePending();
    // Hands the worker a run of `writePending`, later when the minimum interval asks for it. Mutex held.
    void scheduleWrite(QMutexLocker<QMutex>& lock);
    void reportFailures();

    DispatchQueue* m_reportQueue;
    FailureReport m_report;
    // Report hops hold this weakly, so one arriving after the queue is gone does nothing.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);

    QMutex m_mutex;
    std::vector<Pending> m_pending;
    bool m_writeQueued = false;
    std::chrono::milliseconds m_minimumInterval{0};
    // When the worker last took values to write; none before the first.
    std::optional<std::chrono::steady_clock::time_point> m_lastWriteStart;
    std::vector<Failure> m_failures;

    // Last, so it stops (writing what is pending) while everything above still lives.
    SerialQueue m_worker;
};

}  // namespace tavelo
