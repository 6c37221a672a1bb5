#pragma once

#include <QThread>

#include "platform/DispatchQueue.h"

namespace tavelo {

// A serial queue with a thread and event loop of its own, named after the queue ("Tavelo.NetworkServer"),
// so sockets and timers created by its work live on it too. The thread starts with the first item: a
// queue that is never given work costs no thread.
class SerialQueue final : public DispatchQueue {
public:
    explicit SerialQueue(const QString& label, QThread::Priority priority = QThread::InheritPriority);
    // Stops the queue as `shutdown` does.
    ~SerialQueue() override;

    // Refuses new work, runs everything already queued, then ends the thread and returns. Delayed work
    // that has not come due is dropped. Must not be called from the queue itself (it would wait on
    // itself); there it only stops accepting work and lets the thread end after the current item.
    void shutdown();

private:
    void willAccept() override;

    QThread m_thread;
    QThread::Priority m_priority;
    // Set with the queue's lock held (`willAccept`).
    bool m_started = false;
};

}  // namespace tavelo
