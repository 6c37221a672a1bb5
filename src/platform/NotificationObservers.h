#pragma once

#include <QMutex>
#include <map>

#include "platform/NotificationCenter.h"

namespace tavelo {

// The observers of a notification center, keyed by token, safe to change from any thread and from inside
// a handler.
class NotificationObservers {
public:
    using ObserverToken = NotificationCenter::ObserverToken;
    using Handler = NotificationCenter::Handler;

    ObserverToken add(const QString& name, Handler handler);
    void remove(ObserverToken token);

    // Calls the handlers of `name` on the calling thread. A handler removed meanwhile (by another handler
    // or another thread) is skipped.
    void deliver(const QString& name, const QVariantMap& userInfo) const;

private:
    struct Observer {
        QString name;
        Handler handler;
    };

    mutable QMutex m_mutex;
    std::map<ObserverToken, Observer> m_observers;
    ObserverToken m_nextToken = 1;
};

}  // namespace tavelo
