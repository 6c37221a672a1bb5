/*
 * Keeps handlers by token and calls those of a given name. Delivery collects the matching tokens
 * under the mutex, then looks each up again before its call, so an observer added by a handler
 * misses the delivery under way.
 */
#include "platform/NotificationObservers.h"

#include <vector>

namespace tavelo {

NotificationObservers::ObserverToken NotificationObservers::add(const QString& name, Handler handler) {
    QMutexLocker lock(&m_mutex);
    const ObserverToken token = m_nextToken++;
    m_observers.emplace(token, Observer{name, std::move(handler)});
    return token;
}

void NotificationObservers::remove(ObserverToken token) {
    // Declared outside the locked block so it is destroyed after the unlock: releasing a handler's
    // captures may run code that calls back in, and the mutex is not recursive.
    Handler released;
    {
        QMutexLocker lock(&m_mutex);
        const auto found = m_observers.find(token);
        if (found == m_observers.end())
            return;
        released = std::move(found->second.handler);
        m_observers.erase(found);
    }
}

void NotificationObservers::deliver(const QString& name, const QVariantMap& userInfo) const {
    std::vector<ObserverToken> tokens;
    {
        QMutexLocker lock(&m_mutex);
        for (const auto& [token, observer] : m_observers) {
            if (observer.name == name)
                tokens.push_back(token);
        }
    }
    for (const ObserverToken token : tokens) {
        Handler handler;
        {
            QMutexLocker lock(&m_mutex);
            const auto found = m_observers.find(token);
            if (found == m_observers.end())
                continue;
            // A copy, so a removal during the call cannot destroy the running handler.
            handler = found->second.handler;
        }
        // Called outside the lock: handlers may add or remove observers.
        handler(userInfo);
    }
}

}  // namespace tavelo
