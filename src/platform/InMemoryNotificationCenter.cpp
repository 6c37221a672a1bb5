/*
 * Delivers notifications within the process. post checks the name and the user info, records the
 * pair, then queues the delivery to m_context, which lives on the application's thread. Observers
 * therefore run later from that thread's event loop, even when post was called on it.
 */
#include "platform/InMemoryNotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

namespace tavelo {

InMemoryNotificationCenter::InMemoryNotificationCenter()
    : m_context(new QObject), m_observers(std::make_shared<NotificationObservers>()) {
    // The application object must exist first, since the delivery thread is taken from it.
    Q_ASSERT(QCoreApplication::instance());
    m_context->moveToThread(QCoreApplication::instance()->thread());
}

InMemoryNotificationCenter::~InMemoryNotificationCenter() {
    // Another thread must not delete the context directly, as its own thread may be handling an
    // event for it.
    if (m_context->thread() == QThread::currentThread())
        delete m_context;
    else
        m_context->deleteLater();
}

Result<void> InMemoryNotificationCenter::post(const QString& name, const QVariantMap& userInfo) {
    if (Result<QString> member = memberName(name); !member)
        return fail(member.error());
    if (Result<void> checked = checkUserInfo(userInfo); !checked)
        return checked;
    {
        // Recorded before the delivery is queued, so posted() already includes a notification when
        // its observers run.
        QMutexLocker lock(&m_mutex);
        m_posted.emplace_back(name, userInfo);
    }
    // The call shares ownership of the observers, so a delivery under way does not depend on this
    // object staying alive.
    QMetaObject::invokeMethod(
        m_context, [observers = m_observers, name, userInfo] { observers->deliver(name, userInfo); },
        Qt::QueuedConnection);
    return {};
}

Result<NotificationCenter::ObserverToken> InMemoryNotificationCenter::addObserver(const QString& name,
                                                                                  Handler handler) {
    if (Result<QString> member = memberName(name); !member)
        return fail(member.error());
    return m_observers->add(name, std::move(handler));
}

void InMemoryNotificationCenter::removeObserver(ObserverToken token) {
    m_observers->remove(token);
}

std::vector<std::pair<QString, QVariantMap>> InMemoryNotificationCenter::posted() const {
    QMutexLocker lock(&m_mutex);
    return m_posted;
}

}  // namespace tavelo
