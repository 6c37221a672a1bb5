#include "platform/QueuedOnce.h"

#include <utility>

namespace tavelo {

QueuedOnce::QueuedOnce(QObject& owner, std::function<void()> step)
    : m_owner(owner), m_step(std::move(step)) {}

void QueuedOnce::ask() {
    if (std::exchange(m_queued, true))
        return;
    // Queued on the owner: a call still waiting when the owner goes is dropped with it.
    QMetaObject::invokeMethod(
        &m_owner,
        [this] {
            m_queued = false;
            m_step();
        },
        Qt::QueuedConnection);
}

}  // namespace tavelo
