#include "platform/SerialQueue.h"

#include "platform/PlatformLogging.h"

namespace tavelo {

SerialQueue::SerialQueue(const QString& label, QThread::Priority priority) : DispatchQueue(label) {
    // The thread name is also the OS thread's name, which shows in debuggers and `top -H`.
    m_thread.setObjectName(label);
    context()->moveToThread(&m_thread);
    m_thread.start(priority);
}

SerialQueue::~SerialQueue() {
    shutdown();
    destroyContext();
}

void SerialQueue::shutdown() {
    QThread* thread = &m_thread;
    stopAccepting([thread] { thread->quit(); });
    if (isCurrent()) {
        qCWarning(lcPlatform).noquote()
            << "Queue" << label() << "asked to stop from its own thread; not waiting";
        return;
    }
    m_thread.wait();
}

}  // namespace tavelo
