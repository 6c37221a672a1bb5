#include "platform/LatestValueStorageQueue.h"

#include <QMutexLocker>
#include <algorithm>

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
                                                 FailureReport report)
    : m_reportQueue(reportQueue), m_report(std::move(report)), m_worker(label, QThread::LowPriority) {}

LatestValueStorageQueue::~LatestValueStorageQueue() {
    (void)m_worker.sync([this] { writePending(); });
    m_worker.shutdown();
    m_lifetime.reset();
    // Nobody is left to show these; the log keeps them.
    for (const Failure& failure : std::exchange(m_failures, {})) {
        qCWarning(lcPlatform).noquote()
            << "The record" << failure.record << "could not be stored:" << failure.error;
    }
}

void LatestValueStorageQueue::submit(const QString& record, Write write) {
    QMutexLocker lock(&m_mutex);
    const auto same = std::find_if(m_pending.begin(), m_pending.end(),
                                   [&record](const Pending& pending) { return pending.record == record; });
    if (same != m_pending.end()) {
        same->write = std::move(write);
        return;
    }
    m_pending.push_back({record, std::move(write)});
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
        (void)m_worker.after(wait, [this] { writePending(); });
        return;
    }
    if (!m_worker.async([this] { writePending(); })) {
        // Only after the destructor began: the write is done here rather than lost.
        writePending();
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
            std::erase_if(m_pending, [&record](const Pending& pending) { return pending.record == record; });
        }
        written = write();
    };
    if (!m_worker.sync(run))
        run();
    return written;
}

void LatestValueStorageQueue::flush() {
    if (!m_worker.sync([this] { writePending(); }))
        writePending();
    reportFailures();
}

void LatestValueStorageQueue::discardPending() {
    const QMutexLocker lock(&m_mutex);
    m_pending.clear();
}

void LatestValueStorageQueue::writePending() {
    std::vector<Pending> taken;
    {
        const QMutexLocker lock(&m_mutex);
        taken = std::exchange(m_pending, {});
        m_writeQueued = false;
        if (!taken.empty())
            m_lastWriteStart = std::chrono::steady_clock::now();
    }
    std::vector<Failure> failed;
    for (const Pending& pending : taken) {
        if (const Result<void> written = pending.write(); !written)
            failed.push_back({pending.record, written.error()});
    }
    if (!taken.empty()) {
        // Once nothing waits: the next batch would free as much again.
        bool idle = false;
        {
            const QMutexLocker lock(&m_mutex);
            idle = m_pending.empty();
        }
        if (idle)
            returnFreedMemory();
    }
    if (failed.empty())
        return;
    {
        const QMutexLocker lock(&m_mutex);
        m_failures.insert(m_failures.end(), failed.begin(), failed.end());
    }
    if (m_reportQueue) {
        m_reportQueue->async([this, alive = std::weak_ptr<int>(m_lifetime)] {
            if (!alive.expired())
                reportFailures();
        });
    }
}

void LatestValueStorageQueue::reportFailures() {
    std::vector<Failure> failures;
    {
        const QMutexLocker lock(&m_mutex);
        failures = std::exchange(m_failures, {});
    }
    if (!m_report)
        return;
    for (const Failure& failure : failures)
        m_report(failure.record, failure.error);
}

}  // namespace tavelo
