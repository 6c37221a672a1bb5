#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/WorkItem.h"

namespace tavelo {

// A serial queue of work: items run one at a time, in the order they were submitted, on one thread.
// `SerialQueue` runs its own thread; `MainQueue` is the application's event loop. Code that hops between
// the two takes a `DispatchQueue&` and does not care which one it got.
//
// Waiting: `sync` blocks the caller until the item has run on the queue. Two queues must never wait on
// each other: the main queue may wait on the network queue, never the reverse, so network-queue code
// reaches the main thread with `async` only.
class DispatchQueue {
public:
    virtual ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    const QString& label() const { return m_label; }

    // True when called from the queue's own thread: what runs there may touch the queue's state directly.
    bool isCurrent() const;

    // Queues the work behind everything submitted before. False (and the work is dropped) once the
    // queue has stopped accepting work.
    bool async(std::function<void()> work);

    // Runs the work on the queue and returns when it is done. Called on the queue itself it runs inline at
    // once, so nested hops cannot deadlock. False when the queue no longer runs work; the work was then
    // not run.
    bool sync(std::function<void()> work);

    // Runs the work on the queue after at least `delay` (milliseconds, 0 or more), unless the returned item
    // is cancelled first. Pending delayed work is dropped when the queue stops.
    std::shared_ptr<WorkItem> after(std::chrono::milliseconds delay, std::function<void()> work);

protected:
    // Every item is delivered as a queued call to a context object, which the subclass moves to the
    // queue's thread.
    explicit DispatchQueue(QString label);

    // From here on, new work is refused. `finalItem`, when given, is queued as the last item to run.
    // Returns false when the queue had already stopped.
    bool stopAccepting(std::function<void()> finalItem = {});

    QObject* context() const { return m_context; }
    // Called before each item is accepted, with the queue's lock held: a queue can start its thread at its
    // first item instead of when it is made.
    virtual void willAccept() {}
    // Deletes the context now; for a queue whose thread has ended, before that thread object goes away.
    void destroyContext();

private:
    bool post(std::function<void()> work);

    QString m_label;
    QObject* m_context;
    // Guards `m_accepting` and orders posts against the stop, so every accepted item precedes the
    // final item and still runs.
    mutable QMutex m_mutex;
    bool m_accepting = true;
};

}  // namespace tavelo
