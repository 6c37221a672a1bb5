/*
 * Finds a name for the computer by asking hostnamed over D-Bus first and the system's host name
 * second. Failures on the D-Bus side become an empty string, so current() needs only one test to
 * choose the fallback. The D-Bus call blocks the calling thread until a reply or the timeout.
 */
#include "platform/ComputerName.h"

#include <unistd.h>

#include <QDBusMessage>
#include <QDBusVariant>
#include <QLoggingCategory>

#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {
Q_LOGGING_CATEGORY(lcComputerName, "tavelo.platform.computername")
}

QString ComputerName::current() {
    return current(QDBusConnection::systemBus());
}

QString ComputerName::current(const QDBusConnection& bus) {
    const QString pretty = prettyHostname(bus);
    // Trimming serves only the test: a name made of blanks falls back to hostName(), while any
    // other is returned with its outer blanks intact.
    return text::trimmedBlanksAndLineBreaks(pretty).isEmpty() ? hostName() : pretty;
}

QString ComputerName::prettyHostname(const QDBusConnection& bus) {
    if (!bus.isConnected()) {
        return {};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.hostname1"), QStringLiteral("/org/freedesktop/hostname1"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.freedesktop.hostname1") << QStringLiteral("PrettyHostname");
    const QDBusMessage reply = bus.call(call, QDBus::Block, kHostnamedTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCDebug(lcComputerName) << "hostnamed not available:" << reply.errorMessage();
        return {};
    }
    // Properties.Get wraps the value in a D-Bus variant. An argument of another type unwraps to an
    // invalid QVariant, and so to an empty string.
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QString ComputerName::hostName() {
    // HOST_NAME_MAX is 64 on Linux; the extra byte keeps the text terminated even when it is cut.
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0) {
        return {};
    }
    return QString::fromLocal8Bit(name);
}

}  // namespace tavelo
