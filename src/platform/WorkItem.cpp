#include "platform/WorkItem.h"

namespace tavelo {

WorkItem::WorkItem(std::function<void()> work) : m_work(std::move(work)) {}

void WorkItem::cancel() {
    std::function<void()> released;
    {
        QMutexLocker lock(&m_mutex);
        m_cancelled = true;
        released = std::move(m_work);
        m_work = nullptr;
    }
    // `released` is destroyed here, outside the lock, in case its captures cancel other items.
}

bool WorkItem::isCancelled() const {
    QMutexLocker lock(&m_mutex);
    return m_cancelled;
}

void WorkItem::perform() {
    std::function<void()> work;
    {
        QMutexLocker lock(&m_mutex);
        if (m_cancelled)
            return;
        work = std::move(m_work);
        m_work = nullptr;
    }
    if (work)
        work();
}

}  // namespace tavelo
