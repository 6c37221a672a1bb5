/*
 * Carries notifications as session-bus signals, one signal member per notification name. `post`
 * checks the name and the values before it sends; `addObserver` has the bus route the member here,
 * then records the handler. Arriving signals enter through `receive`, which rebuilds the full name
 * and passes the values to the handlers in `m_observers`.
 */
#include "platform/SessionBusNotificationCenter.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QThread>

#include "platform/PlatformLogging.h"

namespace tavelo {

namespace {

const QString kUserInfoSignature = QStringLiteral("a{sv}");

QDBusConnection bus() {
    return QDBusConnection::sessionBus();
}

}  // namespace

SessionBusNotificationCenter::SessionBusNotificationCenter() {
    Q_ASSERT(QCoreApplication::instance());
    // Qt runs the `receive` slot on the thread this object belongs to, so the move decides where
    // signals are handled.
    moveToThread(QCoreApplication::instance()->thread());
}

SessionBusNotificationCenter::~SessionBusNotificationCenter() {
    QMutexLocker lock(&m_mutex);
    // The arguments must be the same as in the `connect` of `addObserver`, or the subscription is
    // not found and stays in place.
    for (const QString& member : std::as_const(m_connectedMembers)) {
        bus().disconnect(QString(), objectPath, interfaceName, member, kUserInfoSignature, this,
                         SLOT(receive(QDBusMessage)));
    }
}

bool SessionBusNotificationCenter::isAvailable() {
    return bus().isConnected();
}

Result<void> SessionBusNotificationCenter::post(const QString& name, const QVariantMap& userInfo) {
    Result<QString> member = memberName(name);
    if (!member)
        return fail(member.error());
    if (Result<void> checked = checkUserInfo(userInfo); !checked)
        return checked;
    QDBusConnection connection = bus();
    if (!connection.isConnected())
        return fail(QStringLiteral("cannot post %1: the session bus is not reachable").arg(name));

    QDBusMessage signal = QDBusMessage::createSignal(objectPath, interfaceName, *member);
    signal << userInfo;
    // A true result means the message was queued for sending, not that anyone received it.
    if (!connection.send(signal))
        return fail(QStringLiteral("cannot post %1: %2").arg(name, connection.lastError().message()));
    return {};
}

Result<NotificationCenter::ObserverToken> SessionBusNotificationCenter::addObserver(const QString& name,
                                                                                    Handler handler) {
    Result<QString> member = memberName(name);
    if (!member)
        return fail(member.error());
    QDBusConnection connection = bus();
    if (!connection.isConnected())
        return fail(QStringLiteral("cannot observe %1: the session bus is not reachable").arg(name));

    // Held through the connect and the round trip below: two threads observing the same name
    // cannot both connect it, and the second returns after the bus has the match rule.
    QMutexLocker lock(&m_mutex);
    if (!m_connectedMembers.contains(*member)) {
        // Any sender: the tool and other processes have no well-known name of their own.
        if (!connection.connect(QString(), objectPath, interfaceName, *member, kUserInfoSignature, this,
                                SLOT(receive(QDBusMessage))))
            return fail(QStringLiteral("cannot observe %1: %2").arg(name, connection.lastError().message()));
        // Noted after the connect succeeded, so a failed attempt can be repeated by the next
        // `addObserver`.
        m_connectedMembers << *member;
        // A round trip to the bus after the match rule, so signals sent by others from now on reach us.
        connection.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    }
    return m_observers.add(name, std::move(handler));
}

// The member stays connected on the bus until the destructor, and a later observer of the same
// name reuses that connection.
void SessionBusNotificationCenter::removeObserver(ObserverToken token) {
    m_observers.remove(token);
}

void SessionBusNotificationCenter::receive(const QDBusMessage& message) {
    if (message.signature() != kUserInfoSignature || message.arguments().size() != 1)
        return;
    // QtDBus leaves a map argument undecoded as a `QDBusArgument`; the cast below turns it into a
    // `QVariantMap`.
    const QVariant argument = message.arguments().constFirst();
    if (!argument.canConvert<QDBusArgument>())
        return;
    const QVariantMap userInfo = qdbus_cast<QVariantMap>(argument.value<QDBusArgument>());

    // Handlers are stored under the name given to `addObserver`, so the interface goes back in
    // front: member profileStoreChanged becomes com.larkspan.TaveloMac.profileStoreChanged.
    m_observers.deliver(interfaceName + u'.' + message.member(), userInfo);
}

}  // namespace tavelo
