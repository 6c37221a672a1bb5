#include "platform/LatestValueStorageQueue.h"

#include <QMutexLocker>
#include <algorithm>
#include <iterator>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/PlatformLogging.h"

namespace tavelo {

namespace {

// A write parses, encodes and copies records of up to hundreds of kilobytes that grow a little with each
// setup, so the holes earlier writes left rarely fit the next ones, and glibc keeps what the worker freed in
// the worker's own arena. Giving it back after a batch costs a few tenths of a millisecond.
void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

LatestValueStorageQueue::LatestValueStorageQueue(const QString& label, DispatchQueue* reportQueue,
                                                 Report report, RetryTimer retryTimer)
    : m_reportQueue(reportQueue)
    , m_report(std::move(report))
    , m_retryTimer(std::move(retryTimer))
    , m_worker(label, QThread::LowPriority) {
    if (!m_retryTimer) {
        m_retryTimer = [this](std::chrono::milliseconds delay, std::function<void()> retry) {
            (void)m_worker.after(delay, std::move(retry));
        };
    }
}

LatestValueStorageQueue::~LatestValueStorageQueue() {
    {
        const QMutexLocker lock(&m_mutex);
        m_stopping = true;
    }
    (void)m_worker.sync([this] { writePending(Take::newAndFailedValues); });
    m_worker.shutdown();
    m_lifetime.reset();
    // Nobody is left to show these; the log keeps them.
    for (const Outcome& outcome : std::exchange(m_outcomes, {})) {
        if (outcome.error) {
            qCWarning(lcPlatform).noquote()
                << "The record" << outcome.record << "could not be stored:" << *outcome.error;
        }
    }
}

void LatestValueStorageQueue::submit(const QString& record, Write write) {
    QMutexLocker lock(&m_mutex);
    // The new value takes the place of one that failed: it is the one to store now.
    std::erase_if(m_failed, [&record](const Pending& failed) { return failed.record == record; });
    const auto same = std::find_if(m_pending.begin(), m_pending.end(),
                                   [&record](const Pending& pending) { return pending.record == record; });
    if (same != m_pending.end()) {
        same->write = std::move(write);
    } else {
        m_pending.push_back({record, std::move(write), std::nullopt});
    }
    if (std::exchange(m_writeQueued, true))
        return;
    scheduleWrite(lock);
}

void LatestValueStorageQueue::scheduleWrite(QMutexLocker<QMutex>& lock) {
    std::chrono::milliseconds wait{0};
    if (m_minimumInterval.count() > 0 && m_lastWriteStart) {
        const auto due = *m_lastWriteStart + m_minimumInterval;
        const auto now = std::chrono::steady_clock::now();
        if (due > now)
            wait = std::chrono::ceil<std::chrono::milliseconds>(due - now);
    }
    lock.unlock();
    if (wait.count() > 0) {
        // A delayed run that finds nothing left (a flush came first) writes nothing; one the stopping
        // worker drops leaves its values to the destructor's last run.
        (void)m_worker.after(wait, [this] { writePending(Take::newValues); });
        return;
    }
    if (!m_worker.async([this] { writePending(Take::newValues); })) {
        // Only after the destructor began: the write is done here rather than lost.
        writePending(Take::newValues);
    }
}

void LatestValueStorageQueue::setMinimumInterval(std::chrono::milliseconds interval) {
    const QMutexLocker lock(&m_mutex);
    m_minimumInterval = interval;
}

Result<void> LatestValueStorageQueue::writeNow(const QString& record, const Write& write) {
    Result<void> written;
    const auto run = [&] {
        {
            const QMutexLocker lock(&m_mutex);
            const auto sameRecord = [&record](const Pending& pending) { return pending.record == record; };
            std::erase_if(m_pending, sameRecord);
            std::erase_if(m_failed, sameRecord);
        }
        written = write();
    };
    if (!m_worker.sync(run))
        run();
    return written;
}

void LatestValueStorageQueue::flush() {
    if (!m_worker.sync([this] { writePending(Take::newAndFailedValues); }))
        writePending(Take::newAndFailedValues);
    reportOutcomes();
}

std::vector<LatestValueStorageQueue::Unstored> LatestValueStorageQueue::unstored() const {
    const QMutexLocker lock(&m_mutex);
    std::vector<Unstored> values;
    for (const Pending& failed : m_failed)
        values.push_back({failed.record, failed.error.value_or(QString())});
    return values;
}

void LatestValueStorageQueue::discardPending() {
    const QMutexLocker lock(&m_mutex);
    m_pending.clear();
    m_failed.clear();
}

void LatestValueStorageQueue::retryFailedWrites() {
    {
        const QMutexLocker lock(&m_mutex);
        m_retryScheduled = false;
    }
    writePending(Take::newAndFailedValues);
}

void LatestValueStorageQueue::writePending(Take take) {
    std::vector<Pending> taken;
    {
        const QMutexLocker lock(&m_mutex);
        // Values that failed were handed over before the ones still waiting, so they go first.
        if (take == Take::newAndFailedValues)
            taken = std::exchange(m_failed, {});
        std::move(m_pending.begin(), m_pending.end(), std::back_inserter(taken));
        m_pending.clear();
        m_writeQueued = false;
        if (!taken.empty())
            m_lastWriteStart = std::chrono::steady_clock::now();
    }
    std::vector<Pending> failed;
    std::vector<QString> stored;
    std::vector<Outcome> outcomes;
    for (Pending& pending : taken) {
        if (const Result<void> written = pending.write(); written) {
            stored.push_back(pending.record);
        } else {
            // A value tried again is reported at its first failure only.
            if (!pending.error)
                outcomes.push_back({pending.record, written.error()});
            pending.error = written.error();
            failed.push_back(std::move(pending));
        }
    }
    if (!taken.empty()) {
        // Once nothing waits and no gesture paces the writes: within a gesture the next batch follows within
        // the interval and frees as much again, and giving memory back flushes every core's page tables;
        // the flush at the gesture's end, after the interval is reset, gives it all back.
        bool idle = false;
        {
            const QMutexLocker lock(&m_mutex);
            idle = m_pending.empty() && m_minimumInterval.count() == 0;
        }
        if (idle)
            returnFreedMemory();
    }

    std::optional<std::chrono::milliseconds> retryIn;
    bool report = false;
    {
        const QMutexLocker lock(&m_mutex);
        for (const QString& record : stored) {
            if (std::erase(m_failingRecords, record) > 0)
                m_outcomes.push_back({record, std::nullopt});
        }
        for (Outcome& outcome : outcomes) {
            if (std::find(m_failingRecords.begin(), m_failingRecords.end(), outcome.record) ==
                m_failingRecords.end())
                m_failingRecords.push_back(outcome.record);
            m_outcomes.push_back(std::move(outcome));
        }
        for (Pending& value : failed) {
            // A newer value handed over meanwhile takes its place.
            const bool replaced =
                std::any_of(m_pending.begin(), m_pending.end(),
                            [&value](const Pending& newer) { return newer.record == value.record; });
            if (!replaced)
                m_failed.push_back(std::move(value));
        }
        if (m_failed.empty()) {
            m_backoff.reset();
        } else if (!m_retryScheduled && !m_stopping) {
            m_retryScheduled = true;
            retryIn = m_backoff.delayAfterFailure();
        }
        report = !m_outcomes.empty();
    }
    if (retryIn) {
        m_retryTimer(*retryIn, [this] {
            // Inline on the worker, where the worker's own timer runs it.
            (void)m_worker.sync([this] { retryFailedWrites(); });
        });
    }
    if (report && m_reportQueue) {
        m_reportQueue->async([this, alive = std::weak_ptr<int>(m_lifetime)] {
            if (!alive.expired())
                reportOutcomes();
        });
    }
}

void LatestValueStorageQueue::reportOutcomes() {
    std::vector<Outcome> outcomes;
    {
        const QMutexLocker lock(&m_mutex);
        outcomes = std::exchange(m_outcomes, {});
    }
    if (!m_report)
        return;
    for (const Outcome& outcome : outcomes)
        m_report(outcome.record, outcome.error);
}

}  // namespace tavelo
