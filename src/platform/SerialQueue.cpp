#include "platform/SerialQueue.h"

#include <QTimer>
#include <utility>

#include "platform/PlatformLogging.h"

namespace tavelo {

SerialQueue::SerialQueue(const QString& label, QThread::Priority priority)
    : DispatchQueue(label), m_priority(priority) {
    // The thread name is also the OS thread's name, which shows in debuggers and `top -H`.
    m_thread.setObjectName(label);
    // Items posted now wait in the context's event queue until the thread runs its loop.
    context()->moveToThread(&m_thread);
}

void SerialQueue::willAccept() {
    if (!std::exchange(m_started, true))
        m_thread.start(m_priority);
}

SerialQueue::~SerialQueue() {
    shutdown();
    destroyContext();
}

void SerialQueue::shutdown() {
    QThread* thread = &m_thread;
    QObject* target = context();
    stopAccepting([thread, target] {
        // Delayed work that has not come due is dropped here, on the queue's own thread: a running timer
        // may only be stopped by its thread, and the context (with its timers) is deleted from outside.
        const QList<QTimer*> timers = target->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        qDeleteAll(timers);
        thread->quit();
    });
    if (isCurrent()) {
        qCWarning(lcPlatform).noquote()
            << "Queue" << label() << "asked to stop from its own thread; not waiting";
        return;
    }
    m_thread.wait();
}

}  // namespace tavelo
