/*
 * Checks over D-Bus that a file manager is running or can be started, then sends it a ShowItems
 * call. Success means only that the request was sent; an error the file manager returns later is
 * not seen.
 */
#include "platform/FreedesktopFileManagerRevealer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QUrl>

namespace tavelo {

FileManagerRevealer::~FileManagerRevealer() = default;

bool FreedesktopFileManagerRevealer::fileManagerAvailable() const {
    QDBusConnectionInterface* bus = m_bus.interface();
    if (!bus)
        return false;
    const QString service = QString::fromLatin1(serviceName);
    // An error reply yields false here, which leads on to the second check.
    if (bus->isServiceRegistered(service).value())
        return true;
    // Lists the services the bus can start on demand; this call blocks until the bus answers.
    const QDBusReply<QStringList> activatable = bus->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(service);
}

Result<void> FreedesktopFileManagerRevealer::reveal(const QString& absolutePath) {
    if (!m_bus.isConnected() || !fileManagerAvailable())
        return fail(QStringLiteral("no file manager is available"));
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(serviceName), QString::fromLatin1(objectPath),
                                       QString::fromLatin1(serviceName), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded)} << QString();
    // The file manager may take its time to start; nothing here waits for it.
    if (!m_bus.send(call))
        return fail(QStringLiteral("the file manager could not be asked"));
    return {};
}

}  // namespace tavelo
