#include "design/widgets/GeistAccessibleStates.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace tavelo {

namespace {

// An element on the accessibility bus as its events name it: the bus name of the program and the
// element's object path.
struct AccessibleReference {
    QString busName;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const AccessibleReference& reference) {
    argument.beginStructure();
    argument << reference.busName << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, AccessibleReference& reference) {
    argument.beginStructure();
    argument >> reference.busName >> reference.path;
    argument.endStructure();
    return argument;
}

}  // namespace

}  // namespace tavelo

Q_DECLARE_METATYPE(tavelo::AccessibleReference)

namespace tavelo {

namespace {

// The connection Qt's bridge keeps to the accessibility bus, under the name it gives it; not connected
// while no bridge runs (no accessibility bus, or another platform).
QDBusConnection bridgeConnection() {
    return QDBusConnection(QStringLiteral("a11y"));
}

// The bridge names an element by its unique id under this path, and the program by its root.
QString elementPath(QAccessibleInterface* iface) {
    return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
}

// What the bridge itself would send for a state it passed on: the state's name, its value, and the element
// and the program it belongs to.
void sendStateChange(QAccessibleInterface* iface, const QString& state, bool value) {
    QDBusConnection connection = bridgeConnection();
    if (!connection.isConnected())
        return;
    static const QMetaType registered = qDBusRegisterMetaType<AccessibleReference>();
    (void)registered;
    const QString path = elementPath(iface);
    const QString busName = connection.baseService();
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("StateChanged"));
    signal << state << int(value) << 0
           << QVariant::fromValue(
                  QDBusVariant(QVariant::fromValue(AccessibleReference{busName, QDBusObjectPath(path)})))
           << QVariant::fromValue(AccessibleReference{
                  busName, QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))});
    connection.send(signal);
}

}  // namespace

void announceAccessibleStates(QAccessibleInterface* iface, QAccessible::State changed) {
    if (!QAccessible::isActive() || !iface || !iface->isValid())
        return;
    const QAccessible::State now = iface->state();
    if (changed.checked) {
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent event(iface, checked);
        QAccessible::updateAccessibility(&event);
    }
    // The bridge passes a selection event on as the element's selected state.
    if (changed.selected) {
        QAccessibleEvent event(iface,
                               now.selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
        QAccessible::updateAccessibility(&event);
    }
    if (changed.expanded || changed.collapsed)
        sendStateChange(iface, QStringLiteral("expanded"), now.expanded);
}

}  // namespace tavelo
