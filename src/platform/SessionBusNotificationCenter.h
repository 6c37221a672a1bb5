#pragma once

#include <QDBusMessage>
#include <QMutex>
#include <QObject>

#include "platform/NotificationCenter.h"
#include "platform/NotificationObservers.h"

namespace tavelo {

// Notifications as signals on the session bus (never the system bus): object path
// /com/larkspan/TaveloMac, interface com.larkspan.TaveloMac, one argument of type a{sv}. Anyone in the
// user's session can post one, e.g.
//   gdbus emit --session --object-path /com/larkspan/TaveloMac
//       --signal com.larkspan.TaveloMac.profileStoreChanged "{'profileStateData': <b'{...}'>}"
// (one command line).
// Signals with other arguments are ignored.
class SessionBusNotificationCenter final : public QObject, public NotificationCenter {
    Q_OBJECT

public:
    // Needs a QCoreApplication; observers are served on its thread whatever thread this is made on.
    // Destroy it on the main thread.
    SessionBusNotificationCenter();
    ~SessionBusNotificationCenter() override;

    // Whether the session bus can be reached at all.
    static bool isAvailable();

    Result<void> post(const QString& name, const QVariantMap& userInfo) override;
    Result<ObserverToken> addObserver(const QString& name, Handler handler) override;
    void removeObserver(ObserverToken token) override;

private slots:
    void receive(const QDBusMessage& message);

private:
    NotificationObservers m_observers;
    QMutex m_mutex;
    QStringList m_connectedMembers;  // members whose signals the bus already routes to us; guarded
};

}  // namespace tavelo
